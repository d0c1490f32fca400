/*
 * Turns the trade adapter's callbacks into TradeState under its guard, printing as they come. The
 * part's thread waits on the counts and sets these callbacks change. Order and fill reports are
 * appended. Query answers replace their set and mark the query answered. OnNotify records the open
 * result, failed order actions and the end of queries that finish by a notify.
 */
#include "examples/trade_listener.h"

#include <cstdio>
#include <string>

#include "examples/notify_line.h"
#include "examples/trade_text.h"

using namespace Norvane::TradeApi;

namespace {

// Takes every action numbered from QueryOrder through QueryAccount as a query.
bool IsQuery(int32_t action) {
    return action >= NotifyAction::QueryOrder && action <= NotifyAction::QueryAccount;
}

void PrintLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Flushed for each line, so a report shows as it arrives even when stdout is not a terminal.
    std::fflush(stdout);
}

}  // namespace

// A query's success report comes before its set, except the account's, which
// follows its rows; a failure report ends any query.
void TradeReportListener::OnNotify(const NotifyParams& params) {
    PrintNotify(params);
    state.Change([&](TradeState& s) {
        bool failed = params.Result != NotifyResult::Success;
        // A report that OpenOutcome maps to anything but UnsetInt32 only sets openResult and is
        // not counted as an order or query failure.
        int32_t outcome = OpenOutcome(params);
        if (outcome != UnsetInt32) {
            s.openResult = outcome;
        } else if (params.Action == NotifyAction::OrderAction && failed) {
            ++s.orderActionFailures;
        } else if (IsQuery(params.Action) && failed) {
            // A refused query is marked answered, which ends Ask's wait. It is also marked
            // refused, which makes Ask report failure.
            s.answered.insert(params.Action);
            s.refused.insert(params.Action);
        } else if (params.Action == NotifyAction::QueryAccount) {
            // A successful account notify comes after its OnQueryAccount rows, so this notify is
            // what ends the account query.
            s.answered.insert(params.Action);
        }
    });
}

void TradeReportListener::OnUpdateOrder(const Order& order) {
    PrintLine(OrderLine(order));
    state.Change([&](TradeState& s) { s.orderReports.push_back(order); });
}

void TradeReportListener::OnUpdateTradeOrder(const TradeOrder& tradeOrder) {
    PrintLine(FillLine(tradeOrder));
    state.Change([&](TradeState& s) { s.fillReports.push_back(tradeOrder); });
}

void TradeReportListener::OnQueryOrder(const std::vector<Order>& orders) {
    state.Change([&](TradeState& s) {
        s.orders = orders;
        s.answered.insert(NotifyAction::QueryOrder);
    });
}

void TradeReportListener::OnQueryTradeOrder(const std::vector<TradeOrder>& tradeOrders) {
    state.Change([&](TradeState& s) {
        s.fills = tradeOrders;
        s.answered.insert(NotifyAction::QueryTradeOrder);
    });
}

void TradeReportListener::OnQueryInstrument(const std::vector<Instrument>& instruments) {
    state.Change([&](TradeState& s) {
        s.instruments = instruments;
        s.answered.insert(NotifyAction::QueryInstrument);
    });
}

void TradeReportListener::OnQueryPosition(const std::vector<Position>& positions) {
    state.Change([&](TradeState& s) {
        s.positions = positions;
        s.answered.insert(NotifyAction::QueryPosition);
    });
}

void TradeReportListener::OnQueryAccount(const Account& account) {
    // Each account arrives in its own call, so accounts are appended. The later notify marks the
    // query answered.
    state.Change([&](TradeState& s) { s.accounts.push_back(account); });
}
