#include "brelvox/v9.3.0.1_20160406/commoditytype.h"

namespace Norvane {
namespace TradeApi {

char ToCommodityType(int32_t productType) {
    switch (productType) {
        case 0:
            return 'F';
        case 1:
            return 'O';
        case 2:
            return 'T';
        default:
            return static_cast<char>(0xFF);
    }
}

}  // namespace TradeApi
}  // namespace Norvane
