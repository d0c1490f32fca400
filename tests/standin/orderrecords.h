// The order and cancel records the trade tests send, filled in as the trade
// adapter fills them: zeroed, then the contract, price and quantities.
#ifndef NORVANE_TESTS_STANDIN_ORDERRECORDS_H_
#define NORVANE_TESTS_STANDIN_ORDERRECORDS_H_

#include <cstdint>
#include <cstring>
#include <string>

#include "standin/common/quotewalk.h"
#include "standin/standin_fixtures.h"
#include "vendorapi/internal/unaligned.h"

namespace Norvane {
namespace Testing {

// The contract the trade tests place their orders on.
inline const StandIn::ContractCodes kCopper{"NVX", 'F', "CU", "1809"};

inline NewOrderRecord MakeOrder(const StandIn::ContractCodes& codes, char direction, double price,
                                uint32_t quantity, char orderType = '2') {
    NewOrderRecord order;
    std::memset(&order, 0, sizeof(order));
    Put(order.Account, "demo");
    Put(order.ExchangeCode, codes.exchange);
    order.CommodityType = codes.commodityType;
    Put(order.CommodityCode, codes.commodity);
    Put(order.ContractCode, codes.contract);
    order.OrderType = orderType;
    order.Direction = direction;
    order.OpenClose = 'O';
    VendorApi::internal::StoreDouble(order.Price, price);
    VendorApi::internal::StoreUint32(order.Quantity, quantity);
    VendorApi::internal::StoreUint32(order.QuantityCopy, quantity);
    return order;
}

inline CancelOrderRecord MakeCancel(char serverFlag, const std::string& number) {
    CancelOrderRecord cancel;
    std::memset(&cancel, 0, sizeof(cancel));
    cancel.ServerFlag = serverFlag;
    Put(cancel.OrderNumber, number);
    return cancel;
}

}  // namespace Testing
}  // namespace Norvane

#endif  // NORVANE_TESTS_STANDIN_ORDERRECORDS_H_
