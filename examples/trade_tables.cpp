/*
 * Renders the trade query answers as text tables through Table. Each function picks its columns,
 * adds one row per record and returns Text. Tables that name a contract build both columns and
 * cells through the same pair of helpers, so the exchange, commodity and contract codes fall under
 * their headers. Numbers go through Amount and Whole, and most numeric columns are right-aligned
 * so their digits line up.
 */
#include "examples/trade_tables.h"

#include <utility>

#include "examples/tables.h"
#include "examples/trade_text.h"

using namespace Norvane::TradeApi;

namespace {

// Every table that names a contract names it by its three codes, in this
// order, between its own columns.
std::vector<Column> WithContractColumns(std::vector<Column> before,
                                        const std::vector<Column>& after) {
    // The three code columns go between the table's own. Example: before {ref} and after {side,
    // quantity, price, remaining, state, time} give ref, exchange, commodity, contract, side, and
    // so on.
    before.insert(
        before.end(),
        {{"exchange", Align::Left}, {"commodity", Align::Left}, {"contract", Align::Left}});
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

std::vector<std::string> WithContractCells(std::vector<std::string> before,
                                           const std::string& exchange,
                                           const std::string& commodity,
                                           const std::string& contract,
                                           const std::vector<std::string>& after) {
    // before and after must have the same lengths as the column lists given to
    // WithContractColumns, or every later cell shifts under the wrong header. AddRow only pads or
    // cuts at the end.
    before.insert(before.end(), {exchange, commodity, contract});
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

}  // namespace

std::string OrdersTable(const std::vector<Order>& orders) {
    Table table(WithContractColumns({{"ref", Align::Left}}, {{"side", Align::Left},
                                                             {"quantity", Align::Right},
                                                             {"price", Align::Right},
                                                             {"remaining", Align::Right},
                                                             {"state", Align::Left},
                                                             {"time", Align::Left}}));
    for (const Order& o : orders) {
        // The commodity cell comes from ProductID. Quantity and remaining come from Volume and
        // RemainingVolume.
        table.AddRow(WithContractCells({o.OrderRef}, o.ExchangeID, o.ProductID, o.InstrumentID,
                                       {SideName(o.Direction), Whole(o.Volume), Amount(o.Price),
                                        Whole(o.RemainingVolume), OrderStateName(o), o.OrderTime}));
    }
    return table.Text();
}

std::string FillsTable(const std::vector<TradeOrder>& fills) {
    Table table(WithContractColumns({{"fill", Align::Left}, {"order", Align::Left}},
                                    {{"side", Align::Left},
                                     {"quantity", Align::Right},
                                     {"price", Align::Right},
                                     {"time", Align::Left}}));
    for (const TradeOrder& f : fills) {
        // Each fill row shows its own TradeID first, then the OrderID it belongs to.
        table.AddRow(WithContractCells(
            {f.TradeID, f.OrderID}, f.ExchangeID, f.ProductID, f.InstrumentID,
            {SideName(f.Direction), Whole(f.Volume), Amount(f.Price), f.TradeTime}));
    }
    return table.Text();
}

std::string InstrumentsTable(const std::vector<Instrument>& instruments) {
    // Instruments have no leading columns, so the contract codes come first.
    Table table(WithContractColumns({}, {{"name", Align::Left},
                                         {"expiry", Align::Left},
                                         {"size", Align::Right},
                                         {"tick", Align::Right}}));
    for (const Instrument& i : instruments) {
        table.AddRow(WithContractCells(
            {}, i.ExchangeID, i.ProductID, i.InstrumentID,
            {i.InstrumentName, i.ExpireDate, Amount(i.ContractSize), Amount(i.TickSize)}));
    }
    return table.Text();
}

std::string PositionsTable(const std::vector<Position>& positions) {
    Table table(WithContractColumns(
        {}, {{"net", Align::Right}, {"long", Align::Right}, {"short", Align::Right}}));
    for (const Position& p : positions) {
        table.AddRow(
            WithContractCells({}, p.ExchangeID, p.ProductID, p.InstrumentID,
                              {Whole(p.NetVolume), Whole(p.BuyVolume), Whole(p.SellVolume)}));
    }
    return table.Text();
}

std::string AccountTable(const Account& account) {
    // A fixed list of labels and values, so the rows keep this order and every value goes through
    // Amount.
    const std::pair<const char*, double> fields[] = {
        {"pre-balance", account.PreBalance},
        {"cash in", account.CashIn},
        {"cash out", account.CashOut},
        {"fee", account.Fee},
        {"position profit", account.PositionProfit},
        {"balance", account.Balance},
        {"initial margin", account.InitialMargin},
        {"maintenance margin", account.MaintenanceMargin},
        {"frozen margin", account.FrozenMargin},
        {"frozen fee", account.FrozenFee},
        {"available", account.Available},
    };
    // Labels on the left, amounts aligned on the right.
    Table table({{"field", Align::Left}, {"value", Align::Right}});
    for (const auto& field : fields) {
        table.AddRow({field.first, Amount(field.second)});
    }
    return table.Text();
}
