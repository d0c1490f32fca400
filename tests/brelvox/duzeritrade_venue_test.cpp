// End to end against the stand-in's simulated venue: open with the commodity
// list, an order that fills, one that works and is cancelled, the five
// queries over what the venue then holds, and the close.
//
// The venue meets each order with the opening book of its contract: for a
// listed commodity the best bid is the commodity's base price and the best
// ask one tick above. NVX copper (futures, base 50000, tick 10, contract
// size 5) thus opens at 50000 / 50010, mid 50005.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tradefixture.h"

namespace Norvane {
namespace Testing {
namespace {

using Names = std::vector<std::string>;

class TradeVenueTest : public TradeTest {
protected:
    void SetUp() override {
        TradeTest::SetUp();
        ASSERT_EQ(ITapStandIn_SetMode(STANDIN_MODE_VENUE), STANDIN_OK);
        ITapStandIn_SetCredentials("u1", "secret");
    }

    void OpenAtVenue() {
        trade_->Open(ValidParams());
        // The ready notice asks for the commodity list from the vendor
        // thread, so the rows are queued only while the first wait runs,
        // and a wait covers what was queued before it began.
        Deliver();
        Deliver();
        ASSERT_TRUE(trade_->IsOpened());
        ASSERT_EQ(listener_.Reports(),
                  (Names{"ApiCreated/Success", "Login/Success", "Open/Success"}));
        listener_.Clear();
    }

    // A limit buy of NVX copper 1809.
    static Order BuyCopper(double price, int64_t volume) {
        Order order;
        order.ExchangeID = "NVX";
        order.ProductType = ProductKind::Future;
        order.ProductID = "CU";
        order.InstrumentID = "1809";
        order.Price = price;
        order.Volume = volume;
        order.Direction = Side::Buy;
        order.OpenCloseType = OpenCloseKind::Open;
        order.OrderType = OrderKind::Normal;
        order.PriceCond = PriceCondition::Limit;
        order.AccountID = "acc";
        return order;
    }

    static QueryParams Commodity(int32_t productType, const std::string& product) {
        QueryParams params;
        params.ExchangeID = "NVX";
        params.ProductType = productType;
        params.ProductID = product;
        return params;
    }

    // What the vendor thread delivered, in order: reports as Describe() gives
    // them, order reports as "Order S_1 4" (reference and status), fills as
    // "TradeOrder 1/1" (order and fill number). The echo of an accepted new
    // order comes on the host's thread, unordered against these: it is
    // collected in `echoes` instead.
    Names VendorTrace(std::vector<Order>* echoes) const {
        Names trace;
        for (const TradeEvent& event : listener_.Events()) {
            if (event.kind == TradeEvent::kOrder && event.order.OrderRef.empty()) {
                echoes->push_back(event.order);
            } else if (event.kind == TradeEvent::kOrder) {
                trace.push_back("Order " + event.order.OrderRef + " " +
                                std::to_string(event.order.Status));
            } else if (event.kind == TradeEvent::kTradeOrder) {
                trace.push_back("TradeOrder " + event.tradeOrder.OrderID + "/" +
                                event.tradeOrder.TradeID);
            } else {
                trace.push_back(Describe(event));
            }
        }
        return trace;
    }

    // The venue's one fill: the first order, 2 lots bought at 50010, its
    // fill time the order's second event. The venue numbers orders and
    // fills from 1.
    static void ExpectTheFill(const TradeOrder& fill) {
        EXPECT_EQ(fill.ExchangeID, "NVX");
        EXPECT_EQ(fill.ProductID, "CU");
        EXPECT_EQ(fill.InstrumentID, "1809");
        EXPECT_EQ(fill.OrderID, "1");
        EXPECT_EQ(fill.TradeID, "1");
        EXPECT_EQ(fill.Price, 50010.0);
        EXPECT_EQ(fill.Volume, 2);
        EXPECT_EQ(fill.Direction, Side::Buy);
        EXPECT_EQ(fill.OpenCloseType, OpenCloseKind::Open);
        EXPECT_EQ(fill.TradeTime, "2018-07-16 09:00:02");
    }

    struct FundValue {
        const char* name;
        double Account::*member;
        double value;
    };
    static void ExpectFunds(const Account& account, const std::vector<FundValue>& values) {
        for (const FundValue& expected : values) {
            SCOPED_TRACE(expected.name);
            EXPECT_DOUBLE_EQ(account.*expected.member, expected.value);
        }
    }

    // The order reports of the vendor thread, without the echo.
    std::vector<Order> OrderReports() const {
        std::vector<Order> reports;
        for (const TradeEvent& event : listener_.OfKind(TradeEvent::kOrder)) {
            if (!event.order.OrderRef.empty()) {
                reports.push_back(event.order);
            }
        }
        return reports;
    }

    static void ExpectCopperOrder(const Order& order, const std::string& ref, int32_t status,
                                  double price, int64_t volume, int64_t remaining,
                                  const std::string& time) {
        SCOPED_TRACE(ref + " status " + std::to_string(status));
        EXPECT_EQ(order.AccountID, "u1");  // the logged-in user, not the order's own
        EXPECT_EQ(order.ExchangeID, "NVX");
        EXPECT_EQ(order.ProductID, "CU");
        EXPECT_EQ(order.InstrumentID, "1809");
        EXPECT_EQ(order.OrderRef, ref);
        EXPECT_EQ(order.Status, status);
        EXPECT_EQ(order.Price, price);
        EXPECT_EQ(order.Volume, volume);
        EXPECT_EQ(order.RemainingVolume, remaining);
        EXPECT_EQ(order.Direction, Side::Buy);
        EXPECT_EQ(order.OpenCloseType, OpenCloseKind::Open);
        EXPECT_EQ(order.OrderType, OrderKind::Normal);
        EXPECT_EQ(order.PriceCond, PriceCondition::Limit);
        EXPECT_EQ(order.OrderTime, time);
    }
};

TEST_F(TradeVenueTest, FillCancelQueryEverythingAndClose) {
    ASSERT_NO_FATAL_FAILURE(OpenAtVenue());

    // A buy at the best ask fills at once at its own price.
    const Order filling = BuyCopper(50010.0, 2);
    trade_->OrderAction(filling);
    Deliver();
    std::vector<Order> echoes;
    EXPECT_EQ(VendorTrace(&echoes),
              (Names{"OrderAction/Success", "Order S_1 4", "TradeOrder 1/1", "Order S_1 1"}));
    ASSERT_EQ(echoes.size(), 1u);
    EXPECT_EQ(echoes[0].InstrumentID, "1809");
    EXPECT_EQ(echoes[0].Price, 50010.0);
    EXPECT_EQ(echoes[0].Volume, 2);
    EXPECT_EQ(echoes[0].AccountID, "acc");
    std::vector<Order> reports = OrderReports();
    ASSERT_EQ(reports.size(), 2u);
    ExpectCopperOrder(reports[0], "S_1", OrderStatus::Working, 50010.0, 2, 2,
                      "2018-07-16 09:00:01");
    ExpectCopperOrder(reports[1], "S_1", OrderStatus::Filled, 50010.0, 2, 0, "2018-07-16 09:00:02");
    std::vector<TradeEvent> fills = listener_.OfKind(TradeEvent::kTradeOrder);
    ASSERT_EQ(fills.size(), 1u);
    ExpectTheFill(fills[0].tradeOrder);

    // A buy below the best ask works.
    listener_.Clear();
    echoes.clear();
    trade_->OrderAction(BuyCopper(49000.0, 1));
    Deliver();
    EXPECT_EQ(VendorTrace(&echoes), (Names{"OrderAction/Success", "Order S_2 4"}));
    ASSERT_EQ(echoes.size(), 1u);
    EXPECT_EQ(echoes[0].Price, 49000.0);
    std::vector<Order> working = OrderReports();
    ASSERT_EQ(working.size(), 1u);
    ExpectCopperOrder(working[0], "S_2", OrderStatus::Working, 49000.0, 1, 1,
                      "2018-07-16 09:00:03");

    // Cancelled through the reference and state its report gave.
    listener_.Clear();
    echoes.clear();
    Order cancel;
    cancel.ActionType = ActionKind::Cancel;
    cancel.OrderRef = working[0].OrderRef;
    cancel.Status = working[0].Status;
    trade_->OrderAction(cancel);
    Deliver();
    EXPECT_EQ(VendorTrace(&echoes), (Names{"OrderAction/Success", "Order S_2 7"}));
    EXPECT_TRUE(echoes.empty());
    std::vector<Order> cancelled = OrderReports();
    ASSERT_EQ(cancelled.size(), 1u);
    ExpectCopperOrder(cancelled[0], "S_2", OrderStatus::Cancelled, 49000.0, 1, 1,
                      "2018-07-16 09:00:04");

    // The orders in their last states.
    listener_.Clear();
    trade_->QueryOrder(QueryParams());
    Deliver();
    ASSERT_EQ(listener_.Sequence(), (Names{"QueryOrder/Success", "Orders[2]"}));
    const std::vector<Order> orders = listener_.OfKind(TradeEvent::kOrders).at(0).orders;
    ExpectCopperOrder(orders[0], "S_1", OrderStatus::Filled, 50010.0, 2, 0, "2018-07-16 09:00:02");
    ExpectCopperOrder(orders[1], "S_2", OrderStatus::Cancelled, 49000.0, 1, 1,
                      "2018-07-16 09:00:04");

    // The one fill.
    listener_.Clear();
    trade_->QueryTradeOrder(QueryParams());
    Deliver();
    ASSERT_EQ(listener_.Sequence(), (Names{"QueryTradeOrder/Success", "TradeOrders[1]"}));
    ExpectTheFill(listener_.OfKind(TradeEvent::kTradeOrders).at(0).tradeOrders.at(0));

    // Instruments of each commodity type, completed from the commodity list
    // of the open: the commodity's name followed by the contract code.
    struct InstrumentCase {
        QueryParams query;
        std::string contract;
        std::string name;
        std::string expiry;
        double contractSize;
        double tickSize;
    };
    const std::vector<std::vector<InstrumentCase>> instrumentCases = {
        {{Commodity(ProductKind::Future, "CU"), "1809", "Copper1809", "2018-09-17", 5.0, 10.0},
         {Commodity(ProductKind::Future, "CU"), "1812", "Copper1812", "2018-12-17", 5.0, 10.0}},
        {{Commodity(ProductKind::Option, "CU"), "1809C50000", "Copper option1809C50000",
          "2018-08-27", 5.0, 1.0},
         {Commodity(ProductKind::Option, "CU"), "1809P50000", "Copper option1809P50000",
          "2018-08-27", 5.0, 1.0}},
        {{Commodity(ProductKind::Spot, "AU"), "AUTD", "Gold spotAUTD", "", 1000.0, 0.05}},
    };
    for (const std::vector<InstrumentCase>& expected : instrumentCases) {
        SCOPED_TRACE(expected[0].query.ProductID + " type " +
                     std::to_string(expected[0].query.ProductType));
        listener_.Clear();
        trade_->QueryInstrument(expected[0].query);
        Deliver();
        ASSERT_EQ(listener_.Sequence(),
                  (Names{"QueryInstrument/Success",
                         "Instruments[" + std::to_string(expected.size()) + "]"}));
        const std::vector<Instrument> instruments =
            listener_.OfKind(TradeEvent::kInstruments).at(0).instruments;
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i].contract);
            EXPECT_EQ(instruments[i].ExchangeID, "NVX");
            EXPECT_EQ(instruments[i].ProductID, expected[i].query.ProductID);
            EXPECT_EQ(instruments[i].InstrumentID, expected[i].contract);
            EXPECT_EQ(instruments[i].InstrumentName, expected[i].name);
            EXPECT_EQ(instruments[i].ExpireDate, expected[i].expiry);
            EXPECT_EQ(instruments[i].ContractSize, expected[i].contractSize);
            EXPECT_EQ(instruments[i].TickSize, expected[i].tickSize);
        }
    }

    // The filled buy, netted.
    listener_.Clear();
    trade_->QueryPosition(QueryParams());
    Deliver();
    ASSERT_EQ(listener_.Sequence(), (Names{"QueryPosition/Success", "Positions[1]"}));
    const Position position = listener_.OfKind(TradeEvent::kPositions).at(0).positions.at(0);
    EXPECT_EQ(position.ExchangeID, "NVX");
    EXPECT_EQ(position.ProductID, "CU");
    EXPECT_EQ(position.InstrumentID, "1809");
    EXPECT_EQ(position.NetVolume, 2);
    EXPECT_EQ(position.BuyVolume, 2);
    EXPECT_EQ(position.SellVolume, 0);

    // The account: a fee of 2 per filled lot, the 2 lots bought at 50010
    // valued at the mid 50005 (5 below, contract size 5), margin 10% of
    // 2 x 50005 x 5; nothing frozen once the working order is cancelled.
    listener_.Clear();
    QueryParams account;
    account.AccountID = "u1";
    trade_->QueryAccount(account);
    Deliver();
    ASSERT_EQ(listener_.Sequence(), (Names{"Account", "QueryAccount/Success"}));
    const Account funds = listener_.OfKind(TradeEvent::kAccount).at(0).account;
    const double fee = 2.0 * 2;
    const double profit = (50005.0 - 50010.0) * 2 * 5;
    const double margin = 2 * 50005.0 * 5 * 0.1;
    ExpectFunds(funds, {{"PreBalance", &Account::PreBalance, 1000000.0},
                        {"CashIn", &Account::CashIn, 0.0},
                        {"CashOut", &Account::CashOut, 0.0},
                        {"Fee", &Account::Fee, fee},
                        {"PositionProfit", &Account::PositionProfit, profit},
                        {"InitialMargin", &Account::InitialMargin, margin},
                        {"MaintenanceMargin", &Account::MaintenanceMargin, margin},
                        {"FrozenFee", &Account::FrozenFee, 0.0},
                        {"FrozenMargin", &Account::FrozenMargin, 0.0},
                        {"Balance", &Account::Balance, 1000000.0 - fee + profit},
                        {"Available", &Account::Available, 1000000.0 - fee + profit - margin}});

    listener_.Clear();
    trade_->Close();
    EXPECT_EQ(listener_.Sequence(),
              (Names{"Closing/Success", "ApiReleased/Success", "Close/Success"}));
}

TEST_F(TradeVenueTest, WorkingOrderFreezesFeeAndMarginAndAFreshAccountHasNoOrders) {
    ASSERT_NO_FATAL_FAILURE(OpenAtVenue());
    trade_->QueryOrder(QueryParams());
    trade_->QueryTradeOrder(QueryParams());
    trade_->QueryPosition(QueryParams());
    Deliver();
    EXPECT_EQ(listener_.Sequence(),
              (Names{"QueryOrder/Success", "Orders[0]", "QueryTradeOrder/Success", "TradeOrders[0]",
                     "QueryPosition/Success", "Positions[0]"}));

    listener_.Clear();
    trade_->OrderAction(BuyCopper(49000.0, 3));
    Deliver();
    listener_.Clear();
    trade_->QueryAccount(QueryParams());
    Deliver();
    ASSERT_EQ(listener_.Sequence(), (Names{"Account", "QueryAccount/Success"}));
    const Account funds = listener_.OfKind(TradeEvent::kAccount).at(0).account;
    const double frozenFee = 2.0 * 3;
    const double frozenMargin = 49000.0 * 3 * 5 * 0.1;
    ExpectFunds(funds, {{"Fee", &Account::Fee, 0.0},
                        {"PositionProfit", &Account::PositionProfit, 0.0},
                        {"InitialMargin", &Account::InitialMargin, 0.0},
                        {"FrozenFee", &Account::FrozenFee, frozenFee},
                        {"FrozenMargin", &Account::FrozenMargin, frozenMargin},
                        {"Balance", &Account::Balance, 1000000.0},
                        {"Available", &Account::Available, 1000000.0 - frozenMargin - frozenFee}});
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
