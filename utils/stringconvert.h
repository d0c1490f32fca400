// Numbers to text: integers of every width in decimal or in any radix from 2
// to 36, doubles with a fixed number of decimal places, and the padding used by
// the date-time formatter. Reading numbers back lives in numberparse.h, which
// this header brings along so one include gives the whole conversion family.
#ifndef NORVANE_UTILS_STRINGCONVERT_H_
#define NORVANE_UTILS_STRINGCONVERT_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "utils/numberparse.h"

namespace Norvane {
namespace Utils {

// --- Integers ---

// Decimal text: an optional '-' and the digits, "0" for zero.
std::string NumberToString(int8_t value);
std::string NumberToString(uint8_t value);
std::string NumberToString(int16_t value);
std::string NumberToString(uint16_t value);
std::string NumberToString(int32_t value);
std::string NumberToString(uint32_t value);
std::string NumberToString(int64_t value);
std::string NumberToString(uint64_t value);

// Text in `radix` (2 to 36). Radix 10 is the decimal form. Below 10 a negative
// value is written as '-' and its magnitude; above 10 as the two's-complement
// pattern of the value widened to 32 or 64 bits, without a sign. `uppercase`
// picks 'A'-'Z' over 'a'-'z' for digits of 10 and more. A radix outside 2 to 36
// is a caller error (asserted); release builds then return an empty text.
std::string NumberToString(int8_t value, uint32_t radix, bool uppercase);
std::string NumberToString(uint8_t value, uint32_t radix, bool uppercase);
std::string NumberToString(int16_t value, uint32_t radix, bool uppercase);
std::string NumberToString(uint16_t value, uint32_t radix, bool uppercase);
std::string NumberToString(int32_t value, uint32_t radix, bool uppercase);
std::string NumberToString(uint32_t value, uint32_t radix, bool uppercase);
std::string NumberToString(int64_t value, uint32_t radix, bool uppercase);
std::string NumberToString(uint64_t value, uint32_t radix, bool uppercase);

// The radix cores. They write the digits of `value` at `out`, using `alphabet`
// (36 digit characters), and return the position after the last character.
// `out` needs room for 65 characters (a '-' and 64 base-2 digits). With a radix
// outside 2 to 36 they write nothing and return `out`.
char* IntegerToRadix(int32_t value, uint32_t radix, char* out, const char* alphabet);
char* IntegerToRadix(int64_t value, uint32_t radix, char* out, const char* alphabet);
char* UnsignedToRadix(uint32_t value, uint32_t radix, char* out, const char* alphabet);
char* UnsignedToRadix(uint64_t value, uint32_t radix, char* out, const char* alphabet);

// Reverses `length` characters in place.
void ReverseChars(char* begin, size_t length);

// Pads `text` without ever shortening it. First, unless `onlyIfDecimal` is set
// and the text is not a plain decimal fraction (no '.', or an exponent), it is
// filled on the right with `trailFill` up to `trailWidth` characters; then on
// the left with `fill` up to `width` characters. Both widths count the whole
// text, and the left fill goes in front of any sign ("00-1").
std::string PadString(const std::string& text, size_t width, char fill, size_t trailWidth,
                      char trailFill, bool onlyIfDecimal);

bool ContainsChar(const std::string& text, char ch);

// --- Doubles ---

// `value` with at most `precision` (1 or more) decimal places. Up to ten
// places the fraction is truncated, not rounded, after a nudge of 1e-11 that
// lifts values stored a hair below a decimal step (0.3 gives "0.3"); trailing
// zeros go but one fraction digit always stays ("123.0"). Values the fixed
// form cannot hold, and more than ten places, use the shortest round-trip form
// cut to `precision` places. Infinity and NaN give "Inf", "-Inf", "NaN" or
// "-NaN" for every precision. A precision below 1 counts as 1.
std::string DoubleToString(double value, int32_t precision);

// The fixed form of DoubleToString for `precision` 1 to 10, written at `out`
// (room for 32 characters). Returns the end of the text, or null when it gives
// up: |value| of 2^63 or more, or a fraction that would carry into the integer
// part.
char* FormatFixed(double value, char* out, int32_t precision);

// Drops trailing '0's from [begin, end) and a '.' left last, writing NULs over
// them; returns the new end.
char* TrimTrailingZeros(char* begin, char* end);

}  // namespace Utils
}  // namespace Norvane

#endif  // NORVANE_UTILS_STRINGCONVERT_H_
