// Conversion costs on the paths the adapters take: vendor GBK texts (order and
// instrument names) to UTF-8, UTF-8 paths to wide text before each file call,
// and the vendor library checksum at open.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "utils/encodingconvert.h"
#include "utils/security.h"

namespace {

using Norvane::Utils::Checksum64;
using Norvane::Utils::GbkToUtf8;
using Norvane::Utils::Utf8ToWide;

// Short vendor texts: an exchange name, a commodity name and a contract code.
const char* const kGbkTexts[] = {
    "\xD6\xA3\xD6\xDD\xC9\xCC\xC6\xB7\xBD\xBB\xD2\xD7\xCB\xF9",  // Zhengzhou commodity exchange
    "\xB0\xD7\xCC\xC7",                                          // white sugar
    "SR1809",
};

const std::string kUtf8Paths[] = {
    "C:/Norvane/bin/TapQuoteAPI.dll", "D:/trading/c/user01_t/",
    "/srv/norvane/\xE7\xBC\x93\xE5\xAD\x98/log.txt",  // a folder with a CJK name
};

void BM_GbkToUtf8(benchmark::State& state) {
    const char* text = kGbkTexts[state.range(0)];
    for (auto _ : state) {
        std::string utf8 = GbkToUtf8(text);
        benchmark::DoNotOptimize(utf8);
    }
}
BENCHMARK(BM_GbkToUtf8)->DenseRange(0, 2);

void BM_Utf8ToWide(benchmark::State& state) {
    const std::string& path = kUtf8Paths[state.range(0)];
    for (auto _ : state) {
        auto wide = Utf8ToWide(path);
        benchmark::DoNotOptimize(wide);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * path.size()));
}
BENCHMARK(BM_Utf8ToWide)->DenseRange(0, 2);

void BM_Checksum64(benchmark::State& state) {
    std::vector<uint8_t> data(static_cast<size_t>(state.range(0)));
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<uint8_t>(i * 131 + 7);
    }
    for (auto _ : state) {
        uint64_t sum = Checksum64(data);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_Checksum64)->Arg(1 << 20);

}  // namespace
