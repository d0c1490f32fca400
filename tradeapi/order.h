// An order: the request a host hands to ITrade::OrderAction (to place or to
// cancel) and every order report the trade adapter sends back. Reserved*
// members travel with every copy but the library never reads or writes them.
// The member order, the member types and the virtual destructor are part of
// the interface the host is built against; the integer codes are named in
// tradeapi/codes.h.
//
// Besides ActionType, placing reads AccountID, ExchangeID, ProductType,
// ProductID, InstrumentID, Price, Volume, OrderType, PriceCond, TimeCond,
// Direction, OpenCloseType and HedgeType; cancelling reads OrderRef and Status
// alone. The order is booked to the account that logged in; AccountID goes to
// the vendor as a text of its own, cut to its first 10 characters, while a
// code too long for its vendor field refuses the order (cut, it would name
// another contract). A vendor's report fills AccountID (the logged-in user), ExchangeID,
// ProductID, InstrumentID, OrderTime, StatusMessage, OrderRef, VendorText1,
// VendorText2, Price, Volume, RemainingVolume, Status, Direction,
// OpenCloseType, OrderType and PriceCond; the other members keep their
// defaults.
#ifndef NORVANE_TRADEAPI_ORDER_H_
#define NORVANE_TRADEAPI_ORDER_H_

#include <cstdint>
#include <string>

#include "tradeapi/codes.h"
#include "tradeapi/unset.h"

namespace Norvane {
namespace TradeApi {

struct Order {
    Order() = default;
    Order(const Order&) = default;
    Order& operator=(const Order&) = default;
    virtual ~Order() = default;

    std::string AccountID;
    std::string ReservedText1;
    std::string ExchangeID;
    int32_t ProductType = ProductKind::Future;
    std::string ProductID;
    std::string InstrumentID;
    std::string OrderTime;
    std::string ReservedText2;
    std::string ReservedText3;
    std::string ReservedText4;
    // The vendor's state message of a report; the error name of a refused
    // order action.
    std::string StatusMessage;
    // Server-flag character, "_", vendor order number: made by the reports and
    // split again to cancel, which refuses a reference without "_"
    // ("ErrOrderRef").
    std::string OrderRef;
    std::string VendorText1;
    int64_t ReservedLong1 = UnsetInt64;
    int64_t ReservedLong2 = UnsetInt64;
    std::string VendorText2;
    std::string ReservedText5;
    double Price = UnsetDouble;  // placing refuses the unset price
    int64_t Volume = 0;          // placing refuses a volume outside 0 to 2^32 - 1
    int64_t RemainingVolume = 0;
    int32_t Status = OrderStatus::Sent;
    int32_t Direction = Side::Sell;
    int32_t OpenCloseType = OpenCloseKind::Open;
    int32_t PriceCond = PriceCondition::Limit;
    int32_t TimeCond = TimeCondition::GoodForDay;
    int32_t VolumeCond = 0;  // never read or written by the library
    int32_t HedgeType = HedgeKind::Speculation;
    int32_t OrderType = OrderKind::Normal;
    int32_t ActionType = ActionKind::Place;
    int32_t ReservedInt1 = 0;
    int32_t ReservedInt2 = 0;
    double ReservedDouble1 = 0.0;
    double ReservedDouble2 = 0.0;
    int64_t ReservedLong3 = 0;
    int64_t ReservedLong4 = 0;
    int32_t ReservedInt3 = 0;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_TRADEAPI_ORDER_H_
