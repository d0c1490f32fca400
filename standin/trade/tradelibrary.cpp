#include "standin/trade/tradelibrary.h"

#include "standin/control/itaptrade_control.h"
#include "standin/trade/tradesession.h"

namespace Norvane {
namespace StandIn {
namespace {

const char* const kOperationNames[ITAPSTANDIN_OP_COUNT] = {
    "CreateITapTradeAPI",
    "FreeITapTradeAPI",
    "SetITapTradeAPIDataPath",
    "SetITapTradeAPILogLevel",
    "SetCallback",
    "SetServer",
    "RequestLogin",
    "RequestDisconnect",
    "RequestFundQuery",
    "RequestCommodityQuery",
    "RequestContractQuery",
    "RequestNewOrder",
    "RequestCancelOrder",
    "RequestOrderQuery",
    "RequestFillQuery",
    "RequestPositionQuery",
    "UnusedSlot",
};

// The connection operations are numbered alike in both libraries.
static_assert(int32_t{ITAPSTANDIN_OP_CREATE} == int32_t{OpCreate}, "");
static_assert(int32_t{ITAPSTANDIN_OP_FREE} == int32_t{OpFree}, "");
static_assert(int32_t{ITAPSTANDIN_OP_SET_DATA_PATH} == int32_t{OpSetDataPath}, "");
static_assert(int32_t{ITAPSTANDIN_OP_SET_LOG_LEVEL} == int32_t{OpSetLogLevel}, "");
static_assert(int32_t{ITAPSTANDIN_OP_SET_CALLBACK} == int32_t{OpSetCallback}, "");
static_assert(int32_t{ITAPSTANDIN_OP_SET_SERVER} == int32_t{OpSetServer}, "");
static_assert(int32_t{ITAPSTANDIN_OP_REQUEST_LOGIN} == int32_t{OpRequestLogin}, "");
static_assert(int32_t{ITAPSTANDIN_OP_REQUEST_DISCONNECT} == int32_t{OpRequestDisconnect}, "");

}  // namespace

TradeLibrary::TradeLibrary()
    : state(kOperationNames, ITAPSTANDIN_OP_COUNT, ITAPSTANDIN_LOG_FILE_NAME) {}

TradeLibrary& TradeLibrary::Get() {
    // Never destroyed: worker threads of objects the host never freed may
    // still use it while the process exits.
    static TradeLibrary* library = new TradeLibrary();
    return *library;
}

}  // namespace StandIn
}  // namespace Norvane
