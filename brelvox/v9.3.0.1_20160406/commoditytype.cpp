/*
 * Maps a product type to the vendor's commodity-type character.
 */
#include "brelvox/v9.3.0.1_20160406/commoditytype.h"

#include "tradeapi/codes.h"

namespace Norvane {
namespace TradeApi {

char ToCommodityType(int32_t productType) {
    switch (productType) {
        case ProductKind::Future:
            return 'F';
        case ProductKind::Option:
            return 'O';
        case ProductKind::Spot:
            return 'T';
        default:
            // Every unlisted product type gets this byte, which differs from 'F', 'O' and 'T'.
            return static_cast<char>(0xFF);
    }
}

}  // namespace TradeApi
}  // namespace Norvane
