// Conversion costs on the paths the adapters take: vendor GBK texts (order and
// instrument names) to UTF-8 and UTF-8 paths to wide text before each file
// call. BM_IconvReused_20 is the floor for BM_GbkToUtf8_20: the system's
// converter alone, its descriptor opened once, writing into a buffer at hand.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "utils/encodingconvert.h"

namespace {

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

// A contract name as the vendor sends it: seven GBK characters (the
// Zhengzhou commodity exchange) and six ASCII bytes, 20 bytes in all.
const char kGbkText20[] =
    "\xD6\xA3\xD6\xDD\xC9\xCC\xC6\xB7\xBD\xBB\xD2\xD7\xCB\xF9"
    "SR1809";
static_assert(sizeof(kGbkText20) == 21, "20 bytes and the NUL");

void BM_GbkToUtf8_20(benchmark::State& state) {
    for (auto _ : state) {
        std::string utf8 = GbkToUtf8(kGbkText20);
        benchmark::DoNotOptimize(utf8);
    }
}
BENCHMARK(BM_GbkToUtf8_20);

void BM_IconvReused_20(benchmark::State& state) {
    iconv_t cd = iconv_open("UTF-8", "CP936");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        state.SkipWithError("iconv cannot convert CP936 to UTF-8");
        return;
    }
    char out[64];
    size_t written = 0;
    for (auto _ : state) {
        char* src = const_cast<char*>(kGbkText20);
        size_t left = sizeof(kGbkText20) - 1;
        char* dst = out;
        size_t room = sizeof(out);
        iconv(cd, &src, &left, &dst, &room);
        written = static_cast<size_t>(dst - out);
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(written);
    }
    iconv_close(cd);
    // The floor must make the very bytes GbkToUtf8 makes, or it floors something else.
    if (std::string(out, written) != GbkToUtf8(kGbkText20)) {
        state.SkipWithError("iconv and GbkToUtf8 disagree");
    }
}
BENCHMARK(BM_IconvReused_20);

}  // namespace
