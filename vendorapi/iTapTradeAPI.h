// Our declaration of the iTap trade library's interface (iTapTradeAPI), as far
// as the trade adapter calls it and relies on it.
//
// The two interfaces are bound by virtual-table slot, so the order of the
// declarations below is the binary contract: never reorder, insert or
// overload. Slots the adapter never calls or never handles hold named
// placeholders (UnusedSlotN, IgnoredCallbackN, N being the slot) so that the
// others keep their places. Neither interface has a virtual destructor (it
// would take a slot): API objects are freed by FreeITapTradeAPI, and the
// callback object belongs to the adapter, so the destructors are protected and
// non-virtual.
// Parameter lists that are ours, not the vendor's. We do not have the vendor's
// declarations of these callback slots; each is marked "ASSUMED PARAMETERS"
// below:
//   - slot 1 LoginAnswer: only the first argument (the error code) is known;
//     `info` stands for whatever follows;
//   - slot 4 DisconnectNotice: `reasonCode` stands for the vendor's argument;
//   - the 25 ignored slots 0, 2, 5, 6, 7, 9, 10, 13, 17 and 21 to 36, declared
//     without parameters.
// On x86-64 and on 32-bit Linux the caller cleans the stack, so a shorter list
// is harmless. On 32-bit Windows a member function pops its own stack
// arguments: a build for the broker's libraries there must give these slots
// the vendor's own parameter lists, or every such call unbalances the vendor
// thread's stack.
//
// Threads, as the adapter assumes them and does not defend against: the
// library calls back only on threads of its own, never from inside a request
// call; a free returns only after the callbacks of that object that were
// running have ended (called from inside one, without waiting for that one),
// and none comes after it; the rows of one query answer come on one thread,
// after the ready notice of their session, and answers of one query kind come
// one after the other, never two at once. A library that breaks the last
// rule may get rows of two answers mixed in one set; the adapter keeps its
// buffers memory-safe all the same.
#ifndef NORVANE_VENDORAPI_ITAPTRADEAPI_H_
#define NORVANE_VENDORAPI_ITAPTRADEAPI_H_

#include <cstdint>

#include "vendorapi/iTapTradeAnswerRecords.h"
#include "vendorapi/iTapTradeRecords.h"

// Vendor headers are a platform boundary: this is how the library's exports
// are linked on each platform. The stand-in library defines ITAPTRADEAPI_BUILD.
#ifdef _WIN32
#ifdef ITAPTRADEAPI_BUILD
#define ITAPTRADEAPI_API __declspec(dllexport)
#else
#define ITAPTRADEAPI_API __declspec(dllimport)
#endif
#else
#define ITAPTRADEAPI_API __attribute__((visibility("default")))
#endif

namespace ITapTrade {

// The callbacks of the trade library, called on the library's own threads. A
// record passed in is valid only during the call. The query answers share one
// shape: `requestId` (not read), `errorCode` (0 = no error), `isLast` ('Y' on
// the last row) and the row, which may be null.
class ITapTradeAPINotify {
public:
    virtual void IgnoredCallback0() = 0;  // ASSUMED PARAMETERS
    // Slot 1. Only the error code (0 = logged in) is read; `info` may be null.
    virtual void LoginAnswer(int32_t errorCode, const void* info) = 0;  // ASSUMED PARAMETERS
    virtual void IgnoredCallback2() = 0;  // ASSUMED PARAMETERS
    // Slot 3. The library is ready for requests.
    virtual void ReadyNotice() = 0;
    // Slot 4. The connection is gone; the reason is not read.
    virtual void DisconnectNotice(int32_t reasonCode) = 0;  // ASSUMED PARAMETERS
    virtual void IgnoredCallback5() = 0;  // ASSUMED PARAMETERS
    virtual void IgnoredCallback6() = 0;  // ASSUMED PARAMETERS
    virtual void IgnoredCallback7() = 0;  // ASSUMED PARAMETERS
    // Slot 8.
    virtual void FundQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                                 const FundRecord* row) = 0;
    virtual void IgnoredCallback9() = 0;  // ASSUMED PARAMETERS
    virtual void IgnoredCallback10() = 0;  // ASSUMED PARAMETERS
    // Slot 11. The rows of the commodity list requested when the library is
    // ready.
    virtual void CommodityQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                                      const TapAPICommodityInfo* row) = 0;
    // Slot 12.
    virtual void ContractQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                                     const ContractRecord* row) = 0;
    virtual void IgnoredCallback13() = 0;  // ASSUMED PARAMETERS
    // Slot 14. An order report; `notice` may be null.
    virtual void OrderNotice(const OrderNoticeRecord* notice) = 0;
    // Slot 15. The answer to a new-order or cancel request. The error code is
    // unsigned here; `action` may be null.
    virtual void OrderActionAnswer(uint32_t requestId, uint32_t errorCode,
                                   const OrderActionRecord* action) = 0;
    // Slot 16.
    virtual void OrderQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                                  const OrderInfoRecord* row) = 0;
    virtual void IgnoredCallback17() = 0;  // ASSUMED PARAMETERS
    // Slot 18.
    virtual void FillQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                                 const FillRecord* row) = 0;
    // Slot 19. A fill report; `fill` may be null.
    virtual void FillNotice(const FillRecord* fill) = 0;
    // Slot 20.
    virtual void PositionQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                                     const PositionRecord* row) = 0;
    virtual void IgnoredCallback21() = 0;  // ASSUMED PARAMETERS
    virtual void IgnoredCallback22() = 0;  // ASSUMED PARAMETERS
    virtual void IgnoredCallback23() = 0;  // ASSUMED PARAMETERS
    virtual void IgnoredCallback24() = 0;  // ASSUMED PARAMETERS
    virtual void IgnoredCallback25() = 0;  // ASSUMED PARAMETERS
    virtual void IgnoredCallback26() = 0;  // ASSUMED PARAMETERS
    virtual void IgnoredCallback27() = 0;  // ASSUMED PARAMETERS
    virtual void IgnoredCallback28() = 0;  // ASSUMED PARAMETERS
    virtual void IgnoredCallback29() = 0;  // ASSUMED PARAMETERS
    virtual void IgnoredCallback30() = 0;  // ASSUMED PARAMETERS
    virtual void IgnoredCallback31() = 0;  // ASSUMED PARAMETERS
    virtual void IgnoredCallback32() = 0;  // ASSUMED PARAMETERS
    virtual void IgnoredCallback33() = 0;  // ASSUMED PARAMETERS
    virtual void IgnoredCallback34() = 0;  // ASSUMED PARAMETERS
    virtual void IgnoredCallback35() = 0;  // ASSUMED PARAMETERS
    virtual void IgnoredCallback36() = 0;  // ASSUMED PARAMETERS

protected:
    ~ITapTradeAPINotify() = default;
};

// The trade library's API object, made by CreateITapTradeAPI. Every call that
// returns int32_t answers 0 when the library accepted it, otherwise the
// vendor's code. `requestId` receives the number the library gives a request.
class ITapTradeAPI {
public:
    // Slots 0 to 3: the connection.
    virtual int32_t SetCallback(ITapTradeAPINotify* notify) = 0;
    virtual int32_t SetServer(const char* host, int32_t port) = 0;
    virtual int32_t RequestLogin(const TradeLogonRecord* logon) = 0;
    virtual int32_t RequestDisconnect() = 0;
    virtual int32_t UnusedSlot4() = 0;
    virtual int32_t UnusedSlot5() = 0;
    virtual int32_t UnusedSlot6() = 0;
    virtual int32_t UnusedSlot7() = 0;
    // Slot 8.
    virtual int32_t RequestFundQuery(uint32_t* requestId, const FundQueryRecord* query) = 0;
    virtual int32_t UnusedSlot9() = 0;
    // Slot 10: all commodities; the request carries no record.
    virtual int32_t RequestCommodityQuery(uint32_t* requestId) = 0;
    // Slot 11.
    virtual int32_t RequestContractQuery(uint32_t* requestId, const ContractQueryRecord* query) = 0;
    // Slots 12 and 13.
    virtual int32_t RequestNewOrder(uint32_t* requestId, const NewOrderRecord* order) = 0;
    virtual int32_t RequestCancelOrder(uint32_t* requestId, const CancelOrderRecord* cancel) = 0;
    // Slot 14.
    virtual int32_t RequestOrderQuery(uint32_t* requestId, const OrderQueryRecord* query) = 0;
    virtual int32_t UnusedSlot15() = 0;
    // Slots 16 and 17.
    virtual int32_t RequestFillQuery(uint32_t* requestId, const FillQueryRecord* query) = 0;
    virtual int32_t RequestPositionQuery(uint32_t* requestId, const PositionQueryRecord* query) = 0;

protected:
    ~ITapTradeAPI() = default;
};

}  // namespace ITapTrade

extern "C" {

// A new API object, or null with the reason in `*result`.
ITAPTRADEAPI_API ITapTrade::ITapTradeAPI* CreateITapTradeAPI(const TradeStartupRecord* startup,
                                                             int32_t* result);
// Frees an object made by CreateITapTradeAPI; no callback follows.
ITAPTRADEAPI_API void FreeITapTradeAPI(ITapTrade::ITapTradeAPI* api);
// Folder for the library's data and logs.
ITAPTRADEAPI_API int32_t SetITapTradeAPIDataPath(const char* path);
// Log level character, e.g. 'D'.
ITAPTRADEAPI_API int32_t SetITapTradeAPILogLevel(char level);

}  // extern "C"

#endif  // NORVANE_VENDORAPI_ITAPTRADEAPI_H_
