// The trade part's listener: prints every report as it comes and keeps what
// the part waits for, under one lock shared with the part's thread.
#ifndef NORVANE_EXAMPLES_TRADE_LISTENER_H_
#define NORVANE_EXAMPLES_TRADE_LISTENER_H_

#include <cstdint>
#include <set>
#include <vector>

#include "examples/event_wait.h"
#include "tradeapi/tradeapi.h"

struct TradeState {
    int32_t openResult = Norvane::TradeApi::UnsetInt32;
    std::vector<Norvane::TradeApi::Order> orderReports;
    std::vector<Norvane::TradeApi::TradeOrder> fillReports;
    size_t orderActionFailures = 0;
    // The query answers as delivered, and the queries whose answer ended:
    // with rows, or refused.
    std::vector<Norvane::TradeApi::Order> orders;
    std::vector<Norvane::TradeApi::TradeOrder> fills;
    std::vector<Norvane::TradeApi::Instrument> instruments;
    std::vector<Norvane::TradeApi::Position> positions;
    std::vector<Norvane::TradeApi::Account> accounts;
    std::set<int32_t> answered;
    std::set<int32_t> refused;
};

class TradeReportListener : public Norvane::TradeApi::TradeListener {
public:
    void OnNotify(const Norvane::TradeApi::NotifyParams& params) override;
    void OnUpdateOrder(const Norvane::TradeApi::Order& order) override;
    void OnUpdateTradeOrder(const Norvane::TradeApi::TradeOrder& tradeOrder) override;
    void OnQueryOrder(const std::vector<Norvane::TradeApi::Order>& orders) override;
    void OnQueryTradeOrder(const std::vector<Norvane::TradeApi::TradeOrder>& tradeOrders) override;
    void OnQueryInstrument(const std::vector<Norvane::TradeApi::Instrument>& instruments) override;
    void OnQueryPosition(const std::vector<Norvane::TradeApi::Position>& positions) override;
    void OnQueryAccount(const Norvane::TradeApi::Account& account) override;

    Guarded<TradeState> state;
};

#endif  // NORVANE_EXAMPLES_TRADE_LISTENER_H_
