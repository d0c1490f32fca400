// The net position in one contract, as the position query reports it.
// Reserved* members travel with every copy but the library never reads or
// writes them. The member order, the member types and the virtual destructor
// are part of the interface the host is built against.
#ifndef NORVANE_TRADEAPI_POSITION_H_
#define NORVANE_TRADEAPI_POSITION_H_

#include <cstdint>
#include <string>

#include "tradeapi/unset.h"

namespace Norvane {
namespace TradeApi {

struct Position {
    Position() = default;
    Position(const Position&) = default;
    Position& operator=(const Position&) = default;
    virtual ~Position() = default;

    std::string ReservedText1;
    std::string ReservedText2;
    std::string ExchangeID;
    std::string ProductID;
    std::string InstrumentID;
    double ReservedDouble1 = UnsetDouble;
    int64_t ReservedLong1 = 0;
    int64_t ReservedLong2 = 0;
    int32_t ReservedInt1 = 1;
    int64_t NetVolume = 0;   // bought less sold
    int64_t BuyVolume = 0;   // long quantity after netting
    int64_t SellVolume = 0;  // short quantity after netting
    int32_t ReservedInt2 = 0;
    int64_t ReservedLong3 = 0;
    double ReservedDouble2 = UnsetDouble;
    int64_t ReservedLong4 = 0;
    int64_t ReservedLong5 = 0;
    double ReservedDouble3 = 0.0;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_TRADEAPI_POSITION_H_
