// The vendor library checksum taken at open. BM_PlainWordSum_4MB is the floor
// for BM_Checksum64_4MB: the same 64-bit words, loaded whole and simply added.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "utils/security.h"

namespace {

using Norvane::Utils::Checksum64;

// About the size of a vendor library.
constexpr size_t kSize4MB = size_t{4} << 20;

// Each byte is the low 8 bits of i*131+7, so bytes 0, 1 and 2 are 7, 138 and 13. Because 131 is
// odd, every 256 consecutive bytes hold each byte value once.
std::vector<uint8_t> MakeData(size_t size) {
    std::vector<uint8_t> data(size);
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<uint8_t>(i * 131 + 7);
    }
    return data;
}

void BM_Checksum64_4MB(benchmark::State& state) {
    // The data is built before the timed loop, so only the checksum is measured.
    const std::vector<uint8_t> data = MakeData(kSize4MB);
    for (auto _ : state) {
        uint64_t sum = Checksum64(data);
        benchmark::DoNotOptimize(sum);
    }
    // The iteration count times 4 MiB lets the report show bytes per second, comparable with the
    // floor below.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Checksum64_4MB);

void BM_PlainWordSum_4MB(benchmark::State& state) {
    const std::vector<uint8_t> data = MakeData(kSize4MB);
    for (auto _ : state) {
        const uint8_t* bytes = data.data();
        benchmark::DoNotOptimize(bytes);  // the sum is taken afresh each time
        uint64_t sum = 0;
        // Whole 8-byte words only: a tail shorter than a word would be skipped, but 4 MiB divides
        // evenly. The memcpy loads a word from any alignment, and the sum wraps modulo 2^64.
        for (size_t offset = 0; offset + 8 <= data.size(); offset += 8) {
            uint64_t word = 0;
            std::memcpy(&word, bytes + offset, sizeof(word));
            sum += word;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_PlainWordSum_4MB);

void BM_Checksum64(benchmark::State& state) {
    const std::vector<uint8_t> data = MakeData(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        uint64_t sum = Checksum64(data);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(data.size()));
}
// One MiB, a quarter of the fixed case, to show how the cost scales with size.
BENCHMARK(BM_Checksum64)->Arg(1 << 20);

}  // namespace
