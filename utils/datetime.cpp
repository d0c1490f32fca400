#include "utils/datetime.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "utils/platform/platform.h"
#include "utils/stringconvert.h"

namespace Norvane {
namespace Utils {
namespace {

constexpr uint64_t kMicrosPerMilli = 1000;
constexpr uint64_t kMicrosPerSecond = 1000000;
constexpr uint64_t kMicrosPerMinute = 60 * kMicrosPerSecond;
constexpr uint64_t kMicrosPerHour = 60 * kMicrosPerMinute;
constexpr uint64_t kMicrosPerDay = 24 * kMicrosPerHour;
constexpr uint64_t kMaxMicroPart = 999999;

// n * unit as a signed 64-bit product, computed modulo 2^64 so that a product
// beyond the int64 range wraps instead of overflowing.
DateTime Span(int32_t n, uint64_t unit) {
    return DateTime(static_cast<uint64_t>(static_cast<int64_t>(n)) * unit);
}

// The caller's format goes to sscanf with a fixed list of int destinations;
// the format is data here by design.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
void ScanFields(const std::string& text, const std::string& format, std::tm& fields,
                int& microPart) {
    std::sscanf(text.c_str(), format.c_str(), &fields.tm_year, &fields.tm_mon, &fields.tm_mday,
                &fields.tm_hour, &fields.tm_min, &fields.tm_sec, &microPart);
}
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// The rare paths of StampTexts stay out of line, so that the common one
// keeps a small frame.
#if defined(__GNUC__)
#define NORVANE_DATETIME_OUT_OF_LINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define NORVANE_DATETIME_OUT_OF_LINE __declspec(noinline)
#else
#define NORVANE_DATETIME_OUT_OF_LINE
#endif

// --- The short road of StampTexts ---
//
// The long road costs a sscanf, an mktime and a localtime per stamp, and both
// C library calls take the library's time-zone lock (with TZ unset, glibc's
// mktime even stats /etc/localtime each time). Quotes arrive by the thousand
// per second with the same date, so each thread works out once per date what
// the zone does with it and then only adds the time of day.
//
// A date qualifies when, read as local standard time, its midnight is at or
// after 1970 and the zone's offset holds all day: mktime of every hour and of
// 23:59:59 lies exactly that far past the midnight, and localtime every 15
// minutes (and at the last second and the next local midnight) shows the
// local time of the midnight advanced by just as much. A date on which the
// zone changes its offset, or whose instants the C library cannot convert,
// fails that and goes the long road for each of its stamps. A zone that
// changed its offset and back again between two samples would pass unseen;
// none in the tz database does.

constexpr char kQuoteFormat[] = "%4d-%2d-%2d %2d:%2d:%2d.%6d";
constexpr size_t kQuoteFormatSize = sizeof(kQuoteFormat) - 1;
const std::string kDateFormat = "%Y%m%d";
const std::string kTimeFormat = "%H:%M:%S";
constexpr int32_t kSecondsPerDay = 86400;
constexpr int32_t kSampleStep = 900;
// TZ texts up to this long are followed by the short road; a longer one sends
// every stamp down the long road.
constexpr size_t kZoneCapacity = 256;

struct StampFields {
    int32_t year;
    int32_t month;
    int32_t day;
    int32_t hour;
    int32_t minute;
    int32_t second;
};

bool IsDigit(char c) {
    return static_cast<unsigned char>(c - '0') <= 9;
}

// The two digits at p, which the caller has checked.
int32_t TwoDigits(const char* p) {
    return (p[0] - '0') * 10 + (p[1] - '0');
}

bool AreDigits(const char* p) {
    return IsDigit(p[0]) && IsDigit(p[1]);
}

bool IsLeapYear(int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int32_t DaysInMonth(int32_t year, int32_t month) {
    static const int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The first 19 bytes of a QuoteFormat stamp, "YYYY-MM-DD hh:mm:ss", digits
// and separators exactly there: sscanf then reads these very digits into the
// six fields. What follows feeds only the microseconds, which never carry
// into the seconds, so it cannot change the texts. A zero byte ends the text;
// it matches neither a digit nor a separator. Fields outside their calendar
// range are left to the long road, which normalises them.
bool ReadQuoteStamp(const char* text, size_t size, StampFields& f) {
    if (size < 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':' || !AreDigits(text) || !AreDigits(text + 2) || !AreDigits(text + 5) ||
        !AreDigits(text + 8) || !AreDigits(text + 11) || !AreDigits(text + 14) ||
        !AreDigits(text + 17)) {
        return false;
    }
    f.year = TwoDigits(text) * 100 + TwoDigits(text + 2);
    f.month = TwoDigits(text + 5);
    f.day = TwoDigits(text + 8);
    f.hour = TwoDigits(text + 11);
    f.minute = TwoDigits(text + 14);
    f.second = TwoDigits(text + 17);
    return f.year >= 1970 && f.month >= 1 && f.month <= 12 && f.day >= 1 &&
           f.day <= DaysInMonth(f.year, f.month) && f.hour < 24 && f.minute < 60 && f.second < 60;
}

// Two digits of a value below 100.
void PutTwoDigits(char* out, int32_t value) {
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
}

// Makes `text` hold the `size` bytes at `bytes`. The texts of the quote path
// are eight bytes, and a string that holds eight already takes them in place
// in one move.
void PutText(std::string& text, const char* bytes, size_t size) {
    constexpr size_t kCommonSize = 8;
    if (size == kCommonSize && text.size() == kCommonSize) {
        std::memcpy(&text[0], bytes, kCommonSize);
    } else {
        text.assign(bytes, size);
    }
}

// What FromString hands mktime for these fields.
std::tm StandardFields(int32_t year, int32_t month, int32_t day, int32_t secondOfDay) {
    std::tm fields;
    std::memset(&fields, 0, sizeof(fields));
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = secondOfDay / 3600;
    fields.tm_min = secondOfDay / 60 % 60;
    fields.tm_sec = secondOfDay % 60;
    fields.tm_isdst = 0;
    return fields;
}

// `value` (not negative) zero-filled to `width` digits, or all its digits
// when it has more, as ToString writes it. Returns the end.
char* PutNumber(char* out, int32_t value, int32_t width) {
    char digits[12];
    int32_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int32_t i = count; i < width; ++i) {
        *out++ = '0';
    }
    while (count > 0) {
        *out++ = digits[--count];
    }
    return out;
}

struct CivilDate {
    int32_t year;
    int32_t month;
    int32_t day;
};

CivilDate NextDay(const CivilDate& date) {
    if (date.day < DaysInMonth(date.year, date.month)) {
        return {date.year, date.month, date.day + 1};
    }
    return date.month < 12 ? CivilDate{date.year, date.month + 1, 1}
                           : CivilDate{date.year + 1, 1, 1};
}

// What the zone gives for one date of the stamps.
struct StampDay {
    CivilDate stamp;       // the date as the stamps write it
    bool even;             // the date qualifies (see above); nothing below is set otherwise
    int32_t firstSecond;   // local second of the day at the standard midnight
    char firstDate[16];    // "%Y%m%d" of the local date at the standard midnight
    size_t firstDateSize;
    char nextDate[16];     // and of the day after it
    size_t nextDateSize;
};

// Whether localtime at `start` + `offset` shows the local time of the midnight
// advanced by `offset` seconds.
bool LocalTimeAdvances(int64_t start, int32_t offset, const CivilDate& first,
                       int32_t firstSecond) {
    std::tm local;
    if (Platform::LocalTime(start + offset, local) != 0) {
        return false;
    }
    int32_t second = firstSecond + offset;
    CivilDate date = first;
    if (second >= kSecondsPerDay) {
        second -= kSecondsPerDay;
        date = NextDay(first);
    }
    return local.tm_year + 1900 == date.year && local.tm_mon + 1 == date.month &&
           local.tm_mday == date.day && local.tm_hour == second / 3600 &&
           local.tm_min == second / 60 % 60 && local.tm_sec == second % 60;
}

NORVANE_DATETIME_OUT_OF_LINE void WorkOutDay(const CivilDate& stamp, StampDay& day) {
    day.stamp = stamp;
    day.even = false;
    std::tm fields = StandardFields(stamp.year, stamp.month, stamp.day, 0);
    const int64_t start = Platform::MakeTime(fields);
    if (start < 0) {
        return;  // before 1970, or refused: the long road wraps such counts
    }
    for (int32_t second = 3600; second <= kSecondsPerDay; second += 3600) {
        const int32_t probe = second < kSecondsPerDay ? second : kSecondsPerDay - 1;
        fields = StandardFields(stamp.year, stamp.month, stamp.day, probe);
        if (Platform::MakeTime(fields) != start + probe) {
            return;
        }
    }
    std::tm local;
    if (Platform::LocalTime(start, local) != 0) {
        return;
    }
    const CivilDate first{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    const int32_t firstSecond = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    if (first.year < 0 || firstSecond >= kSecondsPerDay) {
        return;  // a leap second, or a year ToString would write with a sign
    }
    for (int32_t offset = kSampleStep; offset < kSecondsPerDay; offset += kSampleStep) {
        if (!LocalTimeAdvances(start, offset, first, firstSecond)) {
            return;
        }
    }
    if (!LocalTimeAdvances(start, kSecondsPerDay - 1, first, firstSecond) ||
        (firstSecond > 0 &&
         !LocalTimeAdvances(start, kSecondsPerDay - firstSecond, first, firstSecond))) {
        return;
    }
    const CivilDate next = NextDay(first);
    char* end = PutNumber(day.firstDate, first.year, 4);
    end = PutNumber(end, first.month, 2);
    end = PutNumber(end, first.day, 2);
    day.firstDateSize = static_cast<size_t>(end - day.firstDate);
    end = PutNumber(day.nextDate, next.year, 4);
    end = PutNumber(end, next.month, 2);
    end = PutNumber(end, next.day, 2);
    day.nextDateSize = static_cast<size_t>(end - day.nextDate);
    day.firstSecond = firstSecond;
    day.even = true;
}

// One per thread; plain data, so a thread's first stamp costs no set-up. It
// keeps the last two dates seen, so that stamps of both sides of midnight
// (instruments whose clocks differ a little) do not work dates out in turn.
//
// Following the zone: every stamp reads the TZ environment text and compares
// it with the text the dates were worked out under; any difference (set,
// changed, removed) drops them. That costs one getenv (a scan of the
// environment) and the comparison of a short text per stamp. It is what
// glibc's mktime does on the long road too, so a host that changes TZ is
// followed from its next stamp on, whether it calls tzset or not. (The
// Windows run-time reads TZ in _tzset only; there a changed text without
// _tzset costs one working-out whose calls still answer for the old zone, as
// the long road's would.) With TZ unset glibc's mktime also re-reads
// /etc/localtime whenever the file has changed; the short road sees a changed
// file only when it works out a date, that is at the next new date a thread
// meets or after any change of TZ.
struct StampCache {
    bool zoneKnown;  // zoneSet and zone hold the TZ the days were worked out under
    bool zoneSet;
    char zone[kZoneCapacity];
    uint32_t filled;  // days in use
    uint32_t newest;  // the day worked out last
    StampDay days[2];
};
thread_local StampCache tStampCache;

bool SameZone(const StampCache& cache, const char* zone) {
    if (zone == nullptr) {
        return !cache.zoneSet;
    }
    return cache.zoneSet && std::strcmp(zone, cache.zone) == 0;
}

bool IsDateOf(const StampDay& day, const StampFields& f) {
    return day.stamp.day == f.day && day.stamp.month == f.month && day.stamp.year == f.year;
}

// The worked-out date of the stamp, or null when it must take the long road.
const StampDay* EvenDayOf(const StampFields& f) {
    StampCache& cache = tStampCache;
    const char* zone = std::getenv("TZ");
    if (!cache.zoneKnown || !SameZone(cache, zone)) {
        cache.zoneKnown = false;
        cache.filled = 0;
        if (zone != nullptr) {
            const size_t size = std::strlen(zone);
            if (size >= kZoneCapacity) {
                return nullptr;
            }
            std::memcpy(cache.zone, zone, size + 1);
        }
        cache.zoneSet = zone != nullptr;
        cache.zoneKnown = true;
    }
    const StampDay* day = nullptr;
    if (cache.filled > 0 && IsDateOf(cache.days[cache.newest], f)) {
        day = &cache.days[cache.newest];
    } else if (cache.filled > 1 && IsDateOf(cache.days[1 - cache.newest], f)) {
        day = &cache.days[1 - cache.newest];
    } else {
        const uint32_t slot = cache.filled < 2 ? cache.filled++ : 1 - cache.newest;
        WorkOutDay({f.year, f.month, f.day}, cache.days[slot]);
        cache.newest = slot;
        day = &cache.days[slot];
    }
    return day->even ? day : nullptr;
}

// The road of the constructor and ToString.
NORVANE_DATETIME_OUT_OF_LINE void LongRoadTexts(const char* text, size_t size,
                                                const std::string& format, std::string& date,
                                                std::string& time) {
    // The stamp is longer than a short string holds; one text per thread,
    // reused, keeps the long road free of that allocation.
    thread_local std::string whole;
    const void* end = std::memchr(text, '\0', size);
    whole.assign(text, end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - text)
                                      : size);
    const DateTime value(whole, format);
    date = value.ToString(kDateFormat);
    time = value.ToString(kTimeFormat);
}

}  // namespace

const char* const DateTime::QuoteFormat = kQuoteFormat;

void DateTime::StampTexts(const char* text, size_t size, const std::string& format,
                          std::string& date, std::string& time) {
    StampFields f;
    const StampDay* day = nullptr;
    if (format.size() == kQuoteFormatSize &&
        std::memcmp(format.data(), kQuoteFormat, kQuoteFormatSize) == 0 &&
        ReadQuoteStamp(text, size, f)) {
        day = EvenDayOf(f);
    }
    if (day != nullptr) {
        int32_t second = day->firstSecond + f.hour * 3600 + f.minute * 60 + f.second;
        if (second < kSecondsPerDay) {
            PutText(date, day->firstDate, day->firstDateSize);
        } else {
            second -= kSecondsPerDay;
            PutText(date, day->nextDate, day->nextDateSize);
        }
        // Written straight into the string: bytes gathered on the stack and
        // then moved as one word would wait for the stores to land.
        constexpr size_t kClockSize = 8;  // "hh:mm:ss"
        if (time.size() != kClockSize) {
            time.resize(kClockSize);
        }
        char* clock = &time[0];
        PutTwoDigits(clock, second / 3600);
        clock[2] = ':';
        PutTwoDigits(clock + 3, second / 60 % 60);
        clock[5] = ':';
        PutTwoDigits(clock + 6, second % 60);
        return;
    }
    LongRoadTexts(text, size, format, date, time);
}

DateTime::DateTime() : microseconds(0), localTime() {}

DateTime::DateTime(uint64_t count) : microseconds(count), localTime() {
    UpdateLocalTime();
}

DateTime::DateTime(int64_t seconds, uint32_t micro)
    : microseconds(static_cast<uint64_t>(seconds) * kMicrosPerSecond + micro), localTime() {
    UpdateLocalTime();
}

DateTime::DateTime(const std::string& text, const std::string& format)
    : microseconds(0), localTime() {
    FromString(text, format);
}

void DateTime::FromString(const std::string& text, const std::string& format) {
    std::tm lt;
    std::memset(&lt, 0, sizeof(lt));
    int microPart = 0;
    ScanFields(text, format, lt, microPart);
    uint32_t microSec = static_cast<uint32_t>(microPart);
    if (microSec > kMaxMicroPart) {
        microSec = kMaxMicroPart;  // a negative part lands here too
    }
    // The text decides the year and the month, so shift them in 64 bits: a
    // year below INT_MIN + 1900 or a month of INT_MIN no longer fits a tm
    // field, and such a date is refused as mktime refuses the dates it cannot
    // represent (the count of -1 seconds).
    const int64_t year = static_cast<int64_t>(lt.tm_year) - 1900;
    const int64_t month = static_cast<int64_t>(lt.tm_mon) - 1;
    if (year < INT_MIN || month < INT_MIN) {
        microseconds = static_cast<uint64_t>(int64_t{-1}) * kMicrosPerSecond;
    } else {
        lt.tm_isdst = 0;
        lt.tm_year = static_cast<int>(year);
        lt.tm_mon = static_cast<int>(month);
        localTime = lt;
        UpdateMicroseconds();
    }
    microseconds += microSec;
    UpdateLocalTime();
}

DateTime DateTime::Parse(const std::string& text, const std::string& format) {
    DateTime value;
    value.FromString(text, format);
    return value;
}

std::string DateTime::ToString(const std::string& format) const {
    std::string result(format);
    size_t lastPos = 0;
    ReplaceToken(result, "%Y", Year(), 4, lastPos);
    ReplaceToken(result, "%m", Month(), 2, lastPos);
    ReplaceToken(result, "%d", Day(), 2, lastPos);
    ReplaceToken(result, "%H", Hour(), 2, lastPos);
    ReplaceToken(result, "%M", Minute(), 2, lastPos);
    ReplaceToken(result, "%S", Second(), 2, lastPos);
    ReplaceToken(result, "%L", static_cast<int32_t>(Millisecond()), 3, lastPos);
    ReplaceToken(result, "%K", static_cast<int32_t>(Microsecond()), 3, lastPos);
    return result;
}

void DateTime::ReplaceToken(std::string& text, const char* token, int32_t value, size_t width,
                            size_t& lastPos) {
    const size_t p = text.find(token, lastPos, 2);
    if (p == std::string::npos) {
        return;
    }
    const std::string replacement = PadString(NumberToString(value), width, '0', 0, '\0', false);
    text.replace(p, 2, replacement);
    lastPos = p + replacement.size();
}

DateTime DateTime::FromMilliseconds(int32_t n) {
    return Span(n, kMicrosPerMilli);
}
DateTime DateTime::FromSeconds(int32_t n) {
    return Span(n, kMicrosPerSecond);
}
DateTime DateTime::FromMinutes(int32_t n) {
    return Span(n, kMicrosPerMinute);
}
DateTime DateTime::FromHours(int32_t n) {
    return Span(n, kMicrosPerHour);
}
DateTime DateTime::FromDays(int32_t n) {
    return Span(n, kMicrosPerDay);
}
DateTime DateTime::FromWeeks(int32_t n) {
    return Span(n, 7 * kMicrosPerDay);
}
DateTime DateTime::FromYears(int32_t n) {
    return Span(n, 365 * kMicrosPerDay);
}

DateTime DateTime::operator+(const DateTime& other) const {
    return DateTime(microseconds + other.microseconds);
}

DateTime DateTime::operator-(const DateTime& other) const {
    return DateTime(microseconds - other.microseconds);
}

DateTime& DateTime::operator+=(const DateTime& other) {
    microseconds += other.microseconds;
    UpdateLocalTime();
    return *this;
}

DateTime& DateTime::operator-=(const DateTime& other) {
    microseconds -= other.microseconds;
    UpdateLocalTime();
    return *this;
}

int64_t DateTime::NowMicroseconds() {
    using std::chrono::duration_cast;
    using std::chrono::system_clock;
    return duration_cast<std::chrono::microseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t DateTime::NowMilliseconds() {
    using std::chrono::duration_cast;
    using std::chrono::system_clock;
    return duration_cast<std::chrono::milliseconds>(system_clock::now().time_since_epoch()).count();
}

DateTime DateTime::Now() {
    return DateTime(static_cast<uint64_t>(NowMicroseconds()));
}

void DateTime::UpdateLocalTime() {
    // A count the C library cannot convert (a wrapped, "negative" one) leaves
    // an all-zero local time rather than whatever the failed call wrote.
    if (Platform::LocalTime(static_cast<int64_t>(TotalSeconds()), localTime) != 0) {
        std::memset(&localTime, 0, sizeof(localTime));
    }
}

void DateTime::UpdateMicroseconds() {
    // mktime normalises localTime in place; -1 (failure) and times before 1970
    // wrap like every other count.
    const int64_t seconds = Platform::MakeTime(localTime);
    microseconds = static_cast<uint64_t>(seconds) * kMicrosPerSecond;
}

}  // namespace Utils
}  // namespace Norvane
