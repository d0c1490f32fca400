// The four functions of the quote library's interface.
#include <memory>
#include <string>

#include "standin/common/fields.h"
#include "standin/quote/quotelibrary.h"
#include "standin/quote/quotesession.h"
#include "vendorapi/TapQuoteAPI.h"

using Norvane::StandIn::kCodeBadAuthCode;
using Norvane::StandIn::OpCreate;
using Norvane::StandIn::OpFree;
using Norvane::StandIn::QuoteLibrary;
using Norvane::StandIn::QuoteSession;
using Norvane::StandIn::Settings;

extern "C" {

ITapQuoteAPI* CreateTapQuoteAPI(const QuoteStartupRecord* startup, int32_t* result) {
    QuoteLibrary& library = QuoteLibrary::Get();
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
        (startup == nullptr || !Norvane::StandIn::IsHexText(startup->AuthCode))) {
        if (result != nullptr) {
            *result = kCodeBadAuthCode;
        }
        state.Finish(OpCreate, "refused authorisation code", kCodeBadAuthCode);
        return nullptr;
    }
    auto session = std::make_shared<QuoteSession>(library);
    library.sessions.Add(session);
    if (result != nullptr) {
        *result = 0;
    }
    state.Finish(OpCreate, "", 0);
    return session->Api();
}

void FreeTapQuoteAPI(ITapQuoteAPI* api) {
    QuoteLibrary& library = QuoteLibrary::Get();
    library.state.Recorder().Record(OpFree, nullptr, 0);
    std::shared_ptr<QuoteSession> session = library.sessions.Remove(api);
    if (session != nullptr) {
        session->Core().Shutdown();
    }
    library.state.Finish(OpFree, session ? "" : "unknown object", 0);
}

int32_t SetTapQuoteAPIDataPath(const char* path) {
    return QuoteLibrary::Get().state.SetDataPath(path);
}

int32_t SetTapQuoteAPILogLevel(char level) {
    return QuoteLibrary::Get().state.SetLogLevel(level);
}

}  // extern "C"
