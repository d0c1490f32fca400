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

namespace Norvane {
namespace TradeApi {
namespace {

using ::testing::Field;
using ::testing::InSequence;
using ::testing::Ref;

static_assert(std::is_abstract<ITrade>::value, "ITrade is an interface");
static_assert(std::has_virtual_destructor<ITrade>::value, "hosts delete through ITrade");
static_assert(std::is_abstract<TradeListener>::value, "the host implements the listener");
// The library never deletes the host's listener, and neither can anyone else
// through the interface.
static_assert(!std::is_destructible<TradeListener>::value, "listener is not deleted by pointer");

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
class RecordingTrade : public ITrade {
public:
    explicit RecordingTrade(std::vector<std::string>* log) : log_(log) {}
    ~RecordingTrade() override { log_->push_back("~RecordingTrade"); }

    void Open(const OpenParams& params) override {
        log_->push_back("Open");
        params_ = params;
    }
    void Close() override { log_->push_back("Close"); }
    void OrderAction(const Order& order) override {
        log_->push_back("OrderAction " + std::to_string(order.ActionType));
    }
    void QueryOrder(const QueryParams&) override { log_->push_back("QueryOrder"); }
    void QueryTradeOrder(const QueryParams&) override { log_->push_back("QueryTradeOrder"); }
    void QueryInstrument(const QueryParams& params) override {
        log_->push_back("QueryInstrument " + params.ExchangeID);
    }
    void QueryPosition(const QueryParams&) override { log_->push_back("QueryPosition"); }
    void QueryAccount(const QueryParams& params) override {
        log_->push_back("QueryAccount " + params.AccountID);
    }
    bool IsOpened() const override { return false; }
    void SetListener(TradeListener* listener) override {
        log_->push_back(listener == nullptr ? "SetListener null" : "SetListener");
    }
    const OpenParams& GetOpenParams() const override { return params_; }
    const char* Version(int32_t kind) const override { return kind == 1 ? "vendor" : "other"; }

private:
    std::vector<std::string>* log_;
    OpenParams params_;
};

TEST(ITradeTest, EveryOperationReachesTheImplementation) {
    std::vector<std::string> log;
    ITrade* trade = new RecordingTrade(&log);
    OpenParams open;
    open.Password = "secret";
    Order cancel;
    cancel.ActionType = 2;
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

// The first slot is only there to keep the slot order; a host need not
// override it, and calling it reaches none of the other operations.
TEST(TradeListenerTest, ReservedFirstSlotHasAHarmlessDefault) {
    ::testing::StrictMock<MockTradeListener> mock;
    static_cast<TradeListener&>(mock).OnReserved();
}

}  // namespace
}  // namespace TradeApi
}  // namespace Norvane
