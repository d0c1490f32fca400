// Tick: one quote snapshot with 20 levels a side. Included first so the header
// is known to compile on its own.
#include "tradeapi/tick.h"

#include <cmath>
#include <type_traits>

#include <gtest/gtest.h>

#include "recordcontract.h"
#include "tickfields.h"

namespace Norvane {
namespace TradeApi {
namespace Testing {

INSTANTIATE_TYPED_TEST_SUITE_P(Tick, RecordContract, ::testing::Types<Tick>);

TEST(TickTest, BookDepthNamesTheArrayLength) {
    EXPECT_EQ(Tick::BookDepth, 20);
    EXPECT_EQ(std::extent<decltype(Tick::BidPrice)>::value, static_cast<size_t>(Tick::BookDepth));
}

// A host tests "no price" with isnan, and an unset price must stay unequal to
// itself after the tick has been handed on by copy.
TEST(TickTest, CopiedUnsetPricesStayNaN) {
    Tick source;
    source.LastPrice = 12.5;
    source.AskPrice[3] = 7.0;
    Tick copy(source);
    EXPECT_TRUE(std::isnan(copy.BidPrice[0]));
    EXPECT_NE(copy.BidPrice[0], copy.BidPrice[0]);
    EXPECT_TRUE(std::isnan(copy.AskPrice[2]));
    EXPECT_EQ(copy.AskPrice[3], 7.0);
    EXPECT_TRUE(std::isnan(copy.AskPrice[4]));
    EXPECT_EQ(copy.LastPrice, 12.5);
}

}  // namespace Testing
}  // namespace TradeApi
}  // namespace Norvane
