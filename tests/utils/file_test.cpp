/*
 * Exercises File, which opens, reads, writes, seeks and sizes one file by a UTF-8 path, together
 * with its static helpers for whole-file reads and writes, existence, size, removal, renaming and
 * parent-directory creation. Each test runs in the scratch directory of TemporaryDirectoryTest,
 * whose helpers (WriteText, ReadText, Exists, IsDir, CountEntries, Absolute) prepare and inspect
 * files by relative path, so a test sees only what it made. Results are checked on the object
 * while it is open, and through ReadText after Flush, Close or destruction has let the bytes reach
 * the disk. Much of the file pins down failure behavior: a closed object answers zeros, unknown
 * modes and origins, and refused operations.
 */
#include "utils/file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utils/temporary_directory.h"

namespace Norvane {
namespace Utils {
namespace {

// Copies each char as one byte, so NULs and bytes above 0x7F survive when the source string was
// built with an explicit length.
std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Inverse of Bytes, so byte vectors compare and print as readable strings in EXPECT_EQ.
std::string Text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Adds nothing to the base fixture; every test here gets a fresh, empty scratch directory.
class FileTest : public Testing::TemporaryDirectoryTest {};

// A File whose open failed must still answer every call: queries give zero, Read and Write move no
// bytes, and Seek, Flush and Truncate leave Tell at 0, while GetPath keeps the requested path.
TEST_F(FileTest, FailedOpenLeavesASafeClosedObject) {
    File file("a/b/c.bin", FileMode::Read);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetPath(), "a/b/c.bin");
    EXPECT_EQ(file.GetSize(), 0u);
    EXPECT_EQ(file.Tell(), 0);
    char buffer[4] = {};
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 0u);
    EXPECT_EQ(file.Write("xy", 2), 0u);
    // Starts with three bytes of 7 so the check below shows ReadAll on a closed file empties the
    // vector rather than leaving it as it was.
    std::vector<uint8_t> all(3, 7);
    EXPECT_EQ(file.ReadAll(all), 0u);
    EXPECT_TRUE(all.empty());
    file.Seek(5, SeekOrigin::Begin);
    file.Flush();
    file.Truncate(10);
    EXPECT_EQ(file.Tell(), 0);
    // The path names parents a/b, yet Read mode must not create them.
    EXPECT_EQ(CountEntries(), 0u) << "reading must create no directories";
}

TEST_F(FileTest, WritingModesCreateParentDirectories) {
    // Each mode gets its own directory named from its enum value, such as "m1", so no case sees
    // the directories of an earlier one.
    const FileMode modes[] = {FileMode::Write, FileMode::ReadWrite, FileMode::Append};
    for (FileMode mode : modes) {
        SCOPED_TRACE(static_cast<int>(mode));
        const std::string dir = "m" + std::to_string(static_cast<int>(mode));
        File file(dir + "/b/c.bin", mode);
        EXPECT_TRUE(file.IsOpen());
        EXPECT_TRUE(IsDir(dir));
        EXPECT_TRUE(IsDir(dir + "/b"));
        EXPECT_TRUE(Exists(dir + "/b/c.bin"));
        EXPECT_FALSE(IsDir(dir + "/b/c.bin"));
    }
}

// A mode value matching none of the enumerators behaves like Read: no parent directories for a
// missing file, and an existing file opens read-only.
TEST_F(FileTest, ModeOutsideTheTableOpensForReading) {
    const auto unknown = static_cast<FileMode>(7);
    {
        // Scoped so this object is destroyed before y.bin is created below.
        File missing("x/y.bin", unknown);
        EXPECT_FALSE(missing.IsOpen());
        EXPECT_EQ(CountEntries(), 0u);
    }
    WriteText("y.bin", "data");
    File file("y.bin", unknown);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Write("zz", 2), 0u) << "a reading stream takes no writes";
    std::vector<uint8_t> content;
    EXPECT_EQ(file.ReadAll(content), 4u);
    EXPECT_EQ(Text(content), "data");
}

// Write empties the file at open time, so GetSize is 0 before anything is written and only "new"
// remains.
TEST_F(FileTest, WriteEmptiesAnExistingFile) {
    WriteText("w.bin", "old content");
    {
        File file("w.bin", FileMode::Write);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(file.GetSize(), 0u);
        EXPECT_EQ(file.Write("new", 3), 3u);
    }
    EXPECT_EQ(ReadText("w.bin"), "new");
}

// ReadWrite on an existing file starts at position 0 without truncating, so writing "XY" replaces
// just the first two bytes of "abcdef".
TEST_F(FileTest, ReadWriteOverwritesAnExistingFileInPlace) {
    WriteText("rw.bin", "abcdef");
    {
        File file("rw.bin", FileMode::ReadWrite);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(file.Write("XY", 2), 2u);
    }
    EXPECT_EQ(ReadText("rw.bin"), "XYcdef");
}

// When the file is missing, ReadWrite creates it as an empty file, and later writes behave as
// appends: after seeking back to 0, "z" still lands after "xy", giving "xyz" rather than "zy".
TEST_F(FileTest, ReadWriteOnAMissingFileCreatesItForAppending) {
    File file("new.bin", FileMode::ReadWrite);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetPath(), "new.bin");
    EXPECT_TRUE(Exists("new.bin"));
    EXPECT_EQ(File::GetFileSize("new.bin"), 0u);
    EXPECT_EQ(file.Write("xy", 2), 2u);
    file.Seek(0, SeekOrigin::Begin);
    EXPECT_EQ(file.Write("z", 1), 1u);  // the Append stream writes at the end whatever the position
    file.Close();
    EXPECT_EQ(ReadText("new.bin"), "xyz");
}

TEST_F(FileTest, AppendKeepsExistingContent) {
    WriteText("a.bin", "head");
    {
        File file("a.bin", FileMode::Append);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(file.Write("tail", 4), 4u);
    }
    EXPECT_EQ(ReadText("a.bin"), "headtail");
}

// GetSize must put the position back where it was: after seeking to 4 it reports 10, Tell stays 4,
// and the next byte read is '4'.
TEST_F(FileTest, GetSizeLeavesThePositionAlone) {
    WriteText("s.bin", "0123456789");
    File file("s.bin", FileMode::Read);
    ASSERT_TRUE(file.IsOpen());
    file.Seek(4, SeekOrigin::Begin);
    EXPECT_EQ(file.GetSize(), 10u);
    EXPECT_EQ(file.Tell(), 4);
    char next = 0;
    EXPECT_EQ(file.Read(&next, 1), 1u);
    EXPECT_EQ(next, '4');
}

// The numeric cases cast 0, 1 and 2 to SeekOrigin to fix the numbering as beginning, end, current.
// Every case starts from offset 3, so current +2 gives 5, value 2 with -2 gives 1, and end -2
// gives 8 of 10.
TEST_F(FileTest, SeekOriginsNumberEndBeforeCurrent) {
    WriteText("p.bin", "0123456789");
    struct Case {
        const char* name;
        int64_t offset;
        SeekOrigin origin;
        int64_t expected;
    } cases[] = {
        {"begin", 3, SeekOrigin::Begin, 3},
        {"end", -2, SeekOrigin::End, 8},
        {"current", 2, SeekOrigin::Current, 5},
        {"value 1 is the end", 0, static_cast<SeekOrigin>(1), 10},
        {"value 2 is the current position", -2, static_cast<SeekOrigin>(2), 1},
        {"value 0 is the beginning", 6, static_cast<SeekOrigin>(0), 6},
    };
    File file("p.bin", FileMode::Read);
    ASSERT_TRUE(file.IsOpen());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        file.Seek(3, SeekOrigin::Begin);
        file.Seek(c.offset, c.origin);
        EXPECT_EQ(file.Tell(), c.expected);
    }
    file.Seek(0, SeekOrigin::End);
    EXPECT_EQ(file.Tell(), static_cast<int64_t>(file.GetSize()));
}

// Origin values 3 and -1 are outside that numbering, and neither moves the position away from 3.
TEST_F(FileTest, SeekWithAnOriginOutsideTheTableDoesNothing) {
    WriteText("p.bin", "0123456789");
    File file("p.bin", FileMode::Read);
    ASSERT_TRUE(file.IsOpen());
    file.Seek(3, SeekOrigin::Begin);
    file.Seek(1, static_cast<SeekOrigin>(3));
    file.Seek(1, static_cast<SeekOrigin>(-1));
    EXPECT_EQ(file.Tell(), 3);
}

// ReadAll resizes the vector to the file whatever its starting length: 5 filler bytes shrink to
// none, 1 grows to 4 binary bytes including a NUL and 0xFF, and 64 shrink to 5.
TEST_F(FileTest, ReadAllSizesTheVectorToTheFile) {
    struct Case {
        const char* name;
        std::string content;
        size_t initialSize;
    } cases[] = {
        {"empty file", "", 5},
        {"binary content into a shorter vector", std::string("\0\xFF\x01z", 4), 1},
        {"text into a longer vector", "hello", 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // r.bin is rewritten each round; the previous File was destroyed at the end of the last
        // iteration.
        WriteText("r.bin", c.content);
        File file("r.bin", FileMode::Read);
        ASSERT_TRUE(file.IsOpen());
        std::vector<uint8_t> data(c.initialSize, 0xAA);
        EXPECT_EQ(file.ReadAll(data), c.content.size());
        EXPECT_EQ(Text(data), c.content);
    }
}

// Read into a vector asks for exactly size() bytes and never resizes: the second read gets only
// "ef", leaving the last two '-' bytes in place.
TEST_F(FileTest, ReadIntoAVectorFillsOnlyItsCurrentSize) {
    WriteText("r.bin", "abcdef");
    File file("r.bin", FileMode::Read);
    ASSERT_TRUE(file.IsOpen());
    std::vector<uint8_t> part(4);
    EXPECT_EQ(file.Read(part), 4u);
    EXPECT_EQ(Text(part), "abcd");
    std::vector<uint8_t> rest(4, '-');
    EXPECT_EQ(file.Read(rest), 2u);
    EXPECT_EQ(rest.size(), 4u);
    EXPECT_EQ(Text(rest), "ef--");
}

// The explicit length keeps the NUL in the middle; Flush alone, with the stream still open, must
// make all three bytes visible to ReadText.
TEST_F(FileTest, WriteOfAVectorAndFlushReachTheFile) {
    File file("v.bin", FileMode::Write);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Write(Bytes(std::string("a\0b", 3))), 3u);
    file.Flush();
    EXPECT_EQ(ReadText("v.bin"), std::string("a\0b", 3));
}

// Close clears the path only when a stream was open; the failed open keeps "missing.bin" even
// after Close.
TEST_F(FileTest, CloseClearsThePathOnlyOfAnOpenFile) {
    File file("c.bin", FileMode::Write);
    ASSERT_TRUE(file.IsOpen());
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetPath(), "");

    File failed("missing.bin", FileMode::Read);
    failed.Close();
    EXPECT_EQ(failed.GetPath(), "missing.bin");
}

// Open on an open File switches it to the new path and size; a failed Open leaves it closed but
// still records the path it tried.
TEST_F(FileTest, OpenAgainClosesTheFirstFile) {
    WriteText("one.bin", "1");
    WriteText("two.bin", "22");
    File file("one.bin", FileMode::Read);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.Open("two.bin", FileMode::Read));
    EXPECT_EQ(file.GetPath(), "two.bin");
    EXPECT_EQ(file.GetSize(), 2u);
    EXPECT_FALSE(file.Open("none.bin", FileMode::Read));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetPath(), "none.bin");
}

// The path given to Open comes from the object being reopened; the new stream must still name
// self.bin and append after "abc".
TEST_F(FileTest, ReopenWithItsOwnPath) {
    WriteText("self.bin", "abc");
    File file("self.bin", FileMode::Read);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.Open(file.GetPath(), FileMode::Append));
    EXPECT_EQ(file.GetPath(), "self.bin");
    EXPECT_EQ(file.Write("d", 1), 1u);
    file.Close();
    EXPECT_EQ(ReadText("self.bin"), "abcd");
}

// Truncate works on the open stream: shortening is visible to ReadText at once, and growing from 3
// to 5 pads with two NUL bytes.
TEST_F(FileTest, TruncateShortensAndExtendsWithZeros) {
    WriteText("t.bin", "abcdef");
    File file("t.bin", FileMode::ReadWrite);
    ASSERT_TRUE(file.IsOpen());
    file.Truncate(3);
    EXPECT_EQ(file.GetSize(), 3u);
    EXPECT_EQ(ReadText("t.bin"), "abc");
    file.Truncate(5);
    EXPECT_EQ(file.GetSize(), 5u);
    file.Close();
    EXPECT_EQ(ReadText("t.bin"), std::string("abc\0\0", 5));
}

// A directory fails to open as a file, and ReadFile on it returns false with the vector left
// empty.
TEST_F(FileTest, DirectoryDoesNotOpenAsAFile) {
    ASSERT_TRUE(std::filesystem::create_directory("d"));
    File file("d", FileMode::Read);
    EXPECT_FALSE(file.IsOpen());
    std::vector<uint8_t> data;
    EXPECT_FALSE(File::ReadFile("d", data));
    EXPECT_TRUE(data.empty());
}

// WriteFile must create the non-ASCII parent directory too; u8path checks that the bytes reached
// the file system as UTF-8 names, not as a local code page.
TEST_F(FileTest, Utf8PathsReachTheFileSystem) {
    const std::string name = "\xE6\x95\xB0\xE6\x8D\xAE/\xE6\x96\x87.bin";  // two CJK names
    EXPECT_TRUE(File::WriteFile(name, Bytes("x")));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(name)));
    EXPECT_TRUE(File::Exists(name));
    EXPECT_EQ(File::GetFileSize(name), 1u);
}

// Exists is true for a directory as well as for files, by relative or absolute path; GetFileSize
// of a missing path is 0.
TEST_F(FileTest, ExistsAndGetFileSize) {
    WriteText("e.bin", "12345");
    ASSERT_TRUE(std::filesystem::create_directory("dir"));
    struct Case {
        std::string path;
        bool exists;
        size_t size;
    } cases[] = {
        {"e.bin", true, 5},        {Absolute("e.bin"), true, 5},  {"dir", true, 0},
        {"missing.bin", false, 0}, {"dir/missing.bin", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(File::Exists(c.path), c.exists);
        // No size is expected for the directory, so its size is not checked.
        if (c.path != "dir") {
            EXPECT_EQ(File::GetFileSize(c.path), c.size);
        }
    }
}

// Removing an already removed file returns false.
TEST_F(FileTest, RemoveFile) {
    WriteText("gone.bin", "x");
    EXPECT_TRUE(File::RemoveFile("gone.bin"));
    EXPECT_FALSE(Exists("gone.bin"));
    EXPECT_FALSE(File::RemoveFile("gone.bin"));
}

// RenameFile refuses to replace an existing target, leaving both files' contents as they were, and
// a missing source creates nothing.
TEST_F(FileTest, RenameFileMovesButNeverReplaces) {
    WriteText("from.bin", "from");
    File::RenameFile("from.bin", "to.bin");
    EXPECT_FALSE(Exists("from.bin"));
    EXPECT_EQ(ReadText("to.bin"), "from");

    WriteText("other.bin", "other");
    File::RenameFile("other.bin", "to.bin");
    EXPECT_EQ(ReadText("other.bin"), "other");
    EXPECT_EQ(ReadText("to.bin"), "from");

    File::RenameFile("missing.bin", "fresh.bin");
    EXPECT_FALSE(Exists("fresh.bin"));
}

TEST_F(FileTest, WriteFileAndReadFileRoundTrip) {
    std::vector<uint8_t> content;
    // i * 7 wraps modulo 256 in the cast, giving 1000 bytes that cover many values rather than a
    // repeated pattern.
    for (int i = 0; i < 1000; ++i) {
        content.push_back(static_cast<uint8_t>(i * 7));
    }
    // WriteFile creates deep and deep/er; ReadFile must replace the three bytes already in back,
    // not append to them.
    EXPECT_TRUE(File::WriteFile("deep/er/data.bin", content));
    std::vector<uint8_t> back{1, 2, 3};
    EXPECT_TRUE(File::ReadFile("deep/er/data.bin", back));
    EXPECT_EQ(back, content);

    // Rewriting with shorter content must truncate, so no tail of the 1000 bytes follows "short".
    EXPECT_TRUE(File::WriteFile("deep/er/data.bin", Bytes("short")));
    EXPECT_TRUE(File::ReadFile("deep/er/data.bin", back));
    EXPECT_EQ(Text(back), "short");
}

// Unlike ReadAll on a closed File, a failed ReadFile leaves the vector's earlier content
// untouched.
TEST_F(FileTest, ReadFileOfAMissingFileLeavesTheVector) {
    std::vector<uint8_t> data = Bytes("keep");
    EXPECT_FALSE(File::ReadFile("missing.bin", data));
    EXPECT_EQ(Text(data), "keep");
}

// The parent path is a regular file, so no directory can be made under it; WriteFile returns false
// and the blocking file keeps its byte.
TEST_F(FileTest, WriteFileFailsWhereAParentIsAFile) {
    WriteText("blocker", "x");
    EXPECT_FALSE(File::WriteFile("blocker/data.bin", Bytes("y")));
    EXPECT_EQ(ReadText("blocker"), "x");
}

// CreateParentDirectories creates every directory before the last separator and never the last
// component: "plain" makes nothing, a trailing separator makes all of "p/q", and "u//v" makes only
// "u". An absolute path inside the scratch directory still counts as a relative one for
// CountEntries.
TEST_F(FileTest, CreateParentDirectoriesStopsBeforeTheLastComponent) {
    struct Case {
        const char* name;
        std::string path;
        std::vector<std::string> directories;
        std::string notCreated;
    } cases[] = {
        {"no separator", "plain", {}, "plain"},
        {"nested", "x/y/z", {"x", "x/y"}, "x/y/z"},
        {"trailing separator", "p/q/", {"p", "p/q"}, ""},
        {"doubled separator", "u//v", {"u"}, "u/v"},
        {"absolute", Absolute("abs/leaf"), {"abs"}, "abs/leaf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File::CreateParentDirectories(c.path);
        for (const std::string& dir : c.directories) {
            EXPECT_TRUE(IsDir(dir)) << dir;
        }
        if (!c.notCreated.empty()) {
            EXPECT_FALSE(Exists(c.notCreated));
        }
    }
    EXPECT_EQ(CountEntries(), 6u);  // x, x/y, p, p/q, u, abs
}

}  // namespace
}  // namespace Utils
}  // namespace Norvane
