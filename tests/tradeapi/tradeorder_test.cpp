// TradeOrder: one fill report. Included first so the header is known to compile
// on its own.
#include "tradeapi/tradeorder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "recordcontract.h"

namespace Norvane {
namespace TradeApi {
namespace Testing {

// Unlike Tick's table, most defaults here are not unset markers. Volume and the reserved numbers
// start at 0 and the flag at false, Direction at Side::Sell and OpenCloseType at
// OpenCloseKind::Open, and only Price is NaN.
template <>
struct RecordTraits<TradeOrder> {
    // With no arrays, this is one entry per member. Adding a member to TradeOrder without a row
    // fails the table test on this count.
    static constexpr size_t kMemberCount = 18;
    static std::vector<Field<TradeOrder>> Fields() {
        return {
            NORVANE_FIELD(TradeOrder, ExchangeID, std::string, ""),
            NORVANE_FIELD(TradeOrder, ProductID, std::string, ""),
            NORVANE_FIELD(TradeOrder, InstrumentID, std::string, ""),
            NORVANE_FIELD(TradeOrder, TradeTime, std::string, ""),
            NORVANE_FIELD(TradeOrder, ReservedText1, std::string, ""),
            NORVANE_FIELD(TradeOrder, ReservedText2, std::string, ""),
            NORVANE_FIELD(TradeOrder, OrderID, std::string, ""),
            NORVANE_FIELD(TradeOrder, TradeID, std::string, ""),
            NORVANE_FIELD(TradeOrder, Price, double, kNaN),
            NORVANE_FIELD(TradeOrder, Volume, int64_t, 0),
            NORVANE_FIELD(TradeOrder, ReservedLong1, int64_t, 0),
            NORVANE_FIELD(TradeOrder, Direction, int32_t, Side::Sell),
            NORVANE_FIELD(TradeOrder, OpenCloseType, int32_t, OpenCloseKind::Open),
            NORVANE_FIELD(TradeOrder, ReservedInt1, int32_t, 0),
            NORVANE_FIELD(TradeOrder, ReservedFlag1, bool, false),
            NORVANE_FIELD(TradeOrder, ReservedDouble1, double, 0.0),
            NORVANE_FIELD(TradeOrder, ReservedDouble2, double, 0.0),
            NORVANE_FIELD(TradeOrder, ReservedDouble3, double, 0.0),
        };
    }
};

// Runs all six RecordContract tests for TradeOrder. It must follow the specialisation above, since
// those tests call RecordTraits<TradeOrder>::Fields().
INSTANTIATE_TYPED_TEST_SUITE_P(TradeOrder, RecordContract, ::testing::Types<TradeOrder>);

}  // namespace Testing
}  // namespace TradeApi
}  // namespace Norvane
