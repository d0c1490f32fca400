// ITrade and TradeListener: both abstract, both implementable by the other side
// with exactly the declared operations. Included first so the header is known
// to compile on its own.
#include "tradeapi/trade.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tradeapi/recordingadapter.h"

namespace Norvane {
namespace TradeApi {
namespace {

using ::testing::Field;
using ::testing::InSequence;
using ::testing::Ref;

static_assert(sizeof(Testing::AdapterInterfaceChecks<ITrade, TradeListener>) > 0, "");

class MockTradeListener : public TradeListener {
public:
    MOCK_METHOD(void, OnNotify, (const NotifyParams&), (override));
    MOCK_METHOD(void, OnUpdateOrder, (const Order&), (override));
    MOCK_METHOD(void, OnUpdateTradeOrder, (const TradeOrder&), (override));
    MOCK_METHOD(void, OnQueryOrder, (const std::vector<Order>&), (override));
    MOCK_METHOD(void, OnQueryTradeOrder, (const std::vector<TradeOrder>&), (override));
    MOCK_METHOD(void, OnQueryInstrument, (const std::vector<Instrument>&), (override));
    MOCK_METHOD(void, OnQueryPosition, (const std::vector<Position>&), (override));
    MOCK_METHOD(void, OnQueryAccount, (const Account&), (override));
};

// The smallest trade adapter an implementer could write: it records which
// operation was reached through the interface.
class RecordingTrade : public Testing::RecordingAdapter<ITrade, TradeListener> {
public:
    explicit RecordingTrade(std::vector<std::string>* log)
        : RecordingAdapter(log, "RecordingTrade") {}

    void OrderAction(const Order& order) override {
        Record("OrderAction " + std::to_string(order.ActionType));
    }
    void QueryOrder(const QueryParams&) override { Record("QueryOrder"); }
    void QueryTradeOrder(const QueryParams&) override { Record("QueryTradeOrder"); }
    void QueryInstrument(const QueryParams& params) override {
        Record("QueryInstrument " + params.ExchangeID);
    }
    void QueryPosition(const QueryParams&) override { Record("QueryPosition"); }
    void QueryAccount(const QueryParams& params) override {
        Record("QueryAccount " + params.AccountID);
    }
    bool IsOpened() const override { return false; }
    const char* Version(int32_t kind) const override { return kind == 1 ? "vendor" : "other"; }
};

TEST(ITradeTest, EveryOperationReachesTheImplementation) {
    std::vector<std::string> log;
    ITrade* trade = new RecordingTrade(&log);
    OpenParams open;
    open.Password = "secret";
    Order cancel;
    cancel.ActionType = ActionKind::Cancel;
    QueryParams query;
    query.ExchangeID = "SHFE";
    query.AccountID = "A1";
    MockTradeListener listener;

    trade->SetListener(&listener);
    trade->Open(open);
    trade->OrderAction(cancel);
    trade->QueryOrder(query);
    trade->QueryTradeOrder(query);
    trade->QueryInstrument(query);
    trade->QueryPosition(query);
    trade->QueryAccount(query);
    trade->SetListener(nullptr);
    trade->Close();
    EXPECT_FALSE(trade->IsOpened());
    EXPECT_EQ(trade->GetOpenParams().Password, "secret");
    EXPECT_STREQ(trade->Version(1), "vendor");
    EXPECT_STREQ(trade->Version(0), "other");
    delete trade;  // the host's way to dispose of an adapter

    const std::vector<std::string> expected = {"SetListener",      "Open",
                                               "OrderAction 2",    "QueryOrder",
                                               "QueryTradeOrder",  "QueryInstrument SHFE",
                                               "QueryPosition",    "QueryAccount A1",
                                               "SetListener null", "Close",
                                               "~RecordingTrade"};
    EXPECT_EQ(log, expected);
}

TEST(TradeListenerTest, EveryCallbackReachesTheHostsOverride) {
    MockTradeListener mock;
    TradeListener& listener = mock;
    NotifyParams notify;
    notify.Action = NotifyAction::QueryAccount;
    const Order order;
    const TradeOrder fill;
    const std::vector<Order> orders(2);
    const std::vector<TradeOrder> fills(1);
    const std::vector<Instrument> instruments(3);
    const std::vector<Position> positions(1);
    const Account account;
    {
        InSequence inOrder;
        EXPECT_CALL(mock, OnNotify(Field(&NotifyParams::Action, int32_t{16})));
        EXPECT_CALL(mock, OnUpdateOrder(Ref(order)));
        EXPECT_CALL(mock, OnUpdateTradeOrder(Ref(fill)));
        EXPECT_CALL(mock, OnQueryOrder(Ref(orders)));
        EXPECT_CALL(mock, OnQueryTradeOrder(Ref(fills)));
        EXPECT_CALL(mock, OnQueryInstrument(Ref(instruments)));
        EXPECT_CALL(mock, OnQueryPosition(Ref(positions)));
        EXPECT_CALL(mock, OnQueryAccount(Ref(account)));
    }
    listener.OnNotify(notify);
    listener.OnUpdateOrder(order);
    listener.OnUpdateTradeOrder(fill);
    listener.OnQueryOrder(orders);
    listener.OnQueryTradeOrder(fills);
    listener.OnQueryInstrument(instruments);
    listener.OnQueryPosition(positions);
    listener.OnQueryAccount(account);
}

TEST(TradeListenerTest, ReservedFirstSlotHasAHarmlessDefault) {
    Testing::ExpectReservedSlotIsHarmless<TradeListener, MockTradeListener>();
}

}  // namespace
}  // namespace TradeApi
}  // namespace Norvane
