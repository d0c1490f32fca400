// The unset markers. Included first so the header is known to compile on its
// own.
#include "tradeapi/unset.h"

#include <cmath>
#include <cstdint>
#include <type_traits>

#include <gtest/gtest.h>

namespace Norvane {
namespace TradeApi {
namespace {

TEST(UnsetTest, MarkersAreTheValuesNoQuoteCanCarry) {
    static_assert(std::is_same<decltype(UnsetInt32), const int32_t>::value, "int32 marker");
    static_assert(std::is_same<decltype(UnsetInt64), const int64_t>::value, "int64 marker");
    EXPECT_EQ(UnsetInt32, -2147483647 - 1);
    EXPECT_EQ(UnsetInt64, -9223372036854775807LL - 1);
    EXPECT_TRUE(std::isnan(UnsetDouble));
}

}  // namespace
}  // namespace TradeApi
}  // namespace Norvane
