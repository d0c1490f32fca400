// File integrity: the 64-bit checksum and the test that a file (the vendor
// library beside the adapter) is the build it is expected to be.
#ifndef NORVANE_UTILS_SECURITY_H_
#define NORVANE_UTILS_SECURITY_H_

#include <cstdint>
#include <string>
#include <vector>

namespace Norvane {
namespace Utils {

// A keyless integrity sum, not a cryptographic hash: the little-endian 64-bit
// words each XORed with their index, then the tail bytes each XORed with their
// position, all added modulo 2^64. No bytes give 0.
uint64_t Checksum64(const void* data, uint32_t length);
uint64_t Checksum64(const std::vector<uint8_t>& data);

// True when the file's Checksum64 equals the expected value, given as its low
// and high 32-bit halves. A file that cannot be read counts as empty
// (checksum 0).
bool FileChecksumEquals(const std::string& path, uint32_t expectedLow, uint32_t expectedHigh);

}  // namespace Utils
}  // namespace Norvane

#endif  // NORVANE_UTILS_SECURITY_H_
