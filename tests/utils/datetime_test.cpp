#include "utils/datetime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "utils/platform/platform.h"

#include "utils/civildays.h"
#include "utils/scoped_time_zone.h"

namespace Norvane {
namespace Utils {
namespace {

constexpr const char* kQuoteFormat = "%4d-%2d-%2d %2d:%2d:%2d.%6d";
constexpr uint64_t kMicrosPerSecond = 1000000;

using Testing::ScopedTimeZone;

// Removes TZ for one test, so that the C library takes the system's zone, and
// puts the old setting back.
class ScopedNoTimeZone : public ScopedTimeZone {
public:
    ScopedNoTimeZone() : ScopedTimeZone(ScopedTimeZone::Unset()) {}
};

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

// --- A text the format cannot hold in a tm field ---

TEST_F(DateTimeTest, YearOrMonthBeyondATmFieldIsRefusedLikeADateMktimeRefuses) {
    // mktime's refusal: the count of -1 seconds, local time of that count.
    const DateTime refused(static_cast<uint64_t>(0) - kMicrosPerSecond);
    struct Case {
        const char* text;
        const char* format;
        uint64_t micro;
    };
    const Case cases[] = {
        {"-2147483648-1-1", "%d-%d-%d", 0},
        {"2018--2147483648-1", "%d-%d-%d", 0},
        {"-2147483648--2147483648-1", "%d-%d-%d", 0},
        {"-2147483648-1-1 00:00:00.25", "%d-%d-%d %d:%d:%d.%d", 25},
        {"-2147481749-1-1", "%d-%d-%d", 0},  // the first year below INT_MIN + 1900
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DateTime value(c.text, c.format);
        EXPECT_EQ(value.TotalMicroseconds(), refused.TotalMicroseconds() + c.micro);
        EXPECT_EQ(value.ToString("%Y%m%d %H:%M:%S"), refused.ToString("%Y%m%d %H:%M:%S"));
        EXPECT_EQ(value.Year(), refused.Year());
        EXPECT_EQ(value.DayOfYear(), refused.DayOfYear());
    }
}

TEST_F(DateTimeTest, YearAndMonthAtTheEdgeOfATmFieldStillReachMktime) {
    // Year INT_MIN + 1900 and month INT_MIN + 1 fit their fields: they go to
    // mktime as before, which gives the same as the fields set by hand.
    struct Case {
        const char* text;
        std::tm fields;
    };
    std::tm yearEdge{};
    yearEdge.tm_year = std::numeric_limits<int>::min();
    yearEdge.tm_mon = 0;
    yearEdge.tm_mday = 1;
    std::tm monthEdge{};
    monthEdge.tm_year = 2018 - 1900;
    monthEdge.tm_mon = std::numeric_limits<int>::min();
    monthEdge.tm_mday = 1;
    const Case cases[] = {
        {"-2147481748-1-1", yearEdge},
        {"2018--2147483647-1", monthEdge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::tm fields = c.fields;
        const int64_t seconds = Platform::MakeTime(fields);
        const DateTime value(c.text, "%d-%d-%d");
        EXPECT_EQ(value.TotalMicroseconds(), static_cast<uint64_t>(seconds) * kMicrosPerSecond);
    }
}

// --- StampTexts against the road it shortens ---

// The road as DateTime took it before it had a short one, written out with the
// C library and the platform layer's two calls alone (they hold 64-bit time
// values on every platform): sscanf of the seven fields, mktime of them as
// standard time, the count in microseconds, localtime of its whole seconds
// (all zero when that fails), and each field zero-filled the way ToString
// writes it.
struct Texts {
    std::string date;
    std::string time;
};

std::string Filled(int value, size_t width) {
    std::string digits = std::to_string(value);
    return digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
}

Texts ReferenceTexts(const std::string& text) {
    std::tm fields{};
    int micro = 0;
    std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d.%6d", &fields.tm_year, &fields.tm_mon,
                &fields.tm_mday, &fields.tm_hour, &fields.tm_min, &fields.tm_sec, &micro);
    fields.tm_isdst = 0;
    fields.tm_year -= 1900;
    fields.tm_mon -= 1;
    const uint32_t microPart =
        static_cast<uint32_t>(micro) > 999999u ? 999999u : static_cast<uint32_t>(micro);
    const int64_t seconds = Platform::MakeTime(fields);
    const uint64_t count = static_cast<uint64_t>(seconds) * kMicrosPerSecond + microPart;
    std::tm local{};
    if (Platform::LocalTime(static_cast<int64_t>(count / kMicrosPerSecond), local) != 0) {
        local = std::tm{};
    }
    return {Filled(local.tm_year + 1900, 4) + Filled(local.tm_mon + 1, 2) + Filled(local.tm_mday, 2),
            Filled(local.tm_hour, 2) + ":" + Filled(local.tm_min, 2) + ":" +
                Filled(local.tm_sec, 2)};
}

// Stamps as they sit in the vendor's 24-byte field: a longer text is cut to
// 24 bytes and then has no terminator.
struct StampField {
    char bytes[24];
};

StampField FieldOf(const std::string& text) {
    StampField field;
    std::memset(field.bytes, 0, sizeof(field.bytes));
    std::memcpy(field.bytes, text.data(), text.size() < 24 ? text.size() : 24);
    return field;
}

// Converts every stamp with StampTexts, into the same two strings as the
// quote path does, and compares with the reference; returns the number of
// differences (each one reported).
int CompareWithReference(const std::vector<std::string>& stamps, const std::string& zone) {
    std::string date = "old date text";
    std::string time = "old time text";
    int differences = 0;
    for (const std::string& stamp : stamps) {
        const StampField field = FieldOf(stamp);
        DateTime::StampTexts(field.bytes, sizeof(field.bytes), DateTime::QuoteFormat, date, time);
        const Texts expected = ReferenceTexts(stamp.substr(0, 24));
        if (date != expected.date || time != expected.time) {
            ADD_FAILURE() << "zone " << zone << ", stamp \"" << stamp << "\": " << date << " "
                          << time << " instead of " << expected.date << " " << expected.time;
            if (++differences >= 20) {
                break;
            }
        }
    }
    return differences;
}

std::string Stamp(int year, int month, int day, int secondOfDay, const std::string& fraction) {
    char text[64];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", year, month, day,
                  secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
    return text + fraction;
}

int DaysIn(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Random dates from 1970 to 2037, a handful of times of day on each (the
// first and last second among them), in rising order as a session sends them,
// and now and then a date seen before.
std::vector<std::string> RandomStamps(uint32_t seed) {
    static const char* const kFractions[] = {"", ".5", ".500", ".123456", ".1234567", ".0"};
    std::mt19937 random(seed);
    std::vector<std::string> stamps;
    std::vector<std::string> earlier;
    for (int date = 0; date < 300; ++date) {
        const int year = 1970 + static_cast<int>(random() % 68);
        const int month = 1 + static_cast<int>(random() % 12);
        const int day = 1 + static_cast<int>(random() % static_cast<uint32_t>(DaysIn(year, month)));
        std::vector<int> seconds = {0, 86399};
        for (int i = 0; i < 6; ++i) {
            seconds.push_back(static_cast<int>(random() % 86400));
        }
        std::sort(seconds.begin(), seconds.end());
        for (int second : seconds) {
            stamps.push_back(Stamp(year, month, day, second, kFractions[random() % 6]));
        }
        earlier.push_back(stamps.back());
        if (date % 10 == 9) {
            stamps.push_back(earlier[random() % earlier.size()]);
        }
    }
    return stamps;
}

// Fields out of their calendar range, and texts the quote format reads only
// in part or not at all.
std::vector<std::string> OddStamps() {
    std::vector<std::string> stamps = {
        "2018-13-01 00:00:00.0", "2018-00-10 12:00:00.0", "2018-99-99 99:99:99.99",
        "2018-04-31 10:00:00.0", "2018-06-31 23:59:59.9", "2018-02-29 12:00:00",
        "2016-02-30 12:00:00",   "2018-01-32 00:00:00",   "2018-01-00 00:00:00",
        "2018-07-16 24:00:00.0", "2018-07-16 23:60:00.0", "2018-07-16 23:59:60.0",
        "2018-07-16 23:59:61",   "2018-12-31 24:00:00",   "1970-01-01 00:00:00",
        "1969-12-31 23:59:59",   "1969-12-31 12:00:00",   "1960-06-15 12:00:00",
        "0000-00-00 00:00:00",   "2037-12-31 23:59:59",   "2038-01-19 03:14:07",
        "2038-01-20 00:00:00",   "2100-03-01 12:00:00",   "9999-12-31 23:59:59",
        "",                      "2018",                  "2018-07",
        "2018-07-16",            "2018-07-16 21",         "2018-07-16 21:05",
        "2018-07-16 21:05:0",    "2018-07-16 21:05:09.",  "2018-7-16 21:05:09",
        "2018-07-6 21:05:09",    "2018-07-16 1:05:09",    "2018-07-16 21:5:09",
        "2018-07-16 21:05:9",    " 2018-07-16 21:05:09",  "2018-07-16  21:05:09",
        "2018-07-16\t21:05:09",  "2018-07-16T21:05:09",   "2018/07/16 21:05:09",
        "2018-07-16 21-05-09",   "+2018-07-16 21:05:09",  "-018-07-16 21:05:09",
        "2018-+7-16 21:05:09",   "2018--7-16 21:05:09",   "2018-07-16 -1:05:09",
        "2018-07-16 21:05:-9",   "2018-07-16 21:05:+9",   "2018-07-16 21:05:09x",
        "2018-07-16 21:05:09.-5", "2018-07-16 21:05:091", "2018-07-16 21:05:09.99999999999",
        "20180716 210509",       "x018-07-16 21:05:09",   "2018-07-16 21:05:09.123456789abcdef",
        "201 -07-16 21:05:09",   "2018-0 -16 21:05:09",   "2018-07-16 2 :05:09",
        "12345-07-16 21:05:09",  "2018-07-16 21:05: 9",   "2018- 7-16 21:05:09",
    };
    // Every prefix of a full stamp.
    const std::string full = "2018-07-16 21:05:09.123456";
    for (size_t size = 0; size <= full.size(); ++size) {
        stamps.push_back(full.substr(0, size));
    }
    // Every character of a stamp replaced by each of a few others.
    for (size_t at = 0; at < 19; ++at) {
        for (char replacement : {'x', ' ', '-', ':', '0', '9', '\0'}) {
            std::string changed = full;
            changed[at] = replacement;
            stamps.push_back(changed);
        }
    }
    return stamps;
}

// The dates around each day on which the zone's offset changes (seen as a
// change of localtime's offset between two noons), every 30 minutes of them,
// and every 5 minutes of the first four hours, where the changes lie.
std::vector<std::string> ChangeDayStamps() {
    std::vector<std::string> stamps;
    const int64_t firstNoon = UtcSeconds(1970, 1, 2, 12, 0, 0);
    const int64_t lastNoon = UtcSeconds(2037, 12, 30, 12, 0, 0);
    int64_t previousOffset = 0;
    bool havePrevious = false;
    for (int64_t noon = firstNoon; noon <= lastNoon; noon += 86400) {
        std::tm local{};
        if (Platform::LocalTime(noon, local) != 0) {
            havePrevious = false;
            continue;
        }
        const int64_t offset = UtcSeconds(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                          local.tm_hour, local.tm_min, local.tm_sec) -
                               noon;
        if (havePrevious && offset != previousOffset) {
            // The change lies between yesterday's noon and today's: stamp
            // yesterday, today and tomorrow, each as the UTC date of its noon.
            for (int64_t day = noon - 86400; day <= noon + 86400; day += 86400) {
                const std::time_t at = static_cast<std::time_t>(day);
                std::tm utc = *std::gmtime(&at);
                for (int second = 0; second < 86400; second += second < 4 * 3600 ? 300 : 1800) {
                    stamps.push_back(Stamp(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                                           second + static_cast<int>(noon % 59), ".250"));
                }
                stamps.push_back(Stamp(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, 86399, ""));
            }
        }
        previousOffset = offset;
        havePrevious = true;
    }
    return stamps;
}

// Stamps of both sides of midnight in turn, as instruments whose clocks
// differ a little send them, on random dates and on the last day of a year.
std::vector<std::string> MidnightStamps(uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::string> stamps;
    for (int night = 0; night < 40; ++night) {
        int year = 1970 + static_cast<int>(random() % 67);
        int month = 1 + static_cast<int>(random() % 12);
        int day = 1 + static_cast<int>(random() % static_cast<uint32_t>(DaysIn(year, month)));
        if (night % 8 == 0) {
            month = 12;
            day = 31;
        }
        const bool lastOfMonth = day == DaysIn(year, month);
        const int nextYear = month == 12 && lastOfMonth ? year + 1 : year;
        const int nextMonth = lastOfMonth ? month % 12 + 1 : month;
        const int nextDay = lastOfMonth ? 1 : day + 1;
        for (int i = 0; i < 6; ++i) {
            stamps.push_back(Stamp(year, month, day, 86390 + i, ".900"));
            stamps.push_back(Stamp(nextYear, nextMonth, nextDay, i, ".100"));
        }
    }
    return stamps;
}

struct ZoneCase {
    const char* zone;
};
// Named zones for the C libraries that read the tz database, and a rule text
// with daylight saving that every C library reads.
const ZoneCase kZones[] = {{"UTC"}, {"Asia/Shanghai"}, {"America/New_York"}, {"Europe/London"},
                           {"EST5EDT"}};

TEST(DateTimeStampTextsTest, SameTextsAsTheLongRoadInEveryZone) {
    const std::vector<std::string> random = RandomStamps(20180716);
    const std::vector<std::string> odd = OddStamps();
    for (const ZoneCase& z : kZones) {
        SCOPED_TRACE(z.zone);
        ScopedTimeZone zone(z.zone);
        EXPECT_EQ(CompareWithReference(random, z.zone), 0);
        EXPECT_EQ(CompareWithReference(MidnightStamps(16), z.zone), 0);
        EXPECT_EQ(CompareWithReference(odd, z.zone), 0);
        EXPECT_EQ(CompareWithReference(ChangeDayStamps(), z.zone), 0);
    }
}

TEST(DateTimeStampTextsTest, SameTextsAsTheLongRoadWithoutTz) {
    ScopedNoTimeZone zone;
    EXPECT_EQ(CompareWithReference(RandomStamps(7), "unset"), 0);
    EXPECT_EQ(CompareWithReference(OddStamps(), "unset"), 0);
}

// A zone changed between two stamps of the same date is followed from the
// next stamp on: the texts worked out for that date under the old zone are
// not reused.
TEST(DateTimeStampTextsTest, FollowsAChangeOfZoneBetweenStampsOfOneDate) {
    // One date throughout, so that only the zone can tell the old texts from
    // the new; zones with and without summer time take turns.
    const std::vector<std::string> session = {"2018-07-16 00:00:00.000", "2018-07-16 09:00:00.500",
                                              "2018-07-16 21:59:59.500", "2018-07-16 23:30:00.000",
                                              "2018-07-16 23:59:59.999"};
    const char* const order[] = {"UTC",           "America/New_York", "Asia/Shanghai", "EST5EDT",
                                 "Europe/London", "",                 "UTC",           "EST5EDT",
                                 "UTC0"};
    for (const char* name : order) {
        SCOPED_TRACE(name);
        if (name[0] == '\0') {
            ScopedNoTimeZone zone;
            EXPECT_EQ(CompareWithReference(session, "unset"), 0);
        } else {
            ScopedTimeZone zone(name);
            EXPECT_EQ(CompareWithReference(session, name), 0);
        }
    }
}

// Under a zone that is ahead of UTC at night and behind it in the morning the
// same date gives different texts, so a missed change shows.
TEST(DateTimeStampTextsTest, TextsDependOnTheZoneOfTheMoment) {
    std::string date;
    std::string time;
    const StampField field = FieldOf("2018-07-16 21:05:09.123");
    {
        ScopedTimeZone zone("UTC0");
        DateTime::StampTexts(field.bytes, sizeof(field.bytes), DateTime::QuoteFormat, date, time);
        EXPECT_EQ(date, "20180716");
        EXPECT_EQ(time, "21:05:09");
    }
    {
        // Summer: the fields are read as standard time and shown with daylight saving.
        ScopedTimeZone zone("EST5EDT");
        const std::time_t july16 = static_cast<std::time_t>(UtcSeconds(2018, 7, 16, 17, 0, 0));
        const std::tm* reference = std::localtime(&july16);
        if (reference != nullptr && reference->tm_isdst > 0) {
            DateTime::StampTexts(field.bytes, sizeof(field.bytes), DateTime::QuoteFormat, date,
                                 time);
            EXPECT_EQ(date, "20180716");
            EXPECT_EQ(time, "22:05:09");
            const StampField late = FieldOf("2018-07-16 23:30:00");
            DateTime::StampTexts(late.bytes, sizeof(late.bytes), DateTime::QuoteFormat, date,
                                 time);
            EXPECT_EQ(date, "20180717");
            EXPECT_EQ(time, "00:30:00");
        }
    }
    {
        ScopedTimeZone zone("UTC0");
        DateTime::StampTexts(field.bytes, sizeof(field.bytes), DateTime::QuoteFormat, date, time);
        EXPECT_EQ(date, "20180716");
        EXPECT_EQ(time, "21:05:09");
    }
}

TEST(DateTimeStampTextsTest, OtherFormatsGiveWhatTheConstructorGives) {
    ScopedTimeZone zone("EST5EDT");
    struct Case {
        const char* text;
        const char* format;
    };
    const Case cases[] = {
        {"2018-07-16 21:05:09.123", "%d-%d-%d %d:%d:%d.%d"},
        {"2018/07/16 21:05:09", "%4d/%2d/%2d %2d:%2d:%2d"},
        {"20180716210509", "%4d%2d%2d%2d%2d%2d"},
        {"2018-07-16 21:05:09.123", "%4d-%2d-%2d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const StampField field = FieldOf(c.text);
        std::string date;
        std::string time;
        DateTime::StampTexts(field.bytes, sizeof(field.bytes), c.format, date, time);
        const DateTime value(c.text, c.format);
        EXPECT_EQ(date, value.ToString("%Y%m%d"));
        EXPECT_EQ(time, value.ToString("%H:%M:%S"));
    }
}

TEST(DateTimeStampTextsTest, AFieldFilledToTheBrimIsReadAsItsBytesOnly) {
    ScopedTimeZone zone("UTC0");
    // 24 bytes and no terminator, followed by bytes a longer read would take.
    struct Padded {
        StampField field;
        char behind[8];
    } padded;
    std::memcpy(padded.field.bytes, "2018-07-16 21:05:09.1234", 24);
    std::memcpy(padded.behind, "5678999", 8);
    std::string date;
    std::string time;
    DateTime::StampTexts(padded.field.bytes, sizeof(padded.field.bytes), DateTime::QuoteFormat,
                         date, time);
    EXPECT_EQ(date, "20180716");
    EXPECT_EQ(time, "21:05:09");
    // A short field: the size given is all that is read.
    DateTime::StampTexts(padded.field.bytes, 10, DateTime::QuoteFormat, date, time);
    const DateTime dateOnly("2018-07-16", DateTime::QuoteFormat);
    EXPECT_EQ(date, dateOnly.ToString("%Y%m%d"));
    EXPECT_EQ(time, "00:00:00");
}

}  // namespace
}  // namespace Utils
}  // namespace Norvane
