#include "vendorapi/iTapTradeAPI.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "vendorapi/internal/unaligned.h"
#include "vendorapi/slotrecording.h"
#include "vtableslot.h"

namespace {

using ITapTrade::ITapTradeAPI;
using ITapTrade::ITapTradeAPINotify;
using ITapTrade::TapAPICommodityInfo;
using namespace Norvane::VendorApi::internal;

using Norvane::Testing::ExpectSlots;
using Norvane::Testing::SlotOf;
using Norvane::Testing::SlotRow;
using Norvane::VendorApi::Testing::Call;
using Norvane::VendorApi::Testing::ExpectDelivered;
using Norvane::VendorApi::Testing::RecordingApi;
using Norvane::VendorApi::Testing::SlotOnlyInterfaceChecks;

static_assert(sizeof(SlotOnlyInterfaceChecks<ITapTradeAPI>) > 0, "");
static_assert(sizeof(SlotOnlyInterfaceChecks<ITapTradeAPINotify>) > 0, "");
// Commodity rows are kept as whole copies, the other records zero-filled.
static_assert(std::is_trivially_copyable<TapAPICommodityInfo>::value, "");
static_assert(std::is_trivially_copyable<NewOrderRecord>::value, "");
static_assert(std::is_standard_layout<OrderNoticeRecord>::value, "");

// The trade API's fake: the shared opening slots, then the queries and
// orders, each of which writes the request number it was given.
class RecordingTradeApi final
    : public RecordingApi<ITapTradeAPI, ITapTradeAPINotify, TradeLogonRecord> {
public:
    uint32_t NextRequestId = 100;

    int32_t UnusedSlot6() override { return Record({6}); }
    int32_t UnusedSlot7() override { return Record({7}); }
    int32_t RequestFundQuery(uint32_t* requestId, const FundQueryRecord* query) override {
        return Request(8, requestId, query);
    }
    int32_t UnusedSlot9() override { return Record({9}); }
    int32_t RequestCommodityQuery(uint32_t* requestId) override {
        return Request(10, requestId, nullptr);
    }
    int32_t RequestContractQuery(uint32_t* requestId, const ContractQueryRecord* query) override {
        return Request(11, requestId, query);
    }
    int32_t RequestNewOrder(uint32_t* requestId, const NewOrderRecord* order) override {
        return Request(12, requestId, order);
    }
    int32_t RequestCancelOrder(uint32_t* requestId, const CancelOrderRecord* cancel) override {
        return Request(13, requestId, cancel);
    }
    int32_t RequestOrderQuery(uint32_t* requestId, const OrderQueryRecord* query) override {
        return Request(14, requestId, query);
    }
    int32_t UnusedSlot15() override { return Record({15}); }
    int32_t RequestFillQuery(uint32_t* requestId, const FillQueryRecord* query) override {
        return Request(16, requestId, query);
    }
    int32_t RequestPositionQuery(uint32_t* requestId, const PositionQueryRecord* query) override {
        return Request(17, requestId, query);
    }

private:
    int32_t Request(int slot, uint32_t* requestId, const void* record) {
        *requestId = NextRequestId++;
        return Record({slot, *requestId, 0, 0, record, ""});
    }
};

class RecordingTradeNotify final : public ITapTradeAPINotify {
public:
    std::vector<Call> Calls;

    void IgnoredCallback0() override { Calls.push_back({0}); }
    void LoginAnswer(int32_t errorCode, const void* info) override {
        Calls.push_back({1, 0, errorCode, 0, info, ""});
    }
    void IgnoredCallback2() override { Calls.push_back({2}); }
    void ReadyNotice() override { Calls.push_back({3}); }
    void DisconnectNotice(int32_t reasonCode) override {
        Calls.push_back({4, 0, reasonCode, 0, nullptr, ""});
    }
    void IgnoredCallback5() override { Calls.push_back({5}); }
    void IgnoredCallback6() override { Calls.push_back({6}); }
    void IgnoredCallback7() override { Calls.push_back({7}); }
    void FundQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                         const FundRecord* row) override {
        Calls.push_back({8, requestId, errorCode, isLast, row, ""});
    }
    void IgnoredCallback9() override { Calls.push_back({9}); }
    void IgnoredCallback10() override { Calls.push_back({10}); }
    void CommodityQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                              const TapAPICommodityInfo* row) override {
        Calls.push_back({11, requestId, errorCode, isLast, row, ""});
    }
    void ContractQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                             const ContractRecord* row) override {
        Calls.push_back({12, requestId, errorCode, isLast, row, ""});
    }
    void IgnoredCallback13() override { Calls.push_back({13}); }
    void OrderNotice(const OrderNoticeRecord* notice) override {
        Calls.push_back({14, 0, 0, 0, notice, ""});
    }
    void OrderActionAnswer(uint32_t requestId, uint32_t errorCode,
                           const OrderActionRecord* action) override {
        Calls.push_back({15, requestId, errorCode, 0, action, ""});
    }
    void OrderQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                          const OrderInfoRecord* row) override {
        Calls.push_back({16, requestId, errorCode, isLast, row, ""});
    }
    void IgnoredCallback17() override { Calls.push_back({17}); }
    void FillQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                         const FillRecord* row) override {
        Calls.push_back({18, requestId, errorCode, isLast, row, ""});
    }
    void FillNotice(const FillRecord* fill) override { Calls.push_back({19, 0, 0, 0, fill, ""}); }
    void PositionQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                             const PositionRecord* row) override {
        Calls.push_back({20, requestId, errorCode, isLast, row, ""});
    }
    void IgnoredCallback21() override { Calls.push_back({21}); }
    void IgnoredCallback22() override { Calls.push_back({22}); }
    void IgnoredCallback23() override { Calls.push_back({23}); }
    void IgnoredCallback24() override { Calls.push_back({24}); }
    void IgnoredCallback25() override { Calls.push_back({25}); }
    void IgnoredCallback26() override { Calls.push_back({26}); }
    void IgnoredCallback27() override { Calls.push_back({27}); }
    void IgnoredCallback28() override { Calls.push_back({28}); }
    void IgnoredCallback29() override { Calls.push_back({29}); }
    void IgnoredCallback30() override { Calls.push_back({30}); }
    void IgnoredCallback31() override { Calls.push_back({31}); }
    void IgnoredCallback32() override { Calls.push_back({32}); }
    void IgnoredCallback33() override { Calls.push_back({33}); }
    void IgnoredCallback34() override { Calls.push_back({34}); }
    void IgnoredCallback35() override { Calls.push_back({35}); }
    void IgnoredCallback36() override { Calls.push_back({36}); }
};

TEST(ITapTradeApiTest, CallsThroughTheInterfaceReachTheirSlotsWithTheirArguments) {
    RecordingTradeApi fake;
    RecordingTradeNotify notify;
    TradeLogonRecord logon{};
    FundQueryRecord fund{};
    ContractQueryRecord contract{};
    NewOrderRecord order{};
    CancelOrderRecord cancel{};
    OrderQueryRecord orders{};
    FillQueryRecord fills{};
    PositionQueryRecord positions{};
    uint32_t id = 0;

    struct Case {
        int slot;
        std::function<int32_t(ITapTradeAPI&)> call;
        const void* record;
        bool writesRequestId;
    };
    const Case cases[] = {
        {0, [&](ITapTradeAPI& api) { return api.SetCallback(&notify); },
         static_cast<ITapTradeAPINotify*>(&notify), false},
        {1, [&](ITapTradeAPI& api) { return api.SetServer("10.0.0.1", 7171); }, nullptr, false},
        {2, [&](ITapTradeAPI& api) { return api.RequestLogin(&logon); }, &logon, false},
        {3, [&](ITapTradeAPI& api) { return api.RequestDisconnect(); }, nullptr, false},
        {4, [&](ITapTradeAPI& api) { return api.UnusedSlot4(); }, nullptr, false},
        {5, [&](ITapTradeAPI& api) { return api.UnusedSlot5(); }, nullptr, false},
        {6, [&](ITapTradeAPI& api) { return api.UnusedSlot6(); }, nullptr, false},
        {7, [&](ITapTradeAPI& api) { return api.UnusedSlot7(); }, nullptr, false},
        {8, [&](ITapTradeAPI& api) { return api.RequestFundQuery(&id, &fund); }, &fund, true},
        {9, [&](ITapTradeAPI& api) { return api.UnusedSlot9(); }, nullptr, false},
        {10, [&](ITapTradeAPI& api) { return api.RequestCommodityQuery(&id); }, nullptr, true},
        {11, [&](ITapTradeAPI& api) { return api.RequestContractQuery(&id, &contract); }, &contract,
         true},
        {12, [&](ITapTradeAPI& api) { return api.RequestNewOrder(&id, &order); }, &order, true},
        {13, [&](ITapTradeAPI& api) { return api.RequestCancelOrder(&id, &cancel); }, &cancel,
         true},
        {14, [&](ITapTradeAPI& api) { return api.RequestOrderQuery(&id, &orders); }, &orders, true},
        {15, [&](ITapTradeAPI& api) { return api.UnusedSlot15(); }, nullptr, false},
        {16, [&](ITapTradeAPI& api) { return api.RequestFillQuery(&id, &fills); }, &fills, true},
        {17, [&](ITapTradeAPI& api) { return api.RequestPositionQuery(&id, &positions); },
         &positions, true},
    };

    ITapTradeAPI* api = &fake;
    fake.Result = 60001;
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        id = 0;
        const size_t before = fake.Calls.size();
        EXPECT_EQ(c.call(*api), 60001);
        ASSERT_EQ(fake.Calls.size(), before + 1);
        const Call& call = fake.Calls.back();
        EXPECT_EQ(call.slot, c.slot);
        EXPECT_EQ(call.record, c.record);
        if (c.writesRequestId) {
            // The request number is an output the library writes.
            EXPECT_NE(id, 0u);
            EXPECT_EQ(call.number, id);
        }
    }
    EXPECT_EQ(fake.Calls[1].text, "10.0.0.1");
    EXPECT_EQ(fake.Calls[1].number, 7171);
}

TEST(ITapTradeApiTest, CallbacksThroughTheInterfaceReachTheirSlotsWithTheirArguments) {
    RecordingTradeNotify fake;
    ITapTradeAPINotify* notify = &fake;
    FundRecord fund{};
    TapAPICommodityInfo commodity{};
    ContractRecord contract{};
    OrderNoticeRecord notice{};
    OrderActionRecord action{};
    OrderInfoRecord order{};
    FillRecord fill{};
    PositionRecord position{};
    const int info = 0;

    struct Case {
        int slot;
        std::function<void(ITapTradeAPINotify&)> call;
        int64_t number;
        int64_t code;
        char flag;
        const void* record;
    };
    std::vector<Case> cases = {
        {1, [&](ITapTradeAPINotify& n) { n.LoginAnswer(10008, &info); }, 0, 10008, 0, &info},
        {3, [](ITapTradeAPINotify& n) { n.ReadyNotice(); }, 0, 0, 0, nullptr},
        {4, [](ITapTradeAPINotify& n) { n.DisconnectNotice(1); }, 0, 1, 0, nullptr},
        {8, [&](ITapTradeAPINotify& n) { n.FundQueryAnswer(1, 0, 'N', &fund); }, 1, 0, 'N', &fund},
        {11, [&](ITapTradeAPINotify& n) { n.CommodityQueryAnswer(2, -1, 'Y', &commodity); }, 2, -1,
         'Y', &commodity},
        {12, [&](ITapTradeAPINotify& n) { n.ContractQueryAnswer(3, 80003, 'y', &contract); }, 3,
         80003, 'y', &contract},
        {14, [&](ITapTradeAPINotify& n) { n.OrderNotice(&notice); }, 0, 0, 0, &notice},
        // The order action answer alone carries its code unsigned: all bits
        // set arrive as 4294967295, not -1.
        {15, [&](ITapTradeAPINotify& n) { n.OrderActionAnswer(4, 0xFFFFFFFFu, &action); }, 4,
         4294967295ll, 0, &action},
        {16,
         [&](ITapTradeAPINotify& n) { n.OrderQueryAnswer(5, 0, static_cast<char>(0xFF), &order); },
         5, 0, static_cast<char>(0xFF), &order},
        {18, [&](ITapTradeAPINotify& n) { n.FillQueryAnswer(6, -21, 'Y', &fill); }, 6, -21, 'Y',
         &fill},
        {19, [&](ITapTradeAPINotify& n) { n.FillNotice(&fill); }, 0, 0, 0, &fill},
        {20, [&](ITapTradeAPINotify& n) { n.PositionQueryAnswer(0xFFFFFFFFu, 0, 'Y', &position); },
         0xFFFFFFFFll, 0, 'Y', &position},
    };
    // The 25 callbacks the adapter ignores still have their own slots.
    const std::vector<std::function<void(ITapTradeAPINotify&)>> ignored = {
        [](ITapTradeAPINotify& n) { n.IgnoredCallback0(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback2(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback5(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback6(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback7(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback9(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback10(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback13(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback17(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback21(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback22(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback23(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback24(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback25(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback26(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback27(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback28(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback29(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback30(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback31(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback32(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback33(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback34(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback35(); },
        [](ITapTradeAPINotify& n) { n.IgnoredCallback36(); },
    };
    const int ignoredSlots[] = {0,  2,  5,  6,  7,  9,  10, 13, 17, 21, 22, 23, 24,
                                25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
    ASSERT_EQ(ignored.size(), sizeof ignoredSlots / sizeof ignoredSlots[0]);
    for (size_t i = 0; i < ignored.size(); ++i) {
        cases.push_back({ignoredSlots[i], ignored[i], 0, 0, 0, nullptr});
    }
    ASSERT_EQ(cases.size(), 37u);

    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        const size_t before = fake.Calls.size();
        c.call(*notify);
        ASSERT_EQ(fake.Calls.size(), before + 1);
        ExpectDelivered(fake.Calls.back(), {c.slot, c.number, c.code, c.flag, c.record});
    }
}

// The adapter calls the library's operations through their slots; each row
// also pins the parameter list.
TEST(ITapTradeApiTest, EveryOperationHoldsItsSlot) {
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
    OrderInfoRecord order{};
    std::vector<char> storage(sizeof(OrderNoticeRecord) + 1, '\x5A');
    char* bytes = storage.data() + 1;
    const OrderInfoRecord* pointer = &order;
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
    std::vector<char> storage(sizeof(OrderInfoRecord) + 1, 0);
    auto* order = reinterpret_cast<OrderInfoRecord*>(storage.data() + 1);

    StoreDouble(order->Price, 4021.75);
    StoreUint32(order->Quantity, 0xFFFFFFFFu);
    StoreUint32(order->FilledQuantity, 4u);

    EXPECT_EQ(LoadDouble(order->Price), 4021.75);
    EXPECT_EQ(LoadUint32(order->Quantity), 0xFFFFFFFFu);
    EXPECT_EQ(LoadUint32(order->FilledQuantity), 4u);
}

}  // namespace
