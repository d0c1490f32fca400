#include "utils/datetime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "utils/civildays.h"
#include "utils/scoped_time_zone.h"

namespace Norvane {
namespace Utils {
namespace {

constexpr const char* kQuoteFormat = "%4d-%2d-%2d %2d:%2d:%2d.%6d";
constexpr uint64_t kMicrosPerSecond = 1000000;

using Testing::ScopedTimeZone;

// The examples of this type's behaviour assume a zone without daylight saving.
class DateTimeTest : public ::testing::Test {
protected:
    ScopedTimeZone zone{"UTC0"};
};

using Testing::UtcSeconds;

uint64_t Count(int64_t seconds, uint64_t micro) {
    return static_cast<uint64_t>(seconds) * kMicrosPerSecond + micro;
}

TEST_F(DateTimeTest, DefaultValueIsAllZero) {
    const DateTime value;
    EXPECT_EQ(value.TotalMicroseconds(), 0u);
    EXPECT_EQ(value.Year(), 1900);
    EXPECT_EQ(value.Month(), 1);
    EXPECT_EQ(value.Day(), 0);
    EXPECT_EQ(value.Hour(), 0);
    EXPECT_EQ(value.Minute(), 0);
    EXPECT_EQ(value.Second(), 0);
    EXPECT_EQ(value.DayOfWeek(), 0);
    EXPECT_EQ(value.DayOfYear(), 0);
    EXPECT_EQ(value.ToString("%Y%m%d"), "19000100");
}

TEST_F(DateTimeTest, ParsesQuoteTimesIntoCountAndLocalFields) {
    struct Case {
        const char* text;
        uint64_t count;
        const char* date;
        const char* time;
        uint64_t millisecond;
        uint64_t microsecond;
    };
    const int64_t july16 = UtcSeconds(2018, 7, 16, 21, 5, 9);
    const Case cases[] = {
        // The fraction is an integer count of microseconds: ".5" is 5.
        {"2018-07-16 21:05:09.5", Count(july16, 5), "20180716", "21:05:09", 0, 5},
        {"2018-07-16 21:05:09.123456", Count(july16, 123456), "20180716", "21:05:09", 123, 456},
        {"2018-07-16 21:05:09.1234567", Count(july16, 123456), "20180716", "21:05:09", 123, 456},
        {"2018-07-16 21:05:09", Count(july16, 0), "20180716", "21:05:09", 0, 0},
        {"2018-07-16", Count(UtcSeconds(2018, 7, 16, 0, 0, 0), 0), "20180716", "00:00:00", 0, 0},
        // Only the year matches; month 0 and day 0 normalise to 30 November of
        // the year before.
        {"20180716", Count(UtcSeconds(2017, 11, 30, 0, 0, 0), 0), "20171130", "00:00:00", 0, 0},
        {"2018-07-16 21:05:09.-5", Count(july16, 999999), "20180716", "21:05:09", 999, 999},
        {"2018-07-16 21:05:09.999999", Count(july16, 999999), "20180716", "21:05:09", 999, 999},
        {"2018-13-01 00:00:00.0", Count(UtcSeconds(2019, 1, 1, 0, 0, 0), 0), "20190101", "00:00:00",
         0, 0},
        {"2018-02-29 23:59:60.0", Count(UtcSeconds(2018, 3, 2, 0, 0, 0), 0), "20180302", "00:00:00",
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DateTime value(c.text, kQuoteFormat);
        EXPECT_EQ(value.TotalMicroseconds(), c.count);
        EXPECT_EQ(value.ToString("%Y%m%d"), c.date);
        EXPECT_EQ(value.ToString("%H:%M:%S"), c.time);
        EXPECT_EQ(value.Millisecond(), c.millisecond);
        EXPECT_EQ(value.Microsecond(), c.microsecond);
    }
}

TEST_F(DateTimeTest, FieldGettersReadTheLocalTime) {
    const DateTime value("2018-07-16 21:05:09.123456", kQuoteFormat);
    EXPECT_EQ(value.Year(), 2018);
    EXPECT_EQ(value.Month(), 7);
    EXPECT_EQ(value.Day(), 16);
    EXPECT_EQ(value.Hour(), 21);
    EXPECT_EQ(value.Minute(), 5);
    EXPECT_EQ(value.Second(), 9);
    EXPECT_EQ(value.DayOfWeek(), 1);    // a Monday
    EXPECT_EQ(value.DayOfYear(), 196);  // 31+28+31+30+31+30 + 15
}

TEST_F(DateTimeTest, ParseAndFromStringAgreeWithTheTextConstructor) {
    const DateTime constructed("2018-07-16 21:05:09.123456", kQuoteFormat);
    const DateTime parsed = DateTime::Parse("2018-07-16 21:05:09.123456", kQuoteFormat);
    DateTime reused = DateTime::FromDays(12345);
    reused.FromString("2018-07-16 21:05:09.123456", kQuoteFormat);
    EXPECT_EQ(parsed, constructed);
    EXPECT_EQ(reused, constructed);
    EXPECT_EQ(reused.ToString("%Y-%m-%d %H:%M:%S.%L%K"), "2018-07-16 21:05:09.123456");
}

TEST_F(DateTimeTest, OtherFormatsFillTheSameSevenFieldsInOrder) {
    // The destinations are year, month, day, ... whatever the separators.
    const DateTime slashes("2018/7/16", "%d/%d/%d");
    EXPECT_EQ(slashes.ToString("%Y%m%d %H:%M:%S"), "20180716 00:00:00");
    const DateTime compact("20180716T210509", "%4d%2d%2dT%2d%2d%2d");
    EXPECT_EQ(compact.TotalMicroseconds(), Count(UtcSeconds(2018, 7, 16, 21, 5, 9), 0));
}

TEST_F(DateTimeTest, EmptyTextStillGivesAValueThatFormats) {
    const DateTime value("", kQuoteFormat);
    // Year 0, month 0, day 0 is 30 November of the year -1, before 1970: the
    // count is the 64-bit wrap of the negative time value, or of -1 from a C
    // library that refuses times before 1970.
    const uint64_t wrapped =
        static_cast<uint64_t>(UtcSeconds(-1, 11, 30, 0, 0, 0)) * kMicrosPerSecond;
    const uint64_t refused = 0u - kMicrosPerSecond;
    EXPECT_TRUE(value.TotalMicroseconds() == wrapped || value.TotalMicroseconds() == refused)
        << value.TotalMicroseconds();
    EXPECT_FALSE(value.ToString("%Y%m%d").empty());
    EXPECT_EQ(value.ToString("x"), "x");
}

TEST_F(DateTimeTest, TokensAreReplacedOnceAndOnlyInTheirOrder) {
    const DateTime value("2018-07-06 01:02:03.004005", kQuoteFormat);
    struct Case {
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"%Y%m%d", "20180706"},
        {"%H:%M:%S", "01:02:03"},
        {"%Y-%m-%d %H:%M:%S.%L.%K", "2018-07-06 01:02:03.004.005"},
        {"%Y%Y", "2018%Y"},          // a token is replaced once
        {"%d/%m/%Y", "%d/%m/2018"},  // %m and %d stand before the year
        {"%H:%M:%S %Y-%m-%d", "%H:%M:%S 2018-07-06"},
        {"%y %h %s %%Y", "%y %h %s %2018"},  // other sequences are kept
        {"%", "%"},
        {"", ""},
        {"no tokens", "no tokens"},
        {"%L", "004"},
        {"%K", "005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(value.ToString(c.format), c.expected);
    }
}

TEST_F(DateTimeTest, MillisecondAndMicrosecondAreZeroFilledToThree) {
    const DateTime value(Count(UtcSeconds(2018, 7, 16, 0, 0, 0), 1002));
    EXPECT_EQ(value.ToString("%L.%K"), "001.002");
}

TEST_F(DateTimeTest, YearsBeyond9999KeepAllTheirDigits) {
    const DateTime value(UtcSeconds(12345, 6, 7, 8, 9, 10), 0);
    if (value.Year() == 1900 && value.Day() == 0) {
        GTEST_SKIP() << "this C library's local time ends before the year 12345";
    }
    EXPECT_EQ(value.ToString("%Y-%m-%d %H:%M:%S"), "12345-06-07 08:09:10");
}

TEST_F(DateTimeTest, SecondsAndMicrosecondsConstructorDoesNotCap) {
    EXPECT_EQ(DateTime(1, 2000000).TotalMicroseconds(), 3000000u);
    const DateTime value(UtcSeconds(2018, 7, 16, 21, 5, 9), 123456);
    EXPECT_EQ(value.ToString("%Y%m%d %H:%M:%S %L%K"), "20180716 21:05:09 123456");
    EXPECT_EQ(DateTime(-1, 0).TotalMicroseconds(), 0u - kMicrosPerSecond);
}

TEST_F(DateTimeTest, SpansAreSignedProductsReadUnsigned) {
    struct Case {
        DateTime span;
        int64_t expected;
    };
    const Case cases[] = {
        {DateTime::FromMilliseconds(1500), 1500000LL},
        {DateTime::FromSeconds(-1), -1000000LL},
        {DateTime::FromMinutes(90), 5400000000LL},
        {DateTime::FromHours(25), 90000000000LL},
        {DateTime::FromDays(2), 172800000000LL},
        {DateTime::FromWeeks(1), 604800000000LL},
        {DateTime::FromYears(1), 31536000000000LL},
        {DateTime::FromYears(-3), -94608000000000LL},
        {DateTime::FromHours(std::numeric_limits<int32_t>::min()), -2147483648LL * 3600000000LL},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].span.TotalMicroseconds(), static_cast<uint64_t>(cases[i].expected));
    }
    // Products beyond 64 bits wrap instead of overflowing:
    // (2^31 - 1) * 86400000000 and (2^31 - 1) * 31536000000000, mod 2^64.
    EXPECT_EQ(DateTime::FromDays(std::numeric_limits<int32_t>::max()).TotalMicroseconds(),
              1075146363704483840ULL);
    EXPECT_EQ(DateTime::FromYears(std::numeric_limits<int32_t>::max()).TotalMicroseconds(),
              5046797204236017664ULL);
}

TEST_F(DateTimeTest, TotalsTruncate) {
    const DateTime span = DateTime::FromMinutes(90) + DateTime::FromSeconds(30);
    EXPECT_EQ(span.TotalMicroseconds(), 5430000000u);
    EXPECT_EQ(span.TotalMilliseconds(), 5430000u);
    EXPECT_EQ(span.TotalSeconds(), 5430u);
    EXPECT_EQ(span.TotalMinutes(), 90u);
    EXPECT_EQ(span.TotalHours(), 1);
    EXPECT_EQ(span.TotalDays(), 0);
    const DateTime day = DateTime::FromHours(25);
    EXPECT_EQ(day.TotalHours(), 25);
    EXPECT_EQ(day.TotalDays(), 1);
    const DateTime instant(UtcSeconds(2018, 7, 16, 21, 5, 9), 999);
    EXPECT_EQ(instant.TotalDays(), 17728);  // days from 1970-01-01 to 2018-07-16
    EXPECT_EQ(DateTime(uint64_t{1999}).TotalMilliseconds(), 1u);
}

TEST_F(DateTimeTest, AddingASpanMovesTheInstantWithCarries) {
    DateTime value("2018-12-31 23:59:59.999999", kQuoteFormat);
    const DateTime sum = value + DateTime::FromSeconds(1);
    value += DateTime::FromSeconds(1);
    EXPECT_EQ(value, sum);
    EXPECT_EQ(value.ToString("%Y-%m-%d %H:%M:%S.%L%K"), "2019-01-01 00:00:00.999999");
    EXPECT_EQ(sum.ToString("%Y-%m-%d %H:%M:%S"), "2019-01-01 00:00:00");

    const DateTime back = value - DateTime::FromDays(1);
    value -= DateTime::FromDays(1);
    EXPECT_EQ(value, back);
    EXPECT_EQ(value.ToString("%Y-%m-%d %H:%M:%S"), "2018-12-31 00:00:00");
    DateTime& self = (value += DateTime());
    EXPECT_EQ(&self, &value);
}

TEST_F(DateTimeTest, DifferencesAreSpansAndWrapWhenNegative) {
    const DateTime earlier("2018-07-16 21:05:09.000000", kQuoteFormat);
    const DateTime later("2018-07-17 22:06:10.500000", kQuoteFormat);
    const DateTime span = later - earlier;
    EXPECT_EQ(span.TotalMicroseconds(), 90061500000u);
    EXPECT_EQ(span.TotalHours(), 25);
    EXPECT_EQ((earlier - later).TotalMicroseconds(), 0u - 90061500000u);
    EXPECT_EQ(earlier + span, later);
}

TEST_F(DateTimeTest, ComparisonsAreUnsignedOnTheCounts) {
    const DateTime one(uint64_t{1});
    const DateTime two(uint64_t{2});
    const DateTime wrapped = DateTime::FromSeconds(-1);  // the largest counts
    EXPECT_TRUE(one == DateTime(uint64_t{1}));
    EXPECT_TRUE(one != two);
    EXPECT_TRUE(one < two);
    EXPECT_TRUE(one <= two);
    EXPECT_TRUE(one <= one);
    EXPECT_TRUE(two > one);
    EXPECT_TRUE(two >= two);
    EXPECT_TRUE(wrapped > two);
    EXPECT_FALSE(wrapped < two);
    EXPECT_FALSE(one == two);
}

TEST_F(DateTimeTest, NowReadsTheSystemClock) {
    using std::chrono::duration_cast;
    using std::chrono::microseconds;
    using std::chrono::system_clock;
    const int64_t before =
        duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    const int64_t micros = DateTime::NowMicroseconds();
    const int64_t millis = DateTime::NowMilliseconds();
    const DateTime now = DateTime::Now();
    const int64_t after =
        duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_LE(before, micros);
    EXPECT_LE(micros, after);
    EXPECT_LE(before / 1000, millis);
    EXPECT_LE(millis, after / 1000);
    EXPECT_LE(static_cast<uint64_t>(micros), now.TotalMicroseconds());
    EXPECT_LE(now.TotalMicroseconds(), static_cast<uint64_t>(after));
    EXPECT_GE(now.Year(), 2018);
}

// The same wall time read in UTC+8 is eight hours earlier as an instant, and
// its getters still show the wall time: the local zone is used both ways.
TEST(DateTimeZoneTest, FieldsAreLocalTimeOfTheProcessZone) {
    uint64_t utcCount = 0;
    {
        ScopedTimeZone zone("UTC0");
        utcCount = DateTime("2018-07-16 21:05:09.000001", kQuoteFormat).TotalMicroseconds();
    }
    ScopedTimeZone zone("CST-8");
    const DateTime shanghai("2018-07-16 21:05:09.000001", kQuoteFormat);
    EXPECT_EQ(shanghai.TotalMicroseconds(), utcCount - 8 * 3600 * kMicrosPerSecond);
    EXPECT_EQ(shanghai.ToString("%Y%m%d %H:%M:%S"), "20180716 21:05:09");
    const DateTime epoch(uint64_t{0});
    EXPECT_EQ(epoch.ToString("%Y-%m-%d %H:%M:%S"), "1970-01-01 08:00:00");
    EXPECT_EQ(DateTime::FromHours(1).TotalHours(), 1);  // spans do not see the zone
}

// Fields are read as standard time even in summer, so a zone with daylight
// saving shows a summer wall time one hour later afterwards.
TEST(DateTimeZoneTest, SummerWallTimeIsReadAsStandardTime) {
    ScopedTimeZone zone("EST5EDT");  // US rules: daylight saving in July, not in January
    const std::time_t july16 = static_cast<std::time_t>(UtcSeconds(2018, 7, 16, 17, 0, 0));
    const std::tm* reference = std::localtime(&july16);
    if (reference == nullptr || reference->tm_isdst <= 0) {
        GTEST_SKIP() << "this C library applies no daylight saving to the TZ text";
    }
    const DateTime summer("2018-07-16 12:00:00.0", kQuoteFormat);
    EXPECT_EQ(summer.TotalMicroseconds(), Count(UtcSeconds(2018, 7, 16, 17, 0, 0), 0));
    EXPECT_EQ(summer.ToString("%H:%M:%S"), "13:00:00");
    const DateTime winter("2018-01-16 12:00:00.0", kQuoteFormat);
    EXPECT_EQ(winter.TotalMicroseconds(), Count(UtcSeconds(2018, 1, 16, 17, 0, 0), 0));
    EXPECT_EQ(winter.ToString("%H:%M:%S"), "12:00:00");
}

}  // namespace
}  // namespace Utils
}  // namespace Norvane
