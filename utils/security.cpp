#include "utils/security.h"

#include <cstddef>
#include <cstring>

#include "utils/file.h"

namespace Norvane {
namespace Utils {
namespace {

// One unaligned load of the whole word (memcpy compiles to a single move),
// turned round on a big-endian host, so the sum is the same on any byte order
// and any alignment of the data.
uint64_t LoadLittleEndian64(const uint8_t* bytes) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof(word));
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    return word;
}

}  // namespace

uint64_t Checksum64(const void* data, uint32_t length) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    const uint32_t words = length / 8;
    uint64_t sum = 0;
    uint32_t i = 0;
    // Four words a round, so the loop's own steps cost less than the loads:
    // the sum is taken modulo 2^64, and the order of the additions cannot
    // change it.
    for (; words - i >= 4; i += 4) {
        const uint8_t* round = bytes + static_cast<size_t>(i) * 8;
        sum += (LoadLittleEndian64(round) ^ static_cast<uint64_t>(i)) +
               (LoadLittleEndian64(round + 8) ^ static_cast<uint64_t>(i + 1)) +
               (LoadLittleEndian64(round + 16) ^ static_cast<uint64_t>(i + 2)) +
               (LoadLittleEndian64(round + 24) ^ static_cast<uint64_t>(i + 3));
    }
    for (; i < words; ++i) {
        sum += LoadLittleEndian64(bytes + static_cast<size_t>(i) * 8) ^ static_cast<uint64_t>(i);
    }
    // Tail bytes are XORed with their position in the whole data, not in the tail.
    for (uint32_t j = words * 8; j < length; ++j) {
        sum += static_cast<uint32_t>(bytes[j] ^ j);
    }
    return sum;
}

uint64_t Checksum64(const std::vector<uint8_t>& data) {
    return Checksum64(data.data(), static_cast<uint32_t>(data.size()));
}

bool FileChecksumEquals(const std::string& path, uint32_t expectedLow, uint32_t expectedHigh) {
    std::vector<uint8_t> content;
    File file(path, FileMode::Read);
    file.ReadAll(content);
    file.Close();
    const uint64_t sum = Checksum64(content);
    return static_cast<uint32_t>(sum) == expectedLow &&
           static_cast<uint32_t>(sum >> 32) == expectedHigh;
}

}  // namespace Utils
}  // namespace Norvane
