/*
 * Checks the helpers that move text between std::string and fixed-size char fields.
 * CopyToCharArray cuts the text to one byte less than the field and writes a terminating zero.
 * FitsCharArray tells whether that cut would lose nothing. ReadCharArray and AssignCharArray read
 * a field up to its first zero or its end.
 */
#include "vendorapi/internal/charfields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

using namespace Norvane::VendorApi::internal;

TEST(CharFieldsTest, CopyToCharArrayCutsAndTerminates) {
    struct Case {
        size_t size;
        std::string text;
        std::string expected;  // the whole field afterwards, '#' = untouched
    };
    // In the first row, size 11 keeps "ABCDEFGHIJ" (10 bytes) plus the zero and leaves bytes 11 to
    // 14 untouched. With size 0 nothing at all is written.
    const Case cases[] = {
        {11, "ABCDEFGHIJKLMNOPQRST", std::string("ABCDEFGHIJ") + '\0' + "####"},
        {0, "ABC", "###############"},
        {11, "", std::string(1, '\0') + "##############"},
        {4, "xy", std::string("xy") + '\0' + "############"},
        {1, "xy", std::string(1, '\0') + "##############"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        char field[15];
        std::fill(std::begin(field), std::end(field), '#');
        CopyToCharArray(field, c.size, c.text);
        EXPECT_EQ(std::string(field, sizeof(field)), c.expected);
    }
}

// A text fits when CopyToCharArray would copy it whole: one byte less than the
// field, for the zero behind it.
TEST(CharFieldsTest, FitsCharArrayLeavesRoomForTheZero) {
    struct Case {
        size_t size;
        std::string text;
        bool fits;
    };
    const Case cases[] = {
        {11, "ABCDEFGHIJ", true},
        {11, "ABCDEFGHIJK", false},
        {11, "", true},
        {1, "", true},
        {1, "x", false},
        {0, "", false},
        {21, std::string(20, 'u'), true},
        {21, std::string(21, 'u'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " " + c.text);
        EXPECT_EQ(FitsCharArray(c.size, c.text), c.fits);
        if (c.size > 0) {
            std::string field(c.size, '#');
            CopyToCharArray(&field[0], c.size, c.text);
            // c_str stops at the zero CopyToCharArray wrote, so the round trip equals the text
            // exactly when the text fitted.
            EXPECT_EQ(std::string(field.c_str()) == c.text, c.fits);
        }
    }
}

TEST(CharFieldsTest, ReadCharArrayStopsAtZeroOrFieldEnd) {
    char terminated[6] = {'a', 'b', '\0', 'c', 'd', 'e'};
    char full[3] = {'x', 'y', 'z'};
    // Reading stops at the first zero even when bytes follow it; a field with no zero is read to
    // its last byte.
    EXPECT_EQ(ReadCharArray(terminated), "ab");
    EXPECT_EQ(ReadCharArray(full), "xyz");
    EXPECT_EQ(ArraySize(full), 3u);
    EXPECT_TRUE(IsEmptyString(""));
    EXPECT_FALSE(IsEmptyString(" "));
}

TEST(CharFieldsTest, AssignCharArrayReplacesWhatTheTextHeld) {
    char field[4] = {'a', 'b', '\0', 'c'};
    std::string text = "a longer text from before";
    // The string's old content is replaced, not appended to.
    AssignCharArray(text, field);
    EXPECT_EQ(text, "ab");
}

}  // namespace
