// The market adapter reads every quote's time stamp with the quote format and
// writes the trading date and the time of day back out: one parse and two
// formats per quote.
#include <benchmark/benchmark.h>

#include <cstdio>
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

// The quote path's own road: the two texts straight from the stamp's field,
// into strings reused from quote to quote, the time of day advancing.
void BM_StampTexts(benchmark::State& state) {
    char fields[64][24] = {};
    for (int i = 0; i < 64; ++i) {
        std::snprintf(fields[i], sizeof(fields[i]), "2018-07-16 21:%02d:%02d.123", i / 60,
                      i % 60);
    }
    const std::string format = DateTime::QuoteFormat;
    std::string date;
    std::string time;
    size_t next = 0;
    for (auto _ : state) {
        DateTime::StampTexts(fields[next], sizeof(fields[next]), format, date, time);
        next = (next + 1) % 64;
        benchmark::DoNotOptimize(date);
        benchmark::DoNotOptimize(time);
    }
}
BENCHMARK(BM_StampTexts);

void BM_DateTimeNow(benchmark::State& state) {
    for (auto _ : state) {
        DateTime value = DateTime::Now();
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_DateTimeNow);

}  // namespace
