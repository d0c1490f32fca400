// What File does on Windows only: streams are opened with deny-none sharing,
// so other openers may read and write the same file while it is open, but
// Windows still keeps an open file from being removed or renamed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utils/file.h"
#include "utils/temporary_directory.h"

namespace Norvane {
namespace Utils {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

class FileWin32Test : public Testing::TemporaryDirectoryTest {};

TEST_F(FileWin32Test, EveryModeOpensAFileThatIsAlreadyOpen) {
    WriteText("shared.bin", "0123456789");
    File holder("shared.bin", FileMode::ReadWrite);
    ASSERT_TRUE(holder.IsOpen());
    struct Case {
        const char* name;
        FileMode mode;
    } cases[] = {
        {"read", FileMode::Read},
        {"read and write", FileMode::ReadWrite},
        {"append", FileMode::Append},
        {"write", FileMode::Write},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File second("shared.bin", c.mode);
        EXPECT_TRUE(second.IsOpen()) << "a deny-none opener shares with every other";
    }
}

TEST_F(FileWin32Test, AReaderSeesWhatAWriterFlushed) {
    File writer("log.txt", FileMode::Write);
    ASSERT_TRUE(writer.IsOpen());
    ASSERT_EQ(writer.Write("first line\n", 11), 11u);
    writer.Flush();

    File reader("log.txt", FileMode::Read);
    ASSERT_TRUE(reader.IsOpen());
    std::vector<uint8_t> seen;
    EXPECT_EQ(reader.ReadAll(seen), 11u);
    EXPECT_EQ(seen, Bytes("first line\n"));

    ASSERT_EQ(writer.Write("second\n", 7), 7u);
    writer.Flush();
    EXPECT_EQ(reader.GetSize(), 18u);
    EXPECT_EQ(File::GetFileSize("log.txt"), 18u);
}

TEST_F(FileWin32Test, TwoWritersOfOneFileBothReachIt) {
    File first("both.bin", FileMode::Append);
    ASSERT_TRUE(first.IsOpen());
    File second("both.bin", FileMode::Append);
    ASSERT_TRUE(second.IsOpen());
    // Appending streams: each write lands at the end whatever the other wrote.
    first.Write("aa", 2);
    first.Flush();
    second.Write("bb", 2);
    second.Flush();
    first.Write("cc", 2);
    first.Close();
    second.Close();
    EXPECT_EQ(ReadText("both.bin"), "aabbcc");
}

TEST_F(FileWin32Test, AnOpenFileCannotBeRemovedOrRenamed) {
    // Deny-none shares reading and writing, not deletion: Windows refuses to
    // remove or rename the file until the last stream on it is closed.
    WriteText("held.txt", "kept");
    File holder("held.txt", FileMode::Read);
    ASSERT_TRUE(holder.IsOpen());
    EXPECT_FALSE(File::RemoveFile("held.txt"));
    File::RenameFile("held.txt", "moved.txt");
    EXPECT_TRUE(File::Exists("held.txt"));
    EXPECT_FALSE(File::Exists("moved.txt"));

    holder.Close();
    File::RenameFile("held.txt", "moved.txt");
    EXPECT_TRUE(File::Exists("moved.txt"));
    EXPECT_TRUE(File::RemoveFile("moved.txt"));
    EXPECT_EQ(CountEntries(), 0u);
}

TEST_F(FileWin32Test, BackslashPathsCreateParentsAndOpen) {
    File file(Absolute("") + "dir\\sub\\name.bin", FileMode::Write);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Write("z", 1), 1u);
    file.Close();
    EXPECT_TRUE(IsDir("dir/sub"));
    EXPECT_EQ(ReadText("dir/sub/name.bin"), "z");
}

}  // namespace
}  // namespace Utils
}  // namespace Norvane
