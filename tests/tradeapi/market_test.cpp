// IMarket and MarketListener: both abstract, each operation in its slot.
// Included first so the header is known to compile on its own.
#include "tradeapi/market.h"

#include <cstdint>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tradeapi/interfacechecks.h"
#include "vtableslot.h"

namespace Norvane {
namespace TradeApi {
namespace {

using Norvane::Testing::ExpectSlots;
using Norvane::Testing::SlotOf;
using Norvane::Testing::SlotRow;

static_assert(sizeof(Testing::AdapterInterfaceChecks<IMarket, MarketListener>) > 0, "");

class MockMarketListener : public MarketListener {
public:
    MOCK_METHOD(void, OnNotify, (const NotifyParams&), (override));
    MOCK_METHOD(void, OnSubscribed, (const QueryParams&), (override));
    MOCK_METHOD(void, OnUnsubscribed, (const QueryParams&), (override));
    MOCK_METHOD(void, OnTick, (const Tick&), (override));
};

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
