// GBK on Windows goes through MultiByteToWideChar with code page 936, which is
// Microsoft's table rather than GBK proper: it gives the single bytes 0x80
// and 0xFF characters of their own, and marks a lead byte without its second
// byte with a question mark.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "utils/encodingconvert.h"
#include "utils/hexunits.h"

namespace Norvane {
namespace Utils {
namespace {

using Testing::Hex;
using Testing::Units;

TEST(GbkToWideWin32Test, CodePage936OfWindows) {
    struct Case {
        const char* name;
        const char* gbk;
        WideString wide;
    } cases[] = {
        {"0x80 is the euro sign",
         "A\x80"
         "B",
         Units({'A', 0x20AC, 'B'})},
        {"0xFF is a private-use character",
         "A\xFF"
         "B",
         Units({'A', 0xF8F5, 'B'})},
        {"lead byte cut short by the end", "A\x81", Units({'A', '?'})},
        {"two-byte text around ascii",
         "1\xC4\xE3"
         "2\xBA\xC3"
         "3",
         Units({'1', 0x4F60, '2', 0x597D, '3'})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(GbkToWide(c.gbk)), Hex(c.wide));
    }
}

TEST(GbkToWideWin32Test, Utf8OfWindowsOnlyCharacters) {
    // The euro sign and U+F8F5 travel on to UTF-8 like any other character.
    EXPECT_EQ(GbkToUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(GbkToUtf8("\xFF"), "\xEF\xA3\xB5");
}

}  // namespace
}  // namespace Utils
}  // namespace Norvane
