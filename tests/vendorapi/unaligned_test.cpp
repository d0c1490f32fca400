/*
 * Checks the unaligned load and store helpers by writing each value at an offset into a buffer of
 * marker bytes, reading it back through the matching load, and checking that no byte outside the
 * field's width changed. The round-trip tests cover 32- and 64-bit integers and doubles at every
 * offset in kOffsets, extremes included. Two more tests pin the little-endian layout: one compares
 * stored bytes with expected ones, the other loads from a byte array written by hand. MarkedBuffer
 * and ExpectUntouchedOutside serve every store test.
 */
#include "vendorapi/internal/unaligned.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace Norvane::VendorApi::internal;

constexpr unsigned char kFill = 0xAA;
// 32 bytes hold the widest case: offset 13 plus an 8-byte field ends at byte 20.
constexpr size_t kBufferSize = 32;

// A buffer filled with a marker, so a store that writes too many or too few
// bytes shows in the bytes around the field.
std::vector<char> MarkedBuffer() {
    return std::vector<char>(kBufferSize, static_cast<char>(kFill));
}

// Checks that every byte outside [offset, offset + width) still holds kFill. With offset 13 and
// width 8 it skips bytes 13 to 20, so a store that spills one byte before or after the field fails
// here.
void ExpectUntouchedOutside(const std::vector<char>& buffer, size_t offset, size_t width) {
    for (size_t i = 0; i < buffer.size(); ++i) {
        if (i >= offset && i < offset + width) {
            continue;
        }
        EXPECT_EQ(static_cast<unsigned char>(buffer[i]), kFill) << "byte " << i;
    }
}

// Every offset of an 8-byte word, the odd ones above all: the vendor records
// put their numbers wherever the wire layout has them.
const size_t kOffsets[] = {0, 1, 2, 3, 4, 5, 6, 7, 13};

TEST(UnalignedTest, Uint32RoundTripsAtEveryOffset) {
    const uint32_t values[] = {0u, 1u, 0x01020304u, 0x80000000u, 0xFFFFFFFFu};
    for (size_t offset : kOffsets) {
        for (uint32_t value : values) {
            SCOPED_TRACE("offset " + std::to_string(offset) + " value " + std::to_string(value));
            // A fresh buffer for each case, so a stray byte left by one case cannot hide or fake a
            // failure in the next.
            std::vector<char> buffer = MarkedBuffer();
            StoreUint32(buffer.data() + offset, value);
            EXPECT_EQ(LoadUint32(buffer.data() + offset), value);
            ExpectUntouchedOutside(buffer, offset, 4);
        }
    }
}

TEST(UnalignedTest, Int32RoundTripsAtEveryOffset) {
    const int32_t values[] = {0, -1, std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<int32_t>::max()};
    for (size_t offset : kOffsets) {
        for (int32_t value : values) {
            SCOPED_TRACE("offset " + std::to_string(offset) + " value " + std::to_string(value));
            std::vector<char> buffer = MarkedBuffer();
            StoreInt32(buffer.data() + offset, value);
            EXPECT_EQ(LoadInt32(buffer.data() + offset), value);
            ExpectUntouchedOutside(buffer, offset, 4);
        }
    }
}

TEST(UnalignedTest, SixtyFourBitIntegersRoundTripAtEveryOffset) {
    const int64_t signedValues[] = {0, -1, std::numeric_limits<int64_t>::min(),
                                    std::numeric_limits<int64_t>::max(), 0x0102030405060708};
    // 1 << 63 sets only the top bit, so a load that sign-extends or drops the top byte fails.
    const uint64_t unsignedValues[] = {0u, uint64_t{1} << 63, std::numeric_limits<uint64_t>::max(),
                                       0x0102030405060708u};
    for (size_t offset : kOffsets) {
        for (int64_t value : signedValues) {
            SCOPED_TRACE("int64 offset " + std::to_string(offset) + " value " +
                         std::to_string(value));
            std::vector<char> buffer = MarkedBuffer();
            StoreInt64(buffer.data() + offset, value);
            EXPECT_EQ(LoadInt64(buffer.data() + offset), value);
            ExpectUntouchedOutside(buffer, offset, 8);
        }
        for (uint64_t value : unsignedValues) {
            SCOPED_TRACE("uint64 offset " + std::to_string(offset) + " value " +
                         std::to_string(value));
            std::vector<char> buffer = MarkedBuffer();
            StoreUint64(buffer.data() + offset, value);
            EXPECT_EQ(LoadUint64(buffer.data() + offset), value);
            ExpectUntouchedOutside(buffer, offset, 8);
        }
    }
}

// Doubles are compared bit for bit: a NaN with a payload, -0.0 and the
// smallest subnormal must come back exactly as they went in, since the
// adapters pass vendor prices through without looking at them.
TEST(UnalignedTest, DoubleRoundTripsBitForBitAtEveryOffset) {
    const uint64_t nanWithPayload = 0x7FF8000000000123u;
    double payloadNan;
    // memcpy builds the NaN from its bits, since arithmetic cannot choose a NaN's payload.
    std::memcpy(&payloadNan, &nanWithPayload, sizeof payloadNan);
    const double values[] = {0.0,
                             -0.0,
                             1.5,
                             -123456.789,
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             payloadNan,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max()};
    for (size_t offset : kOffsets) {
        for (size_t i = 0; i < sizeof values / sizeof values[0]; ++i) {
            SCOPED_TRACE("offset " + std::to_string(offset) + " case " + std::to_string(i));
            std::vector<char> buffer = MarkedBuffer();
            StoreDouble(buffer.data() + offset, values[i]);
            const double loaded = LoadDouble(buffer.data() + offset);
            // EXPECT_EQ on the doubles would fail for every NaN, which never equals itself, and
            // would let -0.0 pass as 0.0, so the bits are compared instead.
            EXPECT_EQ(std::memcmp(&loaded, &values[i], sizeof loaded), 0);
            ExpectUntouchedOutside(buffer, offset, 8);
        }
    }
}

// The vendor records are little-endian; these pin the byte order the helpers
// produce, so a port to a big-endian host cannot pass silently.
TEST(UnalignedTest, NumbersAreStoredLittleEndian) {
    struct Case {
        const char* name;
        // A captureless lambda converts to this plain function pointer, so each case fixes its
        // value inside its lambda.
        void (*store)(char*);
        std::vector<unsigned char> bytes;
    };
    // Each list holds the value's bytes lowest first: 0x04030201 gives 01 02 03 04, and -2 is
    // 0xFFFFFFFE, giving FE FF FF FF. 1.0 is 0x3FF0000000000000, so only its last two bytes, F0
    // 3F, are nonzero.
    const Case cases[] = {
        {"uint32", [](char* p) { StoreUint32(p, 0x04030201u); }, {0x01, 0x02, 0x03, 0x04}},
        {"int32 -2", [](char* p) { StoreInt32(p, -2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"uint64",
         [](char* p) { StoreUint64(p, 0x0807060504030201u); },
         {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}},
        {"int64 min",
         [](char* p) { StoreInt64(p, std::numeric_limits<int64_t>::min()); },
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}},
        {"double 1.0",
         [](char* p) { StoreDouble(p, 1.0); },
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> buffer = MarkedBuffer();
        // Offset 3 puts the field off every 4- and 8-byte boundary.
        c.store(buffer.data() + 3);
        for (size_t i = 0; i < c.bytes.size(); ++i) {
            EXPECT_EQ(static_cast<unsigned char>(buffer[3 + i]), c.bytes[i]) << "byte " << i;
        }
        ExpectUntouchedOutside(buffer, 3, c.bytes.size());
    }
}

TEST(UnalignedTest, LoadsReadBytesWrittenByHand) {
    const unsigned char raw[] = {0xFF, 0x78, 0x56, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x90, 0xFF};
    // Skipping raw[0] moves the field off the array's start, and the 0xFF bytes on either side lie
    // outside it. A load that reads one byte too early or too late picks one of them up and fails.
    const char* field = reinterpret_cast<const char*>(raw) + 1;
    EXPECT_EQ(LoadUint32(field), 0x12345678u);
    // The bytes 78 56 34 12 EF CD AB 90, read lowest first, give 0x90ABCDEF12345678.
    EXPECT_EQ(LoadUint64(field), 0x90ABCDEF12345678u);
    // The top byte 0x90 sets the sign bit, so LoadInt64 must return the negative value with these
    // same bits.
    EXPECT_EQ(LoadInt64(field), static_cast<int64_t>(0x90ABCDEF12345678u));
}

}  // namespace
