/*
 * Checks the path helpers on every platform: splitting a path at its last separator of either
 * kind, joining a directory and a name, finding the file of the running program or of a loaded
 * library, and testing for or creating directories. The splitting and joining tests are plain
 * tables checked case by case. The module tests compare the lookups against each other: by
 * address, by name and for the executable itself. The directory tests run inside a fixture's
 * temporary folder and count what was left behind, so a failed call must create nothing.
 */
#include "utils/path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "utils/temporary_directory.h"

namespace Norvane {
namespace Utils {
namespace {

// A function of this test program, for asking which module holds it.
int FunctionInThisProgram() {
    return 42;
}

// u8path reads the text as UTF-8, so a path returned with non-ASCII characters is checked as the
// same path on every platform.
bool IsAbsolute(const std::string& path) {
    return std::filesystem::u8path(path).is_absolute();
}

TEST(PathSplitTest, FindLastSeparator) {
    struct Case {
        std::string path;
        int32_t expected;
    } cases[] = {
        {"", -1}, {"name", -1}, {"a\\b/c", 3}, {"a/b\\c", 3}, {"/", 0}, {"a/b/", 3}, {"\\x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FindLastSeparator(c.path), c.expected);
    }
}

TEST(PathSplitTest, GetDirectoryAndGetFileName) {
    struct Case {
        std::string path;
        std::string directory;
        std::string fileName;
    } cases[] = {
        {"C:/x/y.dll", "C:/x/", "y.dll"},
        {"C:\\x\\y.dll", "C:\\x\\", "y.dll"},
        {"C:\\x/y.dll", "C:\\x/", "y.dll"},
        {"y.dll", "", "y.dll"},
        {"a/b/", "a/b/", ""},
        {"/root", "/", "root"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetDirectory(c.path), c.directory);
        EXPECT_EQ(GetFileName(c.path), c.fileName);
        // The directory keeps its trailing separator, so the two halves always rebuild the path
        // exactly, even for "a/b/" and "".
        EXPECT_EQ(GetDirectory(c.path) + GetFileName(c.path), c.path);
    }
}

TEST(PathSplitTest, CombinePath) {
    struct Case {
        std::string directory;
        std::string name;
        std::string expected;
    } cases[] = {
        {"", "n", "n"},
        {"", "", ""},
        {"d", "", "d"},
        {"d", "n", "d/n"},
        {"d\\", "n", "d\\n"},
        {"d/", "n", "d/n"},
        {"d", "/n", "d//n"},  // the name is appended as it is
        {"a/b", "c/e.txt", "a/b/c/e.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory + " + " + c.name);
        EXPECT_EQ(CombinePath(c.directory, c.name), c.expected);
    }
}

TEST(ModulePathTest, ExecutablePathNamesThisTestProgram) {
    // The preset text shows that a successful call really overwrote the output.
    std::string path = "untouched";
    ASSERT_TRUE(GetExecutablePath(path));
    EXPECT_TRUE(IsAbsolute(path)) << path;
    EXPECT_NE(GetFileName(path).find("path_test"), std::string::npos) << path;
    // equivalent compares the files themselves, so the two overloads may spell the path
    // differently and still pass.
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::u8path(path),
                                            std::filesystem::u8path(GetExecutablePath())));
    // The executable directory must equal the split directory exactly, trailing separator
    // included.
    EXPECT_EQ(GetExecutableDirectory(), GetDirectory(path));
    EXPECT_TRUE(IsDirectory(GetExecutableDirectory().c_str()));
}

TEST(ModulePathTest, AddressInThisProgramGivesTheExecutable) {
    // The function's code lies inside the executable's own image, so the lookup by address must
    // name the executable and not some library.
    const std::string path =
        GetModulePathByAddress(reinterpret_cast<const void*>(&FunctionInThisProgram));
    EXPECT_EQ(path, GetExecutablePath());
    EXPECT_EQ(FunctionInThisProgram(), 42);
}

TEST(ModulePathTest, AddressOutsideAnyModuleGivesEmpty) {
    // An address in no module gives an empty string rather than any path.
    EXPECT_EQ(GetModulePathByAddress(nullptr), "");
}

TEST(ModulePathTest, LoadedLibraryByName) {
    // The C library on Linux, kernel32.dll on Windows: loaded in every program.
    std::string path;
    ASSERT_TRUE(GetModulePath(NORVANE_TEST_LOADED_LIBRARY, path));
    EXPECT_TRUE(IsAbsolute(path)) << path;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(path))) << path;
    EXPECT_NE(path, GetExecutablePath());
}

TEST(ModulePathTest, LibraryThatIsNotLoadedGivesFalse) {
    // On Linux the C library file is usually libc.so.6, so "libc.so" checks that a name which only
    // begins a loaded library's file name does not match.
    const char* names[] = {"libnorvane_never_loaded.so.1", "", "libc.so"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::string path = "untouched";
        EXPECT_FALSE(GetModulePath(name, path));
        // A failed lookup leaves the output argument as it was.
        EXPECT_EQ(path, "untouched");
    }
}

// Relative names such as "dir", used with create_directory, resolve inside the fixture's folder.
class DirectoryTest : public Testing::TemporaryDirectoryTest {};

TEST_F(DirectoryTest, IsDirectory) {
    WriteText("file.txt", "x");
    ASSERT_TRUE(std::filesystem::create_directory("dir"));
    struct Case {
        std::string path;
        bool expected;
    } cases[] = {
        {"missing", false}, {"file.txt", false},     {"dir", true}, {"dir/", true},
        {".", true},        {Absolute("dir"), true}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsDirectory(c.path.c_str()), c.expected);
    }
    // A null pointer is answered false, just like an empty or missing path.
    EXPECT_FALSE(IsDirectory(nullptr));
}

TEST_F(DirectoryTest, MakeDirectoryCreatesOneLevel) {
    // Returns 0 only when it creates the directory. It returns -1 when the directory already
    // exists, when the parent is missing (no parents are made, as the next lines show) and for
    // null.
    EXPECT_EQ(MakeDirectory("one"), 0);
    EXPECT_TRUE(IsDir("one"));
    EXPECT_EQ(MakeDirectory("one"), -1);
    EXPECT_EQ(MakeDirectory("two/three"), -1);
    EXPECT_FALSE(Exists("two"));
    EXPECT_EQ(MakeDirectory(nullptr), -1);
}

TEST_F(DirectoryTest, MakeDirectoriesCreatesEveryLevel) {
    EXPECT_TRUE(MakeDirectories("c/q/e/"));
    EXPECT_TRUE(IsDir("c"));
    EXPECT_TRUE(IsDir("c/q"));
    EXPECT_TRUE(IsDir("c/q/e"));
    EXPECT_TRUE(MakeDirectories("c/q/e/")) << "a tree that exists already is fine";
    EXPECT_TRUE(MakeDirectories("c/q/e"));
    // CountEntries counts nested entries too: "c", "c/q" and "c/q/e" make 3, so repeating the call
    // created no extra entries.
    EXPECT_EQ(CountEntries(), 3u);
}

TEST_F(DirectoryTest, MakeDirectoriesTakesBothSeparatorsAndAbsolutePaths) {
    struct Case {
        std::string path;
        std::string created;
    } cases[] = {
        {"w\\x\\y", "w/x/y"},     {"m/n\\o\\", "m/n/o"},
        {"g/h//", "g/h"},         {Absolute("abs/dir"), "abs/dir"},
        {"./rel/dir", "rel/dir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(MakeDirectories(c.path.c_str()));
        EXPECT_TRUE(IsDir(c.created));
    }
}

TEST_F(DirectoryTest, MakeDirectoriesRefusesWhatCannotBeADirectory) {
    WriteText("file", "x");
    struct Case {
        const char* path;
    } cases[] = {{"file/sub"}, {"file"}, {""}, {"/"}, {"\\"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(MakeDirectories(c.path));
    }
    EXPECT_FALSE(MakeDirectories(nullptr));
    EXPECT_EQ(CountEntries(), 1u) << "only the file that was there";
    EXPECT_EQ(ReadText("file"), "x");
}

TEST_F(DirectoryTest, MakeDirectoriesMakesALongPathWhole) {
    if (NORVANE_TEST_ON_WINDOWS) {
        GTEST_SKIP() << "Windows file calls stop at MAX_PATH (260 characters) without the "
                        "long-path opt-in, and the absolute path here is longer";
    }
    // Well past 255 bytes: the whole path is made, not a directory named by
    // its first part.
    std::string path;
    for (int level = 0; level < 6; ++level) {
        // Six levels of 60 letters plus a '/' give 6 × 61 = 366 bytes, with each level named by a
        // different letter.
        path += std::string(60, static_cast<char>('a' + level)) + "/";
    }
    ASSERT_GT(path.size(), 300u);
    EXPECT_TRUE(MakeDirectories(path.c_str()));
    EXPECT_TRUE(IsDir(path));
    EXPECT_EQ(CountEntries(), 6u);
}

}  // namespace
}  // namespace Utils
}  // namespace Norvane
