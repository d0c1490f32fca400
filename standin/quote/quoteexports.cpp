// The four functions of the quote library's interface.
#include "standin/common/sessionexports.h"
#include "standin/quote/quotelibrary.h"
#include "standin/quote/quotesession.h"
#include "vendorapi/TapQuoteAPI.h"

using Norvane::StandIn::QuoteLibrary;
using Norvane::StandIn::QuoteSession;

extern "C" {

// Creation, the result code and registration are handled by the shared CreateSession template.
ITapQuoteAPI* CreateTapQuoteAPI(const QuoteStartupRecord* startup, int32_t* result) {
    return Norvane::StandIn::CreateSession<QuoteLibrary, QuoteSession>(startup, result);
}

void FreeTapQuoteAPI(ITapQuoteAPI* api) {
    Norvane::StandIn::FreeSession<QuoteLibrary>(api);
}

// The data path and log level are kept once per process in the library state, not per API object.
int32_t SetTapQuoteAPIDataPath(const char* path) {
    return QuoteLibrary::Get().state.SetDataPath(path);
}

int32_t SetTapQuoteAPILogLevel(char level) {
    return QuoteLibrary::Get().state.SetLogLevel(level);
}

}  // extern "C"
