// OpenParams and QueryParams. Included first so the header is known to compile
// on its own.
#include "tradeapi/params.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "recordcontract.h"

namespace Norvane {
namespace TradeApi {
namespace Testing {

using Configs = std::map<std::string, std::string>;

// OpenParams has 8 rows. Its last member, the config map, is listed as an empty Configs(), and
// ReservedFlag1 is the only member listed as true.
template <>
struct RecordTraits<OpenParams> {
    static constexpr size_t kMemberCount = 8;
    static std::vector<Field<OpenParams>> Fields() {
        return {
            NORVANE_FIELD(OpenParams, UserID, std::string, ""),
            NORVANE_FIELD(OpenParams, Password, std::string, ""),
            NORVANE_FIELD(OpenParams, HostAddress, std::string, ""),
            NORVANE_FIELD(OpenParams, ReservedText1, std::string, ""),
            NORVANE_FIELD(OpenParams, ReservedInt1, int32_t, 0),
            NORVANE_FIELD(OpenParams, IsUtf8, bool, false),
            NORVANE_FIELD(OpenParams, ReservedFlag1, bool, true),
            NORVANE_FIELD(OpenParams, Configs, Configs, Configs()),
        };
    }
};

// QueryParams has 15 rows, 13 of them text. ProductType is an int32 listed at ProductKind::Future,
// the same value Order lists for its own ProductType.
template <>
struct RecordTraits<QueryParams> {
    static constexpr size_t kMemberCount = 15;
    static std::vector<Field<QueryParams>> Fields() {
        return {
            NORVANE_FIELD(QueryParams, AccountID, std::string, ""),
            NORVANE_FIELD(QueryParams, ReservedText1, std::string, ""),
            NORVANE_FIELD(QueryParams, ExchangeID, std::string, ""),
            NORVANE_FIELD(QueryParams, ReservedText2, std::string, ""),
            NORVANE_FIELD(QueryParams, InstrumentID, std::string, ""),
            NORVANE_FIELD(QueryParams, ProductType, int32_t, ProductKind::Future),
            NORVANE_FIELD(QueryParams, ProductID, std::string, ""),
            NORVANE_FIELD(QueryParams, ReservedText3, std::string, ""),
            NORVANE_FIELD(QueryParams, ReservedText4, std::string, ""),
            NORVANE_FIELD(QueryParams, ReservedText5, std::string, ""),
            NORVANE_FIELD(QueryParams, ReservedText6, std::string, ""),
            NORVANE_FIELD(QueryParams, ReservedText7, std::string, ""),
            NORVANE_FIELD(QueryParams, ReservedText8, std::string, ""),
            NORVANE_FIELD(QueryParams, ReservedText9, std::string, ""),
            NORVANE_FIELD(QueryParams, ReservedInt1, int32_t, 0),
        };
    }
};

// There is one instantiation of the same suite per record, and the prefixes keep their test names
// apart.
INSTANTIATE_TYPED_TEST_SUITE_P(OpenParams, RecordContract, ::testing::Types<OpenParams>);
INSTANTIATE_TYPED_TEST_SUITE_P(QueryParams, RecordContract, ::testing::Types<QueryParams>);

// The adapters store the caller's record by assignment and hand it back from
// GetOpenParams; an empty "CacheFolder" value must still be there afterwards.
TEST(OpenParamsTest, AssignmentKeepsConfigKeysWithEmptyValues) {
    OpenParams caller;
    // The key is present, but its value is empty.
    caller.Configs["CacheFolder"] = "";
    OpenParams stored;
    // stored starts with a different key, so a merge rather than a replacement would leave two
    // entries.
    stored.Configs["AuthCode"] = "stale";
    // Copy assignment replaces stored.Configs as a whole. Afterwards the map holds CacheFolder
    // alone, kept as a key even though its value is empty, and AuthCode is gone.
    stored = caller;
    // ASSERT on the size first; with exactly one entry, the two count checks below say which entry
    // it is.
    ASSERT_EQ(stored.Configs.size(), 1u);
    EXPECT_EQ(stored.Configs.count("CacheFolder"), 1u);
    EXPECT_EQ(stored.Configs.count("AuthCode"), 0u);
}

}  // namespace Testing
}  // namespace TradeApi
}  // namespace Norvane
