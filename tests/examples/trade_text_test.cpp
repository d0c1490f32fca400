/*
 * Checks the one-line summaries that OrderLine and FillLine give. An order line names exchange,
 * product and instrument, then the side, the volume, "@", the price to two decimals, the state
 * word and the reference. A fill line stops after the price. The cases pin how Sent and Accepted
 * show, how an empty reference shows, and how a refused action shows.
 */
#include "examples/trade_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Norvane::TradeApi::ActionKind;
using Norvane::TradeApi::Order;
using Norvane::TradeApi::OrderStatus;
using Norvane::TradeApi::Side;
using Norvane::TradeApi::TradeOrder;

// Every case shares a two-lot buy on one contract, so only status and reference vary between them.
Order ReportedOrder(int32_t status, const std::string& ref) {
    Order order;
    order.ExchangeID = "NVX";
    order.ProductID = "CU";
    order.InstrumentID = "1809";
    order.Direction = Side::Buy;
    order.Volume = 2;
    order.Price = 50010.0;
    order.Status = status;
    order.OrderRef = ref;
    return order;
}

TEST(TradeTextTest, OrderLinesNameTheInstrumentSideQuantityPriceStateAndReference) {
    struct Case {
        int32_t status;
        const char* ref;
        const char* line;
    };
    // Sent reads "sent" only when the reference is empty. With a reference, Sent and Accepted both
    // fall back to "status" followed by the raw status number. An empty reference also drops the
    // trailing reference from the line.
    const Case cases[] = {
        {OrderStatus::Working, "S_1", "order NVX CU 1809 buy 2 @ 50010.00 working S_1"},
        {OrderStatus::Filled, "S_1", "order NVX CU 1809 buy 2 @ 50010.00 filled S_1"},
        {OrderStatus::Cancelled, "S_2", "order NVX CU 1809 buy 2 @ 50010.00 cancelled S_2"},
        {OrderStatus::PartlyFilled, "S_3", "order NVX CU 1809 buy 2 @ 50010.00 partly filled S_3"},
        // The host's own order, handed back before the venue numbered it.
        {OrderStatus::Sent, "", "order NVX CU 1809 buy 2 @ 50010.00 sent"},
        // The same default status from the venue is no longer the host's own.
        {OrderStatus::Sent, "S_4", "order NVX CU 1809 buy 2 @ 50010.00 status 11 S_4"},
        {OrderStatus::Accepted, "S_5", "order NVX CU 1809 buy 2 @ 50010.00 status 10 S_5"},
    };
    // SCOPED_TRACE labels any failure with the expected line, so the failing case is named.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(OrderLine(ReportedOrder(c.status, c.ref)), c.line);
    }
}

TEST(TradeTextTest, ASellShowsAsSell) {
    Order order = ReportedOrder(OrderStatus::Working, "S_9");
    order.Direction = Side::Sell;
    order.Volume = 15;
    order.Price = 49900.5;
    // A price of 49900.5 is padded to two decimals.
    EXPECT_EQ(OrderLine(order), "order NVX CU 1809 sell 15 @ 49900.50 working S_9");
}

// A refused order action comes back as an order that names no instrument,
// only the kind of action, the refused status and the error name.
TEST(TradeTextTest, ARefusedActionShowsItsStateAndErrorName) {
    Order refused;
    refused.ActionType = ActionKind::Cancel;
    refused.Status = OrderStatus::Refused;
    refused.StatusMessage = "ErrExchangeRejectCancelOrder";
    // The line shows only the refused state and StatusMessage; the Cancel action type does not
    // appear.
    EXPECT_EQ(OrderLine(refused), "order refused ErrExchangeRejectCancelOrder");
}

TEST(TradeTextTest, FillLines) {
    TradeOrder fill;
    fill.ExchangeID = "NVX";
    fill.ProductID = "CU";
    fill.InstrumentID = "1812";
    fill.Direction = Side::Sell;
    fill.Volume = 3;
    fill.Price = 50020.0;
    // Flipping Direction alone changes only the side word.
    EXPECT_EQ(FillLine(fill), "fill NVX CU 1812 sell 3 @ 50020.00");
    fill.Direction = Side::Buy;
    EXPECT_EQ(FillLine(fill), "fill NVX CU 1812 buy 3 @ 50020.00");
}

}  // namespace
