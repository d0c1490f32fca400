// The number reader on any bytes: StringToDouble, ParseDouble and ParseNumber
// must read inside the bytes given and agree with one another, and on a text
// of the number grammar
//   -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
// StringToDouble must give what strtod gives, bit for bit, wherever strtod
// does not overflow (the reader answers "too big" there and gives 0).
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzzcheck.h"
#include "utils/numberparse.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the longest run of digits at `at`.
size_t Digits(const std::string& text, size_t at) {
    size_t end = at;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    return end - at;
}

bool IsNumberGrammar(const std::string& text) {
    size_t at = 0;
    if (at < text.size() && text[at] == '-') {
        ++at;
    }
    const size_t integer = Digits(text, at);
    if (integer == 0 || (integer > 1 && text[at] == '0')) {
        return false;
    }
    at += integer;
    if (at < text.size() && text[at] == '.') {
        const size_t fraction = Digits(text, at + 1);
        if (fraction == 0) {
            return false;
        }
        at += 1 + fraction;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        const size_t exponent = Digits(text, at);
        if (exponent == 0) {
            return false;
        }
        at += exponent;
    }
    return at == text.size();
}

uint64_t Bits(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Norvane::Utils;
    const std::string text(reinterpret_cast<const char*>(data), size);

    const double value = StringToDouble(text);

    // The bytes alone, without a terminator: a read past them is a fault.
    NumberStream stream(reinterpret_cast<const char*>(data), size);
    NumberHandler handler;
    ParseNumber(stream, handler);
    FUZZ_CHECK(stream.Tell() <= size);

    double parsed = -1.0;
    const char* end = ParseDouble(parsed, reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(end >= reinterpret_cast<const char*>(data));
    FUZZ_CHECK(end <= reinterpret_cast<const char*>(data) + size);
    if (handler.errorCode == NumberError::None) {
        FUZZ_CHECK(end == reinterpret_cast<const char*>(data) + stream.Tell());
        FUZZ_CHECK(Bits(parsed) == Bits(handler.GetDouble()));
    } else {
        FUZZ_CHECK(end == reinterpret_cast<const char*>(data));
        FUZZ_CHECK(parsed == -1.0);  // left as it was
    }

    if (IsNumberGrammar(text)) {
        // The whole text is one number: the reader takes all of it.
        errno = 0;
        char* strtodEnd = nullptr;
        const double expected = std::strtod(text.c_str(), &strtodEnd);
        FUZZ_CHECK(strtodEnd == text.c_str() + text.size());
        if (std::signbit(expected) && expected == 0.0 &&
            (handler.type != NumberType::Double || handler.errorCode == NumberError::TooBig)) {
            // Two negative zeros the reader has always read as +0: "-0", an
            // integer (NumberType::Int 0, as the suite pins it), and a zero
            // with an exponent past 308 plus its fraction digits, refused as
            // too big. Stated as the outcome, so any other change shows.
            FUZZ_CHECK(Bits(value) == Bits(0.0));
        } else if (!std::isinf(expected)) {
            if (Bits(value) != Bits(expected)) {
                std::fprintf(stderr, "StringToDouble(\"%s\") = %.17g, strtod: %.17g\n",
                             text.c_str(), value, expected);
            }
            FUZZ_CHECK(Bits(value) == Bits(expected));
        } else {
            FUZZ_CHECK(handler.errorCode == NumberError::TooBig);
            FUZZ_CHECK(value == 0.0);
        }
    }
    return 0;
}
