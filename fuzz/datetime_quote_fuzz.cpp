// The quote time stamp's text on any bytes, read with the quote format as the
// market adapter reads it, then written with every token. Property, in UTC:
// a stamp "YYYY-MM-DD hh:mm:ss.ffffff" of a real instant from 1970 on reads
// as that instant (against a day count of its own) and writes back the same
// fields.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzzcheck.h"
#include "fuzz/utczone.h"
#include "tests/utils/civildays.h"
#include "utils/datetime.h"

namespace {

// The format of the time stamp field of a quote.
const std::string kQuoteFormat = "%4d-%2d-%2d %2d:%2d:%2d.%6d";

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool IsDigitAt(const std::string& text, size_t at) {
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

// The fields of a canonical stamp of a real instant, or false.
bool ReadCanonical(const std::string& text, int (&fields)[7]) {
    static const char kShape[] = "dddd-dd-dd dd:dd:dd.dddddd";
    if (text.size() != sizeof(kShape) - 1) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (kShape[i] == 'd' ? !IsDigitAt(text, i) : text[i] != kShape[i]) {
            return false;
        }
    }
    std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d.%6d", &fields[0], &fields[1], &fields[2],
                &fields[3], &fields[4], &fields[5], &fields[6]);
    return fields[0] >= 1970 && fields[1] >= 1 && fields[1] <= 12 && fields[2] >= 1 &&
           fields[2] <= DaysInMonth(fields[0], fields[1]) && fields[3] <= 23 && fields[4] <= 59 &&
           fields[5] <= 59;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Norvane::Utils::DateTime;
    // The stamp field is 24 bytes wide: longer texts never reach the reader,
    // but the reader itself takes any text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const DateTime stamp(text, kQuoteFormat);
    const std::string written = stamp.ToString("%Y-%m-%d %H:%M:%S.%L%K");

    int fields[7] = {};
    if (ReadCanonical(text, fields)) {
        const int64_t seconds = Norvane::Testing::UtcSeconds(fields[0], fields[1], fields[2],
                                                             fields[3], fields[4], fields[5]);
        FUZZ_CHECK(stamp.TotalMicroseconds() ==
                   static_cast<uint64_t>(seconds) * 1000000 + static_cast<uint64_t>(fields[6]));
        FUZZ_CHECK(written == text);
    }
    return 0;
}
