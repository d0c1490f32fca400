// Instrument: one contract; most members are reserved, and Quote keeps the
// defaults of a Tick. Included first so the header is known to compile on its
// own.
#include "tradeapi/instrument.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "recordcontract.h"
#include "tickfields.h"

namespace Norvane {
namespace TradeApi {
namespace Testing {

// Specializes the traits that the RecordContract typed suite reads for Instrument: a member count
// and one row per member. Each NORVANE_FIELD row gives the record type, the member, its declared
// type and the value the member is listed with. Quote is the one row built by MakeRecordField from
// a display name and the member pointer alone, with no type or value in the row.
template <>
struct RecordTraits<Instrument> {
    // Given as its own number beside the list. The list below has exactly 111 rows: 14 up to and
    // including Quote, ReservedLong1 to 4, ContractSize and TickSize, nine mixed members from
    // ReservedLong5 to ReservedInt5, 18 ReservedLong rows from Long6 to Long23, 60 ReservedDouble
    // rows from Double3 to Double62, and the 4 closing members. A member added to Instrument
    // therefore changes both this count and the list.
    static constexpr size_t kMemberCount = 111;
    // A fresh vector is built on each call. Rows of every member type share the one element type
    // Field<Instrument>.
    static std::vector<Field<Instrument>> Fields() {
        // The listed values form separate runs that a change to the header has to keep apart.
        // ReservedLong1 to 4 are kMinInt64, while ReservedLong5 to 23 are 0. ReservedInt3 to 5 are
        // kMinInt32, but ReservedInt2 is 1. Among the doubles, Double3 to 29 (27 rows) and
        // Double52 to 62 (11 rows) are kNaN, while Double30 to 51 (22 rows), ContractSize and
        // TickSize are 0.0. At the end, ReservedFlag3 is true, ReservedInt7 is 4 and ReservedInt8
        // is 1.
        return {
            NORVANE_FIELD(Instrument, InstrumentID, std::string, ""),
            NORVANE_FIELD(Instrument, ExchangeID, std::string, ""),
            NORVANE_FIELD(Instrument, InstrumentName, std::string, ""),
            NORVANE_FIELD(Instrument, ReservedText1, std::string, ""),
            NORVANE_FIELD(Instrument, ProductID, std::string, ""),
            NORVANE_FIELD(Instrument, ReservedInt1, int32_t, 0),
            NORVANE_FIELD(Instrument, ReservedText2, std::string, ""),
            NORVANE_FIELD(Instrument, ReservedText3, std::string, ""),
            NORVANE_FIELD(Instrument, ReservedText4, std::string, ""),
            NORVANE_FIELD(Instrument, ReservedText5, std::string, ""),
            NORVANE_FIELD(Instrument, ExpireDate, std::string, ""),
            NORVANE_FIELD(Instrument, ReservedText6, std::string, ""),
            NORVANE_FIELD(Instrument, ReservedText7, std::string, ""),
            MakeRecordField("Quote", &Instrument::Quote),
            NORVANE_FIELD(Instrument, ReservedLong1, int64_t, kMinInt64),
            NORVANE_FIELD(Instrument, ReservedLong2, int64_t, kMinInt64),
            NORVANE_FIELD(Instrument, ReservedLong3, int64_t, kMinInt64),
            NORVANE_FIELD(Instrument, ReservedLong4, int64_t, kMinInt64),
            NORVANE_FIELD(Instrument, ContractSize, double, 0.0),
            NORVANE_FIELD(Instrument, TickSize, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedLong5, int64_t, 0),
            NORVANE_FIELD(Instrument, ReservedFlag1, bool, false),
            NORVANE_FIELD(Instrument, ReservedFlag2, bool, false),
            NORVANE_FIELD(Instrument, ReservedInt2, int32_t, 1),
            NORVANE_FIELD(Instrument, ReservedDouble1, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedInt3, int32_t, kMinInt32),
            NORVANE_FIELD(Instrument, ReservedDouble2, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedInt4, int32_t, kMinInt32),
            NORVANE_FIELD(Instrument, ReservedInt5, int32_t, kMinInt32),
            NORVANE_FIELD(Instrument, ReservedLong6, int64_t, 0),
            NORVANE_FIELD(Instrument, ReservedLong7, int64_t, 0),
            NORVANE_FIELD(Instrument, ReservedLong8, int64_t, 0),
            NORVANE_FIELD(Instrument, ReservedLong9, int64_t, 0),
            NORVANE_FIELD(Instrument, ReservedLong10, int64_t, 0),
            NORVANE_FIELD(Instrument, ReservedLong11, int64_t, 0),
            NORVANE_FIELD(Instrument, ReservedLong12, int64_t, 0),
            NORVANE_FIELD(Instrument, ReservedLong13, int64_t, 0),
            NORVANE_FIELD(Instrument, ReservedLong14, int64_t, 0),
            NORVANE_FIELD(Instrument, ReservedLong15, int64_t, 0),
            NORVANE_FIELD(Instrument, ReservedLong16, int64_t, 0),
            NORVANE_FIELD(Instrument, ReservedLong17, int64_t, 0),
            NORVANE_FIELD(Instrument, ReservedLong18, int64_t, 0),
            NORVANE_FIELD(Instrument, ReservedLong19, int64_t, 0),
            NORVANE_FIELD(Instrument, ReservedLong20, int64_t, 0),
            NORVANE_FIELD(Instrument, ReservedLong21, int64_t, 0),
            NORVANE_FIELD(Instrument, ReservedLong22, int64_t, 0),
            NORVANE_FIELD(Instrument, ReservedLong23, int64_t, 0),
            NORVANE_FIELD(Instrument, ReservedDouble3, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble4, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble5, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble6, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble7, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble8, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble9, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble10, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble11, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble12, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble13, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble14, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble15, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble16, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble17, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble18, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble19, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble20, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble21, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble22, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble23, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble24, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble25, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble26, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble27, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble28, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble29, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble30, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble31, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble32, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble33, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble34, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble35, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble36, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble37, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble38, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble39, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble40, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble41, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble42, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble43, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble44, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble45, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble46, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble47, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble48, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble49, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble50, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble51, double, 0.0),
            NORVANE_FIELD(Instrument, ReservedDouble52, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble53, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble54, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble55, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble56, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble57, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble58, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble59, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble60, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble61, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedDouble62, double, kNaN),
            NORVANE_FIELD(Instrument, ReservedInt6, int32_t, 0),
            NORVANE_FIELD(Instrument, ReservedFlag3, bool, true),
            NORVANE_FIELD(Instrument, ReservedInt7, int32_t, 4),
            NORVANE_FIELD(Instrument, ReservedInt8, int32_t, 1),
        };
    }
};

// Runs each test of the RecordContract suite once, with Instrument as the type parameter and as
// the prefix of the reported test names. The specialization above has to precede this line,
// because specializing RecordTraits<Instrument> after the suite's templates are instantiated for
// it would be ill-formed.
INSTANTIATE_TYPED_TEST_SUITE_P(Instrument, RecordContract, ::testing::Types<Instrument>);

}  // namespace Testing
}  // namespace TradeApi
}  // namespace Norvane
