#include "vendorapi/TapQuoteAPI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "vendorapi/internal/unaligned.h"
#include "vendorapi/slotrecording.h"
#include "vtableslot.h"

namespace {

using namespace Norvane::VendorApi::internal;

using Norvane::Testing::ExpectSlots;
using Norvane::Testing::SlotOf;
using Norvane::Testing::SlotRow;
using Norvane::VendorApi::Testing::Call;
using Norvane::VendorApi::Testing::ExpectDelivered;
using Norvane::VendorApi::Testing::ExpectedCall;
using Norvane::VendorApi::Testing::RecordingApi;
using Norvane::VendorApi::Testing::SlotOnlyInterfaceChecks;

static_assert(sizeof(SlotOnlyInterfaceChecks<ITapQuoteAPI>) > 0, "");
static_assert(sizeof(SlotOnlyInterfaceChecks<ITapQuoteAPINotify>) > 0, "");
// The records travel as raw bytes and are zero-filled with memset.
static_assert(std::is_trivially_copyable<QuoteSnapshot>::value, "");
static_assert(std::is_standard_layout<QuoteContractKey>::value, "");

// The quote API's fake: the shared opening slots, then subscribe and
// unsubscribe, which hand out rising request numbers.
class RecordingQuoteApi final
    : public RecordingApi<ITapQuoteAPI, ITapQuoteAPINotify, QuoteLogonRecord> {
public:
    uint32_t NextRequestId = 41;

    int32_t RequestSubscribe(uint32_t* requestId, const QuoteContractKey* key) override {
        *requestId = NextRequestId++;
        return Record({6, 0, 0, 0, key, ""});
    }
    int32_t RequestUnsubscribe(uint32_t* requestId, const QuoteContractKey* key) override {
        *requestId = NextRequestId++;
        return Record({7, 0, 0, 0, key, ""});
    }
};

class RecordingQuoteNotify final : public ITapQuoteAPINotify {
public:
    std::vector<Call> Calls;

    void LoginAnswer(int32_t errorCode, const void* info) override {
        Calls.push_back({0, 0, errorCode, 0, info, ""});
    }
    void ReadyNotice() override { Calls.push_back({1}); }
    void DisconnectNotice(int32_t reasonCode) override {
        Calls.push_back({2, 0, reasonCode, 0, nullptr, ""});
    }
    void IgnoredCallback1() override { Calls.push_back({3}); }
    void IgnoredCallback2() override { Calls.push_back({4}); }
    void SubscribeAnswer(uint32_t sessionId, int32_t errorCode, char isLast,
                         const QuoteSubscribeAnswerRecord* answer) override {
        Calls.push_back({5, sessionId, errorCode, isLast, answer, ""});
    }
    void UnsubscribeAnswer(uint32_t sessionId, int32_t errorCode, char isLast,
                           const QuoteSubscribeAnswerRecord* answer) override {
        Calls.push_back({6, sessionId, errorCode, isLast, answer, ""});
    }
    void QuoteNotice(const QuoteSnapshot* quote) override {
        Calls.push_back({7, 0, 0, 0, quote, ""});
    }
};

TEST(TapQuoteApiTest, CallsThroughTheInterfaceReachTheirSlotsWithTheirArguments) {
    RecordingQuoteApi fake;
    RecordingQuoteNotify notify;
    QuoteLogonRecord logon{};
    QuoteContractKey key{};
    ITapQuoteAPI* api = &fake;

    fake.Result = -3;  // vendor codes are signed and must come back as such
    EXPECT_EQ(api->SetCallback(&notify), -3);
    EXPECT_EQ(api->SetServer("10.0.0.1", 7171), -3);
    EXPECT_EQ(api->RequestLogin(&logon), -3);
    EXPECT_EQ(api->RequestDisconnect(), -3);
    EXPECT_EQ(api->UnusedSlot4(), -3);
    EXPECT_EQ(api->UnusedSlot5(), -3);
    uint32_t subscribeId = 0;
    uint32_t unsubscribeId = 0;
    EXPECT_EQ(api->RequestSubscribe(&subscribeId, &key), -3);
    EXPECT_EQ(api->RequestUnsubscribe(&unsubscribeId, &key), -3);

    ASSERT_EQ(fake.Calls.size(), 8u);
    for (int slot = 0; slot < 8; ++slot) {
        EXPECT_EQ(fake.Calls[slot].slot, slot);
    }
    EXPECT_EQ(fake.Calls[0].record, static_cast<ITapQuoteAPINotify*>(&notify));
    EXPECT_EQ(fake.Calls[1].text, "10.0.0.1");
    EXPECT_EQ(fake.Calls[1].number, 7171);
    EXPECT_EQ(fake.Calls[2].record, &logon);
    EXPECT_EQ(fake.Calls[6].record, &key);
    EXPECT_EQ(fake.Calls[7].record, &key);
    // The request number is an output the library writes.
    EXPECT_EQ(subscribeId, 41u);
    EXPECT_EQ(unsubscribeId, 42u);
}

TEST(TapQuoteApiTest, CallbacksThroughTheInterfaceReachTheirSlotsWithTheirArguments) {
    RecordingQuoteNotify fake;
    ITapQuoteAPINotify* notify = &fake;
    QuoteSubscribeAnswerRecord answer{};
    QuoteSnapshot quote{};
    const int info = 0;

    notify->LoginAnswer(10002, &info);
    notify->ReadyNotice();
    notify->DisconnectNotice(2);
    notify->IgnoredCallback1();
    notify->IgnoredCallback2();
    notify->SubscribeAnswer(0xFFFFFFFFu, -1, 'Y', &answer);
    notify->UnsubscribeAnswer(7, 80003, static_cast<char>(0xFF), nullptr);
    notify->QuoteNotice(&quote);

    const ExpectedCall expected[] = {
        {0, 0, 10002, 0, &info},
        {1, 0, 0, 0, nullptr},
        {2, 0, 2, 0, nullptr},
        {3, 0, 0, 0, nullptr},
        {4, 0, 0, 0, nullptr},
        {5, 0xFFFFFFFFll, -1, 'Y', &answer},
        {6, 7, 80003, static_cast<char>(0xFF), nullptr},
        {7, 0, 0, 0, &quote},
    };
    ASSERT_EQ(fake.Calls.size(), sizeof expected / sizeof expected[0]);
    for (const ExpectedCall& c : expected) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        ExpectDelivered(fake.Calls[c.slot], c);
    }
}

// The library calls the adapter's callbacks, and the adapter the library's
// operations, through their slots; each row also pins the parameter list.
TEST(TapQuoteApiTest, EveryOperationHoldsItsSlot) {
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
    std::vector<char> storage(sizeof(QuoteSnapshot) + 1, 0);
    auto* quote = reinterpret_cast<QuoteSnapshot*>(storage.data() + 1);

    StoreDouble(quote->LastPrice, 3512.5);
    StoreUint64(quote->OpenInterest, uint64_t{1} << 63);
    StoreInt64(quote->Volume, -7);
    for (int level = 0; level < 20; ++level) {
        StoreDouble(quote->BidPrice[level], 100.0 + level);
        StoreInt64(quote->AskVolume[level], 1000 + level);
    }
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
