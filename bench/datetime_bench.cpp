// The market adapter reads every quote's time stamp with the quote format and
// writes the trading date and the time of day back out: one parse and two
// formats per quote.
#include <benchmark/benchmark.h>

#include <string>

#include "utils/datetime.h"

namespace {

using Norvane::Utils::DateTime;

const std::string kQuoteTime = "2018-07-16 21:05:09.123456";
const std::string kQuoteFormat = "%4d-%2d-%2d %2d:%2d:%2d.%6d";
const std::string kDateFormat = "%Y%m%d";
const std::string kTimeFormat = "%H:%M:%S";

void BM_DateTimeParse(benchmark::State& state) {
    for (auto _ : state) {
        DateTime value(kQuoteTime, kQuoteFormat);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_DateTimeParse);

void BM_DateTimeToString(benchmark::State& state) {
    const DateTime value(kQuoteTime, kQuoteFormat);
    for (auto _ : state) {
        std::string date = value.ToString(kDateFormat);
        std::string time = value.ToString(kTimeFormat);
        benchmark::DoNotOptimize(date);
        benchmark::DoNotOptimize(time);
    }
}
BENCHMARK(BM_DateTimeToString);

// The whole per-quote path.
void BM_QuoteTimeRoundTrip(benchmark::State& state) {
    for (auto _ : state) {
        DateTime value(kQuoteTime, kQuoteFormat);
        std::string date = value.ToString(kDateFormat);
        std::string time = value.ToString(kTimeFormat);
        benchmark::DoNotOptimize(date);
        benchmark::DoNotOptimize(time);
    }
}
BENCHMARK(BM_QuoteTimeRoundTrip);

void BM_DateTimeNow(benchmark::State& state) {
    for (auto _ : state) {
        DateTime value = DateTime::Now();
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_DateTimeNow);

}  // namespace
