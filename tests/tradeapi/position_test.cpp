// Position: the net position in one contract. Included first so the header is
// known to compile on its own.
#include "tradeapi/position.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "recordcontract.h"

namespace Norvane {
namespace TradeApi {
namespace Testing {

// Position has 18 rows for its 18 members. NetVolume, BuyVolume and SellVolume are all listed at
// 0. ReservedDouble1 and 2 are kNaN while ReservedDouble3 is 0.0, and ReservedInt1 is 1 against 0
// for ReservedInt2.
template <>
struct RecordTraits<Position> {
    static constexpr size_t kMemberCount = 18;
    static std::vector<Field<Position>> Fields() {
        return {
            NORVANE_FIELD(Position, ReservedText1, std::string, ""),
            NORVANE_FIELD(Position, ReservedText2, std::string, ""),
            NORVANE_FIELD(Position, ExchangeID, std::string, ""),
            NORVANE_FIELD(Position, ProductID, std::string, ""),
            NORVANE_FIELD(Position, InstrumentID, std::string, ""),
            NORVANE_FIELD(Position, ReservedDouble1, double, kNaN),
            NORVANE_FIELD(Position, ReservedLong1, int64_t, 0),
            NORVANE_FIELD(Position, ReservedLong2, int64_t, 0),
            NORVANE_FIELD(Position, ReservedInt1, int32_t, 1),
            NORVANE_FIELD(Position, NetVolume, int64_t, 0),
            NORVANE_FIELD(Position, BuyVolume, int64_t, 0),
            NORVANE_FIELD(Position, SellVolume, int64_t, 0),
            NORVANE_FIELD(Position, ReservedInt2, int32_t, 0),
            NORVANE_FIELD(Position, ReservedLong3, int64_t, 0),
            NORVANE_FIELD(Position, ReservedDouble2, double, kNaN),
            NORVANE_FIELD(Position, ReservedLong4, int64_t, 0),
            NORVANE_FIELD(Position, ReservedLong5, int64_t, 0),
            NORVANE_FIELD(Position, ReservedDouble3, double, 0.0),
        };
    }
};

// Runs the RecordContract suite for Position, under the prefix Position in the test names.
INSTANTIATE_TYPED_TEST_SUITE_P(Position, RecordContract, ::testing::Types<Position>);

}  // namespace Testing
}  // namespace TradeApi
}  // namespace Norvane
