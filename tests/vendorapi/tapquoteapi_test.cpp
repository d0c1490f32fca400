/*
 * Checks the quote interface and its notify interface against the vendor library's layout in the
 * same way. Each of the eight operations and eight callbacks must keep a fixed slot and parameter
 * list. Neither interface may be destroyed through itself, and the records must be byte-copyable.
 * A last test writes every kind of number into a QuoteSnapshot at an odd address through the
 * unaligned helpers and reads each one back.
 */
#include "vendorapi/TapQuoteAPI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "vendorapi/interfacechecks.h"
#include "vendorapi/internal/unaligned.h"
#include "vtableslot.h"

namespace {

using namespace Norvane::VendorApi::internal;

using Norvane::Testing::ExpectSlots;
using Norvane::Testing::SlotOf;
using Norvane::Testing::SlotRow;
using Norvane::VendorApi::Testing::SlotOnlyInterfaceChecks;

// Taking sizeof instantiates the checks template, so its static_asserts run.
static_assert(sizeof(SlotOnlyInterfaceChecks<ITapQuoteAPI>) > 0, "");
static_assert(sizeof(SlotOnlyInterfaceChecks<ITapQuoteAPINotify>) > 0, "");
// The records travel as raw bytes and are zero-filled with memset.
static_assert(std::is_trivially_copyable<QuoteSnapshot>::value, "");
static_assert(std::is_standard_layout<QuoteContractKey>::value, "");

// The library calls the adapter's callbacks, and the adapter the library's
// operations, through their slots; each row also pins the parameter list.
TEST(TapQuoteApiTest, EveryOperationHoldsItsSlot) {
    // Slots 4 and 5 hold UnusedSlot members, which keeps RequestSubscribe and RequestUnsubscribe
    // at slots 6 and 7.
    const SlotRow slots[] = {
        {"SetCallback", SlotOf<int32_t(ITapQuoteAPINotify*)>(&ITapQuoteAPI::SetCallback), 0},
        {"SetServer", SlotOf<int32_t(const char*, int32_t)>(&ITapQuoteAPI::SetServer), 1},
        {"RequestLogin", SlotOf<int32_t(const QuoteLogonRecord*)>(&ITapQuoteAPI::RequestLogin), 2},
        {"RequestDisconnect", SlotOf<int32_t()>(&ITapQuoteAPI::RequestDisconnect), 3},
        {"UnusedSlot4", SlotOf<int32_t()>(&ITapQuoteAPI::UnusedSlot4), 4},
        {"UnusedSlot5", SlotOf<int32_t()>(&ITapQuoteAPI::UnusedSlot5), 5},
        {"RequestSubscribe",
         SlotOf<int32_t(uint32_t*, const QuoteContractKey*)>(&ITapQuoteAPI::RequestSubscribe), 6},
        {"RequestUnsubscribe",
         SlotOf<int32_t(uint32_t*, const QuoteContractKey*)>(&ITapQuoteAPI::RequestUnsubscribe), 7},
    };
    ExpectSlots<ITapQuoteAPI>(slots);
}

TEST(TapQuoteApiTest, EveryCallbackHoldsItsSlot) {
    // Only the number in each row decides the slot: IgnoredCallback1 and IgnoredCallback2 occupy
    // slots 3 and 4, so SubscribeAnswer stays at 5.
    const SlotRow slots[] = {
        {"LoginAnswer", SlotOf<void(int32_t, const void*)>(&ITapQuoteAPINotify::LoginAnswer), 0},
        {"ReadyNotice", SlotOf<void()>(&ITapQuoteAPINotify::ReadyNotice), 1},
        {"DisconnectNotice", SlotOf<void(int32_t)>(&ITapQuoteAPINotify::DisconnectNotice), 2},
        {"IgnoredCallback1", SlotOf<void()>(&ITapQuoteAPINotify::IgnoredCallback1), 3},
        {"IgnoredCallback2", SlotOf<void()>(&ITapQuoteAPINotify::IgnoredCallback2), 4},
        {"SubscribeAnswer",
         SlotOf<void(uint32_t, int32_t, char, const QuoteSubscribeAnswerRecord*)>(
             &ITapQuoteAPINotify::SubscribeAnswer),
         5},
        {"UnsubscribeAnswer",
         SlotOf<void(uint32_t, int32_t, char, const QuoteSubscribeAnswerRecord*)>(
             &ITapQuoteAPINotify::UnsubscribeAnswer),
         6},
        {"QuoteNotice", SlotOf<void(const QuoteSnapshot*)>(&ITapQuoteAPINotify::QuoteNotice), 7},
    };
    ExpectSlots<ITapQuoteAPINotify>(slots);
}

// Records reach the adapter at whatever address the library has them; the
// helpers must read a snapshot that starts on an odd address, as a packed
// record may.
TEST(TapQuoteApiTest, SnapshotNumbersRoundTripInARecordAtAnOddAddress) {
    // One byte longer and zero-filled, so the snapshot begins on an odd address.
    std::vector<char> storage(sizeof(QuoteSnapshot) + 1, 0);
    auto* quote = reinterpret_cast<QuoteSnapshot*>(storage.data() + 1);

    StoreDouble(quote->LastPrice, 3512.5);
    // 1 << 63 sets only the top bit, which a pass through a signed type would turn negative; -7
    // then checks that the signed helper keeps the sign.
    StoreUint64(quote->OpenInterest, uint64_t{1} << 63);
    StoreInt64(quote->Volume, -7);
    // All 20 levels get distinct values, so a wrong stride or offset in either array shows as a
    // mismatch at some level.
    for (int level = 0; level < 20; ++level) {
        StoreDouble(quote->BidPrice[level], 100.0 + level);
        StoreInt64(quote->AskVolume[level], 1000 + level);
    }
    // NaN never compares equal, not even to itself, so it is checked with std::isnan instead of
    // EXPECT_EQ.
    StoreDouble(quote->PreDelta, std::nan(""));

    EXPECT_EQ(LoadDouble(quote->LastPrice), 3512.5);
    EXPECT_EQ(LoadUint64(quote->OpenInterest), uint64_t{1} << 63);
    EXPECT_EQ(LoadInt64(quote->Volume), -7);
    for (int level = 0; level < 20; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(LoadDouble(quote->BidPrice[level]), 100.0 + level);
        EXPECT_EQ(LoadInt64(quote->AskVolume[level]), 1000 + level);
    }
    EXPECT_TRUE(std::isnan(LoadDouble(quote->PreDelta)));
}

}  // namespace
