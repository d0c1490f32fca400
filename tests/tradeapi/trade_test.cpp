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
#include "vtableslot.h"

namespace Norvane {
namespace TradeApi {
namespace {

using Norvane::Testing::ExpectSlots;
using Norvane::Testing::SlotOf;
using Norvane::Testing::SlotRow;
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

// A host built separately calls each operation through its slot. Slots 0 and
// 1 hold the virtual destructor (its two Itanium entries); each row also pins
// the operation's parameter list.
TEST(ITradeTest, EveryOperationHoldsItsSlot) {
    const SlotRow slots[] = {
        {"Open", SlotOf<void(const OpenParams&)>(&ITrade::Open), 2},
        {"Close", SlotOf<void()>(&ITrade::Close), 3},
        {"OrderAction", SlotOf<void(const Order&)>(&ITrade::OrderAction), 4},
        {"QueryOrder", SlotOf<void(const QueryParams&)>(&ITrade::QueryOrder), 5},
        {"QueryTradeOrder", SlotOf<void(const QueryParams&)>(&ITrade::QueryTradeOrder), 6},
        {"QueryInstrument", SlotOf<void(const QueryParams&)>(&ITrade::QueryInstrument), 7},
        {"QueryPosition", SlotOf<void(const QueryParams&)>(&ITrade::QueryPosition), 8},
        {"QueryAccount", SlotOf<void(const QueryParams&)>(&ITrade::QueryAccount), 9},
        {"IsOpened", SlotOf<bool() const>(&ITrade::IsOpened), 10},
        {"SetListener", SlotOf<void(TradeListener*)>(&ITrade::SetListener), 11},
        {"GetOpenParams", SlotOf<const OpenParams&() const>(&ITrade::GetOpenParams), 12},
        {"Version", SlotOf<const char*(int32_t) const>(&ITrade::Version), 13},
    };
    ExpectSlots<ITrade>(slots, 2);
}

// The library calls each callback of the host's listener through its slot.
TEST(TradeListenerTest, EveryCallbackHoldsItsSlot) {
    const SlotRow slots[] = {
        {"OnReserved", SlotOf<void()>(&TradeListener::OnReserved), 0},
        {"OnNotify", SlotOf<void(const NotifyParams&)>(&TradeListener::OnNotify), 1},
        {"OnUpdateOrder", SlotOf<void(const Order&)>(&TradeListener::OnUpdateOrder), 2},
        {"OnUpdateTradeOrder", SlotOf<void(const TradeOrder&)>(&TradeListener::OnUpdateTradeOrder),
         3},
        {"OnQueryOrder", SlotOf<void(const std::vector<Order>&)>(&TradeListener::OnQueryOrder), 4},
        {"OnQueryTradeOrder",
         SlotOf<void(const std::vector<TradeOrder>&)>(&TradeListener::OnQueryTradeOrder), 5},
        {"OnQueryInstrument",
         SlotOf<void(const std::vector<Instrument>&)>(&TradeListener::OnQueryInstrument), 6},
        {"OnQueryPosition",
         SlotOf<void(const std::vector<Position>&)>(&TradeListener::OnQueryPosition), 7},
        {"OnQueryAccount", SlotOf<void(const Account&)>(&TradeListener::OnQueryAccount), 8},
    };
    ExpectSlots<TradeListener>(slots);
}

TEST(TradeListenerTest, ReservedFirstSlotHasAHarmlessDefault) {
    Testing::ExpectReservedSlotIsHarmless<TradeListener, MockTradeListener>();
}

}  // namespace
}  // namespace TradeApi
}  // namespace Norvane
