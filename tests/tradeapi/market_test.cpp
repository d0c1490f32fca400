// IMarket and MarketListener: both abstract, both implementable by the other
// side with exactly the declared operations. Included first so the header is
// known to compile on its own.
#include "tradeapi/market.h"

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

static_assert(sizeof(Testing::AdapterInterfaceChecks<IMarket, MarketListener>) > 0, "");

class MockMarketListener : public MarketListener {
public:
    MOCK_METHOD(void, OnNotify, (const NotifyParams&), (override));
    MOCK_METHOD(void, OnSubscribed, (const QueryParams&), (override));
    MOCK_METHOD(void, OnUnsubscribed, (const QueryParams&), (override));
    MOCK_METHOD(void, OnTick, (const Tick&), (override));
};

// The smallest market an implementer could write: it records which operation
// was reached through the interface.
class RecordingMarket : public Testing::RecordingAdapter<IMarket, MarketListener> {
public:
    explicit RecordingMarket(std::vector<std::string>* log)
        : RecordingAdapter(log, "RecordingMarket") {}

    void Subscribe(const QueryParams& params) override {
        Record("Subscribe " + params.InstrumentID);
    }
    void Unsubscribe(const QueryParams& params) override {
        Record("Unsubscribe " + params.InstrumentID);
    }
    bool IsOpened() const override { return true; }
    const char* Version(int32_t kind) const override { return kind == -1 ? "tag" : "other"; }
};

TEST(IMarketTest, EveryOperationReachesTheImplementation) {
    std::vector<std::string> log;
    IMarket* market = new RecordingMarket(&log);
    OpenParams open;
    open.UserID = "u1";
    QueryParams query;
    query.InstrumentID = "1805";
    MockMarketListener listener;

    market->SetListener(&listener);
    market->Open(open);
    market->Subscribe(query);
    market->Unsubscribe(query);
    market->SetListener(nullptr);
    market->Close();
    EXPECT_TRUE(market->IsOpened());
    EXPECT_EQ(market->GetOpenParams().UserID, "u1");
    EXPECT_STREQ(market->Version(-1), "tag");
    EXPECT_STREQ(market->Version(1), "other");
    delete market;  // the host's way to dispose of an adapter

    const std::vector<std::string> expected = {
        "SetListener",      "Open",  "Subscribe 1805",  "Unsubscribe 1805",
        "SetListener null", "Close", "~RecordingMarket"};
    EXPECT_EQ(log, expected);
}

TEST(MarketListenerTest, EveryCallbackReachesTheHostsOverride) {
    MockMarketListener mock;
    MarketListener& listener = mock;
    NotifyParams notify;
    notify.Action = NotifyAction::Subscribe;
    QueryParams subscribed;
    QueryParams unsubscribed;
    Tick tick;
    {
        InSequence inOrder;
        EXPECT_CALL(mock, OnNotify(Field(&NotifyParams::Action, int32_t{9})));
        EXPECT_CALL(mock, OnSubscribed(Ref(subscribed)));
        EXPECT_CALL(mock, OnTick(Ref(tick)));
        EXPECT_CALL(mock, OnUnsubscribed(Ref(unsubscribed)));
    }
    listener.OnNotify(notify);
    listener.OnSubscribed(subscribed);
    listener.OnTick(tick);
    listener.OnUnsubscribed(unsubscribed);
}

// A host built separately calls each operation through its slot. Slots 0 and
// 1 hold the virtual destructor (its two Itanium entries); each row also pins
// the operation's parameter list.
TEST(IMarketTest, EveryOperationHoldsItsSlot) {
    const SlotRow slots[] = {
        {"Open", SlotOf<void(const OpenParams&)>(&IMarket::Open), 2},
        {"Close", SlotOf<void()>(&IMarket::Close), 3},
        {"Subscribe", SlotOf<void(const QueryParams&)>(&IMarket::Subscribe), 4},
        {"Unsubscribe", SlotOf<void(const QueryParams&)>(&IMarket::Unsubscribe), 5},
        {"IsOpened", SlotOf<bool() const>(&IMarket::IsOpened), 6},
        {"SetListener", SlotOf<void(MarketListener*)>(&IMarket::SetListener), 7},
        {"GetOpenParams", SlotOf<const OpenParams&() const>(&IMarket::GetOpenParams), 8},
        {"Version", SlotOf<const char*(int32_t) const>(&IMarket::Version), 9},
    };
    ExpectSlots<IMarket>(slots, 2);
}

// The library calls each callback of the host's listener through its slot.
TEST(MarketListenerTest, EveryCallbackHoldsItsSlot) {
    const SlotRow slots[] = {
        {"OnReserved", SlotOf<void()>(&MarketListener::OnReserved), 0},
        {"OnNotify", SlotOf<void(const NotifyParams&)>(&MarketListener::OnNotify), 1},
        {"OnSubscribed", SlotOf<void(const QueryParams&)>(&MarketListener::OnSubscribed), 2},
        {"OnUnsubscribed", SlotOf<void(const QueryParams&)>(&MarketListener::OnUnsubscribed), 3},
        {"OnTick", SlotOf<void(const Tick&)>(&MarketListener::OnTick), 4},
    };
    ExpectSlots<MarketListener>(slots);
}

TEST(MarketListenerTest, ReservedFirstSlotHasAHarmlessDefault) {
    Testing::ExpectReservedSlotIsHarmless<MarketListener, MockMarketListener>();
}

}  // namespace
}  // namespace TradeApi
}  // namespace Norvane
