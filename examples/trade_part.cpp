// The trade part: opens a trade adapter, places an order that fills and one
// that it then cancels, and prints the five queries as tables. Every step
// waits on the listener's reports, never longer than the options allow.
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "examples/event_wait.h"
#include "examples/parts.h"
#include "examples/trade_listener.h"
#include "examples/trade_tables.h"
#include "examples/trade_text.h"
#include "tradeapi/tradeapi.h"

using namespace Norvane::TradeApi;

namespace {

// One run against an open adapter. Each step starts an action, then waits on listener_'s state for
// the report that ends it, never longer than wait_.
class TradeRun {
public:
    TradeRun(ITrade& trade, TradeReportListener& listener, const TradeOptions& options,
             std::chrono::seconds wait)
        : trade_(trade), listener_(listener), options_(options), wait_(wait) {}

    bool Open(const Connection& connection) {
        OpenParams params;
        params.UserID = connection.user;
        params.Password = connection.password;
        params.HostAddress = connection.host;
        // This only starts the open. Its outcome arrives through OnNotify as openResult.
        trade_.Open(params);
        if (!Await("the trade adapter's open",
                   [](const TradeState& s) { return s.openResult != UnsetInt32; })) {
            return false;
        }
        // The wait only shows that an open report came. This check tells success from refusal.
        if (listener_.state.Snapshot().openResult != NotifyResult::Success) {
            std::fprintf(stderr, "could not open the trade adapter (see the reports above)\n");
            return false;
        }
        return true;
    }

    // The order at or above the ask fills at once; the one below the bid rests
    // until its cancel, which names it by the reference of its working report.
    bool PlaceAndCancel() {
        // Filled by the second Send with the working report, which carries the reference the
        // cancel must name.
        Order working;
        if (!Send(
                NewOrder(options_.fillPrice, options_.fillLots), "the fill of the first order",
                [](const Order& o) { return o.Status == OrderStatus::Filled; }, nullptr) ||
            !Send(
                NewOrder(options_.restPrice, options_.restLots),
                "the working report of the second order",
                [](const Order& o) { return o.Status == OrderStatus::Working; }, &working)) {
            return false;
        }
        // The cancel is the working report with only ActionType changed, so it keeps the reference
        // and contract fields of the resting order.
        Order cancel = working;
        cancel.ActionType = ActionKind::Cancel;
        // The cancelled report must carry this reference, so a cancelled report of any other order
        // cannot end the wait.
        const std::string ref = working.OrderRef;
        return Send(
            cancel, "the cancel of the second order",
            [ref](const Order& o) {
                return o.Status == OrderStatus::Cancelled && o.OrderRef == ref;
            },
            nullptr);
    }

    bool Query() {
        QueryParams params;
        // The queries cover the opened account and the instrument's exchange, product type and
        // product, without naming the contract.
        params.AccountID = trade_.GetOpenParams().UserID;
        params.ExchangeID = options_.instrument.ExchangeID;
        params.ProductType = options_.instrument.ProductType;
        params.ProductID = options_.instrument.ProductID;
        // Asked one at a time in this order. The first query that fails or times out stops the
        // rest.
        if (!Ask(NotifyAction::QueryOrder, &ITrade::QueryOrder, params, "orders") ||
            !Ask(NotifyAction::QueryTradeOrder, &ITrade::QueryTradeOrder, params, "fills") ||
            !Ask(NotifyAction::QueryInstrument, &ITrade::QueryInstrument, params, "instruments") ||
            !Ask(NotifyAction::QueryPosition, &ITrade::QueryPosition, params, "positions") ||
            !Ask(NotifyAction::QueryAccount, &ITrade::QueryAccount, params, "account")) {
            return false;
        }
        // Printed after all five answers, so that no report cuts into a table.
        TradeState s = listener_.state.Snapshot();
        // The four sets are printed first, then one account table for each account received.
        std::printf("\n%s\n%s\n%s\n%s", OrdersTable(s.orders).c_str(), FillsTable(s.fills).c_str(),
                    InstrumentsTable(s.instruments).c_str(), PositionsTable(s.positions).c_str());
        for (const Account& account : s.accounts) {
            std::printf("\n%s", AccountTable(account).c_str());
        }
        std::fflush(stdout);
        return true;
    }

private:
    // Every order the part builds is a buy that opens. Only price and lots differ between the two.
    Order NewOrder(double price, long lots) const {
        Order order;
        order.AccountID = trade_.GetOpenParams().UserID;
        order.ExchangeID = options_.instrument.ExchangeID;
        order.ProductType = options_.instrument.ProductType;
        order.ProductID = options_.instrument.ProductID;
        order.InstrumentID = options_.instrument.InstrumentID;
        order.Price = price;
        order.Volume = lots;
        order.Direction = Side::Buy;
        order.OpenCloseType = OpenCloseKind::Open;
        order.ActionType = ActionKind::Place;
        return order;
    }

    // Sends the order action and waits for the first order report after it
    // that `wanted` accepts (copied to `found`), or for a refusal.
    bool Send(const Order& order, const char* what, std::function<bool(const Order&)> wanted,
              Order* found) {
        // Both counts are taken before the action, so only reports and failures that come after it
        // count. Reports of the first order cannot satisfy the second.
        TradeState before = listener_.state.Snapshot();
        const size_t reports = before.orderReports.size();
        const size_t failures = before.orderActionFailures;
        trade_.OrderAction(order);
        // Gives the index of the first new report that wanted accepts, or the report count when
        // none does. Example: 3 reports before and a new Working report at index 4 give 4.
        auto match = [&](const TradeState& s) {
            for (size_t i = reports; i < s.orderReports.size(); ++i) {
                if (wanted(s.orderReports[i])) {
                    return i;
                }
            }
            return s.orderReports.size();
        };
        if (!Await(what, [&](const TradeState& s) {
                // Wakes on either a new order-action failure or an accepted report, whichever
                // comes first.
                return s.orderActionFailures > failures || match(s) < s.orderReports.size();
            })) {
            return false;
        }
        TradeState after = listener_.state.Snapshot();
        // Matched again on a fresh snapshot. If the wait ended on a failure with no accepted
        // report, the index equals the size and the action counts as refused. If both happened,
        // the accepted report wins.
        size_t index = match(after);
        if (index == after.orderReports.size()) {
            std::fprintf(stderr, "the order action for %s was refused (see the reports above)\n",
                         what);
            return false;
        }
        if (found != nullptr) {
            *found = after.orderReports[index];
        }
        return true;
    }

    bool Ask(int32_t action, void (ITrade::*query)(const QueryParams&), const QueryParams& params,
             const char* what) {
        // Clears any earlier result of this query, so the wait below ends only on the answer to
        // this call.
        listener_.state.Change([action](TradeState& s) {
            s.answered.erase(action);
            s.refused.erase(action);
        });
        (trade_.*query)(params);
        std::string description = std::string("the answer of the ") + what + " query";
        if (!Await(description.c_str(),
                   [action](const TradeState& s) { return s.answered.count(action) != 0; })) {
            return false;
        }
        if (listener_.state.Snapshot().refused.count(action) != 0) {
            std::fprintf(stderr, "the %s query was refused (see the reports above)\n", what);
            return false;
        }
        return true;
    }

    template <typename Reached>
    bool Await(const char* what, Reached reached) {
        if (listener_.state.WaitUntil(reached, wait_)) {
            return true;
        }
        // On a timeout, names what was awaited and for how long before the step fails.
        PrintGaveUp(what, wait_);
        return false;
    }

    ITrade& trade_;
    TradeReportListener& listener_;
    // All members are references, so a run must not outlive the adapter, listener and options it
    // was given.
    const TradeOptions& options_;
    const std::chrono::seconds wait_;
};

}  // namespace

RunResult RunTrade(const Connection& connection, const TradeOptions& options) {
    // Declared before trade, so on a normal return the adapter is destroyed first and the listener
    // outlives it.
    TradeReportListener listener;
    std::unique_ptr<ITrade> trade(Norvane_CreateTradeInstance(connection.folder.c_str(), nullptr));
    std::printf("%s, %s\n", trade->Version(0), trade->Version(1));
    trade->SetListener(&listener);

    TradeRun run(*trade, listener, options, connection.wait);
    if (!run.Open(connection)) {
        // Destroys the adapter here, while the listener it reports to still exists.
        trade.reset();
        return RunResult::Failed;
    }
    // Query runs only when both orders succeeded. Close and the listener's removal happen either
    // way.
    bool complete = run.PlaceAndCancel() && run.Query();
    trade->Close();
    trade->SetListener(nullptr);
    return complete ? RunResult::Done : RunResult::Failed;
}
