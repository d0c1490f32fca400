// DateTime: an instant as microseconds since 1970-01-01 00:00 UTC, together
// with the local broken-down time of the same instant in the process's time
// zone. It parses texts with a scanf-style format and formats itself with the
// tokens %Y %m %d %H %M %S %L %K. A span is a DateTime too: its count is the
// length of the span.
#ifndef NORVANE_UTILS_DATETIME_H_
#define NORVANE_UTILS_DATETIME_H_

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace Norvane {
namespace Utils {

class DateTime {
public:
    // Count 0 and an all-zero local time (not the local time of the epoch).
    DateTime();
    explicit DateTime(uint64_t microseconds);
    // seconds * 1,000,000 + micro; `micro` is not capped at a second.
    DateTime(int64_t seconds, uint32_t micro);
    DateTime(const std::string& text, const std::string& format);

    // Re-reads the value from `text`. `format` is handed to sscanf with seven
    // int destinations in this order: year, month, day, hour, minute, second,
    // microsecond; a format with more or other conversions is a caller error.
    // Fields the format or the text does not reach are 0 and are normalised as
    // mktime does (month 0 is December of the year before). The fields are read
    // as local standard time. Microseconds above 999999 become 999999.
    void FromString(const std::string& text, const std::string& format);
    static DateTime Parse(const std::string& text, const std::string& format);

    // The format of vendor quote stamps ("2018-07-16 09:00:00.500").
    static const char* const QuoteFormat;

    // Writes DateTime(text, format).ToString("%Y%m%d") into `date` and its
    // ToString("%H:%M:%S") into `time`, byte for byte, reusing their storage.
    // `text` is the `size` bytes of a fixed field; a zero byte among them ends
    // it. A stamp in QuoteFormat on a date whose local time runs evenly all
    // day takes a short road (see datetime.cpp); everything else takes the
    // road of the constructor and ToString.
    static void StampTexts(const char* text, size_t size, const std::string& format,
                           std::string& date, std::string& time);

    // `format` with the first of each token at or after the end of the one
    // before it replaced, in the order %Y %m %d %H %M %S %L %K, zero-filled to
    // 4, 2, 2, 2, 2, 2, 3 and 3 digits. All other characters are kept.
    std::string ToString(const std::string& format) const;

    // Local time of the whole seconds.
    int32_t Year() const { return localTime.tm_year + 1900; }
    int32_t Month() const { return localTime.tm_mon + 1; }
    int32_t Day() const { return localTime.tm_mday; }
    int32_t Hour() const { return localTime.tm_hour; }
    int32_t Minute() const { return localTime.tm_min; }
    int32_t Second() const { return localTime.tm_sec; }
    int32_t DayOfWeek() const { return localTime.tm_wday; }  // 0 = Sunday
    int32_t DayOfYear() const { return localTime.tm_yday; }  // 0 = 1 January

    uint64_t Millisecond() const { return (microseconds / 1000) % 1000; }
    uint64_t Microsecond() const { return microseconds % 1000; }

    uint64_t TotalMicroseconds() const { return microseconds; }
    uint64_t TotalMilliseconds() const { return microseconds / 1000; }
    uint64_t TotalSeconds() const { return microseconds / 1000000; }
    uint64_t TotalMinutes() const { return TotalSeconds() / 60; }
    // From the low 32 bits of TotalMinutes read as signed, which hold every
    // instant before the year 6053.
    int32_t TotalHours() const { return static_cast<int32_t>(TotalMinutes()) / 60; }
    int32_t TotalDays() const { return TotalHours() / 24; }

    // Spans; a negative count wraps to its 64-bit pattern.
    static DateTime FromMilliseconds(int32_t n);
    static DateTime FromSeconds(int32_t n);
    static DateTime FromMinutes(int32_t n);
    static DateTime FromHours(int32_t n);
    static DateTime FromDays(int32_t n);
    static DateTime FromWeeks(int32_t n);
    static DateTime FromYears(int32_t n);  // of 365 days

    bool operator==(const DateTime& other) const { return microseconds == other.microseconds; }
    bool operator!=(const DateTime& other) const { return microseconds != other.microseconds; }
    bool operator<(const DateTime& other) const { return microseconds < other.microseconds; }
    bool operator<=(const DateTime& other) const { return microseconds <= other.microseconds; }
    bool operator>(const DateTime& other) const { return microseconds > other.microseconds; }
    bool operator>=(const DateTime& other) const { return microseconds >= other.microseconds; }
    // Counts add and subtract modulo 2^64.
    DateTime operator+(const DateTime& other) const;
    DateTime operator-(const DateTime& other) const;
    DateTime& operator+=(const DateTime& other);
    DateTime& operator-=(const DateTime& other);

    // The system clock, truncated.
    static int64_t NowMicroseconds();
    static int64_t NowMilliseconds();
    static DateTime Now();

private:
    void UpdateLocalTime();
    void UpdateMicroseconds();
    static void ReplaceToken(std::string& text, const char* token, int32_t value, size_t width,
                             size_t& lastPos);

    uint64_t microseconds;
    std::tm localTime;
};

}  // namespace Utils
}  // namespace Norvane

#endif  // NORVANE_UTILS_DATETIME_H_
