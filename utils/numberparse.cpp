#include "utils/numberparse.h"

#include <cassert>
#include <cfloat>
#include <charconv>
#include <cstring>
#include <system_error>

namespace Norvane {
namespace Utils {
namespace {

constexpr uint64_t kMaxUint64 = ~static_cast<uint64_t>(0);
constexpr uint32_t kNoDigit = ~static_cast<uint32_t>(0);

// The significant digits of the two midpoints where rounding leaves the range
// of finite nonzero doubles. 2^1024 - 2^970 lies between the largest double
// and 2^1024 and has 309 integer digits: from it up, values round to infinity.
// 2^-1075 is half the smallest double, 0.247... x 10^-323: up to it, values
// round to zero (the tie goes to the even zero).
constexpr const char kOverflowDigits[] =
    "17976931348623158079372897140530341507993413271003782693617377898044496829276475094664901797"
    "75872070963302864166928879109465555478519404026306574886715058206819089020007083836762738548"
    "45817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711"
    "559699508093042880177904174497792";
constexpr const char kUnderflowDigits[] =
    "24703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818"
    "08179961898982823477228588654633283551779698981993873980053909390631503565951557022639229085"
    "83924491051844359318028499365361525003193704576782492193656236698636584807570015857692699037"
    "06311928279558551332927834338409351978015531246597263579574622766465272827220056374006485499"
    "97709659947045402082816622623785739345073633900796776193057750674017632467360096895134053553"
    "74585166611342237666786041621596804619144672918403005300575308490487653917113865916462395249"
    "12623653881879636239373280423891018672348497668235089863388587925628302755995657524455507255"
    "18931369083625477918694866799496832404970582102851318545139621383772282614543769341253209859"
    "1327667236328125";
// Decimal magnitudes m with the value in [10^(m - 1), 10^m).
constexpr int64_t kOverflowMagnitude = 309;
constexpr int64_t kUnderflowMagnitude = -323;

bool IsDigit(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}
unsigned DigitOf(char c) {
    return static_cast<unsigned>(c - '0');
}

bool IsValidRadix(unsigned radix) {
    assert(radix >= 2 && radix <= 36);
    return radix >= 2 && radix <= 36;
}

// Reads the digits at `p`, adding them to `value`; past 19 digits in all the
// sum wraps and is not used.
const char* AccumulateDecimal(const char* p, const char* end, uint64_t& value) {
    uint64_t sum = value;  // a local: through the reference every digit would
                           // be stored, as a char may alias it
    for (; p < end; ++p) {
        // From the unsigned byte and in 64 bits: no widening per digit.
        const uint64_t digit = static_cast<uint64_t>(static_cast<unsigned char>(*p)) - '0';
        if (digit > 9) {
            break;
        }
        sum = sum * 10 + digit;
    }
    value = sum;
    return p;
}

// Where the parts of one number lie in the caller's text, found in one pass
// without copying a digit.
struct NumberText {
    const char* integer;      // the first digit after any '-'
    const char* integerEnd;   // one past the last integer digit
    const char* fraction;     // the first fraction digit (integerEnd: none)
    const char* fractionEnd;  // one past the last fraction digit
    const char* end;          // one past the exponent's last digit
    bool negative;
    // The integer and fraction digits as one integer, exact while they are
    // 19 or fewer.
    uint64_t significand;
    // Saturated: beyond the cap every value is 0 or too big alike, as no text
    // can hold that many digits to pull it back.
    int64_t exponent;
};

constexpr int64_t kExponentCap = 100000000000000000LL;  // 10^17

// The digits of the significand, integer and fraction parts read as one run
// across the '.', from a given first digit.
class SignificandDigits {
public:
    SignificandDigits(const NumberText& t, const char* first)
        : p_(first),
          end_(first < t.integerEnd ? t.integerEnd : t.fractionEnd),
          next_(t.fraction),
          nextEnd_(first < t.integerEnd ? t.fractionEnd : t.fraction) {}

    // '\0' after the last digit.
    char Take() {
        if (p_ == end_) {
            p_ = next_;
            end_ = nextEnd_;
            next_ = nextEnd_;
            if (p_ == end_) {
                return '\0';
            }
        }
        return *p_++;
    }

private:
    const char* p_;
    const char* end_;
    const char* next_;
    const char* nextEnd_;
};

// Compares the significant digits from `first` with `reference`, both read
// as the digits of the same decimal magnitude, the shorter one with trailing
// zeros: -1, 0 or 1.
int CompareDigits(const NumberText& t, const char* first, const char* reference) {
    SignificandDigits digits(t, first);
    char a = digits.Take();
    while (a != '\0' || *reference != '\0') {
        const char ad = a == '\0' ? '0' : a;
        const char b = *reference == '\0' ? '0' : *reference;
        if (ad != b) {
            return ad < b ? -1 : 1;
        }
        if (a != '\0') {
            a = digits.Take();
        }
        if (*reference != '\0') {
            ++reference;
        }
    }
    return 0;
}

// The integer part's magnitude; false when it passes 2^64 - 1.
bool IntegerMagnitude(const NumberText& t, uint64_t& value) {
    const size_t count = static_cast<size_t>(t.integerEnd - t.integer);
    if (count > 20) {
        return false;
    }
    value = t.significand;
    if (count == 20) {
        const char* p = t.integer;
        value = 0;
        for (const char* last = p + 19; p < last; ++p) {
            value = value * 10 + DigitOf(*p);  // 19 digits always fit
        }
        constexpr uint64_t kLimit = kMaxUint64 / 10;
        if (value > kLimit || (value == kLimit && DigitOf(*p) > kMaxUint64 % 10)) {
            return false;
        }
        value = value * 10 + DigitOf(*p);
    }
    return true;
}

// The grammar's integers that fit stay integers: up to 2^31 or 2^63 in
// magnitude when negative, 2^32 - 1 or 2^64 - 1 otherwise. False when the
// number must be a double.
bool StoreInteger(const NumberText& t, NumberHandler& h) {
    uint64_t value = 0;
    if (!IntegerMagnitude(t, value)) {
        return false;
    }
    if (t.negative) {
        if (value <= 0x80000000ULL) {
            h.SetInt(static_cast<int32_t>(~static_cast<uint32_t>(value) + 1));
        } else if (value <= 0x8000000000000000ULL) {
            h.SetInt64(static_cast<int64_t>(~value + 1));
        } else {
            return false;
        }
    } else if (value <= 0xFFFFFFFFULL) {
        h.SetUint(static_cast<uint32_t>(value));
    } else {
        h.SetUint64(value);
    }
    return true;
}

// Short significands with a small exponent: both factors are exact doubles, so
// one IEEE multiplication or division rounds correctly (Clinger). Only where
// double arithmetic is done in double; x87 excess precision would round twice.
#if defined(FLT_EVAL_METHOD) && (FLT_EVAL_METHOD == 0 || FLT_EVAL_METHOD == 1)
constexpr bool kExactDoubleArithmetic = true;
#else
constexpr bool kExactDoubleArithmetic = false;
#endif
constexpr size_t kMaxFastDigits = 19;  // always fits a uint64_t
constexpr uint64_t kTwoPow53 = 9007199254740992ULL;
constexpr int kMaxExactPower = 22;
constexpr double kExactPowersOfTen[kMaxExactPower + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A price is mostly a division by a power of ten, and a division costs as much
// as all the rest of the reading. A multiplication by the nearest double of
// 10^-k lands within 1.5 ulps of the quotient; exact integer arithmetic then
// tells whether it is the nearest double or which neighbour is.
constexpr double kInversePowersOfTen[kMaxExactPower + 1] = {
    1e-0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8,  1e-9,  1e-10, 1e-11,
    1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
// 5^0 to 5^22; the largest is below 2^52.
struct PowersOfFive {
    constexpr PowersOfFive() : value() {
        uint64_t power = 1;
        for (int k = 0; k <= kMaxExactPower; ++k, power *= 5) {
            value[k] = power;
        }
    }
    uint64_t value[kMaxExactPower + 1];
};
constexpr PowersOfFive kPowersOfFive;
constexpr uint64_t kFractionBits = (1ULL << 52) - 1;

// Where m / 10^k lies beside the double with the bits `bits` (normal, not a
// power of two, so its neighbours are equally far, and within 2.5 ulps of
// m / 10^k): -1 at or below the midpoint under it, 1 at or above the one over
// it, 0 between, where it is the nearest double. A tie cannot occur: a
// midpoint needs 54 significant bits, and m / 10^k with m <= 2^53 has no more
// than 53 once its factors of five are gone.
inline int SideOfQuotient(uint64_t m, int k, uint64_t bits) {
    const uint64_t q = (bits & kFractionBits) | (kFractionBits + 1);
    const int e = static_cast<int>(bits >> 52) - 1075;  // the double is q * 2^e
    // m / 10^k against the midpoint (2q + 1) * 2^(e - 1) is m * 2^shift
    // against (2q + 1) * 5^k. Both pass 2^64, but their difference is
    // 2 * 5^k * ((m / 10^k - q * 2^e) / 2^e - 1/2), below 6 * 5^k < 2^55 in
    // size, so their low 64 bits give it exactly.
    const int shift = 1 - e - k;  // 2k or more, as m <= 2^53
    const uint64_t five = kPowersOfFive.value[k];
    const uint64_t scaled = shift < 64 ? m << shift : 0;
    const int64_t overMidpoint = static_cast<int64_t>(scaled - (2 * q + 1) * five);
    if (overMidpoint >= 0) {
        return 1;
    }
    return overMidpoint + static_cast<int64_t>(2 * five) <= 0 ? -1 : 0;
}

// The neighbours of an estimate that was not the nearest double: a step or two
// away, or a division next to a power of two.
double CorrectQuotient(uint64_t m, int k, uint64_t bits) {
    for (int step = 0; step < 3 && (bits & kFractionBits) != 0; ++step) {
        const int side = SideOfQuotient(m, k, bits);
        if (side == 0) {
            double d = 0.0;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        bits += static_cast<uint64_t>(static_cast<int64_t>(side));
    }
    return static_cast<double>(m) / kExactPowersOfTen[k];
}

// m / 10^k rounded to nearest, for m <= 2^53 and k from 1 to 22.
inline double DivideByPowerOfTen(uint64_t m, int k) {
    const double estimate = static_cast<double>(m) * kInversePowersOfTen[k];
    uint64_t bits = 0;
    std::memcpy(&bits, &estimate, sizeof bits);
    if ((bits & kFractionBits) == 0) {
        return CorrectQuotient(m, k, bits);
    }
    const int side = SideOfQuotient(m, k, bits);
    if (side == 0) {
        return estimate;
    }
    return CorrectQuotient(m, k, bits + static_cast<uint64_t>(static_cast<int64_t>(side)));
}

// `significand` x 10^`exponent` when both are small enough to be exact
// doubles, from `digits` digits; false otherwise (zero too, so that it goes
// through the guards and keeps their results).
inline bool FastDouble(uint64_t significand, size_t digits, int64_t exponent, double& d) {
    if (!kExactDoubleArithmetic || digits > kMaxFastDigits || significand == 0 ||
        significand > kTwoPow53 || exponent < -kMaxExactPower || exponent > kMaxExactPower) {
        return false;
    }
    if (exponent < 0) {
        d = DivideByPowerOfTen(significand, static_cast<int>(-exponent));
    } else {
        d = static_cast<double>(significand) * kExactPowersOfTen[exponent];
    }
    return true;
}

// The magnitude of the number as the nearest double where FastDouble cannot
// tell it; false when it is too big. Zero, underflow and overflow are settled
// here from the digits themselves; everything between goes to the standard
// library's correctly rounded reader, which sees the text in place.
bool ToDouble(const NumberText& t, double& d) {
    const char* first = t.integer;
    int64_t magnitude = static_cast<int64_t>(t.integerEnd - t.integer);  // 10^(m-1) <= v < 10^m
    if (*t.integer == '0') {
        first = t.fraction;
        while (first < t.fractionEnd && *first == '0') {
            ++first;
        }
        if (first == t.fractionEnd) {
            // Every digit is 0. An exponent beyond 308 plus the fraction's
            // length has always been refused as too big; kept so.
            const int64_t fractionCount = static_cast<int64_t>(t.fractionEnd - t.fraction);
            if (t.exponent > 308 + fractionCount) {
                return false;
            }
            d = 0.0;
            return true;
        }
        magnitude = -static_cast<int64_t>(first - t.fraction);
    }
    magnitude += t.exponent;  // both far below 2^62: no overflow
    if (magnitude < kUnderflowMagnitude ||
        (magnitude == kUnderflowMagnitude && CompareDigits(t, first, kUnderflowDigits) <= 0)) {
        d = 0.0;
        return true;
    }
    if (magnitude > kOverflowMagnitude ||
        (magnitude == kOverflowMagnitude && CompareDigits(t, first, kOverflowDigits) >= 0)) {
        return false;
    }
    const std::from_chars_result read = std::from_chars(t.integer, t.end, d);
    // In range by the checks above, so the reader cannot refuse the value.
    assert(read.ec == std::errc() && read.ptr == t.end);
    return read.ec == std::errc();
}

// The usual shape of a price, read in one tight pass: an optional '-', digits
// without a leading zero, an optional fraction, no exponent, and at most 19
// digits whose value is exact in a double and not zero. Null for any other
// text, which ReadNumber then reads from the start.
const char* ReadPlainDecimal(const char* p, const char* end, double& out) {
    const bool negative = p < end && *p == '-';
    if (negative) {
        ++p;
    }
    const char* const integer = p;
    uint64_t significand = 0;
    p = AccumulateDecimal(p, end, significand);
    const size_t integerCount = static_cast<size_t>(p - integer);
    if (integerCount == 0 || (*integer == '0' && integerCount > 1)) {
        return nullptr;
    }
    size_t fractionCount = 0;
    if (p < end && *p == '.') {
        const char* const fraction = ++p;
        p = AccumulateDecimal(p, end, significand);
        fractionCount = static_cast<size_t>(p - fraction);
        if (fractionCount == 0) {
            return nullptr;  // an error, which ReadNumber reports
        }
    }
    double d = 0.0;
    if ((p < end && (*p == 'e' || *p == 'E')) ||
        !FastDouble(significand, integerCount + fractionCount, -static_cast<int64_t>(fractionCount),
                    d)) {
        return nullptr;
    }
    out = negative ? -d : d;
    return p;
}

// ParseNumber's receiver of what ReadNumber finds: the number and its kind.
struct HandlerSink {
    void Error(NumberError code, size_t offset) { h.SetError(code, offset); }
    bool Integer(const NumberText& t) { return StoreInteger(t, h); }
    void Double(double d) { h.SetDouble(d); }

    NumberHandler& h;
};

// ParseDouble's receiver: only the value as NumberHandler::GetDouble would
// give it, so prices need no handler at all.
struct DoubleSink {
    void Error(NumberError, size_t) { failed = true; }
    bool Integer(const NumberText& t) {
        uint64_t magnitude = 0;
        if (!IntegerMagnitude(t, magnitude)) {
            return false;
        }
        // Rounded as the integer kinds convert; "-0" is the integer 0.
        const double d = static_cast<double>(magnitude);
        value = t.negative && magnitude != 0 ? -d : d;
        return true;
    }
    void Double(double d) { value = d; }

    double value = 0.0;
    bool failed = false;
};

// Reads one number of the grammar from [p, end) into `sink`; offsets in errors
// count from `base`. Returns the end of what it read, or where it stopped at
// an error.
template <typename Sink>
const char* ReadNumber(const char* base, const char* p, const char* end, Sink& h) {
    // The parts are kept in locals, and a NumberText made only for the steps
    // that need one: a price never leaves registers.
    const char* const start = p;
    const bool negative = p < end && *p == '-';
    if (negative) {
        ++p;
    }
    const char* const integer = p;
    uint64_t significand = 0;
    if (p < end && *p == '0') {
        ++p;
    } else if (p < end && *p >= '1' && *p <= '9') {
        p = AccumulateDecimal(p, end, significand);
    } else {
        h.Error(NumberError::InvalidValue, static_cast<size_t>(p - base));
        return p;
    }
    const char* const integerEnd = p;
    const char* fraction = p;
    bool pointOrExponent = false;
    if (p < end && *p == '.') {
        fraction = ++p;
        p = AccumulateDecimal(p, end, significand);
        if (p == fraction) {
            h.Error(NumberError::MissingFraction, static_cast<size_t>(p - base));
            return p;
        }
        pointOrExponent = true;
    }
    const char* const fractionEnd = p;
    int64_t exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool exponentNegative = false;
        if (p < end && (*p == '+' || *p == '-')) {
            exponentNegative = *p == '-';
            ++p;
        }
        if (p >= end || !IsDigit(*p)) {
            h.Error(NumberError::MissingExponent, static_cast<size_t>(p - base));
            return p;
        }
        for (; p < end && IsDigit(*p); ++p) {
            if (exponent < kExponentCap) {
                exponent = exponent * 10 + DigitOf(*p);
            }
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
        pointOrExponent = true;
    }
    const NumberText t = {integer, integerEnd, fraction,    fractionEnd,
                          p,       negative,   significand, exponent};
    if (!pointOrExponent && h.Integer(t)) {
        return p;
    }
    const size_t fractionCount = static_cast<size_t>(fractionEnd - fraction);
    const size_t digits = static_cast<size_t>(integerEnd - integer) + fractionCount;
    double d = 0.0;
    if (!FastDouble(significand, digits, exponent - static_cast<int64_t>(fractionCount), d) &&
        !ToDouble(t, d)) {
        h.Error(NumberError::TooBig, static_cast<size_t>(start - base));
        return p;
    }
    h.Double(negative ? -d : d);
    return p;
}

// ParseDouble for every text but the plain decimals. Kept out of line so that
// the registers the full reader needs are not saved on the way to a price.
[[gnu::noinline]] const char* ReadDoubleFully(double& out, const char* text, size_t length) {
    DoubleSink sink;
    const char* end = ReadNumber(text, text, text + length, sink);
    if (sink.failed) {
        return text;
    }
    out = sink.value;
    return end;
}

}  // namespace

void NumberHandler::SetDouble(double v) {
    value.d = v;
    type = NumberType::Double;
}

void NumberHandler::SetInt64(int64_t v) {
    value.i64 = v;
    type = NumberType::Int64;
}

void NumberHandler::SetUint64(uint64_t v) {
    value.u64 = v;
    type = NumberType::Uint64;
}

void NumberHandler::SetInt(int32_t v) {
    value.i = v;
    type = NumberType::Int;
}

void NumberHandler::SetUint(uint32_t v) {
    value.u = v;
    type = NumberType::Uint;
}

void NumberHandler::SetError(NumberError code, size_t offset) {
    errorCode = code;
    errorOffset = offset;
}

double NumberHandler::GetDouble() const {
    switch (type) {
        case NumberType::Double:
            return value.d;
        case NumberType::Int64:
            return static_cast<double>(value.i64);
        case NumberType::Uint64:
            return static_cast<double>(value.u64);
        case NumberType::Int:
            return static_cast<double>(value.i);
        case NumberType::Uint:
            return static_cast<double>(value.u);
    }
    return 0.0;
}

void ParseNumber(NumberStream& stream, NumberHandler& handler) {
    const char* end = stream.data + stream.size;
    HandlerSink sink{handler};
    const char* stop = ReadNumber(stream.data, stream.data + stream.position, end, sink);
    stream.position = static_cast<size_t>(stop - stream.data);
}

const char* ParseDouble(double& out, const char* text, size_t length) {
    const char* plainEnd = ReadPlainDecimal(text, text + length, out);
    return plainEnd != nullptr ? plainEnd : ReadDoubleFully(out, text, length);
}

double StringToDouble(const std::string& text) {
    double value = 0.0;
    const size_t start = FindNumberStart(text);
    ParseDouble(value, text.data() + start, text.size() - start);
    return value;
}

int64_t StringToInt64(const std::string& text) {
    int64_t value = 0;
    ParseInteger(text, FindNumberStart(text), value, 10);
    return value;
}

int ParseInteger(const std::string& text, size_t offset, int64_t& out, int radix) {
    if (offset >= text.size()) {
        return 0;
    }
    const char* begin = text.data() + offset;
    return static_cast<int>(ParseInteger(out, begin, text.size() - offset, radix) - begin);
}

int ParseUnsigned(const std::string& text, size_t offset, uint64_t& out, int radix) {
    if (offset >= text.size()) {
        return 0;
    }
    const char* begin = text.data() + offset;
    return static_cast<int>(ParseUnsigned(out, begin, text.size() - offset, radix) - begin);
}

const char* ParseInteger(int64_t& out, const char* p, size_t count, int radix) {
    bool minus = false;
    if (count >= 1 && (*p == '-' || *p == '+')) {
        minus = *p == '-';
        ++p;
        --count;
    }
    uint64_t magnitude = 0;
    const char* end = ParseUnsigned(magnitude, p, count, radix);
    // No range check: a magnitude above 2^63 - 1 keeps its 64-bit pattern.
    out = static_cast<int64_t>(minus ? ~magnitude + 1 : magnitude);
    return end;
}

const char* ParseUnsigned(uint64_t& out, const char* p, size_t count, int radix) {
    out = 0;
    return AccumulateDigits(out, p, count, static_cast<unsigned>(radix));
}

const char* AccumulateDigits(uint64_t& value, const char* p, size_t count, unsigned radix) {
    if (!IsValidRadix(radix)) {
        return p;
    }
    // value * radix + d fits while value < limit, or value == limit and d <= lastDigit.
    const uint64_t limit = kMaxUint64 / radix;
    const uint64_t lastDigit = kMaxUint64 % radix;
    for (const char* end = p + count; p < end; ++p) {
        const uint32_t d = DigitValue(*p);
        if (d == kNoDigit || d >= radix) {
            break;
        }
        if (value > limit || (value == limit && d > lastDigit)) {
            value = kMaxUint64;
            break;
        }
        value = value * radix + d;
    }
    return p;
}

uint32_t DigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<uint32_t>(c - '0');
    }
    if (c >= 'A' && c <= 'Z') {
        return static_cast<uint32_t>(c - 'A' + 10);
    }
    if (c >= 'a' && c <= 'z') {
        return static_cast<uint32_t>(c - 'a' + 10);
    }
    return kNoDigit;
}

size_t FindNumberStart(const std::string& text) {
    // A plain loop: a set of eleven characters costs a memchr per character
    // in find_first_of.
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsDigit(text[i]) || text[i] == '-') {
            return i;
        }
    }
    return 0;
}

bool IsSpace(char c) {
    switch (static_cast<unsigned char>(c)) {
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
        case 26:
        case 32:
            return true;
        default:
            return false;
    }
}

const char* SkipSpaces(const char* p) {
    while (IsSpace(*p)) {
        ++p;
    }
    return p;
}

}  // namespace Utils
}  // namespace Norvane
