/*
 * Checks the plain-text tables that OrdersTable, FillsTable, PositionsTable, InstrumentsTable and
 * AccountTable build from trade records. The expected strings fix the layout. There is a header
 * row, then one row per record, with columns joined by two spaces. Text columns are left-aligned
 * and padded to the wider of header and values. Numbers are right-aligned, and prices and amounts
 * show two decimals. The last column gets no trailing padding. An empty input yields the header
 * row alone. The account is the exception: its fields become field/value rows rather than columns.
 */
#include "examples/trade_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Norvane::TradeApi;

// The status is Cancelled while the whole volume still remains, so the row shows the word
// "cancelled" beside a remaining quantity of 1.
TEST(TradeTablesTest, OrdersOneLineEach) {
    Order order;
    order.OrderRef = "S_2";
    order.ExchangeID = "NVX";
    order.ProductID = "CU";
    order.InstrumentID = "1809";
    order.Direction = Side::Buy;
    order.Volume = 1;
    order.Price = 49900.0;
    order.RemainingVolume = 1;
    order.Status = OrderStatus::Cancelled;
    order.OrderTime = "2018-07-16 09:00:04";
    // Quantity and price right-align under their headers: "1" sits under the last letter of
    // "quantity", and "49900.00" sets the price column to eight wide, so the header "price" is
    // preceded by three spaces.
    EXPECT_EQ(OrdersTable({order}),
              "ref  exchange  commodity  contract  side  quantity     price  remaining  state      "
              "time\n"
              "S_2  NVX       CU         1809      buy          1  49900.00          1  cancelled  "
              "2018-07-16 09:00:04\n");
}

// With no records, each column is only as wide as its header.
TEST(TradeTablesTest, AnEmptySetIsTheHeaderAlone) {
    EXPECT_EQ(FillsTable({}),
              "fill  order  exchange  commodity  contract  side  quantity  price  time\n");
    EXPECT_EQ(PositionsTable({}), "exchange  commodity  contract  net  long  short\n");
    EXPECT_EQ(InstrumentsTable({}), "exchange  commodity  contract  name  expiry  size  tick\n");
}

TEST(TradeTablesTest, FillsInstrumentsAndPositions) {
    TradeOrder fill;
    fill.TradeID = "1";
    fill.OrderID = "1";
    fill.ExchangeID = "NVX";
    fill.ProductID = "CU";
    fill.InstrumentID = "1809";
    fill.Direction = Side::Sell;
    fill.Volume = 2;
    fill.Price = 50010.0;
    fill.TradeTime = "2018-07-16 09:00:02";
    EXPECT_EQ(FillsTable({fill}),
              "fill  order  exchange  commodity  contract  side  quantity     price  time\n"
              "1     1      NVX       CU         1809      sell         2  50010.00  2018-07-16 "
              "09:00:02\n");

    Instrument instrument;
    instrument.ExchangeID = "NVX";
    instrument.ProductID = "AU";
    instrument.InstrumentID = "AUTD";
    instrument.InstrumentName = "Gold spotAUTD";
    // The size 1000.0 prints as "1000.00", seven wide, so "size" gets three leading spaces. The
    // unset expiry is an empty cell padded to the six letters of its header.
    instrument.ContractSize = 1000.0;
    instrument.TickSize = 0.05;
    EXPECT_EQ(InstrumentsTable({instrument}),
              "exchange  commodity  contract  name           expiry     size  tick\n"
              "NVX       AU         AUTD      Gold spotAUTD          1000.00  0.05\n");

    Position position;
    position.ExchangeID = "NVX";
    position.ProductID = "CU";
    position.InstrumentID = "1812";
    // A short position: net -3 right-aligns in the three-wide "net" column as " -3".
    position.NetVolume = -3;
    position.BuyVolume = 0;
    position.SellVolume = 3;
    EXPECT_EQ(PositionsTable({position}),
              "exchange  commodity  contract  net  long  short\n"
              "NVX       CU         1812       -3     0      3\n");
}

TEST(TradeTablesTest, TheAccountIsATableOfItsFields) {
    Account account;
    account.PreBalance = 1000000.0;
    account.CashIn = 1.0;
    account.CashOut = 2.0;
    account.Fee = 4.0;
    account.PositionProfit = -50.0;
    account.Balance = 999946.0;
    account.InitialMargin = 50005.0;
    account.MaintenanceMargin = 50006.0;
    account.FrozenMargin = 7.0;
    account.FrozenFee = 8.0;
    account.Available = 949941.0;
    // Labels pad to "maintenance margin", the longest label at 18 characters. Values right-align
    // to "1000000.00", ten wide, which is why the header reads "value" after many spaces.
    EXPECT_EQ(AccountTable(account),
              "field                    value\n"
              "pre-balance         1000000.00\n"
              "cash in                   1.00\n"
              "cash out                  2.00\n"
              "fee                       4.00\n"
              "position profit         -50.00\n"
              "balance              999946.00\n"
              "initial margin        50005.00\n"
              "maintenance margin    50006.00\n"
              "frozen margin             7.00\n"
              "frozen fee                8.00\n"
              "available            949941.00\n");
}

}  // namespace
