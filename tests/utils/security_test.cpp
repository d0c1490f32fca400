#include "utils/security.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "utils/temporary_directory.h"

namespace Norvane {
namespace Utils {
namespace {

std::vector<uint8_t> Sequence(size_t length, uint8_t first, uint8_t step) {
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<uint8_t>(first + step * i);
    }
    return bytes;
}

TEST(Checksum64Test, SumsWordsAndTailBytesWithTheirPositions) {
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        uint64_t expected;
    } cases[] = {
        {"no bytes", {}, 0},
        // 0x61 + (0x62 ^ 1) + (0x63 ^ 2)
        {"three bytes", {0x61, 0x62, 0x63}, 0x125},
        // one little-endian word, XORed with index 0
        {"one word", {0x01, 0, 0, 0, 0, 0, 0, 0}, 1},
        {"high byte of a word", {0, 0, 0, 0, 0, 0, 0, 0x80}, 0x8000000000000000ull},
        // the tail byte at position 8 adds 0 ^ 8
        {"nine zero bytes", std::vector<uint8_t>(9, 0), 8},
        // 0x0807060504030201 + (0x100F0E0D0C0B0A09 ^ 1)
        {"two words", Sequence(16, 1, 1), 0x18161412100E0C09ull},
        // (2^64 - 1) + (2^64 - 2) wraps
        {"sum wraps", std::vector<uint8_t>(16, 0xFF), 0xFFFFFFFFFFFFFFFDull},
        // words 0..31 XOR their index give 0+1+..+31 = 496; the tail bytes at
        // 256, 257 and 258 keep their whole position: 771
        {"tail past position 255", std::vector<uint8_t>(259, 0), 496 + 771},
        // tail position 8 and byte 0xFF: 0xF7 is added as an unsigned value
        {"tail byte xor position", {0, 0, 0, 0, 0, 0, 0, 0, 0xFF}, 0xF7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Checksum64(c.data), c.expected);
        EXPECT_EQ(Checksum64(c.data.data(), static_cast<uint32_t>(c.data.size())), c.expected);
    }
}

TEST(Checksum64Test, IgnoresTheAlignmentOfTheData) {
    const std::vector<uint8_t> data = Sequence(37, 3, 11);
    std::vector<uint8_t> shifted(data.size() + 3);
    for (size_t offset = 0; offset < 3; ++offset) {
        SCOPED_TRACE(offset);
        std::memcpy(shifted.data() + offset, data.data(), data.size());
        EXPECT_EQ(Checksum64(shifted.data() + offset, static_cast<uint32_t>(data.size())),
                  Checksum64(data));
    }
}

// The sum written out the long way: each word put together byte by byte,
// lowest byte first, so it holds on any host whatever the library does.
uint64_t ByteByByteChecksum(const uint8_t* bytes, uint32_t length) {
    uint64_t sum = 0;
    const uint32_t words = length / 8;
    for (uint32_t i = 0; i < words; ++i) {
        uint64_t word = 0;
        for (uint32_t b = 0; b < 8; ++b) {
            word |= static_cast<uint64_t>(bytes[i * 8 + b]) << (8 * b);
        }
        sum += word ^ i;
    }
    for (uint32_t j = words * 8; j < length; ++j) {
        sum += static_cast<uint32_t>(bytes[j]) ^ j;
    }
    return sum;
}

TEST(Checksum64Test, MatchesTheByteByByteSumAtEveryLengthAndAlignment) {
    // High bits set in most bytes, so a sign-extended or misordered byte
    // shows. Lengths 0 to 71: no word, one or two words with every tail, and
    // up to two rounds of four words with every count of words and bytes left.
    constexpr uint32_t kLongest = 71;
    const std::vector<uint8_t> data = Sequence(kLongest + 8, 0xF1, 0x9D);
    for (uint32_t offset = 0; offset < 8; ++offset) {
        for (uint32_t length = 0; length <= kLongest; ++length) {
            SCOPED_TRACE(testing::Message() << "offset " << offset << " length " << length);
            // A copy of its own, so no byte past the length can be read unseen.
            std::vector<uint8_t> exact(data.begin() + offset, data.begin() + offset + length);
            const uint64_t expected = ByteByByteChecksum(exact.data(), length);
            EXPECT_EQ(Checksum64(data.data() + offset, length), expected);
            EXPECT_EQ(Checksum64(exact), expected);
        }
    }
}

TEST(Checksum64Test, MatchesTheByteByByteSumOverManyWords) {
    const std::vector<uint8_t> data = Sequence(70003, 0x85, 0x3B);
    for (uint32_t offset : {0u, 1u, 5u}) {
        SCOPED_TRACE(offset);
        const uint32_t length = static_cast<uint32_t>(data.size()) - offset;
        EXPECT_EQ(Checksum64(data.data() + offset, length),
                  ByteByByteChecksum(data.data() + offset, length));
    }
}

TEST(Checksum64Test, LengthLimitsTheBytesRead) {
    const std::vector<uint8_t> data = {0x61, 0x62, 0x63, 0x64};
    EXPECT_EQ(Checksum64(data.data(), 3), 0x125u);
    EXPECT_EQ(Checksum64(data.data(), 0), 0u);
}

class FileChecksumTest : public Testing::TemporaryDirectoryTest {};

TEST_F(FileChecksumTest, ComparesBothHalves) {
    // One word 0x0000000100000002: low half 2, high half 1.
    WriteText("lib.so", std::string("\x02\0\0\0\x01\0\0\0", 8));
    WriteText("abc.so", "abc");
    struct Case {
        const char* path;
        uint32_t low;
        uint32_t high;
        bool expected;
    } cases[] = {
        {"lib.so", 2, 1, true},     {"lib.so", 1, 2, false},     {"lib.so", 2, 0, false},
        {"lib.so", 0, 1, false},    {"abc.so", 0x125, 0, true},  {"abc.so", 0x124, 0, false},
        {"missing.so", 0, 0, true}, {"missing.so", 1, 0, false}, {"missing.so", 0, 1, false},
        {".", 0, 0, true},  // a directory reads as nothing, like a missing file
        {".", 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " " << c.low << " " << c.high);
        EXPECT_EQ(FileChecksumEquals(c.path, c.low, c.high), c.expected);
    }
}

TEST_F(FileChecksumTest, ReadsTheWholeFile) {
    std::vector<uint8_t> content = Sequence(100000, 7, 13);
    WriteText("big.so", std::string(content.begin(), content.end()));
    const uint64_t sum = Checksum64(content);
    const auto low = static_cast<uint32_t>(sum);
    const auto high = static_cast<uint32_t>(sum >> 32);
    EXPECT_TRUE(FileChecksumEquals("big.so", low, high));
    content.back() ^= 1;
    WriteText("big.so", std::string(content.begin(), content.end()));
    EXPECT_FALSE(FileChecksumEquals("big.so", low, high));
}

}  // namespace
}  // namespace Utils
}  // namespace Norvane
