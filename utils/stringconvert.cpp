/*
 * Turns integers and doubles into text in fixed-size stack buffers, building each std::string from
 * the buffer start to the end pointer a writer returns. Decimal integers go straight to
 * rapidjson's writers. Other radixes go through RadixText, which sends radix 10 back to the
 * decimal form and the rest to WriteSigned or WriteUnsigned; these build digits backwards and
 * reverse them. Doubles try WriteSpecialDouble first, then FormatFixed for up to ten places; when
 * FormatFixed returns null, rapidjson's dtoa writes the text.
 */
#include "utils/stringconvert.h"

#include <cassert>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "rapidjson/internal/dtoa.h"
#include "rapidjson/internal/itoa.h"

namespace Norvane {
namespace Utils {
namespace {

using rapidjson::internal::dtoa;
using rapidjson::internal::i32toa;
using rapidjson::internal::i64toa;
using rapidjson::internal::u32toa;
using rapidjson::internal::u64toa;

// The character for a digit value d (0 to 35) is the one at index d.
constexpr const char kUpperDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char kLowerDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

// "-9223372036854775808" and "18446744073709551615" are the longest decimals.
constexpr size_t kDecimalBufferSize = 20;
// A '-' and 64 base-2 digits.
constexpr size_t kRadixBufferSize = 65;
// A sign, 19 integer digits, the point and up to 11 fraction digits before
// FormatFixed notices a carry; the shortest form needs fewer.
constexpr size_t kDoubleBufferSize = 32;

// Checked again inside the radix cores because IntegerToRadix and UnsignedToRadix are public and
// can be reached without RadixText; debug builds stop at the assert, release builds get false.
bool IsValidRadix(uint32_t radix) {
    assert(radix >= 2 && radix <= 36);
    return radix >= 2 && radix <= 36;
}

const char* AlphabetFor(bool uppercase) {
    return uppercase ? kUpperDigits : kLowerDigits;
}

std::string Decimal32(int32_t value) {
    if (value == 0) {
        return "0";
    }
    // The writer returns the position after its last digit, so the text is [buffer, end) and needs
    // no NUL.
    char buffer[kDecimalBufferSize];
    return std::string(buffer, i32toa(value, buffer));
}

std::string Decimal32(uint32_t value) {
    if (value == 0) {
        return "0";
    }
    char buffer[kDecimalBufferSize];
    return std::string(buffer, u32toa(value, buffer));
}

std::string Decimal64(int64_t value) {
    if (value == 0) {
        return "0";
    }
    char buffer[kDecimalBufferSize];
    return std::string(buffer, i64toa(value, buffer));
}

std::string Decimal64(uint64_t value) {
    if (value == 0) {
        return "0";
    }
    char buffer[kDecimalBufferSize];
    return std::string(buffer, u64toa(value, buffer));
}

// The radix form for the widened types; `Wide` is int32_t, uint32_t, int64_t
// or uint64_t, and `decimal` the decimal form of the caller's own type.
template <typename Wide, typename Decimal>
std::string RadixText(Wide value, uint32_t radix, bool uppercase, Decimal decimal) {
    if (!IsValidRadix(radix)) {
        return std::string();
    }
    if (value == 0) {
        return "0";
    }
    // Radix 10 uses the caller's own decimal form, so an int8_t -5 gives "-5" exactly as
    // NumberToString(int8_t) does.
    if (radix == 10) {
        return decimal();
    }
    char buffer[kRadixBufferSize];
    char* end = buffer;
    // An int8_t -1 arrives here widened to int32_t, so radix 16 gives "ffffffff" rather than "ff".
    if constexpr (std::is_signed<Wide>::value) {
        end = IntegerToRadix(value, radix, buffer, AlphabetFor(uppercase));
    } else {
        end = UnsignedToRadix(value, radix, buffer, AlphabetFor(uppercase));
    }
    return std::string(buffer, end);
}

template <typename Unsigned>
char* WriteUnsigned(Unsigned value, uint32_t radix, char* out, const char* alphabet) {
    if (!IsValidRadix(radix)) {
        return out;
    }
    char* p = out;
    // The do-while writes "0" for a zero value. Digits come out least significant first: 300 in
    // radix 16 gives 'c', '2', '1', and the reversal below turns that into "12c".
    do {
        *p++ = alphabet[value % radix];
        value /= radix;
    } while (value != 0);
    ReverseChars(out, static_cast<size_t>(p - out));
    return p;
}

template <typename Signed>
char* WriteSigned(Signed value, uint32_t radix, char* out, const char* alphabet) {
    using Unsigned = typename std::make_unsigned<Signed>::type;
    if (!IsValidRadix(radix)) {
        return out;
    }
    Unsigned bits = static_cast<Unsigned>(value);
    // Only radixes up to 10 get a sign; above 10 the two's-complement bits are written unchanged.
    if (radix <= 10 && value < 0) {
        *out++ = '-';
        // Negated in the unsigned type, so the most negative value keeps its
        // pattern, which read unsigned is its magnitude.
        bits = static_cast<Unsigned>(0) - bits;
    }
    return UnsignedToRadix(bits, radix, out, alphabet);
}

// Also the length of kPowersOfTen, whose entry prec-1 holds 10^prec.
constexpr int32_t kMaxFixedPrecision = 10;
// Lifts values that lie a hair below a decimal step because of their base-2
// representation (0.3 is stored as 0.29999999999999998...).
constexpr double kNudge = 1e-11;
// 2^63 is exact in a double. Values of that size or more do not fit int64_t, so FormatFixed
// refuses them before its cast.
constexpr double kTwoPow63 = 9223372036854775808.0;
constexpr double kPowersOfTen[kMaxFixedPrecision] = {
    10.0,      100.0,      1000.0,      10000.0,      100000.0,
    1000000.0, 10000000.0, 100000000.0, 1000000000.0, 10000000000.0};

// Infinity and NaN get a text of their own at every precision: the shortest
// form writer is defined for finite values only. Null for other values; zero
// is written here too, keeping its sign.
char* WriteSpecialDouble(double value, char* out) {
    const char* text = nullptr;
    // -0.0 == 0.0 holds, so both zeros land here, and the signbit test below turns the negative
    // one into "-0.0".
    if (value == 0.0) {
        text = "0.0";
    } else if (std::isinf(value)) {
        text = "Inf";
    } else if (std::isnan(value)) {
        text = "NaN";
    } else {
        return nullptr;
    }
    // signbit also reads the sign of a NaN, giving "-NaN".
    if (std::signbit(value)) {
        *out++ = '-';
    }
    const size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

}  // namespace

// Narrow types are widened because the decimal writers exist only for 32 and 64 bits.
std::string NumberToString(int8_t value) {
    return Decimal32(static_cast<int32_t>(value));
}
std::string NumberToString(uint8_t value) {
    return Decimal32(static_cast<uint32_t>(value));
}
std::string NumberToString(int16_t value) {
    return Decimal32(static_cast<int32_t>(value));
}
std::string NumberToString(uint16_t value) {
    return Decimal32(static_cast<uint32_t>(value));
}
std::string NumberToString(int32_t value) {
    return Decimal32(value);
}
std::string NumberToString(uint32_t value) {
    return Decimal32(value);
}
std::string NumberToString(int64_t value) {
    return Decimal64(value);
}
std::string NumberToString(uint64_t value) {
    return Decimal64(value);
}

// The lambda keeps the unwidened value, so only the radix-10 path sees the narrow type.
std::string NumberToString(int8_t value, uint32_t radix, bool uppercase) {
    return RadixText(static_cast<int32_t>(value), radix, uppercase,
                     [value] { return NumberToString(value); });
}

std::string NumberToString(uint8_t value, uint32_t radix, bool uppercase) {
    return RadixText(static_cast<uint32_t>(value), radix, uppercase,
                     [value] { return NumberToString(value); });
}

std::string NumberToString(int16_t value, uint32_t radix, bool uppercase) {
    return RadixText(static_cast<int32_t>(value), radix, uppercase,
                     [value] { return NumberToString(value); });
}

std::string NumberToString(uint16_t value, uint32_t radix, bool uppercase) {
    return RadixText(static_cast<uint32_t>(value), radix, uppercase,
                     [value] { return NumberToString(value); });
}

std::string NumberToString(int32_t value, uint32_t radix, bool uppercase) {
    return RadixText(value, radix, uppercase, [value] { return NumberToString(value); });
}

std::string NumberToString(uint32_t value, uint32_t radix, bool uppercase) {
    return RadixText(value, radix, uppercase, [value] { return NumberToString(value); });
}

std::string NumberToString(int64_t value, uint32_t radix, bool uppercase) {
    return RadixText(value, radix, uppercase, [value] { return NumberToString(value); });
}

std::string NumberToString(uint64_t value, uint32_t radix, bool uppercase) {
    return RadixText(value, radix, uppercase, [value] { return NumberToString(value); });
}

char* IntegerToRadix(int32_t value, uint32_t radix, char* out, const char* alphabet) {
    return WriteSigned(value, radix, out, alphabet);
}

char* IntegerToRadix(int64_t value, uint32_t radix, char* out, const char* alphabet) {
    return WriteSigned(value, radix, out, alphabet);
}

char* UnsignedToRadix(uint32_t value, uint32_t radix, char* out, const char* alphabet) {
    return WriteUnsigned(value, radix, out, alphabet);
}

char* UnsignedToRadix(uint64_t value, uint32_t radix, char* out, const char* alphabet) {
    return WriteUnsigned(value, radix, out, alphabet);
}

// Swaps mirrored pairs; with an odd length the middle character stays, and a length of 0 or 1
// changes nothing.
void ReverseChars(char* begin, size_t length) {
    for (size_t i = 0; i < length / 2; ++i) {
        char c = begin[i];
        begin[i] = begin[length - 1 - i];
        begin[length - 1 - i] = c;
    }
}

std::string PadString(const std::string& text, size_t width, char fill, size_t trailWidth,
                      char trailFill, bool onlyIfDecimal) {
    size_t n = text.size();
    size_t lead = 0;
    size_t trail = 0;
    // An 'e' or 'E' marks exponent notation, where trailing zeros would change the value's digits.
    bool trailAllowed = !onlyIfDecimal || (ContainsChar(text, '.') && !ContainsChar(text, 'e') &&
                                           !ContainsChar(text, 'E'));
    // The trailing fill is applied first and grows n, so `width` counts it: "1.5" with trailWidth
    // 5 and width 7 becomes "  1.500" for a space fill and a '0' trail fill.
    if (trailAllowed && trailWidth > n) {
        trail = trailWidth - n;
        n = trailWidth;
    }
    if (width > n) {
        lead = width - n;
        n = width;
    }
    // One buffer of the final length, filled in place.
    std::string result(n, fill);
    std::memcpy(&result[lead], text.data(), text.size());
    std::memset(&result[lead + text.size()], trailFill, trail);
    return result;
}

bool ContainsChar(const std::string& text, char ch) {
    return text.find(ch) != std::string::npos;
}

std::string DoubleToString(double value, int32_t precision) {
    if (precision < 1) {
        precision = 1;  // both writers need a decimal place; keeps dtoa's arithmetic in range
    }
    char buffer[kDoubleBufferSize];
    // Special values take priority at every precision. Only a null result from both earlier steps
    // reaches dtoa.
    char* end = WriteSpecialDouble(value, buffer);
    if (end == nullptr && precision <= kMaxFixedPrecision) {
        end = FormatFixed(value, buffer, precision);
    }
    if (end == nullptr) {
        end = dtoa(value, buffer, precision);
    }
    return std::string(buffer, end);
}

char* FormatFixed(double value, char* out, int32_t prec) {
    assert(prec >= 1 && prec <= 10);
    if (prec < 1 || prec > kMaxFixedPrecision) {
        return nullptr;
    }
    char* special = WriteSpecialDouble(value, out);
    if (special != nullptr) {
        return special;
    }
    if (std::fabs(value) >= kTwoPow63) {
        return nullptr;
    }
    // The cast truncates toward zero, so -0.5 gives 0 and loses its sign; the '-' is written by
    // hand for that case. For -1.5, i64toa writes "-1" itself.
    const int64_t integer = static_cast<int64_t>(value);
    char* p = out;
    if (integer == 0 && std::signbit(value)) {
        *p++ = '-';
    }
    p = i64toa(integer, p);

    // Worked case with 0.3 and prec 1: the fraction 0.29999999999999998 plus 1e-11 scales to
    // 3.0000000001, giving 3 and "0.3".
    const double frac = std::fabs(value - static_cast<double>(integer)) + kNudge;
    // The conversion truncates, so extra places are cut, not rounded.
    const uint64_t scaled = static_cast<uint64_t>(kPowersOfTen[prec - 1] * frac);
    *p++ = '.';
    // A fraction below one step, such as 3.0001 at 2 places, gives "3.0".
    if (scaled == 0) {
        *p++ = '0';
        return p;
    }
    char* digits = p;
    char* end = u64toa(scaled, digits);
    const int32_t count = static_cast<int32_t>(end - digits);
    // 0.999999999999 at 10 places scales to 10000000000, eleven digits, so the caller falls back
    // to dtoa.
    if (count > prec) {
        return nullptr;  // the fraction reached 1 and would carry into the integer part
    }
    // Leading zeros of the fraction are restored: 1.05 at 3 places scales to 50, which becomes
    // "050". The ranges overlap, hence memmove.
    if (count < prec) {
        const size_t shift = static_cast<size_t>(prec - count);
        std::memmove(digits + shift, digits, static_cast<size_t>(count));
        std::memset(digits, '0', shift);
        end = digits + prec;
    }
    // Trimming starts after the first fraction digit, so that digit always stays: 12.5 at 3 places
    // goes from "12.500" to "12.5".
    return TrimTrailingZeros(digits + 1, end);
}

// Walks back from end. Zeros become NULs. A '.' reached is also cleared and becomes the new end.
// The first other character stops the walk just after itself.
char* TrimTrailingZeros(char* begin, char* end) {
    while (end > begin) {
        --end;
        if (*end == '0') {
            *end = '\0';
        } else if (*end == '.') {
            *end = '\0';
            return end;
        } else {
            return end + 1;
        }
    }
    return begin;
}

}  // namespace Utils
}  // namespace Norvane
