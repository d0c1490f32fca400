// The Create and Free exports as both stand-in libraries implement them; each
// library instantiates these with its own library, session and record types.
#ifndef NORVANE_STANDIN_COMMON_SESSIONEXPORTS_H_
#define NORVANE_STANDIN_COMMON_SESSIONEXPORTS_H_

#include <cstdint>
#include <memory>
#include <utility>

#include "standin/common/fields.h"
#include "standin/common/librarystate.h"
#include "standin/common/settings.h"

namespace Norvane {
namespace StandIn {

// A new session's API object, or null with the reason in `*result`: a scripted
// result, or (venue mode) an authorisation code that is empty or not hex.
template <typename Library, typename Session, typename Startup>
auto CreateSession(const Startup* startup, int32_t* result)
    -> decltype(std::declval<Session&>().Api()) {
    Library& library = Library::Get();
    auto& state = library.state;
    state.Recorder().Record(OpCreate, startup, startup ? sizeof(*startup) : 0);
    int32_t code = 0;
    if (state.Recorder().TakeNextResult(OpCreate, code)) {
        if (code != 0 && result != nullptr) {
            *result = code;
        }
        state.Finish(OpCreate, "scripted failure", code);
        return nullptr;
    }
    if (state.GetSettings().GetMode() == Settings::Venue &&
        (startup == nullptr || !IsHexText(startup->AuthCode))) {
        if (result != nullptr) {
            *result = kCodeBadAuthCode;
        }
        state.Finish(OpCreate, "refused authorisation code", kCodeBadAuthCode);
        return nullptr;
    }
    auto session = std::make_shared<Session>(library);
    library.sessions.Add(session);
    if (result != nullptr) {
        *result = 0;
    }
    state.Finish(OpCreate, "", 0);
    return session->Api();
}

// Ends the session of `api`: nothing it queued is delivered after this returns.
template <typename Library, typename Api>
void FreeSession(Api* api) {
    Library& library = Library::Get();
    struct UnderWay {
        LibraryState& state;
        ~UnderWay() { state.FreeEnds(); }
    } underWay{library.state};
    library.state.FreeBegins();
    library.state.Recorder().Record(OpFree, nullptr, 0);
    auto session = library.sessions.Remove(api);
    if (session != nullptr) {
        session->Core().Shutdown();
    }
    library.state.Finish(OpFree, session ? "" : "unknown object", 0);
}

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_COMMON_SESSIONEXPORTS_H_
