// One fill, as the trade adapter reports it. Unlike Order, the first texts are
// the exchange, commodity and contract codes. Reserved* members travel with
// every copy but the library never reads or writes them. The member order, the
// member types and the virtual destructor are part of the interface the host is
// built against; the integer codes are named in tradeapi/codes.h.
#ifndef NORVANE_TRADEAPI_TRADEORDER_H_
#define NORVANE_TRADEAPI_TRADEORDER_H_

#include <cstdint>
#include <string>

#include "tradeapi/codes.h"
#include "tradeapi/unset.h"

namespace Norvane {
namespace TradeApi {

struct TradeOrder {
    TradeOrder() = default;
    TradeOrder(const TradeOrder&) = default;
    TradeOrder& operator=(const TradeOrder&) = default;
    virtual ~TradeOrder() = default;

    std::string ExchangeID;
    std::string ProductID;
    std::string InstrumentID;
    std::string TradeTime;  // as the vendor gives it
    std::string ReservedText1;
    std::string ReservedText2;
    std::string OrderID;
    std::string TradeID;
    double Price = UnsetDouble;
    int64_t Volume = 0;
    int64_t ReservedLong1 = 0;
    int32_t Direction = Side::Sell;
    int32_t OpenCloseType = OpenCloseKind::Open;
    int32_t ReservedInt1 = 0;
    bool ReservedFlag1 = false;
    double ReservedDouble1 = 0.0;
    double ReservedDouble2 = 0.0;
    double ReservedDouble3 = 0.0;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_TRADEAPI_TRADEORDER_H_
