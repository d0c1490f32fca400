// Days and seconds from 1970-01-01 to a date of the proleptic Gregorian calendar (month 1
// to 12, day 1 to 31): an oracle for date-time tests that shares nothing with
// the C library.
#ifndef NORVANE_TESTS_UTILS_CIVILDAYS_H_
#define NORVANE_TESTS_UTILS_CIVILDAYS_H_

#include <cstdint>

namespace Norvane {
namespace Testing {

inline int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Seconds from 1970-01-01 00:00:00 UTC to a wall time in UTC.
inline int64_t UtcSeconds(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                          int64_t second) {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

}  // namespace Testing
}  // namespace Norvane

#endif  // NORVANE_TESTS_UTILS_CIVILDAYS_H_
