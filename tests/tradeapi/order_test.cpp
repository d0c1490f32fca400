// Order: the request a host places or cancels and every order report. Included
// first so the header is known to compile on its own.
#include "tradeapi/order.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "recordcontract.h"

namespace Norvane {
namespace TradeApi {
namespace Testing {

// Order's traits follow the same shape as the other records: 36 rows for the 36 members counted
// below, each giving a member, its type and its listed value.
template <>
struct RecordTraits<Order> {
    static constexpr size_t kMemberCount = 36;
    static std::vector<Field<Order>> Fields() {
        // Nine int32 members are listed with enumerators, from ProductKind::Future through
        // ActionKind::Place, so each of those enumerators must convert to int32_t. VolumeCond is
        // the one coded field listed with a bare 0. Price starts at kNaN while Volume and
        // RemainingVolume start at 0. ReservedLong1 and 2 are kMinInt64, against 0 for
        // ReservedLong3 and 4.
        return {
            NORVANE_FIELD(Order, AccountID, std::string, ""),
            NORVANE_FIELD(Order, ReservedText1, std::string, ""),
            NORVANE_FIELD(Order, ExchangeID, std::string, ""),
            NORVANE_FIELD(Order, ProductType, int32_t, ProductKind::Future),
            NORVANE_FIELD(Order, ProductID, std::string, ""),
            NORVANE_FIELD(Order, InstrumentID, std::string, ""),
            NORVANE_FIELD(Order, OrderTime, std::string, ""),
            NORVANE_FIELD(Order, ReservedText2, std::string, ""),
            NORVANE_FIELD(Order, ReservedText3, std::string, ""),
            NORVANE_FIELD(Order, ReservedText4, std::string, ""),
            NORVANE_FIELD(Order, StatusMessage, std::string, ""),
            NORVANE_FIELD(Order, OrderRef, std::string, ""),
            NORVANE_FIELD(Order, VendorText1, std::string, ""),
            NORVANE_FIELD(Order, ReservedLong1, int64_t, kMinInt64),
            NORVANE_FIELD(Order, ReservedLong2, int64_t, kMinInt64),
            NORVANE_FIELD(Order, VendorText2, std::string, ""),
            NORVANE_FIELD(Order, ReservedText5, std::string, ""),
            NORVANE_FIELD(Order, Price, double, kNaN),
            NORVANE_FIELD(Order, Volume, int64_t, 0),
            NORVANE_FIELD(Order, RemainingVolume, int64_t, 0),
            NORVANE_FIELD(Order, Status, int32_t, OrderStatus::Sent),
            NORVANE_FIELD(Order, Direction, int32_t, Side::Sell),
            NORVANE_FIELD(Order, OpenCloseType, int32_t, OpenCloseKind::Open),
            NORVANE_FIELD(Order, PriceCond, int32_t, PriceCondition::Limit),
            NORVANE_FIELD(Order, TimeCond, int32_t, TimeCondition::GoodForDay),
            NORVANE_FIELD(Order, VolumeCond, int32_t, 0),
            NORVANE_FIELD(Order, HedgeType, int32_t, HedgeKind::Speculation),
            NORVANE_FIELD(Order, OrderType, int32_t, OrderKind::Normal),
            NORVANE_FIELD(Order, ActionType, int32_t, ActionKind::Place),
            NORVANE_FIELD(Order, ReservedInt1, int32_t, 0),
            NORVANE_FIELD(Order, ReservedInt2, int32_t, 0),
            NORVANE_FIELD(Order, ReservedDouble1, double, 0.0),
            NORVANE_FIELD(Order, ReservedDouble2, double, 0.0),
            NORVANE_FIELD(Order, ReservedLong3, int64_t, 0),
            NORVANE_FIELD(Order, ReservedLong4, int64_t, 0),
            NORVANE_FIELD(Order, ReservedInt3, int32_t, 0),
        };
    }
};

// Runs the RecordContract suite for Order, under the prefix Order in the test names.
INSTANTIATE_TYPED_TEST_SUITE_P(Order, RecordContract, ::testing::Types<Order>);

}  // namespace Testing
}  // namespace TradeApi
}  // namespace Norvane
