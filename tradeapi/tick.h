// One market-data snapshot of one instrument, as the market adapter hands it to
// MarketListener::OnTick. Numeric members hold the unset markers of
// tradeapi/unset.h until a value is delivered. The member order, the member
// types and the virtual destructor are part of the interface the host is built
// against.
#ifndef NORVANE_TRADEAPI_TICK_H_
#define NORVANE_TRADEAPI_TICK_H_

#include <algorithm>
#include <cstdint>
#include <string>

#include "tradeapi/unset.h"

namespace Norvane {
namespace TradeApi {

class Tick {
public:
    // Levels of each side of the book; element i of the price array and of the
    // volume array describe the same level.
    static constexpr int BookDepth = 20;

    Tick() {
        std::fill_n(BidPrice, BookDepth, UnsetDouble);
        std::fill_n(BidVolume, BookDepth, UnsetInt64);
        std::fill_n(AskPrice, BookDepth, UnsetDouble);
        std::fill_n(AskVolume, BookDepth, UnsetInt64);
    }
    Tick(const Tick&) = default;
    Tick& operator=(const Tick&) = default;
    virtual ~Tick() = default;

    std::string InstrumentID;
    std::string ExchangeID;
    std::string ExchangeInstrumentID;
    std::string ProductID;
    std::string TradeDate;   // "%Y%m%d"
    std::string UpdateTime;  // "%H:%M:%S"
    std::string ReservedText;
    int32_t ReservedInt1 = UnsetInt32;
    int32_t ReservedInt2 = UnsetInt32;
    double PreClosePrice = UnsetDouble;
    double PreSettlePrice = UnsetDouble;
    double PreOpenInterest = UnsetDouble;
    double UpperLimitPrice = UnsetDouble;
    double LowerLimitPrice = UnsetDouble;
    double PreDelta = UnsetDouble;
    double CurrDelta = UnsetDouble;
    double LastPrice = UnsetDouble;
    int64_t LastVolume = UnsetInt64;
    double BidPrice[BookDepth];
    int64_t BidVolume[BookDepth];
    double AskPrice[BookDepth];
    int64_t AskVolume[BookDepth];
    double AveragePrice = UnsetDouble;
    double OpenPrice = UnsetDouble;
    double HighPrice = UnsetDouble;
    double LowPrice = UnsetDouble;
    double Turnover = UnsetDouble;
    int64_t Volume = UnsetInt64;
    double OpenInterest = UnsetDouble;
    double ClosePrice = UnsetDouble;
    double SettlePrice = UnsetDouble;
    double ImpliedBidPrice = UnsetDouble;
    int64_t ImpliedBidVolume = UnsetInt64;
    double ImpliedAskPrice = UnsetDouble;
    int64_t ImpliedAskVolume = UnsetInt64;
    int64_t InsideVolume = UnsetInt64;
    int64_t OutsideVolume = UnsetInt64;
    double TurnoverRate = UnsetDouble;
    double PERatio = UnsetDouble;
    double TotalValue = UnsetDouble;
    double NegotiableValue = UnsetDouble;
    double ChangeSpeed = UnsetDouble;
    double ChangeRate = UnsetDouble;
    double ChangeValue = UnsetDouble;
    double Swing = UnsetDouble;
    int64_t TotalBidVolume = UnsetInt64;
    int64_t TotalAskVolume = UnsetInt64;
    int32_t ReservedInt3 = UnsetInt32;
    std::string QuoteDate;  // a copy of TradeDate
    int32_t ReservedInt4 = 14;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_TRADEAPI_TICK_H_
