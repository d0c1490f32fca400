// Number conversions on the adapters' hot paths: vendor codes and quantities
// written as decimal text, prices with a fixed number of places, and numbers
// read back from text. Each path runs beside the standard or RapidJSON routine
// it is measured against, over the same inputs.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "rapidjson/stringbuffer.h"
#include "rapidjson/writer.h"
#include "utils/stringconvert.h"

namespace {

using Norvane::Utils::DoubleToString;
using Norvane::Utils::NumberToString;
using Norvane::Utils::StringToDouble;
using Norvane::Utils::StringToInt64;

// Prices as vendors send them: a few integer digits and up to four places.
const std::vector<std::string>& PriceTexts() {
    // Built once, on the first call, which happens as an argument before the timed loop, so
    // construction is never timed.
    static const std::vector<std::string> texts = {"3100.5", "0.0125",   "12345.25", "98.76",
                                                   "4521",   "0.5",      "100.125",  "2875.0",
                                                   "15.3",   "67890.75", "1.0001",   "350.45"};
    return texts;
}

const std::vector<double>& Prices() {
    static const std::vector<double> prices = {3521.5, 3100.25, 0.0125, 12345.25, 98.76,    4521.0,
                                               0.5,    100.125, 2875.4, 15.3,     67890.75, 1.05};
    return prices;
}

// Volumes, order numbers and the limits.
const std::vector<int32_t>& Int32Values() {
    // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int, and its negation would have a wider type.
    static const std::vector<int32_t> values = {
        0, 7, -42, 10001, 123456, 3100, -50000, -2147483647 - 1, 2147483647};
    return values;
}

const std::vector<int64_t>& Int64Values() {
    // The same spelling for the int64 minimum, since 9223372036854775808 has no signed 64-bit
    // type.
    static const std::vector<int64_t> values = {
        0, 42, -1, 1234567890123, 20180716090000, -9223372036854775807 - 1, 9223372036854775807};
    return values;
}

// Cycles through `items`, one per iteration.
template <typename T, typename Body>
void ForEachItem(benchmark::State& state, const std::vector<T>& items, Body body) {
    // The index wraps to 0 after the last item, so with 12 prices the 13th iteration reads the
    // first again. Items must not be empty, because items[0] would then be out of range.
    size_t i = 0;
    for (auto _ : state) {
        body(items[i]);
        if (++i == items.size()) {
            i = 0;
        }
    }
}

// --- Reading prices ---

void BM_StringToDouble_Prices(benchmark::State& state) {
    ForEachItem(state, PriceTexts(), [](const std::string& text) {
        double value = StringToDouble(text);
        benchmark::DoNotOptimize(value);
    });
}
BENCHMARK(BM_StringToDouble_Prices);

void BM_FromChars_Prices(benchmark::State& state) {
    ForEachItem(state, PriceTexts(), [](const std::string& text) {
        double value = 0.0;
        // The result is ignored; on a text it cannot read, from_chars leaves value at 0.0.
        std::from_chars(text.data(), text.data() + text.size(), value);
        benchmark::DoNotOptimize(value);
    });
}
BENCHMARK(BM_FromChars_Prices);

void BM_Strtod_Prices(benchmark::State& state) {
    ForEachItem(state, PriceTexts(), [](const std::string& text) {
        // strtod needs a NUL-terminated text, hence c_str(), and it reads the decimal point of the
        // current C locale.
        double value = std::strtod(text.c_str(), nullptr);
        benchmark::DoNotOptimize(value);
    });
}
BENCHMARK(BM_Strtod_Prices);

// Texts off the price path: a small fraction, the largest double, and a
// significand longer than 19 digits.
void BM_StringToDouble_Texts(benchmark::State& state) {
    static const char* const kTexts[] = {"-0.000123456789", "1.7976931348623157e308",
                                         "12345678901234567890.12345678901234567890"};
    // The benchmark argument 0, 1 or 2 picks one text, so each text gets its own timing.
    const std::string text = kTexts[state.range(0)];
    for (auto _ : state) {
        double value = StringToDouble(text);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_StringToDouble_Texts)->DenseRange(0, 2);

void BM_StringToInt64(benchmark::State& state) {
    // The digits are 9223372036854775807, the largest int64, and a word comes before them.
    const std::string text = "order 9223372036854775807";
    for (auto _ : state) {
        int64_t value = StringToInt64(text);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_StringToInt64);

// --- Writing integers ---

void WriteNumber(rapidjson::Writer<rapidjson::StringBuffer>& writer, int32_t value) {
    // The overloads pick Int or Int64 by argument type, so the template calls the writer's
    // matching routine.
    writer.Int(value);
}
void WriteNumber(rapidjson::Writer<rapidjson::StringBuffer>& writer, int64_t value) {
    writer.Int64(value);
}

// What a RapidJSON writer does for one number, ending in a std::string too.
template <typename T>
void RapidJsonWriterBench(benchmark::State& state, const std::vector<T>& values) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    ForEachItem(state, values, [&](T value) {
        // Clear empties the buffer, and Reset lets the writer begin a new value after the previous
        // one ended. Without Reset, the writer would be asked for a second top-level value.
        buffer.Clear();
        writer.Reset(buffer);
        WriteNumber(writer, value);
        // The copy into a std::string makes the comparison with NumberToString include the same
        // allocation.
        std::string text(buffer.GetString(), buffer.GetSize());
        benchmark::DoNotOptimize(text);
    });
}

template <typename T>
void NumberToStringBench(benchmark::State& state, const std::vector<T>& values) {
    ForEachItem(state, values, [](T value) {
        std::string text = NumberToString(value);
        benchmark::DoNotOptimize(text);
    });
}

void BM_NumberToString_Int32(benchmark::State& state) {
    NumberToStringBench(state, Int32Values());
}
BENCHMARK(BM_NumberToString_Int32);

void BM_RapidJsonWriter_Int32(benchmark::State& state) {
    RapidJsonWriterBench(state, Int32Values());
}
BENCHMARK(BM_RapidJsonWriter_Int32);

void BM_NumberToString_Int64(benchmark::State& state) {
    NumberToStringBench(state, Int64Values());
}
BENCHMARK(BM_NumberToString_Int64);

void BM_RapidJsonWriter_Int64(benchmark::State& state) {
    RapidJsonWriterBench(state, Int64Values());
}
BENCHMARK(BM_RapidJsonWriter_Int64);

void BM_NumberToStringUint64(benchmark::State& state) {
    // Shifting the all-ones 64-bit value by 0, 32 or 56 gives 18446744073709551615, 4294967295 or
    // 255, that is texts of 20, 10 and 3 digits.
    const uint64_t value = 18446744073709551615ULL >> state.range(0);
    for (auto _ : state) {
        std::string text = NumberToString(value);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_NumberToStringUint64)->Arg(0)->Arg(32)->Arg(56);

void BM_NumberToStringRadix16(benchmark::State& state) {
    const int64_t value = -1;
    for (auto _ : state) {
        std::string text = NumberToString(value, 16, true);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_NumberToStringRadix16);

// --- Writing prices ---

void BM_DoubleToString_2(benchmark::State& state) {
    ForEachItem(state, Prices(), [](double value) {
        std::string text = DoubleToString(value, 2);
        benchmark::DoNotOptimize(text);
    });
}
BENCHMARK(BM_DoubleToString_2);

void BM_ToChars_Fixed2(benchmark::State& state) {
    ForEachItem(state, Prices(), [](double value) {
        char buffer[64];
        // Fixed notation with two places turns 3521.5 into "3521.50". The text runs from the
        // buffer start to written.ptr.
        const std::to_chars_result written =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
        std::string text(buffer, written.ptr);
        benchmark::DoNotOptimize(text);
    });
}
BENCHMARK(BM_ToChars_Fixed2);

// Many places, and a value beyond the fixed form.
void BM_DoubleToString_Places(benchmark::State& state) {
    static const double kValues[] = {0.123456789012, 1e20};
    static const int32_t kPlaces[] = {10, 2};
    // The two arrays are paired by index: argument 0 writes 0.123456789012 with 10 places, and
    // argument 1 writes 1e20, 21 integer digits, with 2 places.
    const double value = kValues[state.range(0)];
    const int32_t places = kPlaces[state.range(0)];
    for (auto _ : state) {
        std::string text = DoubleToString(value, places);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_DoubleToString_Places)->DenseRange(0, 1);

}  // namespace
