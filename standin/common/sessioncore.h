// SessionCore: the part both stand-in API objects share: the callback
// channel, request numbers, the logged-in flag and the connection requests
// (SetCallback, SetServer, RequestLogin, RequestDisconnect), whose records and
// answers the two libraries lay out alike.
#ifndef NORVANE_STANDIN_COMMON_SESSIONCORE_H_
#define NORVANE_STANDIN_COMMON_SESSIONCORE_H_

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "standin/common/callbackchannel.h"
#include "standin/common/fields.h"
#include "standin/common/librarystate.h"

namespace Norvane {
namespace StandIn {

template <typename Notify>
class SessionCore {
public:
    explicit SessionCore(LibraryState& library) : library_(library) {}

    LibraryState& Library() { return library_; }
    CallbackChannel<Notify>& Channel() { return channel_; }
    bool LoggedIn() const { return loggedIn_.load(); }

    // Numbers the request and hands the number to the caller, if it asked.
    uint32_t NextRequestId(uint32_t* requestId) {
        const uint32_t id = nextRequestId_.fetch_add(1);
        if (requestId != nullptr) {
            *requestId = id;
        }
        return id;
    }

    // Set in every mode: a scripted result changes only what is returned.
    int32_t SetCallback(Notify* notify) {
        library_.Recorder().Record(OpSetCallback, nullptr, 0);
        channel_.SetNotify(notify);
        int32_t code = 0;
        library_.Recorder().TakeNextResult(OpSetCallback, code);
        return library_.Finish(OpSetCallback, "", code);
    }

    int32_t SetServer(const char* host, int32_t port) {
        const std::string text = host ? host : "";
        library_.Recorder().SetServer(text, port);
        const std::string details = text + ":" + std::to_string(port);
        int32_t code = 0;
        if (library_.Intercept(OpSetServer, text.data(), text.size(), code)) {
            return library_.Finish(OpSetServer, details, code);
        }
        return library_.Finish(OpSetServer, details, text.empty() ? kCodeHostAddress : 0);
    }

    // Both logon records hold the user id at offset 0 and the password at 22.
    // The venue answers the login, and a logged-in session is ready at once.
    template <typename Logon>
    int32_t RequestLogin(const Logon* logon) {
        const std::string user = logon ? ReadCharArray(logon->UserID) : "";
        const std::string details = "user=" + user;
        int32_t code = 0;
        if (library_.Intercept(OpRequestLogin, logon, logon ? sizeof(Logon) : 0, code)) {
            return library_.Finish(OpRequestLogin, details, code);
        }
        const std::string password = logon ? ReadCharArray(logon->Password) : "";
        const bool accepted = library_.GetSettings().Accepts(user, password);
        loggedIn_.store(accepted);
        const int32_t answer = accepted ? 0 : kCodeUserOrPassword;
        channel_.Deliver([answer](Notify& notify) { notify.LoginAnswer(answer, nullptr); });
        if (accepted) {
            channel_.Deliver([](Notify& notify) { notify.ReadyNotice(); });
        }
        library_.Log().Write('I', (accepted ? "login accepted " : "login refused ") + details);
        return library_.Finish(OpRequestLogin, details, 0);
    }

    // The venue logs the session out and calls `onLogout`; it sends no
    // notice, since the caller asked for the disconnection.
    int32_t RequestDisconnect(const std::function<void()>& onLogout) {
        int32_t code = 0;
        if (library_.Intercept(OpRequestDisconnect, nullptr, 0, code)) {
            return library_.Finish(OpRequestDisconnect, "", code);
        }
        loggedIn_.store(false);
        onLogout();
        return library_.Finish(OpRequestDisconnect, "", 0);
    }

    // Ends callbacks for good: what is queued is dropped, a callback that
    // runs now finishes first (unless this is called from inside it).
    void Shutdown() { channel_.GetWorker().Stop(); }

private:
    LibraryState& library_;
    std::atomic<bool> loggedIn_{false};
    std::atomic<uint32_t> nextRequestId_{1};
    CallbackChannel<Notify> channel_;
};

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_COMMON_SESSIONCORE_H_
