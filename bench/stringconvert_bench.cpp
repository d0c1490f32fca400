// Number conversions on the adapters' hot paths: vendor codes and quantities
// written as decimal text, prices with a fixed number of places, and numbers
// read back from text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "utils/stringconvert.h"

namespace {

using Norvane::Utils::DoubleToString;
using Norvane::Utils::NumberToString;
using Norvane::Utils::StringToDouble;
using Norvane::Utils::StringToInt64;

void BM_NumberToStringInt32(benchmark::State& state) {
    int32_t value = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        std::string text = NumberToString(value);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_NumberToStringInt32)->Arg(0)->Arg(-42)->Arg(10001)->Arg(-2147483647 - 1);

void BM_NumberToStringUint64(benchmark::State& state) {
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

// A price with two places, one with many, and a value beyond the fixed form.
void BM_DoubleToString(benchmark::State& state) {
    static const double kValues[] = {3521.5, 0.123456789012, 1e20};
    static const int32_t kPlaces[] = {2, 10, 2};
    const double value = kValues[state.range(0)];
    const int32_t places = kPlaces[state.range(0)];
    for (auto _ : state) {
        std::string text = DoubleToString(value, places);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_DoubleToString)->DenseRange(0, 2);

void BM_StringToDouble(benchmark::State& state) {
    static const char* const kTexts[] = {"3521.5", "-0.000123456789", "1.7976931348623157e308",
                                         "12345678901234567890.12345678901234567890"};
    const std::string text = kTexts[state.range(0)];
    for (auto _ : state) {
        double value = StringToDouble(text);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_StringToDouble)->DenseRange(0, 3);

void BM_StringToInt64(benchmark::State& state) {
    const std::string text = "order 9223372036854775807";
    for (auto _ : state) {
        int64_t value = StringToInt64(text);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_StringToInt64);

}  // namespace
