#include "standin/common/quotewalk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "vendorapi/internal/unaligned.h"

namespace Norvane {
namespace StandIn {
namespace {

using VendorApi::internal::LoadDouble;
using VendorApi::internal::LoadInt64;
using VendorApi::internal::LoadUint64;

// Read by offset, as the adapter reads them, not through the declaration.
double DoubleAt(const QuoteSnapshot& s, size_t offset) {
    // The offsets are odd numbers such as 137, so fields are loaded unaligned rather than through
    // a double pointer.
    return LoadDouble(reinterpret_cast<const char*>(&s) + offset);
}
int64_t Int64At(const QuoteSnapshot& s, size_t offset) {
    return LoadInt64(reinterpret_cast<const char*>(&s) + offset);
}
std::string TextAt(const QuoteSnapshot& s, size_t offset, size_t width) {
    const char* field = reinterpret_cast<const char*>(&s) + offset;
    // strnlen stops at the field width, so a field filled to its end without a terminator is still
    // read only within it.
    return std::string(field, strnlen(field, width));
}

std::vector<QuoteSnapshot> Walk(const ContractCodes& codes, int steps) {
    // A new walk on each call, so every run starts from the contract's first step.
    QuoteWalk walk(codes);
    std::vector<QuoteSnapshot> snapshots(steps);
    for (QuoteSnapshot& snapshot : snapshots) {
        walk.Next(snapshot);
    }
    return snapshots;
}

bool OnGrid(double price, double tick) {
    const double ticks = price / tick;
    // A price is on the grid when price / tick is within 1e-6 of a whole number: 270.05 / 0.05 =
    // 5401 passes, while 270.03 gives 5400.6 and fails.
    return std::fabs(ticks - std::round(ticks)) < 1e-6;
}

const ContractCodes kCopper{"NVX", 'F', "CU", "1809"};
const ContractCodes kUnlisted{"XYZ", 'F', "ABC", "2001"};

TEST(QuoteWalkTest, TheSameContractWalksTheSameWayEveryTime) {
    const std::vector<QuoteSnapshot> first = Walk(kCopper, 300);
    const std::vector<QuoteSnapshot> second = Walk(kCopper, 300);
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(QuoteSnapshot)), 0);

    // Only the contract month differs, yet fewer than all 300 last prices may match.
    const std::vector<QuoteSnapshot> other = Walk({"NVX", 'F', "CU", "1812"}, 300);
    int samePrices = 0;
    for (size_t i = 0; i < other.size(); ++i) {
        samePrices += DoubleAt(other[i], 137) == DoubleAt(first[i], 137);
    }
    EXPECT_LT(samePrices, 300);
}

TEST(QuoteWalkTest, SnapshotsNameTheContractAndCarryTheVenueClock) {
    const std::vector<QuoteSnapshot> snapshots = Walk(kCopper, 12);
    const std::regex stamp(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3})");
    for (size_t i = 0; i < snapshots.size(); ++i) {
        SCOPED_TRACE(i);
        const QuoteSnapshot& s = snapshots[i];
        EXPECT_EQ(TextAt(s, 0, 11), "NVX");
        EXPECT_EQ(reinterpret_cast<const char*>(&s)[11], 'F');
        EXPECT_EQ(TextAt(s, 12, 11), "CU");
        EXPECT_EQ(TextAt(s, 23, 11), "1809");
        const std::string text = TextAt(s, 81, 24);
        EXPECT_TRUE(std::regex_match(text, stamp)) << text;
    }
    // Step n is stamped 09:00:00 plus n × 100 ms, so step 11 reads 09:00:01.100.
    EXPECT_EQ(TextAt(snapshots[0], 81, 24), "2018-07-16 09:00:00.000");
    EXPECT_EQ(TextAt(snapshots[1], 81, 24), "2018-07-16 09:00:00.100");
    EXPECT_EQ(TextAt(snapshots[11], 81, 24), "2018-07-16 09:00:01.100");
}

TEST(QuoteWalkTest, EveryStepHoldsAFullOrderlyBookOnTheTickGrid) {
    struct Case {
        const char* name;
        ContractCodes codes;
        double tick;
    } cases[] = {
        {"future", kCopper, 10.0},
        {"option", {"NVX", 'O', "CU", "1809C50000"}, 1.0},
        {"spot", {"NVX", 'T', "AU", "AUTD"}, 0.05},
        {"unlisted", kUnlisted, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int64_t previousVolume = 0;
        for (const QuoteSnapshot& s : Walk(c.codes, 200)) {
            const double last = DoubleAt(s, 137);
            int64_t totalBid = 0;
            int64_t totalAsk = 0;
            for (int level = 0; level < 20; ++level) {
                const double bid = DoubleAt(s, 249 + 8 * level);
                const double ask = DoubleAt(s, 569 + 8 * level);
                const int64_t bidVolume = Int64At(s, 409 + 8 * level);
                const int64_t askVolume = Int64At(s, 729 + 8 * level);
                // Level L bids last − L × tick and asks last + (L + 1) × tick: with copper last at
                // 50000 and tick 10, level 0 is 50000/50010 and level 19 is 49810/50200.
                EXPECT_NEAR(bid, last - level * c.tick, 1e-6);
                EXPECT_NEAR(ask, last + (level + 1) * c.tick, 1e-6);
                EXPECT_GT(bid, 0.0);
                EXPECT_TRUE(OnGrid(bid, c.tick) && OnGrid(ask, c.tick));
                EXPECT_GE(bidVolume, 1);
                EXPECT_LE(bidVolume, 200);
                EXPECT_GE(askVolume, 1);
                EXPECT_LE(askVolume, 200);
                totalBid += bidVolume;
                totalAsk += askVolume;
            }
            // The fields at 1033 and 1041 hold the sums of the twenty bid and ask volumes.
            EXPECT_EQ(Int64At(s, 1033), totalBid);
            EXPECT_EQ(Int64At(s, 1041), totalAsk);

            const int64_t volume = Int64At(s, 193);
            const int64_t lastVolume = Int64At(s, 241);
            // Volume accumulates: each step adds its last volume, at least 1, to the previous
            // total, for example 0 then 5 gives 5.
            EXPECT_EQ(volume, previousVolume + lastVolume);
            EXPECT_GE(lastVolume, 1);
            previousVolume = volume;
            EXPECT_EQ(Int64At(s, 937) + Int64At(s, 945), volume);  // inside + outside

            const double high = DoubleAt(s, 145);
            const double low = DoubleAt(s, 153);
            EXPECT_LE(low, last);
            EXPECT_GE(high, last);
            const double average = DoubleAt(s, 217);
            EXPECT_GE(average, low - 1e-6);
            EXPECT_LE(average, high + 1e-6);
            EXPECT_GT(DoubleAt(s, 201), 0.0);  // turnover
            // The fields at 185 and 177 must lie below and above the pre-settlement price at 113.
            EXPECT_LT(DoubleAt(s, 185), DoubleAt(s, 113));
            EXPECT_GT(DoubleAt(s, 177), DoubleAt(s, 113));
            EXPECT_GT(LoadUint64(reinterpret_cast<const char*>(&s) + 121), 0u);
        }
    }
}

TEST(QuoteWalkTest, ListedContractsStartAtTheirCommoditysBasePrice) {
    struct Case {
        ContractCodes codes;
        double basePrice;
    } cases[] = {
        {kCopper, 50000.0},
        {{"NVX", 'O', "CU", "1809P50000"}, 900.0},
        {{"NVX", 'T', "AU", "AUTD"}, 270.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes.contract);
        const QuoteSnapshot first = Walk(c.codes, 1)[0];
        // First snapshot's last, pre-settlement and open all equal the commodity's base price.
        EXPECT_NEAR(DoubleAt(first, 137), c.basePrice, 1e-6);  // last
        EXPECT_NEAR(DoubleAt(first, 113), c.basePrice, 1e-6);  // pre-settlement
        EXPECT_NEAR(DoubleAt(first, 129), c.basePrice, 1e-6);  // open
    }
}

TEST(QuoteWalkTest, TheOpeningBookIsTheFirstSnapshotsBestPrices) {
    for (const ContractCodes& codes : {kCopper, kUnlisted}) {
        SCOPED_TRACE(codes.contract);
        const QuoteSnapshot first = Walk(codes, 1)[0];
        // OpeningBook must match the first snapshot's best bid and ask, also for a contract with
        // no listed base price.
        const TopOfBook book = OpeningBook(codes);
        EXPECT_EQ(book.bid, DoubleAt(first, 249));
        EXPECT_EQ(book.ask, DoubleAt(first, 569));
        EXPECT_LT(book.bid, book.ask);
    }
}

}  // namespace
}  // namespace StandIn
}  // namespace Norvane
