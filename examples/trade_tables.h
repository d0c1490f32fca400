// The five query answers as tables; the account as a table of its fields.
#ifndef NORVANE_EXAMPLES_TRADE_TABLES_H_
#define NORVANE_EXAMPLES_TRADE_TABLES_H_

#include <string>
#include <vector>

#include "tradeapi/tradeapi.h"

std::string OrdersTable(const std::vector<Norvane::TradeApi::Order>& orders);
std::string FillsTable(const std::vector<Norvane::TradeApi::TradeOrder>& fills);
std::string InstrumentsTable(const std::vector<Norvane::TradeApi::Instrument>& instruments);
std::string PositionsTable(const std::vector<Norvane::TradeApi::Position>& positions);
// Each fund row in two columns, field and value.
std::string AccountTable(const Norvane::TradeApi::Account& account);

#endif  // NORVANE_EXAMPLES_TRADE_TABLES_H_
