// ITrade and TradeListener: both abstract, each operation in its slot.
// Included first so the header is known to compile on its own.
#include "tradeapi/trade.h"

#include <cstdint>
#include <vector>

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

// Taking sizeof instantiates the checks template, so its static_asserts run for this pair. The
// comparison with zero never fails and is there only to give the assertion a condition.
static_assert(sizeof(Testing::AdapterInterfaceChecks<ITrade, TradeListener>) > 0, "");

// Mocks every callback except OnReserved, so OnReserved keeps TradeListener's own definition. The
// mock compiles only if that definition exists, and in a StrictMock any call reaching the eight
// mocked callbacks fails the test.
class MockTradeListener : public TradeListener {
public:
    // With override, each of these stops compiling if the matching callback's parameter list in
    // TradeListener changes.
    MOCK_METHOD(void, OnNotify, (const NotifyParams&), (override));
    MOCK_METHOD(void, OnUpdateOrder, (const Order&), (override));
    MOCK_METHOD(void, OnUpdateTradeOrder, (const TradeOrder&), (override));
    MOCK_METHOD(void, OnQueryOrder, (const std::vector<Order>&), (override));
    MOCK_METHOD(void, OnQueryTradeOrder, (const std::vector<TradeOrder>&), (override));
    MOCK_METHOD(void, OnQueryInstrument, (const std::vector<Instrument>&), (override));
    MOCK_METHOD(void, OnQueryPosition, (const std::vector<Position>&), (override));
    MOCK_METHOD(void, OnQueryAccount, (const Account&), (override));
};

// A host built separately calls each operation through its slot. Slots 0 and
// 1 hold the virtual destructor (its two Itanium entries); each row also pins
// the operation's parameter list.
TEST(ITradeTest, EveryOperationHoldsItsSlot) {
    // Rows name slots 2 to 13 without a gap, in declaration order. Inserting, removing or
    // reordering a virtual in ITrade shifts every number after it, and the explicit function type
    // given to SlotOf fixes each operation's parameters and constness.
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
    // The 2 matches the two destructor entries that come ahead of Open. The listener's rows below
    // start at slot 0, and its call passes no such number.
    ExpectSlots<ITrade>(slots, 2);
}

// The library calls each callback of the host's listener through its slot.
TEST(TradeListenerTest, EveryCallbackHoldsItsSlot) {
    // OnReserved holds slot 0, and each later callback takes the next index. The library reaches
    // OnNotify at 1 and OnQueryAccount at 8 whatever the host's compiler does with its own
    // overrides.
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
    // StrictMock turns any call to a mocked callback into a failure. Calling OnReserved through
    // the base reference therefore shows that its default reaches none of the other eight.
    Testing::ExpectReservedSlotIsHarmless<TradeListener, MockTradeListener>();
}

}  // namespace
}  // namespace TradeApi
}  // namespace Norvane
