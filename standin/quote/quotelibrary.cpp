#include "standin/quote/quotelibrary.h"

#include "standin/control/tapquote_control.h"
#include "standin/quote/quotesession.h"

namespace Norvane {
namespace StandIn {
namespace {

const char* const kOperationNames[TAPSTANDIN_OP_COUNT] = {
    "CreateTapQuoteAPI",      "FreeTapQuoteAPI",   "SetTapQuoteAPIDataPath",
    "SetTapQuoteAPILogLevel", "SetCallback",       "SetServer",
    "RequestLogin",           "RequestDisconnect", "RequestSubscribe",
    "RequestUnsubscribe",     "UnusedSlot",
};

// The connection operations are numbered alike in both libraries.
static_assert(int32_t{TAPSTANDIN_OP_CREATE} == int32_t{OpCreate}, "");
static_assert(int32_t{TAPSTANDIN_OP_FREE} == int32_t{OpFree}, "");
static_assert(int32_t{TAPSTANDIN_OP_SET_DATA_PATH} == int32_t{OpSetDataPath}, "");
static_assert(int32_t{TAPSTANDIN_OP_SET_LOG_LEVEL} == int32_t{OpSetLogLevel}, "");
static_assert(int32_t{TAPSTANDIN_OP_SET_CALLBACK} == int32_t{OpSetCallback}, "");
static_assert(int32_t{TAPSTANDIN_OP_SET_SERVER} == int32_t{OpSetServer}, "");
static_assert(int32_t{TAPSTANDIN_OP_REQUEST_LOGIN} == int32_t{OpRequestLogin}, "");
static_assert(int32_t{TAPSTANDIN_OP_REQUEST_DISCONNECT} == int32_t{OpRequestDisconnect}, "");

}  // namespace

QuoteLibrary::QuoteLibrary()
    : state(kOperationNames, TAPSTANDIN_OP_COUNT, TAPSTANDIN_LOG_FILE_NAME) {}

QuoteLibrary& QuoteLibrary::Get() {
    // Never destroyed: worker threads of objects the host never freed may
    // still use it while the process exits.
    static QuoteLibrary* library = new QuoteLibrary();
    return *library;
}

}  // namespace StandIn
}  // namespace Norvane
