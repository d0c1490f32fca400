/*
 * Holds the mode, the accepted credentials and the quote pace behind one mutex, with every default
 * taken from macros the build must define; the constructor and Reset share one path to those
 * defaults.
 */
#include "standin/common/settings.h"

#ifndef NORVANE_STANDIN_USER
#error "the build passes the accepted user as NORVANE_STANDIN_USER"
#endif
#ifndef NORVANE_STANDIN_PASSWORD
#error "the build passes the accepted password as NORVANE_STANDIN_PASSWORD"
#endif
#ifndef NORVANE_STANDIN_QUOTE_PACE
#error "the build passes the default quote pace as NORVANE_STANDIN_QUOTE_PACE"
#endif

namespace Norvane {
namespace StandIn {

Settings::Settings() {
    Reset();
}

Settings::Mode Settings::GetMode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return mode_;
}

bool Settings::SetMode(int32_t mode) {
    // Checked before the lock, so only the two named modes reach the cast below; 2 or -1 leave the
    // mode unchanged.
    if (mode != Venue && mode != Scripted) {
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    mode_ = static_cast<Mode>(mode);
    return true;
}

void Settings::SetCredentials(const char* user, const char* password) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Each credential falls back on its own: (null, "x") restores the default user and sets the
    // password to "x".
    user_ = user ? user : NORVANE_STANDIN_USER;
    password_ = password ? password : NORVANE_STANDIN_PASSWORD;
}

bool Settings::Accepts(const std::string& user, const std::string& password) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Both strings must match exactly, case included.
    return user == user_ && password == password_;
}

int32_t Settings::QuotePace() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return quotePace_;
}

void Settings::SetQuotePace(int32_t perSecond) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stored as given, with no range check.
    quotePace_ = perSecond;
}

void Settings::Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    mode_ = Venue;
    user_ = NORVANE_STANDIN_USER;
    password_ = NORVANE_STANDIN_PASSWORD;
    quotePace_ = NORVANE_STANDIN_QUOTE_PACE;
}

}  // namespace StandIn
}  // namespace Norvane
