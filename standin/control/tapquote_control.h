// Control surface of the stand-in quote library (TapQuoteAPI). Read
// standin/control/standin_common.h first: modes, results and codes.
//
// The venue (default mode):
// - CreateTapQuoteAPI refuses a null startup record or an authorisation code
//   (offset 0) that is empty or not hexadecimal: null, result
//   STANDIN_CODE_BAD_AUTH_CODE.
// - SetServer refuses an empty host: STANDIN_CODE_HOST_ADDRESS (-3).
// - RequestLogin with the accepted user and password (build settings
//   NORVANE_STANDIN_USER / NORVANE_STANDIN_PASSWORD, "demo"/"demo" unless
//   changed; see TapStandIn_SetCredentials) answers LoginAnswer(0) and then
//   ReadyNotice; otherwise LoginAnswer(STANDIN_CODE_USER_OR_PASSWORD) alone.
// - RequestSubscribe (logged in) answers SubscribeAnswer(request number, 0,
//   'Y', the key's three codes) and then pushes QuoteNotice snapshots of the
//   contract: a random walk seeded by its codes, so every run sends the same
//   bytes; a full 20-level book; the time stamp at offset 81 on the venue's
//   own clock (2018-07-16 09:00:00.000 plus 100 ms per step), written as
//   "YYYY-MM-DD hh:mm:ss.fff" since the 24-byte field holds 23 characters.
//   Subscribing a contract twice keeps one stream.
// - RequestUnsubscribe answers UnsubscribeAnswer(request number, 0, 'Y',
//   codes) after the last snapshot of that contract; none follows it.
// - RequestDisconnect logs out and ends every stream; it sends no notice.
// - Requests before a successful login return STANDIN_CODE_NOT_LOGGED_IN.
// - The library appends one line per request to
//   "<data path>/standin-quote.log" (levels 'N' < 'E' < 'W' < 'I' < 'D';
//   requests are 'D' lines, refusals 'E'); passwords and authorisation codes
//   are never written.
//
// Threads: every answer and notice arrives on the API object's own thread,
// one at a time, in order. FreeTapQuoteAPI drops what is queued and waits for
// a callback that is running, so nothing follows it. Requests and control
// functions may be called from inside callbacks; the waits may not.
#ifndef NORVANE_STANDIN_CONTROL_TAPQUOTE_CONTROL_H_
#define NORVANE_STANDIN_CONTROL_TAPQUOTE_CONTROL_H_

#include <cstdint>
#include <string>
#include <vector>

#include "standin/control/standin_common.h"
#include "vendorapi/TapQuoteAPI.h"

#define TAPSTANDIN_LOG_FILE_NAME "standin-quote.log"

// Operations, in the call log and for TapStandIn_SetNextResult /
// TapStandIn_GetRecord. The record kept for each call:
enum TapStandInOperation : int32_t {
    TAPSTANDIN_OP_CREATE = 0,               // QuoteStartupRecord (814 bytes)
    TAPSTANDIN_OP_FREE = 1,                 // none
    TAPSTANDIN_OP_SET_DATA_PATH = 2,        // the path's characters
    TAPSTANDIN_OP_SET_LOG_LEVEL = 3,        // the level character
    TAPSTANDIN_OP_SET_CALLBACK = 4,         // none
    TAPSTANDIN_OP_SET_SERVER = 5,           // the host's characters
    TAPSTANDIN_OP_REQUEST_LOGIN = 6,        // QuoteLogonRecord (117 bytes)
    TAPSTANDIN_OP_REQUEST_DISCONNECT = 7,   // none
    TAPSTANDIN_OP_REQUEST_SUBSCRIBE = 8,    // QuoteContractKey (69 bytes)
    TAPSTANDIN_OP_REQUEST_UNSUBSCRIBE = 9,  // QuoteContractKey (69 bytes)
    TAPSTANDIN_OP_UNUSED_SLOT = 10,         // none; logged as "UnusedSlot4" / "5"
    TAPSTANDIN_OP_COUNT = 11,
};

extern "C" {

// --- Set-up ---

// Back to a clean library: venue mode, no scripted results, no recordings,
// no server, data path or log level, build-default credentials and pace,
// quote count 0. Live API objects keep running; free them first.
TAPQUOTEAPI_API void TapStandIn_Reset(void);
// STANDIN_MODE_VENUE or STANDIN_MODE_SCRIPTED; STANDIN_BAD_ARGUMENT else.
TAPQUOTEAPI_API int32_t TapStandIn_SetMode(int32_t mode);
// The user and password the venue accepts; a null one gets its build default.
TAPQUOTEAPI_API void TapStandIn_SetCredentials(const char* user, const char* password);
// The next call of `operation` returns `code` and does nothing else (no
// answer follows), in either mode; used once. For TAPSTANDIN_OP_CREATE any
// scripted value makes the next Create return null: a non-zero `code` is
// written to its result, 0 leaves the result untouched. Scripting
// TAPSTANDIN_OP_FREE is refused (Free returns nothing): STANDIN_BAD_ARGUMENT.
TAPQUOTEAPI_API int32_t TapStandIn_SetNextResult(int32_t operation, int32_t code);
// The next call of `operation` runs `hook(context)` on the thread that made
// it, once, as its last step: once it has logged its result (in venue mode
// before it queues its answers), or right before it throws a scripted
// std::bad_alloc. A test holds the adapter there, or acts right after the
// call's work (after Create has made its object). STANDIN_BAD_ARGUMENT for an
// operation outside the list or a null hook.
TAPQUOTEAPI_API int32_t TapStandIn_SetNextCallHook(int32_t operation, void (*hook)(void* context),
                                                   void* context);

// --- The quote stream (venue mode) ---

// Snapshots per second per subscription, for live and later API objects:
// a positive rate, STANDIN_PACE_MANUAL or STANDIN_PACE_UNLIMITED. The build
// default is NORVANE_STANDIN_QUOTE_PACE (10).
TAPQUOTEAPI_API void TapStandIn_SetQuotePace(int32_t perSecond);
// Queues `steps` rounds on the current API object at once: each round one
// snapshot of every subscribed contract. Follow with TapStandIn_WaitIdle.
TAPQUOTEAPI_API int32_t TapStandIn_StepQuotes(uint32_t steps);
// QuoteNotice callbacks delivered since the last reset (venue and fired).
TAPQUOTEAPI_API uint64_t TapStandIn_GetQuoteCount(void);
// Waits until TapStandIn_GetQuoteCount reaches `count`: 1 when it did, 0
// when `timeoutMilliseconds` passed first (a guard against a hung test, not
// a clock to test against).
TAPQUOTEAPI_API int32_t TapStandIn_WaitQuoteCount(uint64_t count, uint32_t timeoutMilliseconds);

// --- Waiting ---

// Returns when every callback queued on every live API object before the
// call has been delivered (or dropped by a Free). At once without API
// objects. STANDIN_ON_CALLBACK_THREAD from inside a callback.
TAPQUOTEAPI_API int32_t TapStandIn_WaitIdle(void);
// The API objects made and not yet freed.
TAPQUOTEAPI_API uint32_t TapStandIn_GetLiveObjectCount(void);
// FreeTapQuoteAPI calls begun and not yet returned: a test sees a free that
// waits for a callback running on another thread.
TAPQUOTEAPI_API int32_t TapStandIn_GetFreesUnderWay(void);

// --- Firing callbacks on the current (newest live) API object ---
// Each queues one callback behind what is already queued and returns
// STANDIN_OK, or STANDIN_NO_API. A record is copied into the queued callback
// (at most the record's declared size; shorter input is zero-padded) and is
// valid during the call only; a null record is passed as null.

TAPQUOTEAPI_API int32_t TapStandIn_FireLoginAnswer(int32_t errorCode);
TAPQUOTEAPI_API int32_t TapStandIn_FireReadyNotice(void);
TAPQUOTEAPI_API int32_t TapStandIn_FireDisconnectNotice(int32_t reasonCode);
// QuoteSubscribeAnswerRecord bytes (34) or null; the first argument of the
// callback is the API object's last request number.
TAPQUOTEAPI_API int32_t TapStandIn_FireSubscribeAnswer(int32_t errorCode, char isLast,
                                                       const void* record, uint32_t length);
TAPQUOTEAPI_API int32_t TapStandIn_FireUnsubscribeAnswer(int32_t errorCode, char isLast,
                                                         const void* record, uint32_t length);
// QuoteSnapshot bytes (1049) or null.
TAPQUOTEAPI_API int32_t TapStandIn_FireQuote(const void* snapshot, uint32_t length);

// --- Reading back what was sent ---

// The call log, in call order, across all API objects since the last reset.
TAPQUOTEAPI_API uint32_t TapStandIn_GetCallCount(void);
// The call's name ("CreateTapQuoteAPI", "SetServer", ...); null past the end.
TAPQUOTEAPI_API const char* TapStandIn_GetCallName(uint32_t index);
// The call's TAPSTANDIN_OP_...; -1 past the end.
TAPQUOTEAPI_API int32_t TapStandIn_GetCallOperation(uint32_t index);
// Calls of one operation, and the record of the index-th of them: copies at
// most `capacity` bytes to `out` (may be null) and returns the record's
// whole size, 0 when there is no such call or it carried no record.
TAPQUOTEAPI_API uint32_t TapStandIn_GetRecordCount(int32_t operation);
TAPQUOTEAPI_API uint32_t TapStandIn_GetRecord(int32_t operation, uint32_t index, void* out,
                                              uint32_t capacity);
// The last SetServer's host (copied NUL-terminated, cut to the capacity;
// returns its whole length) and port.
TAPQUOTEAPI_API uint32_t TapStandIn_GetServerHost(char* out, uint32_t capacity);
TAPQUOTEAPI_API int32_t TapStandIn_GetServerPort(void);
// The last data path, as the host above; the last log level (0 before any).
TAPQUOTEAPI_API uint32_t TapStandIn_GetDataPath(char* out, uint32_t capacity);
TAPQUOTEAPI_API char TapStandIn_GetLogLevel(void);

}  // extern "C"

// Conveniences for C++ tests, on top of the functions above.
namespace Norvane {
namespace StandIn {

inline std::vector<std::string> QuoteCallNames() {
    return internal::CallNames(TapStandIn_GetCallCount, TapStandIn_GetCallName);
}

inline std::vector<char> QuoteRecord(int32_t operation, uint32_t index) {
    return internal::Record(TapStandIn_GetRecord, operation, index);
}

inline std::string QuoteServerHost() {
    return internal::Text(TapStandIn_GetServerHost);
}

inline std::string QuoteDataPath() {
    return internal::Text(TapStandIn_GetDataPath);
}

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_CONTROL_TAPQUOTE_CONTROL_H_
