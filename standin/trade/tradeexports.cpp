// The four functions of the trade library's interface.
#include "standin/common/sessionexports.h"
#include "standin/trade/tradelibrary.h"
#include "standin/trade/tradesession.h"
#include "vendorapi/iTapTradeAPI.h"

using Norvane::StandIn::TradeLibrary;
using Norvane::StandIn::TradeSession;

extern "C" {

// Creation and freeing use the shared session templates, here given the trade library and session
// types; the status of creation goes out through `result`.
ITapTrade::ITapTradeAPI* CreateITapTradeAPI(const TradeStartupRecord* startup, int32_t* result) {
    return Norvane::StandIn::CreateSession<TradeLibrary, TradeSession>(startup, result);
}

void FreeITapTradeAPI(ITapTrade::ITapTradeAPI* api) {
    Norvane::StandIn::FreeSession<TradeLibrary>(api);
}

// The data path and log level live on the process-wide library state, so they are not tied to any
// one session object.
int32_t SetITapTradeAPIDataPath(const char* path) {
    return TradeLibrary::Get().state.SetDataPath(path);
}

int32_t SetITapTradeAPILogLevel(char level) {
    return TradeLibrary::Get().state.SetLogLevel(level);
}

}  // extern "C"
