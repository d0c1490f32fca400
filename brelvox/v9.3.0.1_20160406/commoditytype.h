// The vendor's commodity-type character of a product type, as both adapters
// put it into their vendor records.
#ifndef NORVANE_BRELVOX_COMMODITYTYPE_H_
#define NORVANE_BRELVOX_COMMODITYTYPE_H_

#include <cstdint>

namespace Norvane {
namespace TradeApi {

// ProductKind Future, Option, Spot to the vendor's commodity type 'F', 'O',
// 'T'; any other value to the byte 0xFF.
char ToCommodityType(int32_t productType);

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_COMMODITYTYPE_H_
