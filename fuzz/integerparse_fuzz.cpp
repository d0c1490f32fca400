// The integer readers on any bytes. The first byte picks the radix (2 to 36,
// the callers' range) and an offset; the rest is the text. On a text of
// digits of the radix, ParseUnsigned reads the value up to the digit that
// would pass 2^64 - 1 (then 2^64 - 1, that digit not taken), which is what
// strtoull gives for the digits it takes; ParseInteger is the sign and that
// magnitude, kept modulo 2^64; and StringToInt64 reads from the first digit
// or '-' in radix 10.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzzcheck.h"
#include "utils/numberparse.h"

namespace {

bool AllDigitsOf(const std::string& text, int radix) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        const uint32_t d = Norvane::Utils::DigitValue(c);
        if (d >= static_cast<uint32_t>(radix)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Norvane::Utils;
    if (size < 1) {
        return 0;
    }
    const int radix = 2 + data[0] % 35;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t offset = static_cast<size_t>(data[0] & 0x0F);

    uint64_t magnitude = 7;
    const char* unsignedEnd = ParseUnsigned(magnitude, text.data(), text.size(), radix);
    FUZZ_CHECK(unsignedEnd >= text.data() && unsignedEnd <= text.data() + text.size());
    int64_t signedValue = 7;
    const char* signedEnd = ParseInteger(signedValue, text.data(), text.size(), radix);
    FUZZ_CHECK(signedEnd >= text.data() && signedEnd <= text.data() + text.size());

    // The forms on a string from an offset read the same bytes.
    uint64_t fromOffset = 0;
    const int readUnsigned = ParseUnsigned(text, offset, fromOffset, radix);
    FUZZ_CHECK(readUnsigned >= 0);
    FUZZ_CHECK(offset < text.size() ? static_cast<size_t>(readUnsigned) <= text.size() - offset
                                    : readUnsigned == 0);
    int64_t signedFromOffset = 0;
    const int readSigned = ParseInteger(text, offset, signedFromOffset, radix);
    FUZZ_CHECK(readSigned >= 0);
    if (offset < text.size()) {
        uint64_t direct = 0;
        const char* begin = text.data() + offset;
        FUZZ_CHECK(ParseUnsigned(direct, begin, text.size() - offset, radix) - begin ==
                   readUnsigned);
        FUZZ_CHECK(direct == fromOffset);
    }

    if (AllDigitsOf(text, radix)) {
        // An oracle in 128 bits: the digits up to the one that overflows.
        unsigned __int128 value = 0;
        size_t taken = 0;
        for (; taken < text.size(); ++taken) {
            const unsigned __int128 next = value * static_cast<unsigned>(radix) +
                                           DigitValue(text[taken]);
            if (next > UINT64_MAX) {
                break;
            }
            value = next;
        }
        const bool overflowed = taken < text.size();
        FUZZ_CHECK(unsignedEnd == text.data() + taken);
        FUZZ_CHECK(magnitude == (overflowed ? UINT64_MAX : static_cast<uint64_t>(value)));
        errno = 0;
        char* end = nullptr;
        const unsigned long long expected = std::strtoull(text.c_str(), &end, radix);
        FUZZ_CHECK(end == text.c_str() + text.size());
        FUZZ_CHECK(magnitude == expected);
        FUZZ_CHECK(signedEnd == unsignedEnd);
        FUZZ_CHECK(static_cast<uint64_t>(signedValue) == magnitude);
    }
    if (size >= 2 && (text[0] == '-' || text[0] == '+') && AllDigitsOf(text.substr(1), radix)) {
        uint64_t unsignedPart = 0;
        const char* end = ParseUnsigned(unsignedPart, text.data() + 1, text.size() - 1, radix);
        FUZZ_CHECK(signedEnd == end);
        const uint64_t expected = text[0] == '-' ? ~unsignedPart + 1 : unsignedPart;
        FUZZ_CHECK(static_cast<uint64_t>(signedValue) == expected);
    }

    const int64_t fromText = StringToInt64(text);
    int64_t expected = 0;
    ParseInteger(text, FindNumberStart(text), expected, 10);
    FUZZ_CHECK(fromText == expected);
    return 0;
}
