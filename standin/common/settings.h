// Settings: what a test or the build chooses about a stand-in library's
// behaviour: the mode, the credentials the venue accepts and the quote pace.
// The build defaults come from the CMake cache (see standin/CMakeLists.txt).
#ifndef NORVANE_STANDIN_COMMON_SETTINGS_H_
#define NORVANE_STANDIN_COMMON_SETTINGS_H_

#include <cstdint>
#include <mutex>
#include <string>

namespace Norvane {
namespace StandIn {

class Settings {
public:
    enum Mode : int32_t { Venue = 0, Scripted = 1 };

    Settings();

    Mode GetMode() const;
    bool SetMode(int32_t mode);  // false for an unknown mode

    // Null restores the build default of that credential.
    void SetCredentials(const char* user, const char* password);
    bool Accepts(const std::string& user, const std::string& password) const;

    // Snapshots per second per subscription; 0 manual, negative unlimited.
    int32_t QuotePace() const;
    void SetQuotePace(int32_t perSecond);

    // Back to the build defaults.
    void Reset();

private:
    mutable std::mutex mutex_;
    Mode mode_;
    std::string user_;
    std::string password_;
    int32_t quotePace_;
};

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_COMMON_SETTINGS_H_
