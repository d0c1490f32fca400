// Names for the integer codes of the product records. The members stay plain
// int32_t, since their types and places are part of the interface; a host
// writes `order.Direction = Side::Buy` and asks
// `order.Status == OrderStatus::Filled`.
//
// Only the values this library gives a meaning have a name. The trade adapter
// turns each into one of the vendor's characters when it places an order and
// turns the vendor's characters back into these values when it reports one.
// Placing refuses an order type or a price condition it cannot send
// ("ErrOrderType", "ErrPriceCond"); any other value without a name goes to the
// vendor as the byte 0xFF, and the vendor decides about it.
#ifndef NORVANE_TRADEAPI_CODES_H_
#define NORVANE_TRADEAPI_CODES_H_

#include <cstdint>

namespace Norvane {
namespace TradeApi {

// Order::Status. Reports set it; a cancel reads it and refuses an order that
// is Filled or Cancelled ("ErrOrderStatus").
struct OrderStatus {
    // The report of an order action the vendor refused. It names no order:
    // ActionType holds the kind of action, StatusMessage the error name.
    static constexpr int32_t Refused = 0;
    static constexpr int32_t Filled = 1;
    static constexpr int32_t PartlyFilled = 2;
    // In the book, nothing filled yet.
    static constexpr int32_t Working = 4;
    // A cancel is under way.
    static constexpr int32_t CancelPending = 6;
    // Ended without a full fill: cancelled, or failed or expired at the
    // vendor (its states '9', 'A', 'B' and 'E').
    static constexpr int32_t Cancelled = 7;
    // Accepted by the vendor, not yet in the book.
    static constexpr int32_t Accepted = 10;
    // The default, which the host's own order carries until the vendor
    // reports on it; also every vendor state without a value of its own.
    static constexpr int32_t Sent = 11;
};

// Order::Direction and TradeOrder::Direction. A report of a vendor side that
// is neither buy nor sell says Buy.
struct Side {
    static constexpr int32_t Buy = 0;
    static constexpr int32_t Sell = 1;  // the default
};

// Order::OpenCloseType and TradeOrder::OpenCloseType. A report of a vendor
// value without a name here says Open.
struct OpenCloseKind {
    static constexpr int32_t Open = 0;  // the default
    static constexpr int32_t Close = 1;
    static constexpr int32_t CloseToday = 3;
    // Neither opens nor closes a position (the vendor's 'N').
    static constexpr int32_t Neither = 7;
};

// Order::OrderType. A Normal order is a market or a limit order as its
// PriceCondition says; the other kinds ignore the price condition.
struct OrderKind {
    static constexpr int32_t Normal = 0;  // the default
    static constexpr int32_t Iceberg = 1;
    static constexpr int32_t Ghost = 2;
    // Reports only: a vendor order type without a value of its own. Placing
    // refuses it.
    static constexpr int32_t Other = 4;
};

// Order::PriceCond, read for a Normal order only. A report says Market for a
// normal market order and Limit for every other order.
struct PriceCondition {
    static constexpr int32_t Market = 0;
    static constexpr int32_t Limit = 1;  // the default
};

// Order::TimeCond, read by placing only; reports leave the default.
// ImmediateOrCancel and FillAndKill go to the vendor alike, as its
// fill-and-kill; 4 has no vendor character.
struct TimeCondition {
    static constexpr int32_t ImmediateOrCancel = 0;
    static constexpr int32_t FillOrKill = 1;
    static constexpr int32_t FillAndKill = 2;
    static constexpr int32_t GoodForDay = 3;  // the default
    static constexpr int32_t GoodTillDate = 5;
    static constexpr int32_t GoodTillCancel = 6;
};

// Order::HedgeType, read by placing only; reports leave the default.
struct HedgeKind {
    static constexpr int32_t Speculation = 0;  // the default
    static constexpr int32_t Arbitrage = 1;
    static constexpr int32_t Hedge = 2;
};

// Order::ActionType. ITrade::OrderAction acts on Place and Cancel and refuses
// every other value ("ErrActionType"); the other names occur only in the
// report of a refused action, which says what kind of action the vendor
// refused.
struct ActionKind {
    static constexpr int32_t Place = 0;  // the default
    static constexpr int32_t Modify = 1;
    static constexpr int32_t Cancel = 2;
    static constexpr int32_t Activate = 3;
    static constexpr int32_t Suspend = 4;
};

// QueryParams::ProductType and Order::ProductType: the commodity type that a
// subscription, an instrument query or a placed order names. Order reports
// leave the default.
struct ProductKind {
    static constexpr int32_t Future = 0;  // the default
    static constexpr int32_t Option = 1;
    static constexpr int32_t Spot = 2;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_TRADEAPI_CODES_H_
