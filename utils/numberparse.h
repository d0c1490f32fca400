// Text to numbers: doubles by the JSON number grammar with full-precision
// rounding, integers in any radix from 2 to 36. No reader reports an error
// through an exception; a text without a number reads as 0.
#ifndef NORVANE_UTILS_NUMBERPARSE_H_
#define NORVANE_UTILS_NUMBERPARSE_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace Norvane {
namespace Utils {

// Characters to read a number from. Borrows the caller's text, which need not
// end in NUL; ParseNumber reads the digits where they lie and copies none.
struct NumberStream {
    NumberStream(const char* text, size_t length) : data(text), position(0), size(length) {}

    char Peek() const { return position < size ? data[position] : '\0'; }
    char Take() { return position < size ? data[position++] : '\0'; }
    bool Consume(char expected) {
        if (Peek() != expected) {
            return false;
        }
        Take();
        return true;
    }
    size_t Tell() const { return position; }

    const char* data;
    size_t position;
    size_t size;
};

enum class NumberType : int32_t {
    Double = 0,
    Int64 = 1,
    Uint64 = 2,
    Int = 3,  // int32
    Uint = 4  // uint32
};

enum class NumberError : int32_t {
    None = 0,
    InvalidValue = 1,     // no digit where the integer part must begin
    TooBig = 2,           // beyond the range of a double
    MissingFraction = 3,  // a '.' without a digit after it
    MissingExponent = 4   // an 'e' or 'E' (and sign) without a digit after it
};

// The outcome of one ParseNumber: the number and its kind, or an error with
// the stream position it refers to.
struct NumberHandler {
    union Value {
        double d;
        int64_t i64;
        uint64_t u64;
        int32_t i;
        uint32_t u;
    };

    NumberHandler() : errorCode(NumberError::None), errorOffset(0) {}

    void SetDouble(double v);
    void SetInt64(int64_t v);
    void SetUint64(uint64_t v);
    void SetInt(int32_t v);
    void SetUint(uint32_t v);
    void SetError(NumberError code, size_t offset);
    // The value as a double whatever its kind (integers to the nearest double).
    double GetDouble() const;

    Value value = {0.0};
    NumberType type = NumberType::Double;
    NumberError errorCode;
    size_t errorOffset;
};

// Reads one number of the JSON grammar from the stream's position: an optional
// '-', a single '0' or digits without a leading zero, an optional fraction and
// an optional exponent. Integers that fit stay integers (int32, uint32, int64
// or uint64); everything else is a double rounded to nearest from all its
// digits, however many, as strtod rounds in the C locale. Values that round
// to infinity are TooBig, and so is a significand of zeros only with an
// exponent above 308 plus its fraction's length. The first error ends the
// parse and leaves the value unset; the stream then stands where it was found
// (after the whole number for TooBig).
void ParseNumber(NumberStream& stream, NumberHandler& handler);

// Reads a number from the start of [text, text + length) into `out` and
// returns the end of what it read; returns `text` and leaves `out` untouched
// when there is no number there.
const char* ParseDouble(double& out, const char* text, size_t length);

// The number that starts at the first digit or '-' of `text`; 0.0 when none
// can be read.
double StringToDouble(const std::string& text);

// The decimal integer that starts at the first digit or '-' of `text`; 0 when
// there is none. Out of range values wrap to their 64-bit pattern, and
// magnitudes above 2^64 - 1 saturate first.
int64_t StringToInt64(const std::string& text);

// Integer readers: an optional sign (ParseInteger only), then digits of
// `radix` (2 to 36, letters of either case for digits of 10 and more). No
// digits read as 0; a magnitude above 2^64 - 1 saturates at it and the digit
// that overflows is not consumed. A radix outside 2 to 36 is a caller error
// (asserted); release builds then read nothing.
//
// String forms read from `offset` and return the number of characters
// consumed (0, and `out` untouched, when `offset` is at or past the end).
int ParseInteger(const std::string& text, size_t offset, int64_t& out, int radix);
int ParseUnsigned(const std::string& text, size_t offset, uint64_t& out, int radix);
// Pointer forms read at most `count` characters from `p` and return the end.
const char* ParseInteger(int64_t& out, const char* p, size_t count, int radix);
const char* ParseUnsigned(uint64_t& out, const char* p, size_t count, int radix);

// Adds the digits at `p` (at most `count`) to `value` and returns the end of
// the digits taken.
const char* AccumulateDigits(uint64_t& value, const char* p, size_t count, unsigned radix);

// 0-9 for '0'-'9', 10-35 for letters of either case; all ones for any other
// byte.
uint32_t DigitValue(char c);

// Index of the first digit or '-' in `text`; 0 when there is none.
size_t FindNumberStart(const std::string& text);

// Tab, line feed, vertical tab, form feed, carriage return, byte 26 and blank.
bool IsSpace(char c);
const char* SkipSpaces(const char* p);

}  // namespace Utils
}  // namespace Norvane

#endif  // NORVANE_UTILS_NUMBERPARSE_H_
