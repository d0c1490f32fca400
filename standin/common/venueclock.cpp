/*
 * Turns an offset from the venue's fixed opening instant into calendar text. The offset becomes
 * whole seconds past the opening second of the opening day; the day count goes through a
 * civil-date conversion, and the remainder gives the time of day. Both formats take the same path,
 * so they agree on every second.
 */
#include "standin/common/venueclock.h"

#include <cstdio>

namespace Norvane {
namespace StandIn {
namespace {

const int64_t kMicrosPerSecond = 1000000;
const int64_t kSecondsPerDay = 86400;
const int64_t kOpeningSecondOfDay = 9 * 3600;

struct CivilTime {
    int64_t year;
    unsigned month, day, hour, minute, second;
    int64_t micros;
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back
// (H. Hinnant's algorithms).
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
    // Counts years from March, so the leap day falls at the end: March 1 is day 0 of the shifted
    // year and January 1 is day 306.
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

void CivilFromDays(int64_t days, CivilTime& out) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    out.day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    out.month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    out.year = static_cast<int64_t>(yearOfEra) + era * 400 + (out.month <= 2);
}

CivilTime AfterOpening(uint64_t micros) {
    // Sub-second micros are dropped here and kept separately below. One hour (3,600,000,000
    // micros) gives 36,000 seconds: the same day, 10:00:00.
    const int64_t total = static_cast<int64_t>(micros / kMicrosPerSecond) + kOpeningSecondOfDay;
    CivilTime time;
    // Whole days spill into the date, so 15 hours after the opening (86,400 seconds) reads as
    // 00:00:00 of the next day.
    CivilFromDays(DaysFromCivil(2018, 7, 16) + total / kSecondsPerDay, time);
    const int64_t secondOfDay = total % kSecondsPerDay;
    time.hour = static_cast<unsigned>(secondOfDay / 3600);
    time.minute = static_cast<unsigned>(secondOfDay / 60 % 60);
    time.second = static_cast<unsigned>(secondOfDay % 60);
    time.micros = static_cast<int64_t>(micros % kMicrosPerSecond);
    return time;
}

}  // namespace

std::string VenueTimeText(uint64_t micros) {
    const CivilTime t = AfterOpening(micros);
    char text[48];
    std::snprintf(text, sizeof(text), "%04lld-%02u-%02u %02u:%02u:%02u.%06lld",
                  static_cast<long long>(t.year), t.month, t.day, t.hour, t.minute, t.second,
                  static_cast<long long>(t.micros));
    return text;
}

std::string VenueCompactTimeText(uint64_t seconds) {
    const CivilTime t = AfterOpening(seconds * kMicrosPerSecond);
    char text[32];
    std::snprintf(text, sizeof(text), "%02lld%02u%02u%02u%02u%02u",
                  static_cast<long long>(t.year % 100), t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

}  // namespace StandIn
}  // namespace Norvane
