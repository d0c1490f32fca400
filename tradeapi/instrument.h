// One tradable contract, as the instrument query reports it. It declares far
// more members than this library fills: the Reserved* ones travel with every
// copy but the library never reads or writes them, and Quote keeps the
// defaults of a Tick. The member order, the member types and the virtual
// destructor are part of the interface the host is built against.
#ifndef NORVANE_TRADEAPI_INSTRUMENT_H_
#define NORVANE_TRADEAPI_INSTRUMENT_H_

#include <cstdint>
#include <string>

#include "tradeapi/tick.h"
#include "tradeapi/unset.h"

namespace Norvane {
namespace TradeApi {

class Instrument {
public:
    Instrument() = default;
    Instrument(const Instrument&) = default;
    Instrument& operator=(const Instrument&) = default;
    virtual ~Instrument() = default;

    std::string InstrumentID;
    std::string ExchangeID;
    // The contract's name, or the commodity's name followed by the contract code
    // when the commodity was seen while opening.
    std::string InstrumentName;
    std::string ReservedText1;
    std::string ProductID;
    int32_t ReservedInt1 = 0;
    std::string ReservedText2;
    std::string ReservedText3;
    std::string ReservedText4;
    std::string ReservedText5;
    std::string ExpireDate;
    std::string ReservedText6;
    std::string ReservedText7;
    Tick Quote;  // never filled by the library
    int64_t ReservedLong1 = UnsetInt64;
    int64_t ReservedLong2 = UnsetInt64;
    int64_t ReservedLong3 = UnsetInt64;
    int64_t ReservedLong4 = UnsetInt64;
    // 0 when no commodity seen while opening matches the contract.
    double ContractSize = 0.0;
    double TickSize = 0.0;
    int64_t ReservedLong5 = 0;
    bool ReservedFlag1 = false;
    bool ReservedFlag2 = false;
    int32_t ReservedInt2 = 1;
    double ReservedDouble1 = UnsetDouble;
    int32_t ReservedInt3 = UnsetInt32;
    double ReservedDouble2 = UnsetDouble;
    int32_t ReservedInt4 = UnsetInt32;
    int32_t ReservedInt5 = UnsetInt32;
    int64_t ReservedLong6 = 0;
    int64_t ReservedLong7 = 0;
    int64_t ReservedLong8 = 0;
    int64_t ReservedLong9 = 0;
    int64_t ReservedLong10 = 0;
    int64_t ReservedLong11 = 0;
    int64_t ReservedLong12 = 0;
    int64_t ReservedLong13 = 0;
    int64_t ReservedLong14 = 0;
    int64_t ReservedLong15 = 0;
    int64_t ReservedLong16 = 0;
    int64_t ReservedLong17 = 0;
    int64_t ReservedLong18 = 0;
    int64_t ReservedLong19 = 0;
    int64_t ReservedLong20 = 0;
    int64_t ReservedLong21 = 0;
    int64_t ReservedLong22 = 0;
    int64_t ReservedLong23 = 0;
    double ReservedDouble3 = UnsetDouble;
    double ReservedDouble4 = UnsetDouble;
    double ReservedDouble5 = UnsetDouble;
    double ReservedDouble6 = UnsetDouble;
    double ReservedDouble7 = UnsetDouble;
    double ReservedDouble8 = UnsetDouble;
    double ReservedDouble9 = UnsetDouble;
    double ReservedDouble10 = UnsetDouble;
    double ReservedDouble11 = UnsetDouble;
    double ReservedDouble12 = UnsetDouble;
    double ReservedDouble13 = UnsetDouble;
    double ReservedDouble14 = UnsetDouble;
    double ReservedDouble15 = UnsetDouble;
    double ReservedDouble16 = UnsetDouble;
    double ReservedDouble17 = UnsetDouble;
    double ReservedDouble18 = UnsetDouble;
    double ReservedDouble19 = UnsetDouble;
    double ReservedDouble20 = UnsetDouble;
    double ReservedDouble21 = UnsetDouble;
    double ReservedDouble22 = UnsetDouble;
    double ReservedDouble23 = UnsetDouble;
    double ReservedDouble24 = UnsetDouble;
    double ReservedDouble25 = UnsetDouble;
    double ReservedDouble26 = UnsetDouble;
    double ReservedDouble27 = UnsetDouble;
    double ReservedDouble28 = UnsetDouble;
    double ReservedDouble29 = UnsetDouble;
    double ReservedDouble30 = 0.0;
    double ReservedDouble31 = 0.0;
    double ReservedDouble32 = 0.0;
    double ReservedDouble33 = 0.0;
    double ReservedDouble34 = 0.0;
    double ReservedDouble35 = 0.0;
    double ReservedDouble36 = 0.0;
    double ReservedDouble37 = 0.0;
    double ReservedDouble38 = 0.0;
    double ReservedDouble39 = 0.0;
    double ReservedDouble40 = 0.0;
    double ReservedDouble41 = 0.0;
    double ReservedDouble42 = 0.0;
    double ReservedDouble43 = 0.0;
    double ReservedDouble44 = 0.0;
    double ReservedDouble45 = 0.0;
    double ReservedDouble46 = 0.0;
    double ReservedDouble47 = 0.0;
    double ReservedDouble48 = 0.0;
    double ReservedDouble49 = 0.0;
    double ReservedDouble50 = 0.0;
    double ReservedDouble51 = 0.0;
    double ReservedDouble52 = UnsetDouble;
    double ReservedDouble53 = UnsetDouble;
    double ReservedDouble54 = UnsetDouble;
    double ReservedDouble55 = UnsetDouble;
    double ReservedDouble56 = UnsetDouble;
    double ReservedDouble57 = UnsetDouble;
    double ReservedDouble58 = UnsetDouble;
    double ReservedDouble59 = UnsetDouble;
    double ReservedDouble60 = UnsetDouble;
    double ReservedDouble61 = UnsetDouble;
    double ReservedDouble62 = UnsetDouble;
    int32_t ReservedInt6 = 0;
    bool ReservedFlag3 = true;
    int32_t ReservedInt7 = 4;
    int32_t ReservedInt8 = 1;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_TRADEAPI_INSTRUMENT_H_
