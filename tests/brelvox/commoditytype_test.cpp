/*
 * Checks how a product type becomes the vendor's commodity character. The three named product
 * kinds give 'F', 'O' and 'T'. Every other tested value maps to the char 0xFF, including negative
 * values, the int32 limits and values past a byte.
 */
#include "brelvox/v9.3.0.1_20160406/commoditytype.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tradeapi/codes.h"

namespace Norvane {
namespace TradeApi {
namespace {

TEST(CommodityTypeTest, ProductTypesMapToTheVendorCharacters) {
    struct Case {
        int32_t productType;
        char commodityType;
    };
    const Case cases[] = {
        {ProductKind::Future, 'F'},
        {ProductKind::Option, 'O'},
        {ProductKind::Spot, 'T'},
        {3, static_cast<char>(0xFF)},
        {7, static_cast<char>(0xFF)},
        {-1, static_cast<char>(0xFF)},
        {INT32_MAX, static_cast<char>(0xFF)},
        {INT32_MIN, static_cast<char>(0xFF)},
        // A value whose low byte is 0, 1 or 2 is no such product type.
        {256, static_cast<char>(0xFF)},
        {257, static_cast<char>(0xFF)},
    };
    // SCOPED_TRACE tags each failure with its product type, so the failing row of the table can be
    // found.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.productType);
        EXPECT_EQ(ToCommodityType(c.productType), c.commodityType);
    }
}

}  // namespace
}  // namespace TradeApi
}  // namespace Norvane
