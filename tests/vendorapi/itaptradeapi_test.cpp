/*
 * Checks that the trade interface and its notify interface match the vendor library's binary
 * layout. Each operation and callback must sit in a fixed virtual-table slot with a fixed
 * parameter list. Neither interface may be deleted or destroyed through itself, and the records
 * must be plain enough to copy or zero-fill as bytes. Two more tests place packed records at an
 * odd address and read a pointer and numbers back, as the library may hand them over. Each slot
 * table pairs a member, through SlotOf, with its expected slot and passes the table to
 * ExpectSlots.
 */
#include "vendorapi/iTapTradeAPI.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "vendorapi/interfacechecks.h"
#include "vendorapi/internal/unaligned.h"
#include "vtableslot.h"

namespace {

using ITapTrade::ITapTradeAPI;
using ITapTrade::ITapTradeAPINotify;
using ITapTrade::TapAPICommodityInfo;
using namespace Norvane::VendorApi::internal;

using Norvane::Testing::ExpectSlots;
using Norvane::Testing::SlotOf;
using Norvane::Testing::SlotRow;
using Norvane::VendorApi::Testing::SlotOnlyInterfaceChecks;

// Taking sizeof instantiates SlotOnlyInterfaceChecks, which is what makes its static_asserts run;
// naming the template alone would not.
static_assert(sizeof(SlotOnlyInterfaceChecks<ITapTradeAPI>) > 0, "");
static_assert(sizeof(SlotOnlyInterfaceChecks<ITapTradeAPINotify>) > 0, "");
// Commodity rows are kept as whole copies, the other records zero-filled.
static_assert(std::is_trivially_copyable<TapAPICommodityInfo>::value, "");
// A virtual function or a non-trivial member added to one of these records would fail here and
// stop it being handled as a plain block of bytes.
static_assert(std::is_trivially_copyable<NewOrderRecord>::value, "");
static_assert(std::is_standard_layout<OrderNoticeRecord>::value, "");

// The adapter calls the library's operations through their slots; each row
// also pins the parameter list.
TEST(ITapTradeApiTest, EveryOperationHoldsItsSlot) {
    // The UnusedSlot rows at 4 to 7, 9 and 15 must stay, because removing one moves every later
    // operation down one slot and out of step with the library.
    const SlotRow slots[] = {
        {"SetCallback", SlotOf<int32_t(ITapTradeAPINotify*)>(&ITapTradeAPI::SetCallback), 0},
        {"SetServer", SlotOf<int32_t(const char*, int32_t)>(&ITapTradeAPI::SetServer), 1},
        {"RequestLogin", SlotOf<int32_t(const TradeLogonRecord*)>(&ITapTradeAPI::RequestLogin), 2},
        {"RequestDisconnect", SlotOf<int32_t()>(&ITapTradeAPI::RequestDisconnect), 3},
        {"UnusedSlot4", SlotOf<int32_t()>(&ITapTradeAPI::UnusedSlot4), 4},
        {"UnusedSlot5", SlotOf<int32_t()>(&ITapTradeAPI::UnusedSlot5), 5},
        {"UnusedSlot6", SlotOf<int32_t()>(&ITapTradeAPI::UnusedSlot6), 6},
        {"UnusedSlot7", SlotOf<int32_t()>(&ITapTradeAPI::UnusedSlot7), 7},
        {"RequestFundQuery",
         SlotOf<int32_t(uint32_t*, const FundQueryRecord*)>(&ITapTradeAPI::RequestFundQuery), 8},
        {"UnusedSlot9", SlotOf<int32_t()>(&ITapTradeAPI::UnusedSlot9), 9},
        {"RequestCommodityQuery", SlotOf<int32_t(uint32_t*)>(&ITapTradeAPI::RequestCommodityQuery),
         10},
        {"RequestContractQuery",
         SlotOf<int32_t(uint32_t*, const ContractQueryRecord*)>(
             &ITapTradeAPI::RequestContractQuery),
         11},
        {"RequestNewOrder",
         SlotOf<int32_t(uint32_t*, const NewOrderRecord*)>(&ITapTradeAPI::RequestNewOrder), 12},
        {"RequestCancelOrder",
         SlotOf<int32_t(uint32_t*, const CancelOrderRecord*)>(&ITapTradeAPI::RequestCancelOrder),
         13},
        {"RequestOrderQuery",
         SlotOf<int32_t(uint32_t*, const OrderQueryRecord*)>(&ITapTradeAPI::RequestOrderQuery), 14},
        {"UnusedSlot15", SlotOf<int32_t()>(&ITapTradeAPI::UnusedSlot15), 15},
        {"RequestFillQuery",
         SlotOf<int32_t(uint32_t*, const FillQueryRecord*)>(&ITapTradeAPI::RequestFillQuery), 16},
        {"RequestPositionQuery",
         SlotOf<int32_t(uint32_t*, const PositionQueryRecord*)>(
             &ITapTradeAPI::RequestPositionQuery),
         17},
    };
    ExpectSlots<ITapTradeAPI>(slots);
}

// The library calls each callback through its slot, the 25 the adapter
// ignores included: each holds its place for the ones behind it.
TEST(ITapTradeApiTest, EveryCallbackHoldsItsSlot) {
    // Most answers take (uint32_t, int32_t, char, const record*), while notices take the record
    // alone; each row pins that exact shape as well as the slot.
    const SlotRow slots[] = {
        {"IgnoredCallback0", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback0), 0},
        {"LoginAnswer", SlotOf<void(int32_t, const void*)>(&ITapTradeAPINotify::LoginAnswer), 1},
        {"IgnoredCallback2", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback2), 2},
        {"ReadyNotice", SlotOf<void()>(&ITapTradeAPINotify::ReadyNotice), 3},
        {"DisconnectNotice", SlotOf<void(int32_t)>(&ITapTradeAPINotify::DisconnectNotice), 4},
        {"IgnoredCallback5", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback5), 5},
        {"IgnoredCallback6", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback6), 6},
        {"IgnoredCallback7", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback7), 7},
        {"FundQueryAnswer",
         SlotOf<void(uint32_t, int32_t, char, const FundRecord*)>(
             &ITapTradeAPINotify::FundQueryAnswer),
         8},
        {"IgnoredCallback9", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback9), 9},
        {"IgnoredCallback10", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback10), 10},
        {"CommodityQueryAnswer",
         SlotOf<void(uint32_t, int32_t, char, const TapAPICommodityInfo*)>(
             &ITapTradeAPINotify::CommodityQueryAnswer),
         11},
        {"ContractQueryAnswer",
         SlotOf<void(uint32_t, int32_t, char, const ContractRecord*)>(
             &ITapTradeAPINotify::ContractQueryAnswer),
         12},
        {"IgnoredCallback13", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback13), 13},
        {"OrderNotice", SlotOf<void(const OrderNoticeRecord*)>(&ITapTradeAPINotify::OrderNotice),
         14},
        // The one answer whose error code is unsigned.
        {"OrderActionAnswer",
         SlotOf<void(uint32_t, uint32_t, const OrderActionRecord*)>(
             &ITapTradeAPINotify::OrderActionAnswer),
         15},
        {"OrderQueryAnswer",
         SlotOf<void(uint32_t, int32_t, char, const OrderInfoRecord*)>(
             &ITapTradeAPINotify::OrderQueryAnswer),
         16},
        {"IgnoredCallback17", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback17), 17},
        {"FillQueryAnswer",
         SlotOf<void(uint32_t, int32_t, char, const FillRecord*)>(
             &ITapTradeAPINotify::FillQueryAnswer),
         18},
        {"FillNotice", SlotOf<void(const FillRecord*)>(&ITapTradeAPINotify::FillNotice), 19},
        {"PositionQueryAnswer",
         SlotOf<void(uint32_t, int32_t, char, const PositionRecord*)>(
             &ITapTradeAPINotify::PositionQueryAnswer),
         20},
        {"IgnoredCallback21", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback21), 21},
        {"IgnoredCallback22", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback22), 22},
        {"IgnoredCallback23", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback23), 23},
        {"IgnoredCallback24", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback24), 24},
        {"IgnoredCallback25", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback25), 25},
        {"IgnoredCallback26", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback26), 26},
        {"IgnoredCallback27", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback27), 27},
        {"IgnoredCallback28", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback28), 28},
        {"IgnoredCallback29", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback29), 29},
        {"IgnoredCallback30", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback30), 30},
        {"IgnoredCallback31", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback31), 31},
        {"IgnoredCallback32", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback32), 32},
        {"IgnoredCallback33", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback33), 33},
        {"IgnoredCallback34", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback34), 34},
        {"IgnoredCallback35", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback35), 35},
        {"IgnoredCallback36", SlotOf<void()>(&ITapTradeAPINotify::IgnoredCallback36), 36},
    };
    ExpectSlots<ITapTradeAPINotify>(slots);
}

// The order notice carries a pointer inside a packed record; it must read
// back whole wherever the library puts the record, odd addresses included.
TEST(ITapTradeApiTest, OrderNoticePointerReadsBackFromAnOddAddress) {
    // Value-initialised, so the target is a real zeroed object whose address the pointer must
    // carry.
    OrderInfoRecord order{};
    // One spare byte lets the record start at storage.data() + 1, an odd address; the other bytes
    // hold a nonzero filler, so only the copied pointer bytes carry meaning.
    std::vector<char> storage(sizeof(OrderNoticeRecord) + 1, '\x5A');
    char* bytes = storage.data() + 1;
    const OrderInfoRecord* pointer = &order;
    // The pointer is copied in byte by byte at offset 8, so the check passes only if OrderInfo
    // lies 8 bytes into OrderNoticeRecord and the member read assembles it from unaligned bytes.
    std::memcpy(bytes + 8, &pointer, sizeof pointer);

    const auto* notice = reinterpret_cast<const OrderNoticeRecord*>(bytes);
    // Read by value, as the library reads it: a reference bound to the packed
    // member would itself be misaligned.
    const OrderInfoRecord* const readBack = notice->OrderInfo;
    EXPECT_EQ(readBack, &order);
}

// Numbers of an answer row read back through the helpers at an odd address,
// and the unsigned counts keep their full 32 bits.
TEST(ITapTradeApiTest, OrderRowNumbersRoundTripInARecordAtAnOddAddress) {
    // Zero-filled and one byte longer, so the record starts on an odd address with every other
    // byte zero.
    std::vector<char> storage(sizeof(OrderInfoRecord) + 1, 0);
    auto* order = reinterpret_cast<OrderInfoRecord*>(storage.data() + 1);

    // Values go in and come out only through the Store and Load helpers, never by direct member
    // access, because fields of a record at an odd address are misaligned.
    StoreDouble(order->Price, 4021.75);
    // 0xFFFFFFFF, the largest uint32_t, would come back changed if the helpers passed it through a
    // signed or narrower type.
    StoreUint32(order->Quantity, 0xFFFFFFFFu);
    StoreUint32(order->FilledQuantity, 4u);

    // 4021.75 is exact in binary, so EXPECT_EQ on doubles can compare exactly here.
    EXPECT_EQ(LoadDouble(order->Price), 4021.75);
    EXPECT_EQ(LoadUint32(order->Quantity), 0xFFFFFFFFu);
    EXPECT_EQ(LoadUint32(order->FilledQuantity), 4u);
}

}  // namespace
