// The names of the records' integer codes. A host compiles the values into
// itself, so each is pinned here as the number the library sends and reports.
// Included first so the header is known to compile on its own.
#include "tradeapi/codes.h"

#include <cstdint>
#include <type_traits>

#include <gtest/gtest.h>

namespace Norvane {
namespace TradeApi {
namespace {

// They go straight into the int32_t members of the records.
static_assert(std::is_same<decltype(OrderStatus::Sent), const int32_t>::value, "int32 code");
// Checks that each code group's constants are const int32_t, so they can be assigned to the
// records' members with no conversion.
static_assert(std::is_same<decltype(Side::Buy), const int32_t>::value, "int32 code");
static_assert(std::is_same<decltype(ProductKind::Spot), const int32_t>::value, "int32 code");

// Pins each named code to the number the library sends and reports, because a host compiles these
// values into itself.
TEST(CodesTest, ValuesAreTheWireValues) {
    struct Case {
        const char* name;
        int32_t code;
        int32_t value;
    };
    // The values are not contiguous within a group, for example Working is 4 and Cancelled is 7.
    // Each one is therefore listed explicitly rather than checked as a range.
    const Case cases[] = {
        {"OrderStatus::Refused", OrderStatus::Refused, 0},
        {"OrderStatus::Filled", OrderStatus::Filled, 1},
        {"OrderStatus::PartlyFilled", OrderStatus::PartlyFilled, 2},
        {"OrderStatus::Working", OrderStatus::Working, 4},
        {"OrderStatus::CancelPending", OrderStatus::CancelPending, 6},
        {"OrderStatus::Cancelled", OrderStatus::Cancelled, 7},
        {"OrderStatus::Accepted", OrderStatus::Accepted, 10},
        {"OrderStatus::Sent", OrderStatus::Sent, 11},
        {"Side::Buy", Side::Buy, 0},
        {"Side::Sell", Side::Sell, 1},
        {"OpenCloseKind::Open", OpenCloseKind::Open, 0},
        {"OpenCloseKind::Close", OpenCloseKind::Close, 1},
        {"OpenCloseKind::CloseToday", OpenCloseKind::CloseToday, 3},
        {"OpenCloseKind::Neither", OpenCloseKind::Neither, 7},
        {"OrderKind::Normal", OrderKind::Normal, 0},
        {"OrderKind::Iceberg", OrderKind::Iceberg, 1},
        {"OrderKind::Ghost", OrderKind::Ghost, 2},
        {"OrderKind::Other", OrderKind::Other, 4},
        {"PriceCondition::Market", PriceCondition::Market, 0},
        {"PriceCondition::Limit", PriceCondition::Limit, 1},
        {"TimeCondition::ImmediateOrCancel", TimeCondition::ImmediateOrCancel, 0},
        {"TimeCondition::FillOrKill", TimeCondition::FillOrKill, 1},
        {"TimeCondition::FillAndKill", TimeCondition::FillAndKill, 2},
        {"TimeCondition::GoodForDay", TimeCondition::GoodForDay, 3},
        {"TimeCondition::GoodTillDate", TimeCondition::GoodTillDate, 5},
        {"TimeCondition::GoodTillCancel", TimeCondition::GoodTillCancel, 6},
        {"HedgeKind::Speculation", HedgeKind::Speculation, 0},
        {"HedgeKind::Arbitrage", HedgeKind::Arbitrage, 1},
        {"HedgeKind::Hedge", HedgeKind::Hedge, 2},
        {"ActionKind::Place", ActionKind::Place, 0},
        {"ActionKind::Modify", ActionKind::Modify, 1},
        {"ActionKind::Cancel", ActionKind::Cancel, 2},
        {"ActionKind::Activate", ActionKind::Activate, 3},
        {"ActionKind::Suspend", ActionKind::Suspend, 4},
        {"ProductKind::Future", ProductKind::Future, 0},
        {"ProductKind::Option", ProductKind::Option, 1},
        {"ProductKind::Spot", ProductKind::Spot, 2},
    };
    // SCOPED_TRACE puts the code's name on any failure, so a wrong value is reported by name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.code, c.value);
    }
}

}  // namespace
}  // namespace TradeApi
}  // namespace Norvane
