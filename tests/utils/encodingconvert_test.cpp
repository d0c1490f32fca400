/*
 * Tests the text conversions: GBK to wide or UTF-8 text, UTF-8 to wide text and back, the UCS-2
 * forms that keep or refuse surrogates, and the single code point codecs underneath them. Wide
 * text holds 16-bit units (built with Units), and results are compared through Hex so a failure
 * prints the bytes or units that differ. The converters come in two forms: a reporting form that
 * appends to an output and returns whether the input was wholly valid, and a returning form that
 * gives the result alone. In every case table both forms must agree.
 */
#include "utils/encodingconvert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "utils/hexunits.h"

namespace Norvane {
namespace Utils {
namespace {

using Testing::Hex;
using Testing::Units;

// ---- GBK ----

TEST(GbkToWideTest, ConvertsGbkText) {
    // One row per input: the GBK bytes as a C string, and the wide and UTF-8 results both
    // converters must give for it.
    struct Case {
        const char* name;
        const char* gbk;
        WideString wide;
        std::string utf8;
    } cases[] = {
        {"ni hao", "\xC4\xE3\xBA\xC3", Units({0x4F60, 0x597D}), "\xE4\xBD\xA0\xE5\xA5\xBD"},
        {"zhong wen", "\xD6\xD0\xCE\xC4", Units({0x4E2D, 0x6587}), "\xE4\xB8\xAD\xE6\x96\x87"},
        {"ascii and GBK mixed",
         "IF\xD6\xD0"
         "1",
         Units({'I', 'F', 0x4E2D, '1'}),
         "IF\xE4\xB8\xAD"
         "1"},
        {"empty", "", WideString(), ""},
        // Both systems read the single byte 0x80 of code page 936 as the euro sign.
        {"0x80 is the euro sign",
         "A\x80"
         "B",
         Units({'A', 0x20AC, 'B'}),
         "A\xE2\x82\xAC"
         "B"},
        {"embedded NUL ends the text", "\xC4\xE3\0\xBA\xC3", Units({0x4F60}), "\xE4\xBD\xA0"},
    };
    // GbkToWide and GbkToUtf8 run on the same input each time, so the two routes are held to the
    // same reading of every row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(GbkToWide(c.gbk)), Hex(c.wide));
        EXPECT_EQ(Hex(GbkToUtf8(c.gbk)), Hex(c.utf8));
    }
}

// The size check catches a result that counts the C string's terminator; with it the size here
// would be 3, not 2.
TEST(GbkToWideTest, ResultHoldsNoTerminatingNul) {
    const WideString wide = GbkToWide("\xC4\xE3\xBA\xC3");
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_NE(wide.back(), WideChar(0));
}

// A null pointer is read as no text at all, in both converters.
TEST(GbkToWideTest, NullTextGivesEmptyResult) {
    EXPECT_TRUE(GbkToWide(nullptr).empty());
    EXPECT_TRUE(GbkToUtf8(nullptr).empty());
}

TEST(GbkToWideTest, BytesThatAreNotGbkBecomeQuestionMarks) {
    // Windows reads 0xFF as a private-use character, not as an error, so the expected '?' only
    // holds elsewhere.
    if (NORVANE_TEST_ON_WINDOWS) {
        GTEST_SKIP() << "Windows' code page 936 maps 0xFF to U+F8F5; "
                        "encodingconvert_win32_test holds what Windows does";
    }
    // 0xFF cannot start a GBK character; the text around it survives.
    EXPECT_EQ(Hex(GbkToWide("A\xFF"
                            "B")),
              Hex(Units({'A', '?', 'B'})));
}

// Each case checks the resync rule: a lead byte whose next byte is not a valid trail yields one
// '?', and that next byte is read again on its own. For example, in C4 FF C4 E3 the first C4 gives
// '?', FF gives a second '?', and C4 E3 decodes as a pair.
TEST(GbkToUtf8Test, BytesThatAreNotGbkBecomeOneQuestionMarkEach) {
    if (NORVANE_TEST_ON_WINDOWS) {
        GTEST_SKIP() << "Windows' code page 936 maps 0xFF to U+F8F5; "
                        "encodingconvert_win32_test holds what Windows does";
    }
    // GBK lead bytes run 0x81..0xFE and trail bytes 0x40..0xFE without 0x7F;
    // after a byte that cannot be read the scan goes on at the very next byte.
    // (0x80 is the euro sign, see GbkToWideTest.)
    struct Case {
        const char* name;
        const char* gbk;
        std::string utf8;
    } cases[] = {
        {"0xFF is no lead byte",
         "A\xFF"
         "B",
         "A?B"},
        {"invalid lead bytes in a row", "\xFF\xFF", "??"},
        {"lead byte cut short by the end", "A\x81", "A?"},
        {"lead byte alone", "\xC4", "?"},
        {"lead byte before a space", "\x81 Z", "? Z"},
        {"lead byte before 0x7F", "\xC4\x7F", "?\x7F"},
        {"lead byte before 0xFF, then a pair", "\xC4\xFF\xC4\xE3", "??\xE4\xBD\xA0"},
        {"text around a bad byte", "\xC4\xE3\xFF\xBA\xC3", "\xE4\xBD\xA0?\xE5\xA5\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(GbkToUtf8(c.gbk)), Hex(c.utf8));
    }
}

// GbkToUtf8 is checked against WideToUtf8 of GbkToWide, so it has no separate expected table; any
// byte pair where the two routes part shows up here.
TEST(GbkToUtf8Test, AgreesWithUtf8OfTheWideTextForEveryBytePair) {
    // GbkToUtf8 may take a shorter road than GbkToWide; the bytes must not
    // differ. Every pair of bytes, alone, before a letter, and between ASCII:
    // valid pairs, bad second bytes, second bytes in the ASCII range, single
    // bytes, and (second byte 0) a byte alone at the end.
    int failures = 0;
    // The first byte starts at 0x01 because a leading 0x00 would end the C string before anything
    // is read. A second byte of 0x00 ends the text after the first byte, which covers a single
    // byte at the end.
    for (int first = 0x01; first <= 0xFF; ++first) {
        for (int second = 0x00; second <= 0xFF; ++second) {
            const char a = static_cast<char>(first);
            const char b = static_cast<char>(second);
            // The same pair is tried alone, before 'Z', and between 'Z' and '@'. Trail checks and
            // resync are then seen at the end of the text, before ASCII and after ASCII.
            const std::string texts[] = {std::string{a, b}, std::string{a, b, 'Z'},
                                         std::string{'Z', a, b, '@'}};
            for (const std::string& text : texts) {
                const std::string utf8 = GbkToUtf8(text.c_str());
                const std::string expected = WideToUtf8(GbkToWide(text.c_str()));
                if (utf8 != expected) {
                    ADD_FAILURE() << "text " << Hex(text) << ": " << Hex(utf8) << " instead of "
                                  << Hex(expected);
                    // 255 by 256 pairs in three texts make 195840 conversions; the test stops
                    // after ten mismatches so one fault does not flood the output.
                    if (++failures == 10) {
                        return;  // the first few show the fault
                    }
                }
            }
        }
    }
}

// Rows 0 and 3 start empty and are filled by the loops below, since their texts are too long to
// write out.
TEST(GbkToUtf8Test, LongTextsConvertWhole) {
    // Texts of a few thousand bytes, longer than any buffer on the way.
    struct Case {
        const char* name;
        std::string gbk;
        std::string utf8;
    } cases[] = {
        {"many characters, some ASCII between", "", ""},
        {"long ASCII runs around one character",
         std::string(2000, 'a') + "\xC4\xE3" + std::string(3000, 'z'),
         std::string(2000, 'a') + "\xE4\xBD\xA0" + std::string(3000, 'z')},
        {"long ASCII text", std::string(5000, 'q'), std::string(5000, 'q')},
        {"ASCII runs that each fill part of a buffer", std::string(1000, 'a'),
         std::string(1000, 'a')},
    };
    // Row 0 gets 1000 two-byte characters and an 'A' after each i that is a multiple of 97 (0, 97,
    // ... 970), which is 11 letters. That gives 2011 GBK bytes and 3011 UTF-8 bytes.
    for (int i = 0; i < 1000; ++i) {
        cases[0].gbk += "\xC4\xE3";
        cases[0].utf8 += "\xE4\xBD\xA0";
        if (i % 97 == 0) {
            cases[0].gbk += "A";
            cases[0].utf8 += "A";
        }
    }
    // Row 3 puts 600 characters before its 1000 'z', so ASCII follows a long multibyte run.
    for (int i = 0; i < 600; ++i) {
        cases[3].gbk += "\xD6\xD0";
        cases[3].utf8 += "\xE4\xB8\xAD";
    }
    cases[3].gbk += std::string(1000, 'z');
    cases[3].utf8 += std::string(1000, 'z');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(GbkToUtf8(c.gbk.c_str())), Hex(c.utf8));
    }
}

// If the lone C4 from the first call were kept in the thread's state, the lone E3 would complete
// it into a character instead of giving '?'.
TEST(GbkToUtf8Test, ATextCutShortDoesNotSpoilTheNext) {
    // The conversion state is kept from one call to the next on a thread; a
    // text that ends inside a character must leave nothing of it behind.
    EXPECT_EQ(GbkToUtf8("\xC4"), "?");
    EXPECT_EQ(GbkToUtf8("\xE3"), "?");
    EXPECT_EQ(Hex(GbkToUtf8("\xC4\xE3")), Hex(std::string("\xE4\xBD\xA0")));
}

// Each thread converts its own text 2000 times at the same time as the others and counts the
// results that differ from what is expected.
TEST(GbkToUtf8Test, ThreadsConvertAtTheSameTime) {
    // Each thread has its own conversion state; a shared one would mix texts.
    const char* const texts[] = {"\xC4\xE3\xBA\xC3", "IF\xD6\xD0", "\xB0\xD7\xCC\xC7"};
    const std::string expected[] = {"\xE4\xBD\xA0\xE5\xA5\xBD", "IF\xE4\xB8\xAD",
                                    "\xE7\x99\xBD\xE7\xB3\x96"};
    // Each thread writes only its own slot, wrong[t], so the counters need no lock. The lambda
    // copies t so every thread keeps its own index.
    std::vector<int> wrong(3, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < 3; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                if (GbkToUtf8(texts[t]) != expected[t]) {
                    ++wrong[t];
                }
            }
        });
    }
    // The threads are joined before wrong is read, so all of their counts are in.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, std::vector<int>(3, 0));
}

// ---- UTF-8 to wide ----

struct Utf8Case {
    const char* name;
    std::string utf8;
    WideString wide;
    // Whether the reporting form returns true, meaning no part of the input had to be replaced.
    bool complete;
};

// In these rows a form that the UTF-8 decoder refuses or that is cut short yields one '?' per
// byte, as the scan resumes at the next byte. A form it decodes but that UTF-16 cannot hold yields
// one '?' for the whole form; this covers surrogates, values above 0x10FFFF and five-byte forms.
TEST(Utf8ToWideTest, ConvertsAndReplacesBadForms) {
    const Utf8Case cases[] = {
        {"empty", "", WideString(), true},
        {"ascii", "Ab1", Units({'A', 'b', '1'}), true},
        {"two and three bytes", "\xC3\xA9\xE4\xBD\xA0", Units({0xE9, 0x4F60}), true},
        {"four bytes become a pair", "\xF0\x9F\x98\x80", Units({0xD83D, 0xDE00}), true},
        {"largest code point", "\xF4\x8F\xBF\xBF", Units({0xDBFF, 0xDFFF}), true},
        {"form cut short at the end", "A\xE4\xB8", Units({'A', '?', '?'}), false},
        {"overlong slash", "\xC0\xAF", Units({'?', '?'}), false},
        {"overlong three bytes", "\xE0\x80\x80", Units({'?', '?', '?'}), false},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", Units({'?', '?', '?', '?'}), false},
        {"encoded surrogate", "\xED\xA0\x80", Units({'?'}), false},
        {"above 0x10FFFF", "\xF4\x90\x80\x80", Units({'?'}), false},
        {"five-byte form", "\xF8\x88\x80\x80\x80", Units({'?'}), false},
        {"bad trail then ascii",
         "\xE4"
         "AB",
         Units({'?', 'A', 'B'}), false},
        {"lead bytes FE FF", "\xFE\xFFx", Units({'?', '?', 'x'}), false},
        {"embedded NUL passes", std::string("a\0b", 3), Units({'a', 0, 'b'}), true},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.name);
        WideString out;
        EXPECT_EQ(Utf8ToWide(c.utf8, out), c.complete);
        EXPECT_EQ(Hex(out), Hex(c.wide));
        EXPECT_EQ(Hex(Utf8ToWide(c.utf8)), Hex(c.wide));
    }
}

// Unlike Utf8ToWide, an encoded surrogate is passed through as its unit and counts as complete. A
// four-byte form, which would need a surrogate pair, becomes a single '?'.
TEST(Utf8ToUcs2Test, PassesOnlyTheBasicPlane) {
    const Utf8Case cases[] = {
        {"empty", "", WideString(), true},
        {"three bytes", "\xE4\xBD\xA0", Units({0x4F60}), true},
        {"encoded surrogate passes unchanged", "\xED\xA0\x80", Units({0xD800}), true},
        {"four bytes become one replacement", "\xF0\x9F\x98\x80", Units({'?'}), false},
        {"form cut short", "A\xE4\xB8", Units({'A', '?', '?'}), false},
        {"overlong slash", "\xC0\xAF", Units({'?', '?'}), false},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.name);
        WideString out;
        EXPECT_EQ(Utf8ToUcs2(c.utf8, out), c.complete);
        EXPECT_EQ(Hex(out), Hex(c.wide));
        EXPECT_EQ(Hex(Utf8ToUcs2(c.utf8)), Hex(c.wide));
    }
}

// ---- wide to UTF-8 ----

struct WideCase {
    const char* name;
    WideString wide;
    std::string utf8;
    bool complete;
};

// Only a high surrogate directly followed by a low one is paired. Any other surrogate becomes '?'.
// With two highs and then a low, the first high fails and the second pairs with the low.
TEST(WideToUtf8Test, PairsSurrogatesAndReplacesLoneOnes) {
    const WideCase cases[] = {
        {"empty", WideString(), "", true},
        {"ascii", Units({'o', 'k'}), "ok", true},
        {"basic plane", Units({0xE9, 0x4F60, 0xFFFF}), "\xC3\xA9\xE4\xBD\xA0\xEF\xBF\xBF", true},
        {"pair", Units({0xD83D, 0xDE00}), "\xF0\x9F\x98\x80", true},
        {"lone low surrogate", Units({0xDC00}), "?", false},
        {"high surrogate at the end", Units({0xD83D}), "?", false},
        {"high surrogate before a letter", Units({0xD83D, 'x'}), "?x", false},
        {"two high surrogates then low", Units({0xD83D, 0xD83D, 0xDE00}), "?\xF0\x9F\x98\x80",
         false},
    };
    for (const WideCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        EXPECT_EQ(WideToUtf8(c.wide, out), c.complete);
        EXPECT_EQ(Hex(out), Hex(c.utf8));
        EXPECT_EQ(Hex(WideToUtf8(c.wide)), Hex(c.utf8));
    }
}

// Every unit is written as its own three-byte form, so a surrogate pair becomes two forms and a
// lone surrogate is still reported complete.
TEST(Ucs2ToUtf8Test, EncodesEveryUnitByItself) {
    const WideCase cases[] = {
        {"empty", WideString(), "", true},
        {"basic plane", Units({'a', 0x4F60}), "a\xE4\xBD\xA0", true},
        {"pair becomes two forms", Units({0xD83D, 0xDE00}), "\xED\xA0\xBD\xED\xB8\x80", true},
        {"lone low surrogate", Units({0xDC00}), "\xED\xB0\x80", true},
    };
    for (const WideCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        EXPECT_EQ(Ucs2ToUtf8(c.wide, out), c.complete);
        EXPECT_EQ(Hex(out), Hex(c.utf8));
        EXPECT_EQ(Hex(Ucs2ToUtf8(c.wide)), Hex(c.utf8));
    }
}

// The reporting forms append to what the output already holds. An invalid input still appends its
// '?' while returning false.
TEST(ReportingFormsTest, AppendToExistingOutput) {
    std::string narrow = "keep:";
    EXPECT_TRUE(WideToUtf8(Units({'x'}), narrow));
    EXPECT_EQ(narrow, "keep:x");
    EXPECT_TRUE(Ucs2ToUtf8(Units({'y'}), narrow));
    EXPECT_EQ(narrow, "keep:xy");

    WideString wide = Units({'k'});
    EXPECT_FALSE(Utf8ToWide("\xC0", wide));
    EXPECT_EQ(Hex(wide), Hex(Units({'k', '?'})));
    EXPECT_TRUE(Utf8ToUcs2("z", wide));
    EXPECT_EQ(Hex(wide), Hex(Units({'k', '?', 'z'})));
}

// The step 0x3F1 (1009) samples the whole range at uneven points, so one-, two-, three- and
// four-byte forms all appear. Surrogates are skipped because EncodeUtf16 refuses them.
TEST(RoundTripTest, Utf8AndWideAgreeOverAllPlanes) {
    std::string utf8;
    WideString expected;
    for (uint32_t cp = 0; cp <= 0x10FFFF; cp += 0x3F1) {
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            continue;
        }
        char bytes[6];
        // The expected texts are built with the single code point encoders, and the converters
        // must reproduce both from each other in turn.
        const int32_t length = EncodeUtf8(bytes, cp, 6);
        ASSERT_GT(length, 0);
        utf8.append(bytes, static_cast<size_t>(length));
        WideChar units[2];
        const int32_t count = EncodeUtf16(units, cp, 2);
        ASSERT_GT(count, 0);
        expected.append(units, static_cast<size_t>(count));
    }
    WideString wide;
    ASSERT_TRUE(Utf8ToWide(utf8, wide));
    EXPECT_TRUE(wide == expected);
    std::string back;
    ASSERT_TRUE(WideToUtf8(wide, back));
    EXPECT_TRUE(back == utf8);
}

// ---- code-point codecs ----

TEST(DecodeUtf8Test, ReadsFormsAndRefusesBadOnes) {
    // The result is the number of bytes read, -1 for a form that is refused, or -2 when remaining
    // is too short for the form the lead byte starts. "short before bad trail" shows that
    // shortness is reported before the trail bytes are checked.
    struct Case {
        const char* name;
        std::string bytes;
        int32_t remaining;
        int32_t result;
        uint32_t codePoint;
    } cases[] = {
        {"ascii ignores remaining", "A", 1, 1, 0x41},
        {"smallest two-byte", "\xC2\x80", 2, 2, 0x80},
        {"largest two-byte", "\xDF\xBF", 2, 2, 0x7FF},
        {"smallest three-byte", "\xE0\xA0\x80", 3, 3, 0x800},
        {"surrogate value decodes", "\xED\xA0\x80", 3, 3, 0xD800},
        {"smallest four-byte", "\xF0\x90\x80\x80", 4, 4, 0x10000},
        {"above 0x10FFFF decodes", "\xF4\x90\x80\x80", 4, 4, 0x110000},
        {"smallest five-byte", "\xF8\x88\x80\x80\x80", 5, 5, 0x200000},
        {"smallest six-byte", "\xFC\x84\x80\x80\x80\x80", 6, 6, 0x4000000},
        {"largest six-byte", "\xFD\xBF\xBF\xBF\xBF\xBF", 6, 6, 0x7FFFFFFF},
        {"stray trail byte", "\x80", 1, -1, 0},
        {"overlong lead C0", "\xC0\x80", 2, -1, 0},
        {"overlong lead C1", "\xC1\xBF", 2, -1, 0},
        {"lead FE", "\xFE", 1, -1, 0},
        {"lead FF", "\xFF", 1, -1, 0},
        {"overlong three-byte", "\xE0\x9F\xBF", 3, -1, 0},
        {"overlong four-byte", "\xF0\x8F\xBF\xBF", 4, -1, 0},
        {"overlong five-byte", "\xF8\x87\xBF\xBF\xBF", 5, -1, 0},
        {"overlong six-byte", "\xFC\x83\xBF\xBF\xBF\xBF", 6, -1, 0},
        {"bad second trail", "\xE4\x41\x80", 3, -1, 0},
        {"bad last trail", "\xF0\x90\x80\x41", 4, -1, 0},
        {"short before bad trail", "\xE4\x41", 2, -2, 0},
        {"short by one", "\xF0\x9F\x98", 3, -2, 0},
        {"nothing left", "A", 0, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sentinel shows that a failed decode leaves codePoint untouched.
        uint32_t codePoint = 0xDEADBEEF;
        EXPECT_EQ(DecodeUtf8(codePoint, c.bytes.data(), c.remaining), c.result);
        EXPECT_EQ(codePoint, c.result > 0 ? c.codePoint : 0xDEADBEEF);
    }
}

// The result is the length written, -1 for a value above 0x7FFFFFFF, or -2 when capacity is too
// small. Example: 0x800 needs three bytes, so a capacity of 2 gives -2.
TEST(EncodeUtf8Test, WritesFormsByValue) {
    struct Case {
        uint32_t codePoint;
        int32_t capacity;
        int32_t result;
        std::string bytes;
    } cases[] = {
        {0x00, 1, 1, std::string(1, '\0')},
        {0x7F, 1, 1, "\x7F"},
        {0x80, 2, 2, "\xC2\x80"},
        {0x7FF, 2, 2, "\xDF\xBF"},
        {0x800, 3, 3, "\xE0\xA0\x80"},
        {0xD800, 3, 3, "\xED\xA0\x80"},
        {0xFFFF, 3, 3, "\xEF\xBF\xBF"},
        {0x10000, 4, 4, "\xF0\x90\x80\x80"},
        {0x110000, 4, 4, "\xF4\x90\x80\x80"},
        {0x1FFFFF, 4, 4, "\xF7\xBF\xBF\xBF"},
        {0x200000, 5, 5, "\xF8\x88\x80\x80\x80"},
        {0x3FFFFFF, 5, 5, "\xFB\xBF\xBF\xBF\xBF"},
        {0x4000000, 6, 6, "\xFC\x84\x80\x80\x80\x80"},
        {0x7FFFFFFF, 6, 6, "\xFD\xBF\xBF\xBF\xBF\xBF"},
        {0x80000000, 6, -1, ""},
        {0xFFFFFFFF, 6, -1, ""},
        {0x41, 0, -2, ""},
        {0x800, 2, -2, ""},
        {0x10000, 3, -2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.codePoint << " in " << c.capacity);
        // The buffer is filled with 'x' and holds 8 bytes, more than the largest capacity of 6.
        // out[written] is then in range and shows any byte written past the form.
        char out[8];
        std::memset(out, 'x', sizeof(out));
        const int32_t result = EncodeUtf8(out, c.codePoint, c.capacity);
        EXPECT_EQ(result, c.result);
        const size_t written = result > 0 ? static_cast<size_t>(result) : 0;
        EXPECT_EQ(Hex(std::string(out, written)), Hex(c.bytes));
        EXPECT_EQ(out[written], 'x') << "wrote past its form";
    }
}

TEST(Utf8CodecTest, DecodeReadsWhatEncodeWrote) {
    // The steps 1, 4, 13, 40, ... grow by three times plus one up to 0x7FFFFFFF. step is 64-bit so
    // the last multiply cannot wrap. Each step also tests cp-1 and its mirror 0x7FFFFFFF-cp, which
    // keeps every value within what EncodeUtf8 accepts and reaches the high end.
    for (uint64_t step = 1; step <= 0x7FFFFFFF; step = step * 3 + 1) {
        const auto cp = static_cast<uint32_t>(step);
        for (uint32_t value : {cp, cp - 1, 0x7FFFFFFF - cp}) {
            SCOPED_TRACE(value);
            char bytes[6];
            const int32_t length = EncodeUtf8(bytes, value, 6);
            ASSERT_GT(length, 0);
            uint32_t decoded = 0;
            EXPECT_EQ(DecodeUtf8(decoded, bytes, length), length);
            EXPECT_EQ(decoded, value);
        }
    }
}

// The result follows DecodeUtf8's convention. A high surrogate needs a low one after it, and with
// remaining 1 the pair is reported as cut short (-2) rather than refused.
TEST(DecodeUtf16Test, PairsSurrogates) {
    struct Case {
        const char* name;
        WideString units;
        int32_t remaining;
        int32_t result;
        uint32_t codePoint;
    } cases[] = {
        {"basic plane", Units({0x4F60}), 1, 1, 0x4F60},
        {"last unit before surrogates", Units({0xD7FF}), 1, 1, 0xD7FF},
        {"first unit after surrogates", Units({0xE000}), 1, 1, 0xE000},
        {"smallest pair", Units({0xD800, 0xDC00}), 2, 2, 0x10000},
        {"largest pair", Units({0xDBFF, 0xDFFF}), 2, 2, 0x10FFFF},
        {"low surrogate first", Units({0xDC00, 0xD800}), 2, -1, 0},
        {"high then letter", Units({0xD83D, 'a'}), 2, -1, 0},
        {"high then high", Units({0xD83D, 0xD83D}), 2, -1, 0},
        {"high at the end", Units({0xD83D, 0xDE00}), 1, -2, 0},
        {"nothing left", Units({'a'}), 0, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t codePoint = 0xDEADBEEF;
        EXPECT_EQ(DecodeUtf16(codePoint, c.units.data(), c.remaining), c.result);
        EXPECT_EQ(codePoint, c.result > 0 ? c.codePoint : 0xDEADBEEF);
    }
}

// Example pair: 0x1F600 minus 0x10000 is 0xF600. Its top ten bits, 0x3D, added to 0xD800 give
// 0xD83D, and its low ten bits, 0x200, added to 0xDC00 give 0xDE00.
TEST(EncodeUtf16Test, RefusesSurrogatesAndValuesBeyondTheLastPlane) {
    struct Case {
        uint32_t codePoint;
        int32_t capacity;
        int32_t result;
        WideString units;
    } cases[] = {
        {0x41, 1, 1, Units({0x41})},
        {0xFFFF, 1, 1, Units({0xFFFF})},
        {0x10000, 2, 2, Units({0xD800, 0xDC00})},
        {0x1F600, 2, 2, Units({0xD83D, 0xDE00})},
        {0x10FFFF, 2, 2, Units({0xDBFF, 0xDFFF})},
        {0xD800, 2, -1, WideString()},
        {0xDFFF, 2, -1, WideString()},
        {0xD800, 0, -1, WideString()},  // a surrogate is refused before room is looked at
        {0x110000, 2, -1, WideString()},
        {0x110000, 0, -1, WideString()},
        {0x41, 0, -2, WideString()},
        {0x1F600, 1, -2, WideString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.codePoint << " in " << c.capacity);
        // Three units with a capacity of at most 2 keep out[written] in range for the overrun
        // check.
        WideChar out[3] = {u'x', u'x', u'x'};
        const int32_t result = EncodeUtf16(out, c.codePoint, c.capacity);
        EXPECT_EQ(result, c.result);
        const size_t written = result > 0 ? static_cast<size_t>(result) : 0;
        EXPECT_EQ(Hex(WideString(out, written)), Hex(c.units));
        EXPECT_EQ(out[written], WideChar(u'x')) << "wrote past its form";
    }
}

}  // namespace
}  // namespace Utils
}  // namespace Norvane
