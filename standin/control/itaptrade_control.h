// Control surface of the stand-in trade library (iTapTradeAPI). Read
// standin/control/standin_common.h first: modes, results and codes.
//
// The venue (default mode) keeps one account, shared by every API object of
// the process until ITapStandIn_Reset:
// - CreateITapTradeAPI, SetServer, RequestLogin and RequestDisconnect behave
//   as in the quote library (tapquote_control.h): a refused authorisation
//   code, an empty host (-3), LoginAnswer(0) + ReadyNotice for the accepted
//   user and password, LoginAnswer(10002) alone otherwise, no notice on a
//   disconnect. Other requests before a successful login return
//   STANDIN_CODE_NOT_LOGGED_IN.
// - RequestCommodityQuery answers one CommodityQueryAnswer row per commodity:
//   exchange "NVX", 'F' "CU" (Copper), 'O' "CU" (Copper option) and 'T' "AU"
//   (Gold spot), flags 'N', 'N', 'Y'.
// - RequestContractQuery answers the listed contracts that match the
//   record's exchange, commodity type and commodity code (an empty exchange
//   or commodity code matches any).
// - RequestNewOrder answers OrderActionAnswer(request number, 0, action '1')
//   and an OrderNotice of the working order (state '4', server flag 'S', the
//   order number in decimal from 1). The order meets the book of the
//   contract's first quote snapshot (the one the quote library sends first):
//   a buy at or above the best ask, or a sell at or below the best bid,
//   fills at once at its own price; a market order (order type '1') fills at
//   the best ask or bid. A fill sends FillNotice and an OrderNotice of the
//   filled order (state '6'). An order of quantity 0 is answered with
//   STANDIN_CODE_BAD_QUANTITY and creates nothing.
// - RequestCancelOrder of a working order (server flag and number as the
//   order notice gave them) answers OrderActionAnswer(0, action '3') and an
//   OrderNotice of the cancelled order (state '9'); any other cancel answers
//   OrderActionAnswer(STANDIN_CODE_NO_WORKING_ORDER, action '3') alone.
// - RequestOrderQuery, RequestFillQuery, RequestPositionQuery (one row per
//   fill, the fill's side and quantity) and RequestFundQuery (one row) answer
//   their rows with 'Y' on the last; an empty set is one null row with 'Y'.
//   The fund row: pre-balance 1,000,000; fee 2 per filled lot; margin 10% of
//   the net position valued at the contract's first mid price, with the
//   position profit at that price; working orders freeze their fee and
//   margin; balance = pre-balance - fee + position profit; available =
//   balance - margin - frozen margin - frozen fee.
// - Order and fill times run on the venue's clock (2018-07-16 09:00:00 plus
//   one second per order event): order time "YYMMDDhhmmss", fill time
//   "YYYY-MM-DD hh:mm:ss".
// - The log file is "<data path>/standin-trade.log".
//
// Threads are as in the quote library: one thread per API object delivers
// every callback in order, and nothing follows FreeITapTradeAPI.
#ifndef NORVANE_STANDIN_CONTROL_ITAPTRADE_CONTROL_H_
#define NORVANE_STANDIN_CONTROL_ITAPTRADE_CONTROL_H_

#include <cstdint>
#include <string>
#include <vector>

#include "standin/control/standin_common.h"
#include "vendorapi/iTapTradeAPI.h"

#define ITAPSTANDIN_LOG_FILE_NAME "standin-trade.log"

// Operations, in the call log and for ITapStandIn_SetNextResult /
// ITapStandIn_GetRecord. The record kept for each call:
enum ITapStandInOperation : int32_t {
    ITAPSTANDIN_OP_CREATE = 0,                   // TradeStartupRecord (814 bytes)
    ITAPSTANDIN_OP_FREE = 1,                     // none
    ITAPSTANDIN_OP_SET_DATA_PATH = 2,            // the path's characters
    ITAPSTANDIN_OP_SET_LOG_LEVEL = 3,            // the level character
    ITAPSTANDIN_OP_SET_CALLBACK = 4,             // none
    ITAPSTANDIN_OP_SET_SERVER = 5,               // the host's characters
    ITAPSTANDIN_OP_REQUEST_LOGIN = 6,            // TradeLogonRecord (64 bytes)
    ITAPSTANDIN_OP_REQUEST_DISCONNECT = 7,       // none
    ITAPSTANDIN_OP_REQUEST_FUND_QUERY = 8,       // FundQueryRecord (21)
    ITAPSTANDIN_OP_REQUEST_COMMODITY_QUERY = 9,  // none
    ITAPSTANDIN_OP_REQUEST_CONTRACT_QUERY = 10,  // ContractQueryRecord (23)
    ITAPSTANDIN_OP_REQUEST_NEW_ORDER = 11,       // NewOrderRecord (287)
    ITAPSTANDIN_OP_REQUEST_CANCEL_ORDER = 12,    // CancelOrderRecord (85)
    ITAPSTANDIN_OP_REQUEST_ORDER_QUERY = 13,     // OrderQueryRecord (93)
    ITAPSTANDIN_OP_REQUEST_FILL_QUERY = 14,      // FillQueryRecord (93)
    ITAPSTANDIN_OP_REQUEST_POSITION_QUERY = 15,  // PositionQueryRecord (21)
    ITAPSTANDIN_OP_UNUSED_SLOT = 16,             // none; logged as "UnusedSlot<N>"
    ITAPSTANDIN_OP_COUNT = 17,
};

// The row answers, for ITapStandIn_FireQueryAnswer, with their row record.
enum ITapStandInAnswer : int32_t {
    ITAPSTANDIN_ANSWER_FUND = 0,       // FundQueryAnswer, FundRecord
    ITAPSTANDIN_ANSWER_COMMODITY = 1,  // CommodityQueryAnswer, TapAPICommodityInfo
    ITAPSTANDIN_ANSWER_CONTRACT = 2,   // ContractQueryAnswer, ContractRecord
    ITAPSTANDIN_ANSWER_ORDER = 3,      // OrderQueryAnswer, OrderInfoRecord
    ITAPSTANDIN_ANSWER_FILL = 4,       // FillQueryAnswer, FillRecord
    ITAPSTANDIN_ANSWER_POSITION = 5,   // PositionQueryAnswer, PositionRecord
};

extern "C" {

// --- Set-up (as TapStandIn_...) ---

// Also empties the venue's account (orders, fills, numbers, clock).
ITAPTRADEAPI_API void ITapStandIn_Reset(void);
ITAPTRADEAPI_API int32_t ITapStandIn_SetMode(int32_t mode);
ITAPTRADEAPI_API void ITapStandIn_SetCredentials(const char* user, const char* password);
ITAPTRADEAPI_API int32_t ITapStandIn_SetNextResult(int32_t operation, int32_t code);
ITAPTRADEAPI_API int32_t ITapStandIn_SetNextCallHook(int32_t operation,
                                                     void (*hook)(void* context), void* context);
ITAPTRADEAPI_API int32_t ITapStandIn_WaitIdle(void);
// The API objects made and not yet freed.
ITAPTRADEAPI_API uint32_t ITapStandIn_GetLiveObjectCount(void);
// FreeITapTradeAPI calls begun and not yet returned.
ITAPTRADEAPI_API int32_t ITapStandIn_GetFreesUnderWay(void);

// --- Firing callbacks on the current (newest live) API object ---
// As in the quote library: queued behind what is queued, records copied
// (cut to or zero-padded to the declared size), null passed as null;
// STANDIN_OK or STANDIN_NO_API. The request number passed is the API
// object's last one.

ITAPTRADEAPI_API int32_t ITapStandIn_FireLoginAnswer(int32_t errorCode);
ITAPTRADEAPI_API int32_t ITapStandIn_FireReadyNotice(void);
ITAPTRADEAPI_API int32_t ITapStandIn_FireDisconnectNotice(int32_t reasonCode);
// One row of the answer `kind` (ITAPSTANDIN_ANSWER_...); STANDIN_BAD_ARGUMENT
// for another kind.
ITAPTRADEAPI_API int32_t ITapStandIn_FireQueryAnswer(int32_t kind, int32_t errorCode, char isLast,
                                                     const void* row, uint32_t length);
// OrderActionRecord bytes (1: the action character) or null.
ITAPTRADEAPI_API int32_t ITapStandIn_FireOrderActionAnswer(uint32_t errorCode, const void* record,
                                                           uint32_t length);
// An OrderNotice whose record points at a copy of the OrderInfoRecord bytes,
// or holds a null pointer when `orderInfo` is null.
ITAPTRADEAPI_API int32_t ITapStandIn_FireOrderNotice(const void* orderInfo, uint32_t length);
// An OrderNotice with no record at all.
ITAPTRADEAPI_API int32_t ITapStandIn_FireNullOrderNotice(void);
// FillRecord bytes or null.
ITAPTRADEAPI_API int32_t ITapStandIn_FireFillNotice(const void* fill, uint32_t length);

// --- Reading back what was sent (as TapStandIn_...) ---

ITAPTRADEAPI_API uint32_t ITapStandIn_GetCallCount(void);
ITAPTRADEAPI_API const char* ITapStandIn_GetCallName(uint32_t index);
ITAPTRADEAPI_API int32_t ITapStandIn_GetCallOperation(uint32_t index);
ITAPTRADEAPI_API uint32_t ITapStandIn_GetRecordCount(int32_t operation);
ITAPTRADEAPI_API uint32_t ITapStandIn_GetRecord(int32_t operation, uint32_t index, void* out,
                                                uint32_t capacity);
ITAPTRADEAPI_API uint32_t ITapStandIn_GetServerHost(char* out, uint32_t capacity);
ITAPTRADEAPI_API int32_t ITapStandIn_GetServerPort(void);
ITAPTRADEAPI_API uint32_t ITapStandIn_GetDataPath(char* out, uint32_t capacity);
ITAPTRADEAPI_API char ITapStandIn_GetLogLevel(void);

}  // extern "C"

// Conveniences for C++ tests, on top of the functions above.
namespace Norvane {
namespace StandIn {

inline std::vector<std::string> TradeCallNames() {
    return internal::CallNames(ITapStandIn_GetCallCount, ITapStandIn_GetCallName);
}

inline std::vector<char> TradeRecord(int32_t operation, uint32_t index) {
    return internal::Record(ITapStandIn_GetRecord, operation, index);
}

inline std::string TradeServerHost() {
    return internal::Text(ITapStandIn_GetServerHost);
}

inline std::string TradeDataPath() {
    return internal::Text(ITapStandIn_GetDataPath);
}

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_CONTROL_ITAPTRADE_CONTROL_H_
