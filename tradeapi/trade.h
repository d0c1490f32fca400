// The trading interface: ITrade, which the library implements, and
// TradeListener, which the host implements. The order of the virtual
// operations is the order of their virtual-table slots, which a host built
// separately relies on: never reorder, insert or remove one.
#ifndef NORVANE_TRADEAPI_TRADE_H_
#define NORVANE_TRADEAPI_TRADE_H_

#include <cstdint>
#include <vector>

#include "tradeapi/account.h"
#include "tradeapi/instrument.h"
#include "tradeapi/notify.h"
#include "tradeapi/order.h"
#include "tradeapi/params.h"
#include "tradeapi/position.h"
#include "tradeapi/tradeorder.h"

namespace Norvane {
namespace TradeApi {

// Calls into a listener:
// - They come on two kinds of thread: on the host's own, from inside the
//   host's calls of the adapter (the reports of an Open, a Close or a refused
//   request, the echo of a new order), and on the vendor's, with its
//   answers, notices, order and fill reports. So calls into one listener
//   overlap whenever the host calls the adapter on several threads, or the
//   vendor delivers while the host calls; on one thread they nest when the
//   listener calls the adapter.
// - A slow listener holds back the vendor thread that calls it: the library
//   queues and drops nothing meanwhile, so what the vendor sends next waits.
// - Every argument is valid only during the call, and stays unchanged until
//   the call returns, whatever the listener does meanwhile (Close, Open, a
//   new request).
// - An answer the vendor delivered reaches the listener whole, whatever any
//   thread or the listener itself does meanwhile: a query's set follows its
//   Success, QueryAccount/Success follows the last fund row, the refused
//   order follows its OrderAction/Failure. With a Close on another thread,
//   all of it comes before that Close's Close/Success. A listener that
//   closes or reopens inside the answer gets the rest after the reports of
//   its own call.
//
// Exceptions: a listener must not throw. What it throws is caught where the
// library called it and dropped, and the library goes on exactly as if the
// listener had returned (an Open goes on to its login, an order action has
// sent its order, a Close runs to its end). No exception leaves any call of
// the library: the 32-bit Windows build could not unwind it through the
// library's frames. An exception inside the library or the vendor library
// (memory ran out) ends the call it happens in, which still gets its one
// outcome: its action's Failure with "ErrDllException", unless that report
// cannot be made either. The adapter stays whole: a vendor object made is
// held until a Close or the delete frees it, a Close handed to the opening
// thread is run and reported, and the next Open, Close and delete work. An
// answer cut short that way before it reported its request's outcome ends
// in that request's Failure with "ErrDllException": a query's set, or the
// commodity list of an Open, that lost a row ends so in place of its
// Success, and no set follows (reading a fund row allocates nothing that
// could fail). Two things it cannot mend: a request whose vendor call threw may
// have been taken by the vendor all the same, whose answer then follows the
// Failure; and a notice lost that way (a quote, an order or fill report) is
// not reported at all.
class TradeListener {
public:
    // Never called by the library. It holds the first slot so that OnNotify is
    // the second on every compiler; a virtual destructor here would take one
    // slot with MSVC but two with GCC and Clang.
    virtual void OnReserved() {}
    virtual void OnNotify(const NotifyParams& params) = 0;
    // The host's own order from inside ITrade::OrderAction, once the vendor
    // took it; a vendor's report on an order; or the report of an order
    // action the vendor refused (OrderStatus::Refused), when the vendor's
    // refusal carries the action.
    virtual void OnUpdateOrder(const Order& order) = 0;
    virtual void OnUpdateTradeOrder(const TradeOrder& tradeOrder) = 0;
    virtual void OnQueryOrder(const std::vector<Order>& orders) = 0;
    virtual void OnQueryTradeOrder(const std::vector<TradeOrder>& tradeOrders) = 0;
    virtual void OnQueryInstrument(const std::vector<Instrument>& instruments) = 0;
    virtual void OnQueryPosition(const std::vector<Position>& positions) = 0;
    // One call per fund row.
    virtual void OnQueryAccount(const Account& account) = 0;

protected:
    // The host owns its listener; the library never deletes it.
    ~TradeListener() = default;
};

// Created by Norvane_CreateTradeInstance and owned by the host, which deletes
// it through this interface; deleting closes the adapter first. No operation
// returns an outcome: each reaches the listener as a NotifyParams.
//
// Threads: operations may be called from any number of host threads at once,
// and from inside the listener's calls.
// - Open, Close and deleting never run half over one another. A Close or a
//   delete on another thread closes what an Open that is running makes (also
//   one a listener makes from inside a Close's reports): made outside
//   listener calls, it waits for that Open to return; made inside a listener
//   call, it does not wait but hands itself to the opening thread, which
//   closes, and reports the Close, as its Open ends. An Open while another
//   thread opens or closes is refused ("ErrAlreadyOpened"), a Close while
//   another thread closes too ("ErrAlreadyClosed"). A call from inside the
//   listener on the same thread never waits for the step it is in: it gets
//   the answers above at once. A Close's step lasts until its Close/Success
//   has been reported, so no other thread's Open starts a session before
//   that report (one that tries meanwhile is refused).
// - Once a Close that reported Close/Success has returned to a caller
//   outside listener calls, no answer or notice of the closed session
//   arrives; only a request that another host thread was making meanwhile
//   may still report its own outcome. A Close made inside a listener call
//   returns into that call, and the rest of that call's answer follows it.
// - Deleting runs Close, then waits for every vendor callback and every
//   thread still inside the adapter: it may overlap vendor callbacks and the
//   calls their listener makes, and waits for them. It must not overlap a
//   call of the host's own on another thread, and must not be made from
//   inside one of the adapter's listener calls (it would wait for itself).
//   Every Open while it runs is refused ("ErrAlreadyOpened"), also one from
//   inside the reports of its Close.
// - A Close or a delete waits in the vendor library for the adapter's
//   callbacks running on other threads, and so does an Open after the
//   vendor's Disconnect/Success (it frees the object the disconnect left) or
//   one that runs a Close handed to it. So a listener called on one
//   adapter's vendor thread must not open, close or delete another adapter
//   whose listener, on that adapter's vendor thread, may open, close or
//   delete the first at the same time: each would wait for the other. Where
//   an Open or a Close would close such a cycle, the library refuses it
//   instead of waiting for good: Open/Failure or Close/Failure
//   "ErrRelease", made before anything is reported or sent, so the adapter
//   stays as it was (a refused Close leaves it open, to be closed again).
//   Which of the two calls is refused depends on which comes last. The
//   library tells callbacks apart by adapter, not by vendor object, so a
//   listener that reopened its own adapter inside that adapter's callback
//   counts as inside the new object's callbacks too, and may see such a
//   refusal where no cycle would have formed. A delete cannot be refused: it
//   waits, and such a cycle hangs.
// - SetListener made on a thread that is inside a listener call of any
//   adapter of this library sets the listener and returns at once. Made
//   outside every listener call, it returns once every call into any
//   previous listener on other threads has returned. The host may delete an
//   old listener once such a SetListener has returned, or once it has
//   deleted the adapter.
// - The host must not hold a lock that its listener takes while it calls
//   Open, Close or SetListener or deletes the adapter: each may wait for
//   listener calls on other threads (an Open frees the vendor object a
//   disconnect notice left, and with it waits for that object's callbacks),
//   which would wait for that lock.
// - GetOpenParams must not be read while an Open may run on another thread,
//   a listener's reopen on a vendor thread included: that Open rewrites it.
class ITrade {
public:
    virtual ~ITrade() = default;
    // As IMarket::Open, except that Open/Success comes only once the
    // commodity list, which the adapter asks for when the vendor is ready, has
    // arrived. A refused request for that list reports Open/Failure instead
    // and leaves the adapter opening until Close.
    virtual void Open(const OpenParams& params) = 0;
    // As IMarket::Close.
    virtual void Close() = 0;
    // Places (Order::ActionType ActionKind::Place) or cancels
    // (ActionKind::Cancel) an order; order.h says which members each reads.
    // Any other action, and any order while the adapter is not open, is
    // refused with one OrderAction/Failure. Placing refuses an order type or
    // price condition it cannot send with that one error, then every missing
    // code, an unset price and a volume out of range in one report. A request
    // the vendor refuses at once is one OrderAction/Failure with its code.
    // Code texts too long for their vendor field are refused; AccountID is
    // cut to its first 10 characters. Once the vendor took a new order,
    // OnUpdateOrder receives the host's own `order` from inside this call, as
    // it was passed: a new order has the status OrderStatus::Sent and no
    // OrderRef, which comes with the vendor's reports. A cancel has no such
    // echo. The vendor's threads then bring OrderAction/Success, or
    // OrderAction/Failure followed, when the vendor's refusal carries the
    // action, by an order report of status OrderStatus::Refused; and the
    // order reports (OnUpdateOrder) and fills (OnUpdateTradeOrder). The echo
    // may come before or after the first of them.
    virtual void OrderAction(const Order& order) = 0;
    // Every order; reads no member of `params`. From the vendor's thread:
    // QueryOrder/Success, then the whole set, empty when there is none, to
    // OnQueryOrder. A failure reports QueryOrder/Failure and no set: at once
    // when the adapter is not open or the vendor refuses the request, later
    // when its answer carries an error (the rows gathered so far are dropped).
    virtual void QueryOrder(const QueryParams& params) = 0;
    // Every fill; reads no member of `params`. Reported as QueryOrder, with
    // QueryTradeOrder and OnQueryTradeOrder.
    virtual void QueryTradeOrder(const QueryParams& params) = 0;
    // The contracts of one commodity: reads ExchangeID, ProductType and
    // ProductID, not InstrumentID. Reported as QueryOrder, with
    // QueryInstrument and OnQueryInstrument.
    virtual void QueryInstrument(const QueryParams& params) = 0;
    // The net position in every contract; reads no member of `params`.
    // Reported as QueryOrder, with QueryPosition and OnQueryPosition.
    virtual void QueryPosition(const QueryParams& params) = 0;
    // The funds of the account AccountID names; reads no other member. Each
    // fund row goes to OnQueryAccount as it arrives, and QueryAccount/Success
    // follows the last; an answer without any row reports the success alone.
    // Failures are reported as QueryOrder's.
    virtual void QueryAccount(const QueryParams& params) = 0;
    virtual bool IsOpened() const = 0;
    // Null means no listener. Reports go to the listener set when they are
    // sent; when it returns, see Threads above.
    virtual void SetListener(TradeListener* listener) = 0;
    // The parameters of the last Open that was refused neither as already
    // opened nor with "ErrRelease".
    // The reference stays valid while the adapter lives; the next Open
    // rewrites what it refers to, so read it only while no Open can run.
    virtual const OpenParams& GetOpenParams() const = 0;
    // -1: build tag, 1: vendor interface version, other: adapter version. The
    // text is static; the caller does not free it.
    virtual const char* Version(int32_t kind) const = 0;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_TRADEAPI_TRADE_H_
