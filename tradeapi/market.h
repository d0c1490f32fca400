// The market-data interface: IMarket, which the library implements, and
// MarketListener, which the host implements. The order of the virtual
// operations is the order of their virtual-table slots, which a host built
// separately relies on: never reorder, insert or remove one.
#ifndef NORVANE_TRADEAPI_MARKET_H_
#define NORVANE_TRADEAPI_MARKET_H_

#include <cstdint>

#include "tradeapi/notify.h"
#include "tradeapi/params.h"
#include "tradeapi/tick.h"

namespace Norvane {
namespace TradeApi {

// Every call may come from a vendor thread as well as from the host's own, and
// every argument is valid only during the call, and stays unchanged until the
// call returns, whatever the listener does meanwhile (Close, Open, a new
// request).
//
// Exceptions: a listener must not throw. What it throws is caught where the
// library called it and dropped, and the library goes on exactly as if the
// listener had returned (an Open goes on to its login, an order action has
// sent its order, a Close runs to its end). No exception leaves any call of
// the library: the 32-bit Windows build could not unwind it through the
// library's frames.
class MarketListener {
public:
    // Never called by the library. It holds the first slot so that OnNotify is
    // the second on every compiler; a virtual destructor here would take one
    // slot with MSVC but two with GCC and Clang.
    virtual void OnReserved() {}
    virtual void OnNotify(const NotifyParams& params) = 0;
    // Each of these two takes one row of the vendor's answer to a
    // subscription or an unsubscription: only ExchangeID, ProductID and
    // InstrumentID are set.
    virtual void OnSubscribed(const QueryParams& params) = 0;
    virtual void OnUnsubscribed(const QueryParams& params) = 0;
    // The adapter's own last tick, overwritten by the next quote once this call
    // has returned: keep a copy to hold it longer.
    virtual void OnTick(const Tick& tick) = 0;

protected:
    // The host owns its listener; the library never deletes it.
    ~MarketListener() = default;
};

// Created by Norvane_CreateMarketInstance and owned by the host, which deletes
// it through this interface; deleting closes the adapter first. No operation
// returns an outcome: each reaches the listener as a NotifyParams.
//
// Threads: operations may be called from any number of host threads at once,
// and from inside the listener's calls.
// - Open, Close and deleting never run half over one another. A Close or a
//   delete on another thread waits for an Open that is running to return
//   (Open waits for no vendor answer) and then closes what it made; an Open
//   while another thread opens or closes is refused ("ErrAlreadyOpened"), a
//   Close while another thread closes too ("ErrAlreadyClosed"). A call from
//   inside the listener on the same thread never waits for the step it is
//   in: it gets the answers above at once.
// - Deleting: once the adapter has reported Close/Success, or while no call
//   of the host's runs on it, the host may delete it from any thread that is
//   not inside one of its listener calls; the destructor waits until no
//   other thread is inside the adapter. Deleting it from inside one of its
//   own listener calls is not supported (it would wait for itself).
// - SetListener returns once every call into the previous listener on other
//   threads has returned; the host may delete that listener then. Called
//   from inside a listener call, it does not wait for that call.
class IMarket {
public:
    virtual ~IMarket() = default;
    // Refused with Open/Failure "ErrAlreadyOpened" unless the adapter is
    // closed. Otherwise one Open/Failure reports every fault of `params`, or
    // the one step of making the vendor object that failed; when all goes
    // well, ApiCreated/Success comes before Open returns, and Login and Open
    // follow from the vendor's threads (IsOpened() is already true while the
    // listener handles Open/Success). A login the vendor refuses ends with
    // Login/Failure, before Open returns when the server or logon request is
    // refused at once, and no Open report. After any other Open/Failure and
    // after a refused login the adapter stays opening until the host calls
    // Close: a further Open is refused with "ErrAlreadyOpened", every request
    // with "ErrNotOpened".
    virtual void Open(const OpenParams& params) = 0;
    // Reports before it returns: Closing/Success, Disconnect/Failure if the
    // vendor refuses to disconnect, ApiReleased/Success and Close/Success. An
    // adapter already closed, also by the vendor's Disconnect/Success, answers
    // Close/Failure "ErrAlreadyClosed". Deleting the adapter runs Close, so
    // deleting one that is already closed reports that failure too, to a
    // listener still set.
    virtual void Close() = 0;
    // Reads ExchangeID, ProductType, ProductID and InstrumentID; the three
    // texts are required, and one Subscribe/Failure names each that is empty
    // ("ErrExchangeID", "ErrProductID", "ErrInstrumentID"). Each row of the
    // vendor's answer goes to OnSubscribed, the last one after
    // Subscribe/Success; the instrument's ticks follow. A refusal, at once or
    // in the vendor's answer, is one Subscribe/Failure and no OnSubscribed.
    virtual void Subscribe(const QueryParams& params) = 0;
    // As Subscribe, with Unsubscribe reports and OnUnsubscribed.
    virtual void Unsubscribe(const QueryParams& params) = 0;
    virtual bool IsOpened() const = 0;
    // Null means no listener. Reports go to the listener set when they are
    // sent; returns once calls into the previous one on other threads ended.
    virtual void SetListener(MarketListener* listener) = 0;
    // The parameters of the last Open that was not refused as already opened.
    // The reference stays valid while the adapter lives; the next Open
    // rewrites what it refers to.
    virtual const OpenParams& GetOpenParams() const = 0;
    // -1: build tag, 1: vendor interface version, other: adapter version. The
    // text is static; the caller does not free it.
    virtual const char* Version(int32_t kind) const = 0;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_TRADEAPI_MARKET_H_
