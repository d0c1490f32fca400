#include "examples/trade_tables.h"

#include <utility>

#include "examples/tables.h"
#include "examples/trade_text.h"

using namespace Norvane::TradeApi;

std::string OrdersTable(const std::vector<Order>& orders) {
    Table table({{"ref", Align::Left},
                 {"exchange", Align::Left},
                 {"commodity", Align::Left},
                 {"contract", Align::Left},
                 {"side", Align::Left},
                 {"quantity", Align::Right},
                 {"price", Align::Right},
                 {"remaining", Align::Right},
                 {"state", Align::Left},
                 {"time", Align::Left}});
    for (const Order& order : orders) {
        table.AddRow({order.OrderRef, order.ExchangeID, order.ProductID, order.InstrumentID,
                      SideName(order.Direction), Whole(order.Volume), Amount(order.Price),
                      Whole(order.RemainingVolume), OrderStateName(order), order.OrderTime});
    }
    return table.Text();
}

std::string FillsTable(const std::vector<TradeOrder>& fills) {
    Table table({{"fill", Align::Left},
                 {"order", Align::Left},
                 {"exchange", Align::Left},
                 {"commodity", Align::Left},
                 {"contract", Align::Left},
                 {"side", Align::Left},
                 {"quantity", Align::Right},
                 {"price", Align::Right},
                 {"time", Align::Left}});
    for (const TradeOrder& fill : fills) {
        table.AddRow({fill.TradeID, fill.OrderID, fill.ExchangeID, fill.ProductID,
                      fill.InstrumentID, SideName(fill.Direction), Whole(fill.Volume),
                      Amount(fill.Price), fill.TradeTime});
    }
    return table.Text();
}

std::string InstrumentsTable(const std::vector<Instrument>& instruments) {
    Table table({{"exchange", Align::Left},
                 {"commodity", Align::Left},
                 {"contract", Align::Left},
                 {"name", Align::Left},
                 {"expiry", Align::Left},
                 {"size", Align::Right},
                 {"tick", Align::Right}});
    for (const Instrument& instrument : instruments) {
        table.AddRow({instrument.ExchangeID, instrument.ProductID, instrument.InstrumentID,
                      instrument.InstrumentName, instrument.ExpireDate,
                      Amount(instrument.ContractSize), Amount(instrument.TickSize)});
    }
    return table.Text();
}

std::string PositionsTable(const std::vector<Position>& positions) {
    Table table({{"exchange", Align::Left},
                 {"commodity", Align::Left},
                 {"contract", Align::Left},
                 {"net", Align::Right},
                 {"long", Align::Right},
                 {"short", Align::Right}});
    for (const Position& position : positions) {
        table.AddRow({position.ExchangeID, position.ProductID, position.InstrumentID,
                      Whole(position.NetVolume), Whole(position.BuyVolume),
                      Whole(position.SellVolume)});
    }
    return table.Text();
}

std::string AccountTable(const Account& account) {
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
    Table table({{"field", Align::Left}, {"value", Align::Right}});
    for (const auto& field : fields) {
        table.AddRow({field.first, Amount(field.second)});
    }
    return table.Text();
}
