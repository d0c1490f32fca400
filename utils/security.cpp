#include "utils/security.h"

#include <cstddef>

#include "utils/file.h"

namespace Norvane {
namespace Utils {
namespace {

// Assembled byte by byte so the sum is the same on any byte order and any
// alignment of the data.
uint64_t LoadLittleEndian64(const uint8_t* bytes) {
    uint64_t word = 0;
    for (int i = 7; i >= 0; --i) {
        word = (word << 8) | bytes[i];
    }
    return word;
}

}  // namespace

uint64_t Checksum64(const void* data, uint32_t length) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    const uint32_t words = length / 8;
    uint64_t sum = 0;
    for (uint32_t i = 0; i < words; ++i) {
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
