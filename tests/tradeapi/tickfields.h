// The member table of Tick, shared by the Tick tests and by the Instrument
// tests (Instrument::Quote is a Tick).
#ifndef NORVANE_TESTS_TRADEAPI_TICKFIELDS_H_
#define NORVANE_TESTS_TRADEAPI_TICKFIELDS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "recordcontract.h"
#include "tradeapi/tick.h"

namespace Norvane {
namespace TradeApi {
namespace Testing {

// Everything the suite knows about Tick comes from this specialisation, and RecordContract looks
// it up when instantiated, so it has to be seen before INSTANTIATE_TYPED_TEST_SUITE_P.
// MakeRecordField also finds it through RecordTraits<S>, which lets a record holding a Tick reuse
// this table.
template <>
struct RecordTraits<Tick> {
    // Counts table entries, not scalar values: each of the four book arrays is one entry covering
    // 20 elements, so 46 plain members and 4 arrays make 50.
    // TableListsEveryMemberInDeclarationOrder compares this number with Fields().size().
    static constexpr size_t kMemberCount = 50;
    // Builds a new vector on each call. Each entry's seed is its position, so SetDistinct writes
    // 1007 into ReservedInt1 (index 7, 1000 + 7). BidPrice, at index 18, gets 1800.25 through
    // 1819.25 because an array element uses seed * 100 + element. Inside an enclosing record the
    // seeds become outer seed * 1000 + index.
    static std::vector<Field<Tick>> Fields() {
        // Entries must follow the declaration order of Tick's members, because the table test
        // requires rising offsets. Moving a row, or a member in tick.h, makes that test fail.
        // ReservedInt4 is the one entry whose listed default is not an unset marker.
        return {
            NORVANE_FIELD(Tick, InstrumentID, std::string, ""),
            NORVANE_FIELD(Tick, ExchangeID, std::string, ""),
            NORVANE_FIELD(Tick, ExchangeInstrumentID, std::string, ""),
            NORVANE_FIELD(Tick, ProductID, std::string, ""),
            NORVANE_FIELD(Tick, TradeDate, std::string, ""),
            NORVANE_FIELD(Tick, UpdateTime, std::string, ""),
            NORVANE_FIELD(Tick, ReservedText, std::string, ""),
            NORVANE_FIELD(Tick, ReservedInt1, int32_t, kMinInt32),
            NORVANE_FIELD(Tick, ReservedInt2, int32_t, kMinInt32),
            NORVANE_FIELD(Tick, PreClosePrice, double, kNaN),
            NORVANE_FIELD(Tick, PreSettlePrice, double, kNaN),
            NORVANE_FIELD(Tick, PreOpenInterest, double, kNaN),
            NORVANE_FIELD(Tick, UpperLimitPrice, double, kNaN),
            NORVANE_FIELD(Tick, LowerLimitPrice, double, kNaN),
            NORVANE_FIELD(Tick, PreDelta, double, kNaN),
            NORVANE_FIELD(Tick, CurrDelta, double, kNaN),
            NORVANE_FIELD(Tick, LastPrice, double, kNaN),
            NORVANE_FIELD(Tick, LastVolume, int64_t, kMinInt64),
            NORVANE_ARRAY_FIELD(Tick, BidPrice, double, 20, kNaN),
            NORVANE_ARRAY_FIELD(Tick, BidVolume, int64_t, 20, kMinInt64),
            NORVANE_ARRAY_FIELD(Tick, AskPrice, double, 20, kNaN),
            NORVANE_ARRAY_FIELD(Tick, AskVolume, int64_t, 20, kMinInt64),
            NORVANE_FIELD(Tick, AveragePrice, double, kNaN),
            NORVANE_FIELD(Tick, OpenPrice, double, kNaN),
            NORVANE_FIELD(Tick, HighPrice, double, kNaN),
            NORVANE_FIELD(Tick, LowPrice, double, kNaN),
            NORVANE_FIELD(Tick, Turnover, double, kNaN),
            NORVANE_FIELD(Tick, Volume, int64_t, kMinInt64),
            NORVANE_FIELD(Tick, OpenInterest, double, kNaN),
            NORVANE_FIELD(Tick, ClosePrice, double, kNaN),
            NORVANE_FIELD(Tick, SettlePrice, double, kNaN),
            NORVANE_FIELD(Tick, ImpliedBidPrice, double, kNaN),
            NORVANE_FIELD(Tick, ImpliedBidVolume, int64_t, kMinInt64),
            NORVANE_FIELD(Tick, ImpliedAskPrice, double, kNaN),
            NORVANE_FIELD(Tick, ImpliedAskVolume, int64_t, kMinInt64),
            NORVANE_FIELD(Tick, InsideVolume, int64_t, kMinInt64),
            NORVANE_FIELD(Tick, OutsideVolume, int64_t, kMinInt64),
            NORVANE_FIELD(Tick, TurnoverRate, double, kNaN),
            NORVANE_FIELD(Tick, PERatio, double, kNaN),
            NORVANE_FIELD(Tick, TotalValue, double, kNaN),
            NORVANE_FIELD(Tick, NegotiableValue, double, kNaN),
            NORVANE_FIELD(Tick, ChangeSpeed, double, kNaN),
            NORVANE_FIELD(Tick, ChangeRate, double, kNaN),
            NORVANE_FIELD(Tick, ChangeValue, double, kNaN),
            NORVANE_FIELD(Tick, Swing, double, kNaN),
            NORVANE_FIELD(Tick, TotalBidVolume, int64_t, kMinInt64),
            NORVANE_FIELD(Tick, TotalAskVolume, int64_t, kMinInt64),
            NORVANE_FIELD(Tick, ReservedInt3, int32_t, kMinInt32),
            NORVANE_FIELD(Tick, QuoteDate, std::string, ""),
            NORVANE_FIELD(Tick, ReservedInt4, int32_t, 14),
        };
    }
};

}  // namespace Testing
}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_TESTS_TRADEAPI_TICKFIELDS_H_
