#include "utils/numberparse.h"

#include <cassert>
#include <climits>
#include <cstring>

#include "rapidjson/internal/strtod.h"

namespace Norvane {
namespace Utils {
namespace {

constexpr uint64_t kMaxUint64 = ~static_cast<uint64_t>(0);
constexpr uint32_t kNoDigit = ~static_cast<uint32_t>(0);
constexpr uint64_t kMaxExactInteger = 9007199254740991ULL;  // 2^53 - 1
constexpr double kMaxDoubleOverTen = 1.7976931348623157e307;
constexpr int kMaxSignificantDigits = 17;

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
    return c >= '0' && c <= '9';
}
unsigned DigitOf(char c) {
    return static_cast<unsigned>(c - '0');
}

bool IsValidRadix(unsigned radix) {
    assert(radix >= 2 && radix <= 36);
    return radix >= 2 && radix <= 36;
}

// Compares two digit strings of the same decimal magnitude, the shorter one
// read with trailing zeros: -1, 0 or 1.
int CompareDigits(const char* digits, size_t count, const char* reference) {
    const size_t referenceCount = std::strlen(reference);
    const size_t longest = count > referenceCount ? count : referenceCount;
    for (size_t i = 0; i < longest; ++i) {
        const char a = i < count ? digits[i] : '0';
        const char b = i < referenceCount ? reference[i] : '0';
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    return 0;
}

// The working values of one ParseNumber, one step per member function. A step
// returns false when it has recorded an error and the parse must stop.
class NumberReader {
public:
    NumberReader(NumberStream& stream, NumberHandler& handler) : s(stream), h(handler) {}

    void Run() {
        startOffset = s.Tell();
        negative = s.Consume('-');
        if (ReadIntegerPart() && ReadFraction() && ReadExponent()) {
            StoreResult();
        }
    }

private:
    bool Fail(NumberError code, size_t offset) {
        h.SetError(code, offset);
        return false;
    }

    bool ReadIntegerPart() {
        if (s.Peek() == '0') {
            s.TakePush();
            return true;
        }
        if (s.Peek() < '1' || s.Peek() > '9') {
            return Fail(NumberError::InvalidValue, s.Tell());
        }
        acc32 = DigitOf(s.TakePush());
        Accumulate32();
        if (use64) {
            Accumulate64();
        }
        return !useDouble || AccumulateDouble();
    }

    // Up to 2^31 for a negative number, 2^32 - 1 for another.
    void Accumulate32() {
        while (IsDigit(s.Peek())) {
            const uint32_t limit = negative ? 214748364u : 429496729u;
            const char lastDigit = negative ? '8' : '5';
            if (acc32 >= limit && (acc32 != limit || s.Peek() > lastDigit)) {
                acc64 = acc32;
                use64 = true;
                return;
            }
            acc32 = acc32 * 10 + DigitOf(s.TakePush());
            ++significantDigits;
        }
    }

    // Up to 2^63 for a negative number, 2^64 - 1 for another.
    void Accumulate64() {
        while (IsDigit(s.Peek())) {
            const uint64_t limit = negative ? 922337203685477580ULL : 1844674407370955161ULL;
            const char lastDigit = negative ? '8' : '5';
            if (acc64 >= limit && (acc64 != limit || s.Peek() > lastDigit)) {
                accDouble = static_cast<double>(acc64);
                useDouble = true;
                return;
            }
            acc64 = acc64 * 10 + DigitOf(s.TakePush());
            ++significantDigits;
        }
    }

    bool AccumulateDouble() {
        while (IsDigit(s.Peek())) {
            if (accDouble >= kMaxDoubleOverTen) {
                return Fail(NumberError::TooBig, startOffset);
            }
            accDouble = accDouble * 10 + DigitOf(s.TakePush());
        }
        return true;
    }

    bool ReadFraction() {
        if (!s.Consume('.')) {
            integerDigits = s.Length();
            return true;
        }
        integerDigits = s.Length();
        if (!IsDigit(s.Peek())) {
            return Fail(NumberError::MissingFraction, s.Tell());
        }
        if (!useDouble) {
            // Exact while the significand stays below 2^53.
            if (!use64) {
                acc64 = acc32;
            }
            while (IsDigit(s.Peek()) && acc64 <= kMaxExactInteger) {
                acc64 = acc64 * 10 + DigitOf(s.TakePush());
                --fractionExponent;
                if (acc64 != 0) {
                    ++significantDigits;
                }
            }
            accDouble = static_cast<double>(acc64);
            useDouble = true;
        }
        while (IsDigit(s.Peek())) {
            if (significantDigits < kMaxSignificantDigits) {
                accDouble = accDouble * 10 + DigitOf(s.TakePush());
                --fractionExponent;
                if (accDouble > 0.0) {
                    ++significantDigits;
                }
            } else {
                s.TakePush();  // kept for the full-precision conversion only
            }
        }
        return true;
    }

    bool ReadExponent() {
        if (!s.Consume('e') && !s.Consume('E')) {
            return true;
        }
        if (!useDouble) {
            accDouble = use64 ? static_cast<double>(acc64) : static_cast<double>(acc32);
            useDouble = true;
        }
        bool exponentNegative = false;
        if (!s.Consume('+')) {
            exponentNegative = s.Consume('-');
        }
        if (!IsDigit(s.Peek())) {
            return Fail(NumberError::MissingExponent, s.Tell());
        }
        exponent = static_cast<int>(DigitOf(s.Take()));
        while (IsDigit(s.Peek())) {
            if (exponentNegative) {
                exponent = exponent * 10 + static_cast<int>(DigitOf(s.Take()));
                if (exponent >= 214748364) {
                    while (IsDigit(s.Peek())) {
                        s.Take();  // far below the smallest double already
                    }
                }
            } else {
                exponent = exponent * 10 + static_cast<int>(DigitOf(s.Take()));
                if (exponent > 308 - fractionExponent) {
                    return Fail(NumberError::TooBig, startOffset);
                }
            }
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
        return true;
    }

    void StoreResult() {
        if (useDouble) {
            double d = 0.0;
            if (!ConvertDigits(d)) {
                return;
            }
            h.SetDouble(negative ? -d : d);
        } else if (use64) {
            if (negative) {
                h.SetInt64(static_cast<int64_t>(~acc64 + 1));
            } else {
                h.SetUint64(acc64);
            }
        } else {
            if (negative) {
                h.SetInt(static_cast<int32_t>(~acc32 + 1));
            } else {
                h.SetUint(acc32);
            }
        }
    }

    // The kept digits as the nearest double. The full-precision conversion
    // reads its tables by the decimal magnitude without a range check, so
    // zero, underflow and overflow are settled here first.
    bool ConvertDigits(double& d) {
        if (accDouble == 0.0) {
            d = 0.0;  // every digit is 0
            return true;
        }
        const char* digits = s.Pop();
        const size_t length = s.Length();
        size_t leadingZeros = 0;
        while (digits[leadingZeros] == '0') {
            ++leadingZeros;  // stops at the nonzero digit that accDouble proves
        }
        // The value lies in [10^(magnitude - 1), 10^magnitude).
        const int64_t magnitude =
            static_cast<int64_t>(integerDigits) - static_cast<int64_t>(leadingZeros) + exponent;
        const char* significant = digits + leadingZeros;
        const size_t significantCount = length - leadingZeros;
        if (magnitude < kUnderflowMagnitude ||
            (magnitude == kUnderflowMagnitude &&
             CompareDigits(significant, significantCount, kUnderflowDigits) <= 0)) {
            d = 0.0;
            return true;
        }
        if (magnitude > kOverflowMagnitude ||
            (magnitude == kOverflowMagnitude &&
             CompareDigits(significant, significantCount, kOverflowDigits) >= 0)) {
            return Fail(NumberError::TooBig, startOffset);
        }
        // exponent + fractionExponent can pass INT_MIN after a long fraction
        // and a huge negative exponent; any value that far out is the same.
        int64_t decimalExponent = static_cast<int64_t>(exponent) + fractionExponent;
        if (decimalExponent < INT_MIN) {
            decimalExponent = INT_MIN;
        }
        d = rapidjson::internal::StrtodFullPrecision(accDouble, static_cast<int>(decimalExponent),
                                                     digits, length, integerDigits, exponent);
        return true;
    }

    NumberStream& s;
    NumberHandler& h;
    size_t startOffset = 0;
    bool negative = false;
    uint32_t acc32 = 0;
    uint64_t acc64 = 0;
    double accDouble = 0.0;
    bool use64 = false;
    bool useDouble = false;
    int significantDigits = 0;
    int fractionExponent = 0;
    size_t integerDigits = 0;
    int exponent = 0;
};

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
    NumberReader(stream, handler).Run();
}

const char* ParseDouble(double& out, const char* text, size_t length) {
    NumberStream stream(text, length);
    NumberHandler handler;
    ParseNumber(stream, handler);
    if (handler.errorCode != NumberError::None) {
        return text;
    }
    out = handler.GetDouble();
    return text + stream.Tell();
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
    const size_t start = text.find_first_of("0123456789-");
    return start == std::string::npos ? 0 : start;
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
