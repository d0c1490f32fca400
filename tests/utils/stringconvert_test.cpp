/*
 * Checks the number-to-text routines: decimal and radix forms of integers of every width, padding,
 * character search, and the double formatter together with its fixed-point core and zero trimming.
 * Most tests are tables of exact texts. The others compare against an independent reader or writer
 * (std::to_string, strtoull, strtod) over many random values. The radix tests fix the sign rule:
 * signed values are written with a '-' and their magnitude in radix 10 and below, and as a widened
 * two's-complement bit pattern above 10. Argument limits are checked both ways: release builds
 * return an empty or null result, and debug builds assert.
 */
#include "utils/stringconvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace Norvane {
namespace Utils {
namespace {

// actual is computed when the table is built, so every call has already run before ExpectTexts
// compares anything.
struct TextCase {
    std::string actual;
    const char* expected;
};

void ExpectTexts(const std::vector<TextCase>& cases) {
    for (size_t i = 0; i < cases.size(); ++i) {
        // The index and the expected text identify the failing row, because the table rows carry
        // no names.
        SCOPED_TRACE("case " + std::to_string(i) + ", expected \"" + cases[i].expected + "\"");
        EXPECT_EQ(cases[i].actual, cases[i].expected);
    }
}

// --- Decimal form ---

TEST(NumberToStringTest, DecimalFormOfEveryWidthAndItsLimits) {
    // The 8-bit types must print as numbers, not as characters. Each width's minimum needs its
    // full magnitude, for example -128 and -9223372036854775808.
    ExpectTexts({
        {NumberToString(int8_t{0}), "0"},
        {NumberToString(uint8_t{0}), "0"},
        {NumberToString(int16_t{0}), "0"},
        {NumberToString(uint16_t{0}), "0"},
        {NumberToString(int32_t{0}), "0"},
        {NumberToString(uint32_t{0}), "0"},
        {NumberToString(int64_t{0}), "0"},
        {NumberToString(uint64_t{0}), "0"},
        {NumberToString(int8_t{-128}), "-128"},
        {NumberToString(int8_t{127}), "127"},
        {NumberToString(uint8_t{255}), "255"},
        {NumberToString(int16_t{-32768}), "-32768"},
        {NumberToString(uint16_t{65535}), "65535"},
        {NumberToString(int32_t{-42}), "-42"},
        {NumberToString(std::numeric_limits<int32_t>::min()), "-2147483648"},
        {NumberToString(std::numeric_limits<int32_t>::max()), "2147483647"},
        {NumberToString(std::numeric_limits<uint32_t>::max()), "4294967295"},
        {NumberToString(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {NumberToString(std::numeric_limits<int64_t>::max()), "9223372036854775807"},
        {NumberToString(std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {NumberToString(int32_t{1000000}), "1000000"},
        {NumberToString(uint64_t{10000000000000000000ULL}), "10000000000000000000"},
    });
}

TEST(NumberToStringTest, DecimalFormAgreesWithTheStandardLibraryOverManyValues) {
    std::mt19937_64 random(20180716);
    for (int i = 0; i < 2000; ++i) {
        // Shifting right by a random 0 to 63 bits spreads the values over every bit length, so
        // short and long digit counts are all drawn.
        const uint64_t bits = random() >> (random() % 64);  // every digit count
        SCOPED_TRACE(bits);
        EXPECT_EQ(NumberToString(bits), std::to_string(bits));
        // Each cast keeps only the low bits, so the narrower signed widths often receive negative
        // values and the narrower unsigned widths their high values.
        EXPECT_EQ(NumberToString(static_cast<int64_t>(bits)),
                  std::to_string(static_cast<int64_t>(bits)));
        EXPECT_EQ(NumberToString(static_cast<uint32_t>(bits)),
                  std::to_string(static_cast<uint32_t>(bits)));
        EXPECT_EQ(NumberToString(static_cast<int32_t>(bits)),
                  std::to_string(static_cast<int32_t>(bits)));
        EXPECT_EQ(NumberToString(static_cast<int16_t>(bits)),
                  std::to_string(static_cast<int16_t>(bits)));
        EXPECT_EQ(NumberToString(static_cast<uint16_t>(bits)),
                  std::to_string(static_cast<uint16_t>(bits)));
        EXPECT_EQ(NumberToString(static_cast<int8_t>(bits)),
                  std::to_string(static_cast<int8_t>(bits)));
        EXPECT_EQ(NumberToString(static_cast<uint8_t>(bits)),
                  std::to_string(static_cast<uint8_t>(bits)));
    }
}

// --- Radix form ---

TEST(NumberToStringTest, ZeroIsZeroInEveryRadixAndWidth) {
    for (uint32_t radix = 2; radix <= 36; ++radix) {
        SCOPED_TRACE(radix);
        for (bool upper : {false, true}) {
            EXPECT_EQ(NumberToString(int8_t{0}, radix, upper), "0");
            EXPECT_EQ(NumberToString(uint8_t{0}, radix, upper), "0");
            EXPECT_EQ(NumberToString(int16_t{0}, radix, upper), "0");
            EXPECT_EQ(NumberToString(uint16_t{0}, radix, upper), "0");
            EXPECT_EQ(NumberToString(int32_t{0}, radix, upper), "0");
            EXPECT_EQ(NumberToString(uint32_t{0}, radix, upper), "0");
            EXPECT_EQ(NumberToString(int64_t{0}, radix, upper), "0");
            EXPECT_EQ(NumberToString(uint64_t{0}, radix, upper), "0");
        }
    }
}

TEST(NumberToStringTest, RadixFormSignAndPatternRules) {
    const std::string int32MinBase2 = "-1" + std::string(31, '0');
    const std::string int64MinBase2 = "-1" + std::string(63, '0');
    const std::string uint64MaxBase2(64, '1');
    // Above radix 10, a negative int8 or int16 is widened to 32 bits before its pattern is
    // written. int16 -2 becomes 2^32 - 2, which is "1Z141Z2" in base 36. int64 keeps its own 64
    // bits.
    ExpectTexts({
        {NumberToString(int32_t{-1}, 16, true), "FFFFFFFF"},
        {NumberToString(int32_t{-1}, 16, false), "ffffffff"},
        {NumberToString(int8_t{-1}, 16, true), "FFFFFFFF"},  // widened to 32 bits first
        {NumberToString(int16_t{-2}, 36, true), "1Z141Z2"},
        {NumberToString(int64_t{-1}, 16, true), "FFFFFFFFFFFFFFFF"},
        {NumberToString(int32_t{-5}, 2, false), "-101"},
        {NumberToString(std::numeric_limits<int32_t>::min(), 2, false), int32MinBase2.c_str()},
        {NumberToString(std::numeric_limits<int64_t>::min(), 2, false), int64MinBase2.c_str()},
        {NumberToString(std::numeric_limits<uint64_t>::max(), 2, false), uint64MaxBase2.c_str()},
        {NumberToString(std::numeric_limits<uint64_t>::max(), 36, true), "3W5E11264SGSF"},
        {NumberToString(int32_t{-42}, 10, true), "-42"},
        {NumberToString(int8_t{-42}, 10, false), "-42"},
        {NumberToString(uint8_t{255}, 16, false), "ff"},
        {NumberToString(uint8_t{255}, 16, true), "FF"},
        {NumberToString(int32_t{-8}, 9, true), "-8"},
        {NumberToString(int32_t{-8}, 11, true), "1904440547"},  // 2^32 - 8 in base 11
        {NumberToString(uint16_t{65535}, 2, false), "1111111111111111"},
        {NumberToString(int32_t{35}, 36, false), "z"},
        {NumberToString(int32_t{36}, 36, false), "10"},
    });
    // The 64-bit minimum in base 2 is a sign plus 64 digits, 65 characters in all.
    EXPECT_EQ(NumberToString(std::numeric_limits<int64_t>::min(), 2, false).size(), 65u);
}

// Letters appear only from radix 11 upward, so the case flag can change nothing below it, even for
// negative values.
TEST(NumberToStringTest, CaseChangesNothingUpToRadixTen) {
    for (uint32_t radix = 2; radix <= 10; ++radix) {
        SCOPED_TRACE(radix);
        EXPECT_EQ(NumberToString(int32_t{-12345}, radix, true),
                  NumberToString(int32_t{-12345}, radix, false));
        EXPECT_EQ(NumberToString(uint64_t{987654321}, radix, true),
                  NumberToString(uint64_t{987654321}, radix, false));
    }
}

// strtoull is an independent reader of the same notation: every unsigned text
// must read back as the value, and every signed one as the sign and magnitude
// (radix up to 10) or as the widened two's-complement pattern (above 10).
TEST(NumberToStringTest, RadixFormReadsBackThroughStrtoull) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 500; ++i) {
        const uint64_t bits = random() >> (random() % 64);
        for (uint32_t radix = 2; radix <= 36; ++radix) {
            SCOPED_TRACE(std::to_string(bits) + " in radix " + std::to_string(radix));
            const int base = static_cast<int>(radix);
            // The case flag alternates between iterations. strtoull reads letter digits in either
            // case, so both are checked.
            const std::string u64 = NumberToString(bits, radix, i % 2 == 0);
            EXPECT_EQ(std::strtoull(u64.c_str(), nullptr, base), bits);

            const uint32_t low = static_cast<uint32_t>(bits);
            const std::string u32 = NumberToString(low, radix, false);
            EXPECT_EQ(std::strtoull(u32.c_str(), nullptr, base), low);

            const int32_t s32 = static_cast<int32_t>(bits);
            const std::string t32 = NumberToString(s32, radix, true);
            if (radix <= 10 && s32 < 0) {
                ASSERT_EQ(t32[0], '-');
                // The magnitude is taken in 64 bits, so INT32_MIN reads back as 2147483648 without
                // overflow. For example, s32 = -5 gives 0 - (2^64 - 5) = 5.
                EXPECT_EQ(std::strtoull(t32.c_str() + 1, nullptr, base),
                          0ULL - static_cast<uint64_t>(static_cast<int64_t>(s32)));
            } else {
                EXPECT_NE(t32[0], '-');
                // Nonnegative values in any radix, and negative ones above 10, read back as the
                // 32-bit pattern. For example, -1 reads back as 4294967295.
                EXPECT_EQ(std::strtoull(t32.c_str(), nullptr, base), static_cast<uint32_t>(s32));
            }

            const int16_t s16 = static_cast<int16_t>(bits);
            const std::string t16 = NumberToString(s16, radix, false);
            if (radix > 10) {
                // An int16 with its high bit set, read back in radix 11 or above, must be the
                // sign-extended 32-bit pattern, for example -2 as 0xFFFFFFFE.
                EXPECT_EQ(std::strtoull(t16.c_str(), nullptr, base),
                          static_cast<uint32_t>(static_cast<int32_t>(s16)));
            }
        }
    }
}

TEST(NumberToStringTest, RadixOutsideTwoToThirtySixIsRefused) {
#ifdef NDEBUG
    // In release builds, radixes 0, 1 and 37 or above give an empty text. The raw cores then
    // return the buffer start unchanged and write nothing into it.
    for (uint32_t radix : {0u, 1u, 37u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(radix);
        EXPECT_EQ(NumberToString(int32_t{-5}, radix, true), "");
        EXPECT_EQ(NumberToString(uint64_t{123}, radix, true), "");
        EXPECT_EQ(NumberToString(int8_t{0}, radix, true), "");
        char buffer[8] = "xxxxxxx";
        EXPECT_EQ(UnsignedToRadix(uint32_t{9}, radix, buffer, "0123456789"), buffer);
        EXPECT_EQ(IntegerToRadix(int64_t{-9}, radix, buffer, "0123456789"), buffer);
        EXPECT_STREQ(buffer, "xxxxxxx");
    }
#else
    // Debug builds stop on the assertion instead, so only the death and its message are checked.
    EXPECT_DEATH(NumberToString(int32_t{5}, 1, true), "radix >= 2 && radix <= 36");
    EXPECT_DEATH(NumberToString(uint64_t{5}, 37, true), "radix >= 2 && radix <= 36");
#endif
}

TEST(RadixCoreTest, WritesOnlyItsDigitsAndReturnsTheirEnd) {
    const char* alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    char buffer[80];
    std::memset(buffer, '#', sizeof(buffer));
    // The core writes no terminator and returns just past its last digit, so the '#' fill must
    // still sit at end. Radix 2 takes the sign-and-magnitude path.
    char* end = IntegerToRadix(int32_t{-255}, 2, buffer, alphabet);
    EXPECT_EQ(std::string(buffer, end), "-11111111");
    EXPECT_EQ(*end, '#');

    std::memset(buffer, '#', sizeof(buffer));
    // In radix 16 an int64 is written as its full 64-bit pattern, so -255 becomes ...FF01 with
    // sixteen digits.
    end = IntegerToRadix(int64_t{-255}, 16, buffer, alphabet);
    EXPECT_EQ(std::string(buffer, end), "FFFFFFFFFFFFFF01");
    EXPECT_EQ(*end, '#');

    std::memset(buffer, '#', sizeof(buffer));
    end = UnsignedToRadix(uint64_t{0}, 7, buffer, alphabet);
    EXPECT_EQ(std::string(buffer, end), "0");  // at least one digit
    EXPECT_EQ(*end, '#');

    std::memset(buffer, '#', sizeof(buffer));
    end = UnsignedToRadix(uint32_t{0xFFFFFFFFu}, 2, buffer, alphabet);
    EXPECT_EQ(std::string(buffer, end), std::string(32, '1'));
    EXPECT_EQ(*end, '#');
}

TEST(ReverseCharsTest, ReversesInPlaceForOddEvenAndTinyLengths) {
    struct Case {
        const char* text;
        size_t length;
        const char* expected;
    };
    // Only the first length characters are reversed: "abcdef" with length 3 becomes "cbadef".
    // Lengths 0 and 1 leave the buffer unchanged.
    const Case cases[] = {
        {"", 0, ""},       {"a", 1, "a"},       {"ab", 2, "ba"},
        {"abc", 3, "cba"}, {"abcd", 4, "dcba"}, {"abcdef", 3, "cbadef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char buffer[8] = {};
        std::strcpy(buffer, c.text);
        ReverseChars(buffer, c.length);
        EXPECT_STREQ(buffer, c.expected);
    }
}

// --- Padding ---

TEST(PadStringTest, FillsWithoutEverShortening) {
    struct Case {
        const char* text;
        size_t width;
        char fill;
        size_t trailWidth;
        char trailFill;
        bool onlyIfDecimal;
        const char* expected;
    };
    // width pads on the left, and the fill goes before a sign, as in "00-1". trailWidth pads on
    // the right up to that total length. With onlyIfDecimal set, the right padding is applied only
    // to text with a '.' and no exponent. Text longer than either width is left whole.
    const Case cases[] = {
        {"7", 2, '0', 0, '\0', false, "07"},
        {"2018", 4, '0', 0, '\0', false, "2018"},
        {"12345", 4, '0', 0, '\0', false, "12345"},
        {"-1", 4, '0', 0, '\0', false, "00-1"},
        {"1.5", 0, ' ', 5, '0', true, "1.500"},
        {"1.5", 7, ' ', 5, '0', true, "  1.500"},  // width counts the trailing fill
        {"15", 7, ' ', 5, '0', true, "     15"},   // no '.': no trailing fill
        {"15", 0, ' ', 5, '0', true, "15"},
        {"1.5e3", 0, ' ', 8, '0', true, "1.5e3"},
        {"1.5E3", 0, ' ', 8, '0', true, "1.5E3"},
        {"15", 0, ' ', 5, '0', false, "15000"},
        {"", 3, '*', 0, '\0', false, "***"},
        {"", 0, '*', 2, '+', false, "++"},
        {"abc", 3, '*', 3, '+', false, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " -> " + c.expected);
        EXPECT_EQ(PadString(c.text, c.width, c.fill, c.trailWidth, c.trailFill, c.onlyIfDecimal),
                  c.expected);
    }
}

TEST(ContainsCharTest, FindsACharacterAnywhere) {
    EXPECT_TRUE(ContainsChar("1.5", '.'));
    EXPECT_TRUE(ContainsChar("x", 'x'));
    EXPECT_TRUE(ContainsChar("abc", 'c'));
    EXPECT_FALSE(ContainsChar("abc", 'd'));
    EXPECT_FALSE(ContainsChar("", '.'));
    // The search runs over the string's full length, so an embedded NUL is found.
    EXPECT_TRUE(ContainsChar(std::string("a\0b", 3), '\0'));
}

// --- Doubles ---

TEST(DoubleToStringTest, TruncatesToThePrecisionAfterTheNudge) {
    struct Case {
        double value;
        int32_t precision;
        const char* expected;
    };
    // The number is cut toward zero at the precision, and the trailing zeros are dropped while at
    // least one fractional digit stays, as in "123.0" and "2.5". The sign survives a result of
    // zero, so -0.05 at precision 1 gives "-0.0". Precisions above 10 and values beyond int64 are
    // still written, through a form other than the fixed one.
    const Case cases[] = {
        {3.14159, 2, "3.14"},
        {2.5, 3, "2.5"},
        {0.3, 1, "0.3"},
        {123.0, 2, "123.0"},
        {0.125, 2, "0.12"},  // truncation, not rounding
        {1.05, 1, "1.0"},
        {4.35, 2, "4.35"},  // 4.3499999999999996... lifted by the nudge
        {0.001, 3, "0.001"},
        {0.0001, 3, "0.0"},
        {-1.25, 2, "-1.25"},
        {-0.5, 1, "-0.5"},
        {-0.0, 3, "-0.0"},
        {0.0, 3, "0.0"},
        {-0.05, 1, "-0.0"},
        {1.0000000001, 10, "1.0000000001"},
        {-9223372036854774784.0, 2, "-9223372036854774784.0"},  // largest below 2^63
        {2.9999999999995, 2, "2.99"},  // carries in the fixed form; shortest form instead
        {1e20, 2, "100000000000000000000.0"},
        {-1e20, 2, "-100000000000000000000.0"},
        {9223372036854775808.0, 1, "9223372036854776000.0"},  // 2^63, 16 significant digits
        {1e300, 2, "1e300"},
        {3.14159, 12, "3.14159"},
        {1.0 / 3.0, 12, "0.333333333333"},
        {-2.0 / 3.0, 14, "-0.66666666666666"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expected) + " at precision " + std::to_string(c.precision));
        EXPECT_EQ(DoubleToString(c.value, c.precision), c.expected);
    }
}

TEST(DoubleToStringTest, InfinityAndNaNHaveTheirOwnTextsAtEveryPrecision) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int32_t precision = 1; precision <= 20; ++precision) {
        SCOPED_TRACE(precision);
        EXPECT_EQ(DoubleToString(inf, precision), "Inf");
        EXPECT_EQ(DoubleToString(-inf, precision), "-Inf");
        // copysign sets the NaN's sign bit explicitly, because the sign of quiet_NaN() is not
        // fixed.
        EXPECT_EQ(DoubleToString(std::copysign(nan, 1.0), precision), "NaN");
        EXPECT_EQ(DoubleToString(std::copysign(nan, -1.0), precision), "-NaN");
    }
}

TEST(DoubleToStringTest, PrecisionBelowOneCountsAsOne) {
    // Zero, negative values and even INT32_MIN all format as precision 1.
    EXPECT_EQ(DoubleToString(3.14159, 0), "3.1");
    EXPECT_EQ(DoubleToString(3.14159, -5), "3.1");
    EXPECT_EQ(DoubleToString(3.14159, std::numeric_limits<int32_t>::min()), "3.1");
}

// Reading the text back must give the value cut toward zero: never more than
// the value (plus the nudge), never a full step of the last place below it.
TEST(DoubleToStringTest, FixedFormIsTheTruncatedValueForManyValues) {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> magnitude(-1e6, 1e6);
    for (int i = 0; i < 5000; ++i) {
        const double value = magnitude(random);
        const int32_t precision = 1 + static_cast<int32_t>(random() % 10);
        const std::string text = DoubleToString(value, precision);
        SCOPED_TRACE(text + " from " + std::to_string(value));
        const char* point = std::strchr(text.c_str(), '.');
        ASSERT_NE(point, nullptr);
        // This counts the characters after the point.
        const size_t places = text.size() - static_cast<size_t>(point + 1 - text.c_str());
        EXPECT_GE(places, 1u);
        EXPECT_LE(places, static_cast<size_t>(precision));
        // Only a lone fractional digit may be a zero, as in "5.0". Longer fractions must already
        // be trimmed.
        if (places > 1) {
            EXPECT_NE(text.back(), '0');
        }
        const double back = std::strtod(text.c_str(), nullptr);
        const double step = std::pow(10.0, -precision);
        // The slack covers the nudge that is added before cutting, plus the error of the strtod
        // read-back.
        EXPECT_LE(std::fabs(back), std::fabs(value) + 1e-11 + 1e-9);
        EXPECT_LT(std::fabs(value) - std::fabs(back), step + 1e-9);
        EXPECT_EQ(std::signbit(back), std::signbit(value));
    }
}

TEST(FormatFixedTest, GivesUpOutsideInt64AndOnACarry) {
    char buffer[40];
    // Both ±2^63 are refused, although -2^63 itself fits in int64.
    EXPECT_EQ(FormatFixed(9223372036854775808.0, buffer, 2), nullptr);
    EXPECT_EQ(FormatFixed(-9223372036854775808.0, buffer, 2), nullptr);
    EXPECT_EQ(FormatFixed(1e300, buffer, 2), nullptr);
    // A carry refuses the fixed form even for a negative value: -0.99999999999999 at precision 10
    // would need a carry into the units digit.
    EXPECT_EQ(FormatFixed(2.9999999999995, buffer, 2), nullptr);
    EXPECT_EQ(FormatFixed(-0.99999999999999, buffer, 10), nullptr);

    char* end = FormatFixed(-0.25, buffer, 4);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(std::string(buffer, end), "-0.25");
    // The 5 in the eleventh place falls past precision 10, and the zeros left are trimmed down to
    // "12.0".
    end = FormatFixed(12.00000000005, buffer, 10);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(std::string(buffer, end), "12.0");
    end = FormatFixed(0.0000000001, buffer, 10);
    ASSERT_NE(end, nullptr);
    // Leading zeros of the fraction are kept, because only trailing zeros are trimmed.
    EXPECT_EQ(std::string(buffer, end), "0.0000000001");
}

TEST(FormatFixedTest, SpecialValuesAtEveryPrecision) {
    char buffer[40];
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int32_t precision = 1; precision <= 10; ++precision) {
        SCOPED_TRACE(precision);
        EXPECT_EQ(std::string(buffer, FormatFixed(inf, buffer, precision)), "Inf");
        EXPECT_EQ(std::string(buffer, FormatFixed(-inf, buffer, precision)), "-Inf");
        EXPECT_EQ(std::string(buffer, FormatFixed(nan, buffer, precision)), "NaN");
        // Negating the NaN sets its sign bit, which shows as "-NaN". The special values and both
        // zeros do not depend on the precision.
        EXPECT_EQ(std::string(buffer, FormatFixed(-nan, buffer, precision)), "-NaN");
        EXPECT_EQ(std::string(buffer, FormatFixed(0.0, buffer, precision)), "0.0");
        EXPECT_EQ(std::string(buffer, FormatFixed(-0.0, buffer, precision)), "-0.0");
    }
}

TEST(FormatFixedTest, PrecisionOutsideOneToTenIsRefused) {
    char buffer[40];
#ifdef NDEBUG
    // Precision 0 is refused in release builds. Only precision 11 is checked for death in debug
    // builds.
    EXPECT_EQ(FormatFixed(1.5, buffer, 0), nullptr);
    EXPECT_EQ(FormatFixed(1.5, buffer, 11), nullptr);
#else
    EXPECT_DEATH(FormatFixed(1.5, buffer, 11), "prec >= 1 && prec <= 10");
#endif
}

TEST(TrimTrailingZerosTest, DropsZerosAndALastPoint) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"1.500", "1.5"}, {"2.000", "2"}, {"000", ""}, {"10", "1"}, {"1.5", "1.5"}, {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char buffer[16] = {};
        std::strcpy(buffer, c.text);
        char* end = TrimTrailingZeros(buffer, buffer + std::strlen(buffer));
        EXPECT_EQ(std::string(buffer, end), c.expected);
        EXPECT_STREQ(buffer, c.expected);  // what was trimmed is overwritten with NULs
    }
}

}  // namespace
}  // namespace Utils
}  // namespace Norvane
