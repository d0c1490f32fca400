// The base folder an export was last given: one per adapter kind and process,
// replaced by every call of that kind's export and read by every open.
#ifndef NORVANE_BRELVOX_BASEFOLDER_H_
#define NORVANE_BRELVOX_BASEFOLDER_H_

#include <mutex>
#include <string>

namespace Norvane {
namespace TradeApi {

// A host may create an adapter on one thread while another adapter of the same
// kind opens on a second, so the text is read and replaced under a lock.
class BaseFolder {
public:
    // A null folder counts as empty.
    void Replace(const char* folder) {
        std::lock_guard<std::mutex> lock(Mutex_);
        Folder_ = folder != nullptr ? folder : "";
    }

    std::string Get() const {
        std::lock_guard<std::mutex> lock(Mutex_);
        return Folder_;
    }

private:
    mutable std::mutex Mutex_;
    std::string Folder_;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_BASEFOLDER_H_
