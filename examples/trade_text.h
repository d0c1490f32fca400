// Readable words for the trade adapter's reports: one line per order report
// and per fill, and the side and state names the query tables share.
#ifndef NORVANE_EXAMPLES_TRADE_TEXT_H_
#define NORVANE_EXAMPLES_TRADE_TEXT_H_

#include <cstdint>
#include <string>

#include "tradeapi/order.h"
#include "tradeapi/tradeorder.h"

std::string SideName(int32_t direction);

// "working", "filled", "cancelled"...; "sent" for the host's own order that
// the adapter hands back at once (it has no reference yet); "status N" for a
// status without a word here.
std::string OrderStateName(const Norvane::TradeApi::Order& order);

// "order NVX CU 1809 buy 2 @ 50010.00 working S_1"; an order report that names
// no instrument (a refused action) shows its state and message alone.
std::string OrderLine(const Norvane::TradeApi::Order& order);

// "fill NVX CU 1809 buy 2 @ 50010.00"
std::string FillLine(const Norvane::TradeApi::TradeOrder& fill);

#endif  // NORVANE_EXAMPLES_TRADE_TEXT_H_
