/*
 * Turns order and fill reports into one line each. Both share Deal for the contract, side, volume
 * and price. SideName and OrderStateName also fill the query tables' cells.
 */
#include "examples/trade_text.h"

#include <cstdio>

#include "examples/tables.h"

using namespace Norvane::TradeApi;

namespace {

std::string Deal(const std::string& exchange, const std::string& product,
                 const std::string& instrument, int32_t direction, int64_t volume, double price) {
    return exchange + " " + product + " " + instrument + " " + SideName(direction) + " " +
           Whole(volume) + " @ " + Amount(price);
}

}  // namespace

std::string SideName(int32_t direction) {
    // Any value other than Side::Buy reads as sell.
    return direction == Side::Buy ? "buy" : "sell";
}

std::string OrderStateName(const Order& order) {
    switch (order.Status) {
        case OrderStatus::Refused:
            return "refused";
        case OrderStatus::Filled:
            return "filled";
        case OrderStatus::PartlyFilled:
            return "partly filled";
        case OrderStatus::Working:
            return "working";
        case OrderStatus::Cancelled:
            return "cancelled";
        case OrderStatus::Sent:
            // A Sent report that has a reference falls through to the numeric form, so only one
            // without a reference is called "sent".
            if (order.OrderRef.empty()) {
                return "sent";
            }
            break;
        default:
            break;
    }
    // Example: a status 7 with no case above gives "status 7".
    return "status " + std::to_string(order.Status);
}

std::string OrderLine(const Order& order) {
    // A report without an instrument has no deal to show, so its message stands in for it.
    if (order.InstrumentID.empty()) {
        return "order " + OrderStateName(order) + " " + order.StatusMessage;
    }
    std::string line = "order " +
                       Deal(order.ExchangeID, order.ProductID, order.InstrumentID, order.Direction,
                            order.Volume, order.Price) +
                       " " + OrderStateName(order);
    // The reference is added only when the report has one.
    return order.OrderRef.empty() ? line : line + " " + order.OrderRef;
}

std::string FillLine(const TradeOrder& fill) {
    return "fill " + Deal(fill.ExchangeID, fill.ProductID, fill.InstrumentID, fill.Direction,
                          fill.Volume, fill.Price);
}
