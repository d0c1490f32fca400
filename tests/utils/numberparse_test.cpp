/*
 * Exercises the number readers: ParseNumber reads one number from a NumberStream into a
 * NumberHandler that records its type (Int, Uint, Int64, Uint64 or Double) and value, or an error
 * code with an offset; ParseDouble and StringToDouble are built on the same reading, and
 * ParseInteger, ParseUnsigned, AccumulateDigits and StringToInt64 read integers in a radix. The
 * Parse helper runs ParseNumber on a string and records where the stream stopped, so value, type,
 * error and end are checked together. Doubles are compared with strtod, often bit for bit through
 * memcmp so that the sign of zero and every rounding count. Fixed cases sit at range edges, and
 * seeded random texts repeat exactly on every run.
 */
#include "utils/numberparse.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace Norvane {
namespace Utils {
namespace {

// end is the stream offset after parsing, the number of characters ParseNumber consumed, whether
// or not it failed.
struct Parsed {
    NumberHandler handler;
    size_t end;
};

// The stream is given the size explicitly, so strings with long digit runs or embedded characters
// are read only up to text.size().
Parsed Parse(const std::string& text) {
    NumberStream stream(text.data(), text.size());
    Parsed parsed;
    ParseNumber(stream, parsed.handler);
    parsed.end = stream.Tell();
    return parsed;
}

// --- The stream ---

TEST(NumberStreamTest, PeekTakeAndConsumeStopAtTheSizeNotAtANul) {
    // Five characters but a size of 4, so the '9' must stay out of reach; past the end Peek and
    // Take yield NUL and Tell stops at 4.
    const char text[] = {'1', '2', '-', 'x', '9'};  // no NUL; only 4 are ours
    NumberStream stream(text, 4);
    EXPECT_EQ(stream.Peek(), '1');
    EXPECT_EQ(stream.Take(), '1');
    EXPECT_EQ(stream.Take(), '2');
    EXPECT_FALSE(stream.Consume('+'));
    EXPECT_EQ(stream.Tell(), 2u);
    EXPECT_TRUE(stream.Consume('-'));
    EXPECT_EQ(stream.Take(), 'x');
    EXPECT_EQ(stream.Tell(), 4u);
    EXPECT_EQ(stream.Peek(), '\0');
    EXPECT_EQ(stream.Take(), '\0');
    EXPECT_EQ(stream.Tell(), 4u);  // does not move past the end
    EXPECT_FALSE(stream.Consume('9'));
}

// GetDouble converts whichever kind was set last; 2^64 - 1 has no exact double and becomes 2^64.
// SetError keeps only the latest code and offset.
TEST(NumberHandlerTest, GetDoubleConvertsEachKind) {
    NumberHandler handler;
    EXPECT_EQ(handler.errorCode, NumberError::None);
    EXPECT_EQ(handler.errorOffset, 0u);
    handler.SetInt(-7);
    EXPECT_EQ(handler.type, NumberType::Int);
    EXPECT_EQ(handler.GetDouble(), -7.0);
    handler.SetUint(4000000000u);
    EXPECT_EQ(handler.GetDouble(), 4000000000.0);
    handler.SetInt64(-5000000000LL);
    EXPECT_EQ(handler.GetDouble(), -5000000000.0);
    handler.SetUint64(18446744073709551615ULL);
    EXPECT_EQ(handler.GetDouble(), 18446744073709551616.0);  // nearest double
    handler.SetDouble(0.5);
    EXPECT_EQ(handler.GetDouble(), 0.5);
    handler.SetError(NumberError::TooBig, 3);
    handler.SetError(NumberError::InvalidValue, 9);  // overwrites
    EXPECT_EQ(handler.errorCode, NumberError::InvalidValue);
    EXPECT_EQ(handler.errorOffset, 9u);
}

// --- ParseNumber ---

TEST(ParseNumberTest, IntegersStayIntegralUpToTheirTypeLimits) {
    struct Case {
        const char* text;
        NumberType type;
        double value;
    };
    // The type is the first that holds the integer: non-negative values are Uint up to 2^32 - 1,
    // then Uint64; negative ones are Int down to -2^31, then Int64; past the 64-bit ranges they
    // become Double. A point or exponent always gives Double, and "-0" as an Int loses its sign
    // while "-0.0" keeps it.
    const Case cases[] = {
        {"0", NumberType::Uint, 0.0},
        {"-0", NumberType::Int, 0.0},
        {"4294967295", NumberType::Uint, 4294967295.0},
        {"4294967296", NumberType::Uint64, 4294967296.0},
        {"-2147483648", NumberType::Int, -2147483648.0},
        {"-2147483649", NumberType::Int64, -2147483649.0},
        {"18446744073709551615", NumberType::Uint64, 18446744073709551615.0},
        {"-9223372036854775808", NumberType::Int64, -9223372036854775808.0},
        {"18446744073709551616", NumberType::Double, 18446744073709551616.0},
        {"-9223372036854775809", NumberType::Double, -9223372036854775809.0},
        {"1.0", NumberType::Double, 1.0},
        {"1e0", NumberType::Double, 1.0},
        {"-0.0", NumberType::Double, -0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Parsed parsed = Parse(c.text);
        ASSERT_EQ(parsed.handler.errorCode, NumberError::None);
        EXPECT_EQ(parsed.handler.type, c.type);
        EXPECT_EQ(parsed.handler.GetDouble(), c.value);
        EXPECT_EQ(std::signbit(parsed.handler.GetDouble()), std::signbit(c.value));
        EXPECT_EQ(parsed.end, std::string(c.text).size());
    }
    // The union members are read directly, since for 2^64 - 1 GetDouble cannot tell the exact
    // integer from its rounded neighbour.
    EXPECT_EQ(Parse("4294967295").handler.value.u, 4294967295u);
    EXPECT_EQ(Parse("-2147483648").handler.value.i, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Parse("18446744073709551615").handler.value.u64,
              std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(Parse("-9223372036854775808").handler.value.i64, std::numeric_limits<int64_t>::min());
}

TEST(ParseNumberTest, ErrorsCarryTheirCodeAndOffset) {
    struct Case {
        const char* text;
        NumberError error;
        size_t offset;
    };
    // 311 digits, far past the largest double near 1.8e308.
    const std::string hugeInteger = "1" + std::string(310, '0');
    // Offsets point where reading broke: a bad start at 0, or at 1 after a lone '-'; a missing
    // fraction just after the '.', as at 4 in "-12.e5"; a missing exponent after 'e' and any sign.
    // TooBig reports 0, and zero significands with huge exponents are TooBig too.
    const Case cases[] = {
        {"", NumberError::InvalidValue, 0},
        {"-", NumberError::InvalidValue, 1},
        {"-.5", NumberError::InvalidValue, 1},
        {"+5", NumberError::InvalidValue, 0},
        {".5", NumberError::InvalidValue, 0},
        {"Infinity", NumberError::InvalidValue, 0},
        {"NaN", NumberError::InvalidValue, 0},
        {"1.", NumberError::MissingFraction, 2},
        {"-12.e5", NumberError::MissingFraction, 4},
        {"1e", NumberError::MissingExponent, 2},
        {"1e+", NumberError::MissingExponent, 3},
        {"1E-x", NumberError::MissingExponent, 3},
        {"1e400", NumberError::TooBig, 0},
        {"-1e400", NumberError::TooBig, 0},  // where the number starts, before the '-'
        {"0e400", NumberError::TooBig, 0},
        {"0.000e9223372036854775807", NumberError::TooBig, 0},  // zeros, however big
        {hugeInteger.c_str(), NumberError::TooBig, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Parsed parsed = Parse(c.text);
        EXPECT_EQ(parsed.handler.errorCode, c.error);
        EXPECT_EQ(parsed.handler.errorOffset, c.offset);
    }
}

TEST(ParseNumberTest, StopsAtTheEndOfTheGrammar) {
    struct Case {
        const char* text;
        size_t end;
        double value;
    };
    // The grammar allows no digit after a leading zero and needs digits after '.', so "0012" reads
    // "0", "1,234.5" reads 1, and "1e5.5" stops at 3. An end of 0 marks a text that must fail, as
    // "3.." does with a missing fraction.
    const Case cases[] = {
        {"0012", 1, 0.0},    {"012.5", 1, 0.0},       {"12.5abc", 4, 12.5},
        {"1,234.5", 1, 1.0}, {"-1.5e3x", 6, -1500.0}, {"2e+2", 4, 200.0},
        {"7E-1 ", 4, 0.7},   {"1e5.5", 3, 100000.0},  {"3..", 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Parsed parsed = Parse(c.text);
        if (c.end == 0) {
            EXPECT_NE(parsed.handler.errorCode, NumberError::None);
            continue;
        }
        ASSERT_EQ(parsed.handler.errorCode, NumberError::None);
        EXPECT_EQ(parsed.end, c.end);
        EXPECT_EQ(parsed.handler.GetDouble(), c.value);
    }
}

// glibc's strtod rounds correctly from all digits, which is what the reader
// promises; it is the oracle for texts the grammar shares with it.
TEST(ParseNumberTest, DoublesAreRoundedToNearestFromAllTheirDigits) {
    // The list covers the edge between normal and subnormal values, the smallest subnormal, both
    // sides of the largest double, the exact tie at 2^53 + 1 that rounds to the even 2^53 and
    // texts just past a tie.
    const char* texts[] = {
        "0.1",
        "3.25",
        "2.2250738585072011e-308",
        "2.2250738585072014e-308",
        "4.9406564584124654e-324",
        "1.7976931348623157e308",
        "1.7976931348623158e308",  // rounds down to the largest double
        "9007199254740993.0",      // 2^53 + 1, exactly halfway
        "9007199254740993.0000000000000000001",
        "0.1000000000000000055511151231257827021181583404541015625",
        "0.10000000000000000555111512312578270211815834045410156250001",
        "123456789012345678901234567890",
        "1234567890123456789.123456789e-10",
        "0.000000000000000000000000000000000000000000001234567890123456789",
        "89255.0e-22",
        "1e-300",
        "1e308",
        "-2.5e-5",
        "72057594037927928.0",
        "7.2057594037927933e16",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const Parsed parsed = Parse(text);
        ASSERT_EQ(parsed.handler.errorCode, NumberError::None);
        EXPECT_EQ(parsed.handler.type, NumberType::Double);
        EXPECT_EQ(parsed.handler.GetDouble(), std::strtod(text, nullptr));
    }
}

// 3000 texts: an optional '-', 1 to 25 integer digits with a nonzero first digit so the grammar
// accepts them, 1 to 30 fraction digits, and an exponent from -360 to 319. Where strtod overflows
// to infinity, ParseNumber must report TooBig instead of a value.
TEST(ParseNumberTest, RandomDecimalTextsMatchStrtod) {
    std::mt19937_64 random(1807);
    for (int i = 0; i < 3000; ++i) {
        std::string text = random() % 2 ? "-" : "";
        const int integerDigits = 1 + static_cast<int>(random() % 25);
        text += static_cast<char>('1' + random() % 9);
        for (int d = 1; d < integerDigits; ++d) {
            text += static_cast<char>('0' + random() % 10);
        }
        text += '.';
        const int fractionDigits = 1 + static_cast<int>(random() % 30);
        for (int d = 0; d < fractionDigits; ++d) {
            text += static_cast<char>('0' + random() % 10);
        }
        text += "e" + std::to_string(static_cast<int>(random() % 680) - 360);
        SCOPED_TRACE(text);
        const Parsed parsed = Parse(text);
        const double expected = std::strtod(text.c_str(), nullptr);
        if (std::isinf(expected)) {
            EXPECT_EQ(parsed.handler.errorCode, NumberError::TooBig);
            continue;
        }
        ASSERT_EQ(parsed.handler.errorCode, NumberError::None);
        EXPECT_EQ(parsed.handler.GetDouble(), expected);
    }
}

// The digits of 2^1024 - 2^970 (309 integer digits), from where values round
// to infinity, and of 2^-1075 (0.247... x 10^-323), up to where they round to
// zero; both computed exactly elsewhere.
const char kOverflowMidpoint[] =
    "17976931348623158079372897140530341507993413271003782693617377898044496829276475094664901797"
    "75872070963302864166928879109465555478519404026306574886715058206819089020007083836762738548"
    "45817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711"
    "559699508093042880177904174497792";
// Scientific(kUnderflowMidpoint, -324) places the point after the first digit, giving the exact
// tie 2.47...e-324.
const char kUnderflowMidpoint[] =
    "24703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818"
    "08179961898982823477228588654633283551779698981993873980053909390631503565951557022639229085"
    "83924491051844359318028499365361525003193704576782492193656236698636584807570015857692699037"
    "06311928279558551332927834338409351978015531246597263579574622766465272827220056374006485499"
    "97709659947045402082816622623785739345073633900796776193057750674017632467360096895134053553"
    "74585166611342237666786041621596804619144672918403005300575308490487653917113865916462395249"
    "12623653881879636239373280423891018672348497668235089863388587925628302755995657524455507255"
    "18931369083625477918694866799496832404970582102851318545139621383772282614543769341253209859"
    "1327667236328125";

// "d.ddd...e<exponent>" from a digit string.
std::string Scientific(const std::string& digits, int exponent) {
    // For "123" and 5 it gives "1.23e5"; a single digit would give "1.e5", which the grammar
    // refuses, so callers pass at least two digits.
    return digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
}

// Values the full-precision conversion cannot take are settled before it:
// all-zero significands, and magnitudes that round to zero or to infinity.
// Handed on, these read outside its power tables (a crash) or came back as
// NaN or as numbers of the wrong size.
TEST(ParseNumberTest, OutOfRangeMagnitudesNeitherCrashNorComeBackWrong) {
    const double minDenormal = std::numeric_limits<double>::denorm_min();
    const std::string over = kOverflowMidpoint;
    const std::string under = kUnderflowMidpoint;
    // Lowering the last digit by one (2 to 1, 5 to 4) gives texts a hair below each midpoint.
    std::string justBelowOver = over;
    justBelowOver.back() = static_cast<char>(justBelowOver.back() - 1);
    std::string justBelowUnder = under;
    justBelowUnder.back() = static_cast<char>(justBelowUnder.back() - 1);
    // One after 400 zeros is 1e-401, far below the smallest subnormal, so it reads as zero with
    // the sign of the text.
    const std::string zeros400 = "0." + std::string(400, '0') + "1";
    const std::string zeros1000 = "0." + std::string(1000, '0') + "1";
    struct Case {
        std::string text;
        bool tooBig;
        double value;
    };
    // Each value here is settled by its magnitude alone: "1" and 100 zeros with e300 is 1e400, too
    // big; "0.0001e2147483647" and e2147483648 are too big however the exponent saturates; 1000
    // zeros then 1 is 1e-1001, so e1005 lifts it to 1e4 and e1310 to 1e309, too big; an exponent
    // with 80 leading zeros is still 5.
    const Case cases[] = {
        {zeros400, false, 0.0},
        {"-" + zeros400, false, -0.0},
        {"0." + std::string(300, '0') + "1", false, 1e-301},
        {"0." + std::string(40, '0'), false, 0.0},
        {"0e-30", false, 0.0},
        {"0.0e-400", false, 0.0},
        {"1e-400", false, 0.0},
        {"5e-325", false, 0.0},
        {"1e-324", false, 0.0},
        {"1.13e-324", false, 0.0},
        {"11307700837815.1329660966e-337", false, 0.0},
        {"2.4703282292062327e-324", false, 0.0},
        {Scientific(under, -324), false, 0.0},  // the tie rounds to even: zero
        {Scientific(justBelowUnder, -324), false, 0.0},
        {Scientific(under + "1", -324), false, minDenormal},
        {"2.4703282292062328e-324", false, minDenormal},
        {"-3e-324", false, -minDenormal},
        {"0.00000000000001e-2147483648", false, 0.0},
        {"1" + std::string(300, '0') + "e-300", false, 1.0},
        {"1" + std::string(100, '0') + "e300", true, 0.0},
        {"1.8e308", true, 0.0},
        {"10e308", true, 0.0},
        {Scientific(justBelowOver, 308), false, DBL_MAX},
        {Scientific(over, 308), true, 0.0},
        {"-" + Scientific(over, 308), true, 0.0},
        {Scientific(over + "1", 308), true, 0.0},
        // Exponents and runs of zeros of any length: the arithmetic saturates,
        // so whatever the digits, a value that far out is 0 or too big.
        {"0.0001e2147483647", true, 0.0},
        {"0.0001e2147483648", true, 0.0},
        {"1e99999999999999999999999999999", true, 0.0},
        {"1e-99999999999999999999999999999", false, 0.0},
        {"-1e-9223372036854775809", false, -0.0},
        {"0.0001e-2147483648", false, 0.0},
        {"0.000e-9223372036854775808", false, 0.0},
        {zeros1000 + "e1005", false, 1e4},
        {zeros1000 + "e1310", true, 0.0},
        {zeros1000 + "e-2147483647", false, 0.0},
        {"1" + std::string(1000, '0') + "e-1000", false, 1.0},
        {"1" + std::string(1000, '0') + "e-9223372036854775807", false, 0.0},
        {"1e0000000000000000000000000000000000000000000000000000000000000000000000000000000005",
         false, 1e5},
    };
    // Only 40 characters are traced, since some texts run past 1000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const Parsed parsed = Parse(c.text);
        // A refused value must also read as infinite to strtod; an accepted one must equal the
        // expected value, its sign and strtod's result, and consume the whole text.
        if (c.tooBig) {
            EXPECT_EQ(parsed.handler.errorCode, NumberError::TooBig);
            EXPECT_EQ(parsed.handler.errorOffset, 0u);
            EXPECT_TRUE(std::isinf(std::strtod(c.text.c_str(), nullptr)));  // the oracle agrees
            continue;
        }
        ASSERT_EQ(parsed.handler.errorCode, NumberError::None);
        EXPECT_EQ(parsed.handler.GetDouble(), c.value);
        EXPECT_EQ(std::signbit(parsed.handler.GetDouble()), std::signbit(c.value));
        EXPECT_EQ(parsed.handler.GetDouble(), std::strtod(c.text.c_str(), nullptr));
        EXPECT_EQ(parsed.end, c.text.size());
    }
}

// Significands past 19 digits used to go wrong inside the full-precision
// step: far off when the first 19 digits pass 2^64 - 1, garbage when they
// start with zeros, one ulp off after a long run of zeros. The expected
// values are the compiler's own reading of the same digits.
TEST(ParseNumberTest, LongSignificandsRoundCorrectly) {
    // The final 5 is the 75th fraction digit, after 68 zeros, far beyond the digits a 64-bit
    // significand keeps.
    const std::string longZeros = "2600000000000.058348" + std::string(68, '0') + "5";
    // 401 integer digits, about 1e400 on their own, brought into range only by the exponent e-300;
    // the reader must not refuse the integer part before it sees the exponent.
    const std::string hugeThenSmall = "1" + std::string(400, '0') + "e-300";
    // 18 digits and 291 zeros make a 309-digit integer that rounds down to the largest double.
    const std::string maxDouble = "179769313486231570" + std::string(291, '0');
    struct Case {
        std::string text;
        double value;
    };
    // Each case has 21 significant digits beginning with those of 2^64 - 1, as an integer, a
    // fraction or behind leading zeros.
    const Case cases[] = {
        {"184467440737095516155", 184467440737095516155.0},
        {"-184467440737095516155", -184467440737095516155.0},
        {"0.184467440737095516155", 0.184467440737095516155},
        {"0.00000184467440737095516155e3", 0.00184467440737095516155},
        {longZeros,
         2600000000000.058348000000000000000000000000000000000000000000000000000000000000000000005},
        {"-" + longZeros,
         -2600000000000.058348000000000000000000000000000000000000000000000000000000000000000000005},
        {hugeThenSmall, 1e100},  // was refused as too big while its integer part was read
        {maxDouble, 1.7976931348623157e308},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        const Parsed parsed = Parse(c.text);
        ASSERT_EQ(parsed.handler.errorCode, NumberError::None);
        EXPECT_EQ(parsed.handler.type, NumberType::Double);
        EXPECT_EQ(parsed.handler.GetDouble(), c.value);
        EXPECT_EQ(parsed.handler.GetDouble(), std::strtod(c.text.c_str(), nullptr));
        EXPECT_EQ(parsed.end, c.text.size());
        // StringToDouble starts at the first digit or '-', so a leading "at " must not change the
        // value.
        EXPECT_EQ(StringToDouble("at " + c.text), c.value);
    }
}

// The exact decimal digits of the midpoint between `value` and the next
// double up, as "d.ddd...e<exponent>", cut to `keep` significant digits
// (fewer digits read as just below the midpoint). Needs a long double that
// holds 54 bits.
std::string MidpointText(double value, int keep) {
    // nextafter toward infinity gives the next double up; in a long double of at least 54 bits the
    // average of the two is exact, and %.800Le prints it as d.ddd with 800 digits after the point.
    const long double next = std::nextafter(value, std::numeric_limits<double>::infinity());
    const long double midpoint = (static_cast<long double>(value) + next) / 2;
    char buffer[900];
    std::snprintf(buffer, sizeof buffer, "%.800Le", midpoint);
    std::string text = buffer;
    const size_t e = text.find('e');
    const std::string exponent = text.substr(e);
    std::string digits = text.substr(0, e);
    // keep counts significant digits: keep 3 trims "1.2345e+10" to "1.23e+10", and keep 1 drops
    // the '.' as well, giving "1e+10".
    const size_t length = keep == 1 ? 1 : static_cast<size_t>(keep) + 1;  // with the '.'
    if (length < digits.size()) {
        digits.resize(length);
    }
    return digits + exponent;
}

// Every text of the grammar reads as strtod reads it in the C locale, bit for
// bit, however long its significand: random digit runs of 1 to 800 digits
// (some mostly zeros or nines, which meet the rounding's edges), a random
// point and exponent, and exact midpoints between doubles, cut or extended.
TEST(ParseNumberTest, LongRandomTextsMatchStrtodBitForBit) {
    std::mt19937_64 random(20260214);
    // Mode 0 draws every digit at random; modes 1, 2 and 3 use runs of 0, 9 or 5, broken by a
    // random digit about one time in eight.
    auto digitRun = [&random](size_t length) {
        const int mode = static_cast<int>(random() % 4);
        std::string digits;
        for (size_t i = 0; i < length; ++i) {
            const char any = static_cast<char>('0' + random() % 10);
            const char usual = mode == 1 ? '0' : mode == 2 ? '9' : '5';
            digits += mode == 0 || random() % 8 == 0 ? any : usual;
        }
        return digits;
    };
    // Where long double is no wider than double, the midpoint would not be exact, so those rounds
    // use digit runs instead.
    const bool midpointsHold = std::numeric_limits<long double>::digits >= 54;
    for (int i = 0; i < 20000; ++i) {
        std::string text = random() % 2 ? "-" : "";
        size_t fractionDigits = 0;
        bool allZero = false;
        if (i % 4 == 3 && midpointsHold) {
            // Bit patterns below that of the largest double are finite non-negative doubles short
            // of it, so the next double up stays finite.
            uint64_t bits = random() % 0x7FEFFFFFFFFFFFFFULL;
            double value = 0.0;
            std::memcpy(&value, &bits, sizeof value);
            std::string midpoint = MidpointText(value, 1 + static_cast<int>(random() % 800));
            if (random() % 3 == 0) {
                // Four more digits before the exponent turn a cut midpoint into a value just above
                // it.
                midpoint.insert(midpoint.find('e'), "0001");  // just above
            }
            text += midpoint;
        } else {
            const std::string digits = digitRun(1 + random() % 800);
            // point may equal the length, which leaves no fraction; leading zeros are stripped
            // from the integer part because the grammar refuses them, and an empty part becomes
            // "0".
            const size_t point = random() % (digits.size() + 1);
            std::string integer = digits.substr(0, point);
            integer.erase(0, integer.find_first_not_of('0'));
            text += integer.empty() ? "0" : integer;
            if (point < digits.size()) {
                text += "." + digits.substr(point);
                fractionDigits = digits.size() - point;
            }
            // allZero feeds the TooBig rule below, which strtod alone cannot predict.
            allZero = digits.find_first_not_of('0') == std::string::npos;
            if (random() % 4 != 0) {
                // Exponents run from -800 to 799, written with 'e' or 'E' and sometimes a '+' on
                // non-negative values.
                const long exponent = static_cast<long>(random() % 1600) - 800;
                text += (random() % 2 ? "e" : "E") +
                        std::string(exponent >= 0 && random() % 2 ? "+" : "") +
                        std::to_string(exponent);
            }
        }
        SCOPED_TRACE(text);
        const Parsed parsed = Parse(text);
        // Every generated text lies wholly in the grammar, so the stream must reach its end even
        // when the value is refused.
        EXPECT_EQ(parsed.end, text.size());
        double viaParseDouble = -1.0;
        // ParseDouble must agree with ParseNumber: on success it returns the text end with the
        // same bits, and on failure it returns the text start and leaves the output at -1.0.
        const char* parseDoubleEnd = ParseDouble(viaParseDouble, text.data(), text.size());
        if (parsed.handler.errorCode == NumberError::None) {
            const double viaParseNumber = parsed.handler.GetDouble();
            EXPECT_EQ(parseDoubleEnd, text.data() + text.size());
            EXPECT_EQ(std::memcmp(&viaParseDouble, &viaParseNumber, sizeof viaParseDouble), 0);
        } else {
            EXPECT_EQ(parseDoubleEnd, text.data());
            EXPECT_EQ(viaParseDouble, -1.0);
        }
        const double expected = std::strtod(text.c_str(), nullptr);
        const size_t e = text.find_first_of("eE");
        // strtol reads the exponent after 'e' or 'E', and a text without one counts as exponent 0.
        const long exponent = e == std::string::npos ? 0 : std::strtol(&text[e + 1], nullptr, 10);
        // Zeros only, with an exponent past 308 plus the fraction's length,
        // have always been refused as too big; everything else is strtod's.
        if (std::isinf(expected) ||
            (allZero && exponent > 308 + static_cast<long>(fractionDigits))) {
            // For "0.000e312" the fraction has 3 digits, so the limit is 311 and 312 is refused.
            EXPECT_EQ(parsed.handler.errorCode, NumberError::TooBig);
            continue;
        }
        ASSERT_EQ(parsed.handler.errorCode, NumberError::None);
        const double actual = parsed.handler.GetDouble();
        if (parsed.handler.type != NumberType::Double) {
            EXPECT_EQ(actual, expected);  // "-0" stays the integer 0
            continue;
        }
        EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0)
            << actual << " vs " << expected;
    }
}

// Prices and other short texts take a quicker road: up to 19 digits, read
// with one multiplication and an exact check of the neighbours. The three
// entry points must still agree with strtod bit for bit, next to powers of two,
// at 2^53 and past it, and with a few exponent digits.
TEST(ParseNumberTest, ShortDecimalsMatchStrtodBitForBit) {
    // Short prices and values near 2^52 and 2^53, including 2^53 + 1 and halves beside them,
    // 19-digit integers, and exponents around 1e22 and 1e23.
    std::vector<std::string> texts = {"3100.5",
                                      "0.0125",
                                      "12345.25",
                                      "98.76",
                                      "4521",
                                      "0.5",
                                      "100.125",
                                      "2875.0",
                                      "15.3",
                                      "67890.75",
                                      "1.0001",
                                      "350.45",
                                      "0.3",
                                      "0.1",
                                      "0.25",
                                      "1.5",
                                      "4503599627370496.5",
                                      "9007199254740992",
                                      "9007199254740993",
                                      "9007199254740993.5",
                                      "900719925474099.3",
                                      "9007199254740991.9",
                                      "0.0000000000000000000001",
                                      "1234567890123456789",
                                      "9999999999999999999",
                                      "-0",
                                      "-0.0",
                                      "-4521",
                                      "0.9999999999999999999",
                                      "1e22",
                                      "1e23",
                                      "8.5e-21",
                                      "123.456e5",
                                      "-7.25E-3"};
    std::mt19937_64 random(31005);
    // 200000 texts of 1 to 19 digits, so every significand fits the short road; one in four is
    // negative and one in eight gets an exponent from -25 to 24.
    for (int i = 0; i < 200000; ++i) {
        std::string digits;
        const size_t length = 1 + random() % 19;
        for (size_t d = 0; d < length; ++d) {
            digits += static_cast<char>('0' + random() % 10);
        }
        const size_t point = random() % (length + 1);
        std::string integer = digits.substr(0, point);
        integer.erase(0, integer.find_first_not_of('0'));
        std::string text = (random() % 4 == 0 ? "-" : "") + (integer.empty() ? "0" : integer);
        if (point < length) {
            text += "." + digits.substr(point);
        }
        if (random() % 8 == 0) {
            text += "e" + std::to_string(static_cast<int>(random() % 50) - 25);
        }
        texts.push_back(text);
    }
    // Each text goes through ParseNumber, ParseDouble and StringToDouble, and the last two must
    // reproduce the first one's bits.
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const double expected = std::strtod(text.c_str(), nullptr);
        const Parsed parsed = Parse(text);
        ASSERT_EQ(parsed.handler.errorCode, NumberError::None);
        double actual = parsed.handler.GetDouble();
        if (parsed.handler.type == NumberType::Double) {
            EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0);
        } else {
            EXPECT_EQ(actual, expected);  // "-0" stays the integer 0
        }
        const double asParsed = actual;
        // Reset to -1.0 so a ParseDouble that wrote nothing would show.
        actual = -1.0;
        EXPECT_EQ(ParseDouble(actual, text.data(), text.size()), text.data() + text.size());
        EXPECT_EQ(std::memcmp(&actual, &asParsed, sizeof actual), 0);
        actual = StringToDouble(text);
        EXPECT_EQ(std::memcmp(&actual, &asParsed, sizeof actual), 0);
    }
}

// Each leading zero of a fraction raises how large an exponent may be before
// the value is too big. With some 215 million of them, an exponent's tenth
// digit used to overflow int and the value came back as 0.0; only a text that
// long reaches it. One text, its exponent rewritten in place per case.
TEST(ParseNumberTest, ExponentAfterHundredsOfMillionsOfZerosDoesNotOverflow) {
    // The text is about 214 MB, built once; reserve avoids copying it while it grows.
    constexpr size_t kZeros = 214748100;  // the limit passes INT_MAX / 10
    std::string text;
    text.reserve(kZeros + 32);
    text = "0.";
    text.append(kZeros, '0');
    text += "1e";
    // head marks the end of "...1e"; each case cuts back to it before writing its exponent.
    const size_t head = text.size();
    struct Case {
        const char* exponent;
        bool tooBig;
        double value;
    };
    const Case cases[] = {
        {"2147483650", true, 0.0},   // 214748365 x 10 passes INT_MAX
        {"214748096", false, 1e-5},  // 10^-(kZeros + 1) x 10^(kZeros - 4)
        {"-2147483650", false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exponent);
        text.resize(head);
        text += c.exponent;
        const Parsed parsed = Parse(text);
        EXPECT_EQ(parsed.end, text.size());
        if (c.tooBig) {
            EXPECT_EQ(parsed.handler.errorCode, NumberError::TooBig);
            continue;
        }
        ASSERT_EQ(parsed.handler.errorCode, NumberError::None);
        EXPECT_EQ(parsed.handler.GetDouble(), c.value);
    }
}

// --- ParseDouble and StringToDouble ---

TEST(ParseDoubleTest, ReturnsTheEndOrTheTextItselfWhenNothingIsRead) {
    // The returned pointer marks the end of what was read, 4 characters for "12.5".
    const std::string text = "12.5abc";
    double out = -1.0;
    EXPECT_EQ(ParseDouble(out, text.data(), text.size()), text.data() + 4);
    EXPECT_EQ(out, 12.5);

    // A lone '-' and a too-big value both return the text start and leave out at 99.0.
    const char* minus = "-";
    out = 99.0;
    EXPECT_EQ(ParseDouble(out, minus, 1), minus);
    EXPECT_EQ(out, 99.0);

    const char* tooBig = "1e999";
    EXPECT_EQ(ParseDouble(out, tooBig, 5), tooBig);
    EXPECT_EQ(out, 99.0);

    // Only `length` characters are looked at.
    const char* digits = "123456";
    // Only the first 3 of 6 digits are in range, so the value is 123.
    EXPECT_EQ(ParseDouble(out, digits, 3), digits + 3);
    EXPECT_EQ(out, 123.0);
}

TEST(StringToDoubleTest, ReadsTheFirstNumberInTheText) {
    struct Case {
        const char* text;
        double value;
    };
    // Reading starts at the first digit or '-', so "+5" and ".5" read the 5, while "-.5", "--3"
    // and "a-b 7" start at a '-' that fails and give 0. Failures, TooBig values and underflows
    // alike give 0.0, and "0012" reads only its first 0.
    const Case cases[] = {
        {"3.25", 3.25},       {"-1.5e3", -1500.0},
        {"abc-2.5xyz", -2.5}, {"1,234.5", 1.0},
        {"+5", 5.0},          {".5", 5.0},
        {"-.5", 0.0},         {"", 0.0},
        {"x", 0.0},           {"0012", 0.0},
        {"012.5", 0.0},       {"1e400", 0.0},
        {"1e-400", 0.0},      {"1e", 0.0},
        {"1e+", 0.0},         {"1.", 0.0},
        {"price: 42", 42.0},  {"--3", 0.0},
        {"a-b 7", 0.0},       {"4294967296", 4294967296.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringToDouble(c.text), c.value);
    }
}

// --- Integer readers ---

TEST(StringToInt64Test, ReadsDecimalWithWrapAndSaturation) {
    struct Case {
        const char* text;
        int64_t value;
    };
    // Leading spaces and a sign are accepted and reading stops at the first non-digit, so "1e5" is
    // 1 and "0x1F" is 0. One past INT64_MAX wraps to INT64_MIN, and any magnitude past 2^64 - 1
    // saturates there, read as -1. 27670116110564327424 is 1.5 times 2^64, which wrapping would
    // make 2^63 rather than -1.
    const Case cases[] = {
        {"42", 42},
        {"  -7 apples", -7},
        {"12abc", 12},
        {"1e5", 1},
        {"0x1F", 0},
        {"+9", 9},
        {"", 0},
        {"-", 0},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"18446744073709551615", -1},
        {"99999999999999999999", -1},
        {"27670116110564327424", -1},
        {"-99999999999999999999", 1},  // saturated magnitude, then negated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringToInt64(c.text), c.value);
    }
}

TEST(ParseIntegerTest, StringFormCountsSignAndDigits) {
    struct Case {
        const char* text;
        size_t offset;
        int radix;
        int consumed;
        int64_t value;
    };
    // The count includes the sign, and a lone sign counts 1 with value 0. A text with no digit of
    // the radix, such as "g1" in base 16, consumes 0 yet still writes 0. In the last case the
    // value saturates to 2^64 - 1, read as -1.
    const Case cases[] = {
        {"ff", 0, 16, 2, 255},
        {"FF", 0, 16, 2, 255},
        {"-1A", 0, 16, 3, -26},
        {"-", 0, 16, 1, 0},
        {"+", 0, 10, 1, 0},
        {"g1", 0, 16, 0, 0},
        {"zz", 0, 36, 2, 1295},
        {"xx-12", 2, 10, 3, -12},
        {"777", 1, 8, 2, 63},
        {"18446744073709551616", 0, 10, 19, -1},  // the digit that overflows stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int64_t value = 12345;
        EXPECT_EQ(ParseInteger(c.text, c.offset, value, c.radix), c.consumed);
        EXPECT_EQ(value, c.value);
    }
}

TEST(ParseIntegerTest, OffsetAtOrPastTheEndLeavesTheOutputAlone) {
    // With the offset at or past the end, or an empty text, nothing is read and the output keeps
    // 77, unlike "g1" above, which writes 0.
    int64_t value = 77;
    EXPECT_EQ(ParseInteger("12", 2, value, 10), 0);
    EXPECT_EQ(ParseInteger("12", 9, value, 10), 0);
    EXPECT_EQ(ParseInteger("", 0, value, 10), 0);
    EXPECT_EQ(value, 77);
    uint64_t unsignedValue = 77;
    EXPECT_EQ(ParseUnsigned("12", 2, unsignedValue, 10), 0);
    EXPECT_EQ(unsignedValue, 77u);
}

TEST(ParseIntegerTest, PointerFormsReadAtMostCountCharacters) {
    const char* text = "-123456";
    int64_t value = 0;
    // Four characters cover "-123"; a count of 0 reads not even the sign, yet the value is set to
    // 0.
    EXPECT_EQ(ParseInteger(value, text, 4, 10), text + 4);
    EXPECT_EQ(value, -123);
    EXPECT_EQ(ParseInteger(value, text, 0, 10), text);  // nothing, not even the sign
    EXPECT_EQ(value, 0);

    const char* bits = "1012";
    uint64_t magnitude = 99;
    // In base 2 reading stops at '2', so "101" gives 5 and the returned pointer sits on the '2'.
    EXPECT_EQ(ParseUnsigned(magnitude, bits, 4, 2), bits + 3);
    EXPECT_EQ(magnitude, 5u);
    EXPECT_EQ(ParseUnsigned(magnitude, bits, 2, 2), bits + 2);
    EXPECT_EQ(magnitude, 2u);
}

TEST(ParseUnsignedTest, ReadsDigitsOfTheRadixOnly) {
    struct Case {
        const char* text;
        int radix;
        int consumed;
        uint64_t value;
    };
    // No sign is taken, so "-5" consumes nothing and writes 0. On overflow the value saturates and
    // the digit that would overflow stays unread: 17 hex digits stop after 16, and the base-36
    // text that reaches the maximum exactly is read whole, while one more in its last digit stops
    // at 12.
    const Case cases[] = {
        {"1012", 2, 3, 5},
        {"-5", 10, 0, 0},  // no sign here
        {"18446744073709551615", 10, 20, std::numeric_limits<uint64_t>::max()},
        {"18446744073709551616", 10, 19, std::numeric_limits<uint64_t>::max()},
        {"ffffffffffffffff", 16, 16, std::numeric_limits<uint64_t>::max()},
        {"10000000000000000", 16, 16, std::numeric_limits<uint64_t>::max()},
        {"3w5e11264sgsf", 36, 13, std::numeric_limits<uint64_t>::max()},
        {"3w5e11264sgsg", 36, 12, std::numeric_limits<uint64_t>::max()},
        {"Zz9", 36, 3, 35 * 36 * 36 + 35 * 36 + 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        uint64_t value = 12345;
        EXPECT_EQ(ParseUnsigned(c.text, 0, value, c.radix), c.consumed);
        EXPECT_EQ(value, c.value);
    }
}

TEST(AccumulateDigitsTest, AddsToTheValueSoFar) {
    // The digits are added to the value already there: 12 followed by "34" gives 1234, with the
    // pointer left on 'x'.
    uint64_t value = 12;
    const char* text = "34x";
    EXPECT_EQ(AccumulateDigits(value, text, 3, 10), text + 2);
    EXPECT_EQ(value, 1234u);
}

TEST(AccumulateDigitsTest, RadixOutsideTwoToThirtySixIsRefused) {
#ifdef NDEBUG
    // Release builds refuse a radix outside 2 to 36 by reading nothing and leaving the value
    // alone; ParseInteger with radix -2 still takes the sign and writes 0.
    const char* text = "101";
    for (unsigned radix : {0u, 1u, 37u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(radix);
        uint64_t value = 5;
        EXPECT_EQ(AccumulateDigits(value, text, 3, radix), text);
        EXPECT_EQ(value, 5u);
    }
    int64_t signedValue = 5;
    EXPECT_EQ(ParseInteger("-101", 0, signedValue, -2), 1);  // the sign only
    EXPECT_EQ(signedValue, 0);
#else
    // Debug builds stop at an assertion instead, and the death test matches its text.
    uint64_t value = 0;
    EXPECT_DEATH(AccumulateDigits(value, "1", 1, 37), "radix >= 2 && radix <= 36");
#endif
}

TEST(DigitValueTest, DigitsAndLettersOfEitherCase) {
    EXPECT_EQ(DigitValue('0'), 0u);
    EXPECT_EQ(DigitValue('9'), 9u);
    EXPECT_EQ(DigitValue('A'), 10u);
    EXPECT_EQ(DigitValue('a'), 10u);
    EXPECT_EQ(DigitValue('Z'), 35u);
    EXPECT_EQ(DigitValue('z'), 35u);
    // Every byte from 0 to 255 is checked: only 0-9, A-Z and a-z have values, and every other byte
    // gives 0xFFFFFFFF.
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const bool isDigit =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        SCOPED_TRACE(byte);
        EXPECT_EQ(DigitValue(c) == 0xFFFFFFFFu, !isDigit);
    }
}

TEST(FindNumberStartTest, FirstDigitOrMinus) {
    // With no digit or '-' the result is 0, the same as for "7", so callers cannot tell "none"
    // from a number at the start.
    EXPECT_EQ(FindNumberStart("abc-2.5"), 3u);
    EXPECT_EQ(FindNumberStart("+5"), 1u);
    EXPECT_EQ(FindNumberStart(".5"), 1u);
    EXPECT_EQ(FindNumberStart("7"), 0u);
    EXPECT_EQ(FindNumberStart("none"), 0u);
    EXPECT_EQ(FindNumberStart(""), 0u);
}

TEST(IsSpaceTest, ExactlyTheSevenSpaceBytes) {
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        // Bytes 9 to 13, 26 and 32 are spaces; 26 is 0x1A, the same byte that SkipSpaces passes
        // below.
        const bool expected = byte == 9 || byte == 10 || byte == 11 || byte == 12 || byte == 13 ||
                              byte == 26 || byte == 32;
        EXPECT_EQ(IsSpace(static_cast<char>(byte)), expected);
    }
}

TEST(SkipSpacesTest, StopsAtTheFirstOtherCharacterOrNul) {
    const char* text = " \t\r\n\x1A\v\fx ";
    // Seven space bytes are passed; an all-space text stops at its terminating NUL, and a text
    // without leading spaces stays where it began.
    EXPECT_EQ(SkipSpaces(text), text + 7);
    const char* blank = "   ";
    EXPECT_EQ(SkipSpaces(blank), blank + 3);
    const char* none = "x";
    EXPECT_EQ(SkipSpaces(none), none);
}

}  // namespace
}  // namespace Utils
}  // namespace Norvane
