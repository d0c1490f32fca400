#include "standin/common/venueclock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Norvane {
namespace StandIn {
namespace {

const uint64_t kSecond = 1000000;
const uint64_t kDay = 86400 * kSecond;

// The opening is at 09:00, so 15 hours later crosses midnight into the next day. Whole days added
// keep 09:00 while the month, the year and the leap day roll over.
TEST(VenueClockTest, CountsFromTheOpeningInMicroseconds) {
    struct Case {
        uint64_t micros;
        const char* expected;
    } cases[] = {
        {0, "2018-07-16 09:00:00.000000"},
        {100000, "2018-07-16 09:00:00.100000"},
        {123456, "2018-07-16 09:00:00.123456"},
        {61 * kSecond + 7, "2018-07-16 09:01:01.000007"},
        {15 * 3600 * kSecond - 1, "2018-07-16 23:59:59.999999"},
        {15 * 3600 * kSecond, "2018-07-17 00:00:00.000000"},
        {16 * kDay, "2018-08-01 09:00:00.000000"},
        {168 * kDay, "2018-12-31 09:00:00.000000"},
        {169 * kDay, "2019-01-01 09:00:00.000000"},
        // 2020 is a leap year.
        {(169 + 365 + 59) * kDay, "2020-02-29 09:00:00.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(VenueTimeText(c.micros), c.expected);
    }
}

// The count is in seconds, so 3661 is one hour, one minute and one second past the opening.
TEST(VenueClockTest, CompactTextCountsSeconds) {
    struct Case {
        uint64_t seconds;
        const char* expected;
    } cases[] = {
        {0, "180716090000"},         {1, "180716090001"},           {3661, "180716100101"},
        {15 * 3600, "180717000000"}, {169 * 86400, "190101090000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(VenueCompactTimeText(c.seconds), c.expected);
    }
}

}  // namespace
}  // namespace StandIn
}  // namespace Norvane
