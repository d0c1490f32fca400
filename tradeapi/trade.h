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

// Every call may come from a vendor thread as well as from the host's own, and
// every argument is valid only during the call.
//
// Exceptions: one thrown from a call on a vendor thread, or from a report sent
// while the adapter is being deleted, is caught by the library and dropped;
// the vendor thread and the adapter go on. One thrown from a call made inside
// the host's own call on its own thread (Open, Close, a request) reaches the
// host from that call; Close still runs to its end first, so the adapter is
// closed when the exception arrives.
class TradeListener {
public:
    // Never called by the library. It holds the first slot so that OnNotify is
    // the second on every compiler; a virtual destructor here would take one
    // slot with MSVC but two with GCC and Clang.
    virtual void OnReserved() {}
    virtual void OnNotify(const NotifyParams& params) = 0;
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
class ITrade {
public:
    virtual ~ITrade() = default;
    virtual void Open(const OpenParams& params) = 0;
    virtual void Close() = 0;
    // Places (ActionType 0) or cancels (ActionType 2) an order.
    virtual void OrderAction(const Order& order) = 0;
    virtual void QueryOrder(const QueryParams& params) = 0;
    virtual void QueryTradeOrder(const QueryParams& params) = 0;
    virtual void QueryInstrument(const QueryParams& params) = 0;
    virtual void QueryPosition(const QueryParams& params) = 0;
    virtual void QueryAccount(const QueryParams& params) = 0;
    virtual bool IsOpened() const = 0;
    // Null means no listener. Reports go to the listener set when they are sent.
    virtual void SetListener(TradeListener* listener) = 0;
    // The parameters of the last Open that was not refused as already opened.
    virtual const OpenParams& GetOpenParams() const = 0;
    // -1: build tag, 1: vendor interface version, other: adapter version. The
    // text is static; the caller does not free it.
    virtual const char* Version(int32_t kind) const = 0;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_TRADEAPI_TRADE_H_
