#include "utils/datetime.h"

#include <chrono>
#include <cstdio>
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

}  // namespace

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
    lt.tm_isdst = 0;
    lt.tm_year -= 1900;
    lt.tm_mon -= 1;
    uint32_t microSec = static_cast<uint32_t>(microPart);
    if (microSec > kMaxMicroPart) {
        microSec = kMaxMicroPart;  // a negative part lands here too
    }
    localTime = lt;
    UpdateMicroseconds();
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
