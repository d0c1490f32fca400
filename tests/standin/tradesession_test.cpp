// The trade library's simulated venue, as the trade adapter meets it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "standin/common/quotewalk.h"
#include "standin/orderrecords.h"
#include "standin/standin_fixtures.h"

namespace Norvane {
namespace Testing {
namespace {

using VendorApi::internal::LoadDouble;
using VendorApi::internal::LoadUint32;
using TradeSessionTest = TradeLibraryTest;

// The book the venue matches against: the first quote of NVX F CU 1809.
StandIn::TopOfBook CopperBook() {
    return StandIn::OpeningBook(kCopper);
}

// Keeps only events that carry a record, dropping the null row that ends an empty set.
template <typename Row>
std::vector<Row> RowsOf(const std::vector<Event>& events) {
    std::vector<Row> rows;
    for (const Event& event : events) {
        if (event.present) {
            rows.push_back(As<Row>(event));
        }
    }
    return rows;
}

// The wrong password is answered with STANDIN_CODE_USER_OR_PASSWORD and no ready notice; only the
// accepted login is followed by ReadyNotice.
TEST_F(TradeSessionTest, LoginAnswersAndReportsReadyOnlyForTheAcceptedCredentials) {
    Create();
    const TradeLogonRecord wrong = MakeLogon<TradeLogonRecord>("demo", "nope");
    const TradeLogonRecord right = MakeLogon<TradeLogonRecord>("demo", "demo");
    api_->RequestLogin(&wrong);
    api_->RequestLogin(&right);
    ITapStandIn_WaitIdle();
    EXPECT_EQ(listener_.Names(),
              (std::vector<std::string>{"LoginAnswer", "LoginAnswer", "ReadyNotice"}));
    EXPECT_EQ(listener_.Events()[0].code, STANDIN_CODE_USER_OR_PASSWORD);
    EXPECT_EQ(listener_.Events()[1].code, 0);
    // An empty host is refused at once with a return code, not through a callback.
    EXPECT_EQ(api_->SetServer("", 1), STANDIN_CODE_HOST_ADDRESS);
}

TEST_F(TradeSessionTest, RequestsBeforeALoginAreRefused) {
    Create();
    const NewOrderRecord order = MakeOrder(kCopper, 'B', 1.0, 1);
    const CancelOrderRecord cancel = MakeCancel('S', "1");
    const OrderQueryRecord orderQuery{};
    const FillQueryRecord fillQuery{};
    const PositionQueryRecord positionQuery{};
    const FundQueryRecord fundQuery{};
    const ContractQueryRecord contractQuery{};
    uint32_t id = 0;
    ITapTrade::ITapTradeAPI* api = api_;
    const std::function<int32_t()> requests[] = {
        [&] { return api->RequestCommodityQuery(&id); },
        [&] { return api->RequestContractQuery(&id, &contractQuery); },
        [&] { return api->RequestNewOrder(&id, &order); },
        [&] { return api->RequestCancelOrder(&id, &cancel); },
        [&] { return api->RequestOrderQuery(&id, &orderQuery); },
        [&] { return api->RequestFillQuery(&id, &fillQuery); },
        [&] { return api->RequestPositionQuery(&id, &positionQuery); },
        [&] { return api->RequestFundQuery(&id, &fundQuery); },
    };
    // Every request is refused at once with STANDIN_CODE_NOT_LOGGED_IN, and nothing is queued for
    // the listener.
    for (const auto& request : requests) {
        EXPECT_EQ(request(), STANDIN_CODE_NOT_LOGGED_IN);
    }
    ITapStandIn_WaitIdle();
    EXPECT_TRUE(listener_.Events().empty());
}

// The three catalogue commodities come in order F, O, T. All of them carry the request id, and
// only the last is flagged 'Y'.
TEST_F(TradeSessionTest, TheCommodityListEndsWithTheRowMarkedLast) {
    CreateLoggedIn();
    listener_.Clear();
    uint32_t id = 0;
    ASSERT_EQ(api_->RequestCommodityQuery(&id), 0);
    ITapStandIn_WaitIdle();
    const std::vector<Event> events = listener_.Events();
    ASSERT_EQ(events.size(), 3u);
    const char types[] = {'F', 'O', 'T'};
    const char flags[] = {'N', 'N', 'Y'};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].name, "CommodityQueryAnswer");
        EXPECT_EQ(events[i].requestId, id);
        EXPECT_EQ(events[i].code, 0);
        EXPECT_EQ(events[i].flag, flags[i]);
        const auto row = As<ITapTrade::TapAPICommodityInfo>(events[i]);
        EXPECT_EQ(row.CommodityType, types[i]);
        EXPECT_EQ(Text(row.ExchangeCode), "NVX");
        EXPECT_GT(LoadDouble(row.ContractSize), 0.0);
        EXPECT_GT(LoadDouble(row.TickSize), 0.0);
    }
}

TEST_F(TradeSessionTest, ContractQueryAnswersTheMatchingContracts) {
    CreateLoggedIn();
    struct Case {
        const char* exchange;
        char type;
        const char* commodity;
        std::vector<std::string> contracts;
    } cases[] = {
        {"NVX", 'F', "CU", {"1809", "1812"}},
        {"NVX", 'O', "", {"1809C50000", "1809P50000"}},
        {"", 'T', "", {"AUTD"}},
        {"NVX", 'F', "AU", {}},
        {"XYZ", 'F', "CU", {}},
        {"NVX", '\xFF', "CU", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.exchange) + " " + c.type + " " + c.commodity);
        listener_.Clear();
        ContractQueryRecord query;
        std::memset(&query, 0, sizeof(query));
        Put(query.ExchangeCode, c.exchange);
        query.CommodityType = c.type;
        Put(query.CommodityCode, c.commodity);
        uint32_t id = 0;
        ASSERT_EQ(api_->RequestContractQuery(&id, &query), 0);
        ITapStandIn_WaitIdle();
        const std::vector<Event> events = listener_.Named("ContractQueryAnswer");
        // An empty result still arrives as one null row, so at least one event is expected.
        ASSERT_EQ(events.size(), std::max<size_t>(c.contracts.size(), 1));
        std::vector<std::string> contracts;
        for (const ContractRecord& row : RowsOf<ContractRecord>(events)) {
            contracts.push_back(Text(row.ContractCode));
            EXPECT_EQ(row.CommodityType, c.type);
        }
        EXPECT_EQ(contracts, c.contracts);
        EXPECT_EQ(events.back().flag, 'Y');
        if (c.contracts.empty()) {
            EXPECT_FALSE(events[0].present);  // an empty set is one null row
        }
    }
}

TEST_F(TradeSessionTest, AMarketableOrderFillsAndShowsUpInEveryQuery) {
    CreateLoggedIn();
    listener_.Clear();
    // Buying at the opening ask makes the order marketable, so it fills in full at once.
    const double price = CopperBook().ask;
    const NewOrderRecord order = MakeOrder(kCopper, 'B', price, 4);
    uint32_t id = 0;
    ASSERT_EQ(api_->RequestNewOrder(&id, &order), 0);
    ITapStandIn_WaitIdle();

    const std::vector<Event> events = listener_.Events();
    // The order is accepted with action '1', then shown working (state '4', none filled), then
    // filled (a fill notice, then state '6' with all 4 filled). It is the account's first order,
    // so its number is "1".
    ASSERT_EQ(listener_.Names(), (std::vector<std::string>{"OrderActionAnswer", "OrderNotice",
                                                           "FillNotice", "OrderNotice"}));
    EXPECT_EQ(events[0].requestId, id);
    EXPECT_EQ(events[0].code, 0);
    EXPECT_EQ(As<OrderActionRecord>(events[0]).Action, '1');
    const auto working = As<OrderInfoRecord>(events[1]);
    EXPECT_EQ(events[1].code, 2);  // a notice with an order behind it
    EXPECT_EQ(working.ServerFlag, 'S');
    EXPECT_EQ(Text(working.OrderNumber), "1");
    EXPECT_EQ(working.OrderState, '4');
    EXPECT_EQ(Text(working.Account), "demo");
    EXPECT_EQ(Text(working.ContractCode), "1809");
    EXPECT_EQ(working.Direction, 'B');
    EXPECT_EQ(LoadDouble(working.Price), price);
    EXPECT_EQ(LoadUint32(working.Quantity), 4u);
    EXPECT_EQ(LoadUint32(working.FilledQuantity), 0u);
    const auto fill = As<FillRecord>(events[2]);
    EXPECT_EQ(Text(fill.OrderID), "1");
    EXPECT_EQ(LoadDouble(fill.Price), price);
    EXPECT_EQ(LoadUint32(fill.Quantity), 4u);
    const auto filled = As<OrderInfoRecord>(events[3]);
    EXPECT_EQ(filled.OrderState, '6');
    EXPECT_EQ(LoadUint32(filled.FilledQuantity), 4u);

    listener_.Clear();
    const OrderQueryRecord orderQuery{};
    const FillQueryRecord fillQuery{};
    const PositionQueryRecord positionQuery{};
    const FundQueryRecord fundQuery{};
    EXPECT_EQ(api_->RequestOrderQuery(&id, &orderQuery), 0);
    EXPECT_EQ(api_->RequestFillQuery(&id, &fillQuery), 0);
    EXPECT_EQ(api_->RequestPositionQuery(&id, &positionQuery), 0);
    EXPECT_EQ(api_->RequestFundQuery(&id, &fundQuery), 0);
    ITapStandIn_WaitIdle();

    const auto orders = RowsOf<OrderInfoRecord>(listener_.Named("OrderQueryAnswer"));
    ASSERT_EQ(orders.size(), 1u);
    // The order query row must match the last notice byte for byte, and the fill row must match
    // the fill notice.
    EXPECT_EQ(std::memcmp(&orders[0], &filled, sizeof(filled)), 0);
    const auto fills = RowsOf<FillRecord>(listener_.Named("FillQueryAnswer"));
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(std::memcmp(&fills[0], &fill, sizeof(fill)), 0);
    const auto positions = RowsOf<PositionRecord>(listener_.Named("PositionQueryAnswer"));
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0].Side, 'B');
    EXPECT_EQ(LoadUint32(positions[0].Quantity), 4u);
    EXPECT_EQ(Text(positions[0].ContractCode), "1809");
    const std::vector<Event> funds = listener_.Named("FundQueryAnswer");
    ASSERT_EQ(funds.size(), 1u);
    EXPECT_EQ(funds[0].flag, 'Y');
    const auto fund = As<FundRecord>(funds[0]);
    // The fee is 2.0 per lot, so four lots give 8.0, and the available amount is the balance less
    // the initial margin.
    EXPECT_EQ(LoadDouble(fund.Fee), 4 * 2.0);
    EXPECT_GT(LoadDouble(fund.InitialMargin), 0.0);
    EXPECT_DOUBLE_EQ(LoadDouble(fund.Available),
                     LoadDouble(fund.Balance) - LoadDouble(fund.InitialMargin));
    for (const char* name : {"OrderQueryAnswer", "FillQueryAnswer", "PositionQueryAnswer"}) {
        EXPECT_EQ(listener_.Named(name).back().flag, 'Y') << name;
    }
}

TEST_F(TradeSessionTest, CancelEndsAWorkingOrderAndRefusesAnyOther) {
    CreateLoggedIn();
    listener_.Clear();
    const NewOrderRecord order = MakeOrder(kCopper, 'S', CopperBook().ask, 2);  // works
    uint32_t id = 0;
    api_->RequestNewOrder(&id, &order);
    const CancelOrderRecord cancel = MakeCancel('S', "1");
    // Both cancels return 0; the refusal of the second comes only in its answer.
    ASSERT_EQ(api_->RequestCancelOrder(&id, &cancel), 0);
    ASSERT_EQ(api_->RequestCancelOrder(&id, &cancel), 0);
    ITapStandIn_WaitIdle();

    // The second cancel has no notice, because the order is no longer working.
    ASSERT_EQ(listener_.Names(),
              (std::vector<std::string>{"OrderActionAnswer", "OrderNotice", "OrderActionAnswer",
                                        "OrderNotice", "OrderActionAnswer"}));
    const std::vector<Event> events = listener_.Events();
    EXPECT_EQ(As<OrderInfoRecord>(events[1]).OrderState, '4');
    EXPECT_EQ(events[2].code, 0);
    EXPECT_EQ(As<OrderActionRecord>(events[2]).Action, '3');
    const auto cancelled = As<OrderInfoRecord>(events[3]);
    // '9' is the state after the cancel, and the order number is unchanged.
    EXPECT_EQ(cancelled.OrderState, '9');
    EXPECT_EQ(Text(cancelled.OrderNumber), "1");
    EXPECT_EQ(events[4].code, STANDIN_CODE_NO_WORKING_ORDER);
    EXPECT_EQ(As<OrderActionRecord>(events[4]).Action, '3');
}

TEST_F(TradeSessionTest, AnOrderOfNothingIsAnsweredWithAnError) {
    CreateLoggedIn();
    listener_.Clear();
    const NewOrderRecord order = MakeOrder(kCopper, 'B', CopperBook().ask, 0);
    uint32_t id = 0;
    // A zero-quantity order is accepted by the call, then answered with STANDIN_CODE_BAD_QUANTITY
    // and no order notice.
    EXPECT_EQ(api_->RequestNewOrder(&id, &order), 0);
    ITapStandIn_WaitIdle();
    ASSERT_EQ(listener_.Names(), std::vector<std::string>{"OrderActionAnswer"});
    EXPECT_EQ(listener_.Events()[0].code, STANDIN_CODE_BAD_QUANTITY);
}

TEST_F(TradeSessionTest, EmptySetsAreOneNullRowMarkedLast) {
    CreateLoggedIn();
    listener_.Clear();
    uint32_t id = 0;
    const OrderQueryRecord orderQuery{};
    const FillQueryRecord fillQuery{};
    const PositionQueryRecord positionQuery{};
    api_->RequestOrderQuery(&id, &orderQuery);
    api_->RequestFillQuery(&id, &fillQuery);
    api_->RequestPositionQuery(&id, &positionQuery);
    ITapStandIn_WaitIdle();
    ASSERT_EQ(listener_.Names(), (std::vector<std::string>{"OrderQueryAnswer", "FillQueryAnswer",
                                                           "PositionQueryAnswer"}));
    // Each empty set is one null row with flag 'Y' and code 0.
    for (const Event& event : listener_.Events()) {
        EXPECT_FALSE(event.present) << event.name;
        EXPECT_EQ(event.flag, 'Y') << event.name;
        EXPECT_EQ(event.code, 0) << event.name;
    }
}

TEST_F(TradeSessionTest, TheAccountOutlivesTheApiObject) {
    CreateLoggedIn();
    const NewOrderRecord order = MakeOrder(kCopper, 'B', CopperBook().ask, 1);
    uint32_t id = 0;
    api_->RequestNewOrder(&id, &order);
    // No Reset runs between the two objects, so the order from the first must still be listed. The
    // listener is cleared so that only the new session's events are counted.
    Free();
    listener_.Clear();
    CreateLoggedIn();
    const OrderQueryRecord query{};
    api_->RequestOrderQuery(&id, &query);
    ITapStandIn_WaitIdle();
    EXPECT_EQ(RowsOf<OrderInfoRecord>(listener_.Named("OrderQueryAnswer")).size(), 1u);
}

TEST_F(TradeSessionTest, ACallbackMayAskForTheCommoditiesOnTheCallbackThread) {
    Create();
    int32_t result = -1;
    // The commodity query is made from inside the ReadyNotice callback, on the callback thread,
    // and must not be refused.
    listener_.OnEvent = [&](const Event& event) {
        if (event.name == "ReadyNotice") {
            uint32_t id = 0;
            result = api_->RequestCommodityQuery(&id);
        }
    };
    const TradeLogonRecord logon = MakeLogon<TradeLogonRecord>("demo", "demo");
    api_->RequestLogin(&logon);
    ITapStandIn_WaitIdle();
    // A second wait follows so that the answers requested from inside the callback are waited for
    // as well.
    ITapStandIn_WaitIdle();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(listener_.Named("CommodityQueryAnswer").size(), 3u);
}

TEST_F(TradeSessionTest, UnusedSlotsAreRefusedAndRecordedByName) {
    Create();
    // Unused slots return STANDIN_CODE_UNSUPPORTED and still appear in the call log by name, as
    // its last two entries.
    EXPECT_EQ(api_->UnusedSlot4(), STANDIN_CODE_UNSUPPORTED);
    EXPECT_EQ(api_->UnusedSlot15(), STANDIN_CODE_UNSUPPORTED);
    const std::vector<std::string> calls = Norvane::StandIn::TradeCallNames();
    EXPECT_EQ(calls[calls.size() - 2], "UnusedSlot4");
    EXPECT_EQ(calls.back(), "UnusedSlot15");
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
