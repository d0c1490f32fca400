// The four functions of the trade library's interface.
#include <memory>

#include "standin/common/fields.h"
#include "standin/trade/tradelibrary.h"
#include "standin/trade/tradesession.h"
#include "vendorapi/iTapTradeAPI.h"

using Norvane::StandIn::kCodeBadAuthCode;
using Norvane::StandIn::OpCreate;
using Norvane::StandIn::OpFree;
using Norvane::StandIn::Settings;
using Norvane::StandIn::TradeLibrary;
using Norvane::StandIn::TradeSession;

extern "C" {

ITapTrade::ITapTradeAPI* CreateITapTradeAPI(const TradeStartupRecord* startup, int32_t* result) {
    TradeLibrary& library = TradeLibrary::Get();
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
    auto session = std::make_shared<TradeSession>(library);
    library.sessions.Add(session);
    if (result != nullptr) {
        *result = 0;
    }
    state.Finish(OpCreate, "", 0);
    return session->Api();
}

void FreeITapTradeAPI(ITapTrade::ITapTradeAPI* api) {
    TradeLibrary& library = TradeLibrary::Get();
    library.state.Recorder().Record(OpFree, nullptr, 0);
    std::shared_ptr<TradeSession> session = library.sessions.Remove(api);
    if (session != nullptr) {
        session->Core().Shutdown();
    }
    library.state.Finish(OpFree, session ? "" : "unknown object", 0);
}

int32_t SetITapTradeAPIDataPath(const char* path) {
    return TradeLibrary::Get().state.SetDataPath(path);
}

int32_t SetITapTradeAPILogLevel(char level) {
    return TradeLibrary::Get().state.SetLogLevel(level);
}

}  // extern "C"
