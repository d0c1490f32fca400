// Our declaration of the TAP quote library's interface (TapQuoteAPI), as far
// as the market adapter calls it and relies on it.
//
// The two interfaces are bound by virtual-table slot, so the order of the
// declarations below is the binary contract: never reorder, insert or
// overload. Slots the adapter never calls hold named placeholders so that the
// ones after them keep their places. Neither interface has a virtual
// destructor (it would take a slot): API objects are freed by
// FreeTapQuoteAPI, and the callback object belongs to the adapter, so the
// destructors are protected and non-virtual.
// Parameter lists that are ours, not the vendor's (see the same note in
// vendorapi/iTapTradeAPI.h for why this matters on 32-bit Windows), each
// marked "ASSUMED PARAMETERS" below: slot 0 LoginAnswer after its error code,
// slot 2 DisconnectNotice, and the ignored slots 3 and 4.
//
// Threads, as the adapter assumes them and does not defend against: the
// library calls back only on threads of its own, never from inside a request
// call; a free returns only after the callbacks of that object that were
// running have ended (called from inside one, without waiting for that one),
// and none comes after it. The adapter gathers no rows here: each
// subscription answer and each quote is handed on as it comes, and a quote
// that arrives while another thread still hands out the adapter's Tick is
// converted into a Tick of its own.
#ifndef NORVANE_VENDORAPI_TAPQUOTEAPI_H_
#define NORVANE_VENDORAPI_TAPQUOTEAPI_H_

#include <cstdint>

#include "vendorapi/TapQuoteRecords.h"

// Vendor headers are a platform boundary: this is how the library's exports
// are linked on each platform. The stand-in library defines TAPQUOTEAPI_BUILD.
#ifdef _WIN32
#ifdef TAPQUOTEAPI_BUILD
#define TAPQUOTEAPI_API __declspec(dllexport)
#else
#define TAPQUOTEAPI_API __declspec(dllimport)
#endif
#else
#define TAPQUOTEAPI_API __attribute__((visibility("default")))
#endif

// The callbacks of the quote library, called on the library's own threads. A
// record passed in is valid only during the call.
class ITapQuoteAPINotify {
public:
    // Slot 0. Only the error code (0 = logged in) is read; `info` may be null.
    virtual void LoginAnswer(int32_t errorCode, const void* info) = 0;  // ASSUMED PARAMETERS
    // Slot 1. The library is ready for requests.
    virtual void ReadyNotice() = 0;
    // Slot 2. The connection is gone; the reason is not read.
    virtual void DisconnectNotice(int32_t reasonCode) = 0;  // ASSUMED PARAMETERS
    // Slots 3 and 4: callbacks the adapter does not handle.
    virtual void IgnoredCallback1() = 0;  // ASSUMED PARAMETERS
    virtual void IgnoredCallback2() = 0;  // ASSUMED PARAMETERS
    // Slots 5 and 6. `sessionId` is not read; `isLast` is non-zero on the last
    // answer of a request; `answer` may be null.
    virtual void SubscribeAnswer(uint32_t sessionId, int32_t errorCode, char isLast,
                                 const QuoteSubscribeAnswerRecord* answer) = 0;
    virtual void UnsubscribeAnswer(uint32_t sessionId, int32_t errorCode, char isLast,
                                   const QuoteSubscribeAnswerRecord* answer) = 0;
    // Slot 7. One quote of a subscribed contract; `quote` may be null.
    virtual void QuoteNotice(const QuoteSnapshot* quote) = 0;

protected:
    ~ITapQuoteAPINotify() = default;
};

// The quote library's API object, made by CreateTapQuoteAPI. Every call that
// returns int32_t answers 0 when the library accepted it, otherwise the
// vendor's code. `requestId` receives the number the library gives a request.
class ITapQuoteAPI {
public:
    // Slots 0 to 3: the connection.
    virtual int32_t SetCallback(ITapQuoteAPINotify* notify) = 0;
    virtual int32_t SetServer(const char* host, int32_t port) = 0;
    virtual int32_t RequestLogin(const QuoteLogonRecord* logon) = 0;
    virtual int32_t RequestDisconnect() = 0;
    virtual int32_t UnusedSlot4() = 0;
    virtual int32_t UnusedSlot5() = 0;
    // Slots 6 and 7.
    virtual int32_t RequestSubscribe(uint32_t* requestId, const QuoteContractKey* key) = 0;
    virtual int32_t RequestUnsubscribe(uint32_t* requestId, const QuoteContractKey* key) = 0;

protected:
    ~ITapQuoteAPI() = default;
};

extern "C" {

// A new API object, or null with the reason in `*result`.
TAPQUOTEAPI_API ITapQuoteAPI* CreateTapQuoteAPI(const QuoteStartupRecord* startup, int32_t* result);
// Frees an object made by CreateTapQuoteAPI; no callback follows.
TAPQUOTEAPI_API void FreeTapQuoteAPI(ITapQuoteAPI* api);
// Folder for the library's data and logs.
TAPQUOTEAPI_API int32_t SetTapQuoteAPIDataPath(const char* path);
// Log level character, e.g. 'D'.
TAPQUOTEAPI_API int32_t SetTapQuoteAPILogLevel(char level);

}  // extern "C"

#endif  // NORVANE_VENDORAPI_TAPQUOTEAPI_H_
