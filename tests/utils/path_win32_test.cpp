// What the path helpers do on Windows only: module files of a DLL, drive
// letters and backslashes.
#include <gtest/gtest.h>

#include <string>

#include "utils/path.h"
#include "utils/temporary_directory.h"

// From NorvaneTestModule.dll (tests/utils/win32_test_module.cpp).
extern "C" const void* NorvaneTestModuleAddress();

namespace Norvane {
namespace Utils {
namespace {

bool HasDriveLetter(const std::string& path) {
    return path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

std::string Lowered(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

TEST(ModulePathWin32Test, AddressInADllGivesTheDllBesideTheProgram) {
    const std::string path = GetModulePathByAddress(NorvaneTestModuleAddress());
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(HasDriveLetter(path)) << path;
    EXPECT_EQ(Lowered(GetFileName(path)), Lowered(NORVANE_TEST_MODULE_FILE_NAME));
    EXPECT_NE(path, GetExecutablePath());
    // Windows names modules with backslashes; the directory keeps its last
    // one, and a vendor file name joins it without another separator, which
    // is how the adapter finds the vendor libraries beside itself.
    const std::string directory = GetDirectory(path);
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ(directory.back(), '\\') << path;
    EXPECT_EQ(directory, GetExecutableDirectory());
    EXPECT_EQ(CombinePath(directory, "TapQuoteAPI.dll"), directory + "TapQuoteAPI.dll");
}

TEST(ModulePathWin32Test, LoadedDllByNameMatchesItsAddress) {
    std::string byName;
    ASSERT_TRUE(GetModulePath(NORVANE_TEST_MODULE_FILE_NAME, byName));
    EXPECT_EQ(byName, GetModulePathByAddress(NorvaneTestModuleAddress()));
    // Module names are not case-sensitive on Windows.
    std::string upper;
    ASSERT_TRUE(GetModulePath("KERNEL32.DLL", upper));
    std::string lower;
    ASSERT_TRUE(GetModulePath("kernel32.dll", lower));
    EXPECT_EQ(upper, lower);
    EXPECT_TRUE(HasDriveLetter(upper)) << upper;
}

TEST(ModulePathWin32Test, ExecutablePathIsADriveLetterPath) {
    const std::string path = GetExecutablePath();
    EXPECT_TRUE(HasDriveLetter(path)) << path;
    EXPECT_NE(Lowered(path).find(".exe"), std::string::npos) << path;
}

class DirectoryWin32Test : public Testing::TemporaryDirectoryTest {};

TEST_F(DirectoryWin32Test, MakeDirectoriesTakesDriveLettersAndBackslashes) {
    // The test's folder is an absolute path with a drive letter ("C:\...").
    const std::string root = Absolute("");
    ASSERT_TRUE(HasDriveLetter(root)) << root;
    struct Case {
        std::string path;
        std::string created;
    } cases[] = {
        {root + "back\\slash\\only", "back/slash/only"},
        {root + "trailing\\back\\", "trailing/back"},
        {root + "mixed/sep\\arators/", "mixed/sep/arators"},
        {root + "doubled\\\\sep", "doubled/sep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(MakeDirectories(c.path.c_str()));
        EXPECT_TRUE(IsDir(c.created));
        EXPECT_TRUE(IsDirectory(c.path.c_str()));
    }
}

TEST_F(DirectoryWin32Test, DriveLetterPathThroughAFileIsRefused) {
    WriteText("file", "x");
    const std::string path = Absolute("file") + "\\sub\\dir";
    ASSERT_TRUE(HasDriveLetter(path)) << path;
    EXPECT_FALSE(MakeDirectories(path.c_str()));
    EXPECT_EQ(CountEntries(), 1u);
    EXPECT_EQ(ReadText("file"), "x");
}

TEST_F(DirectoryWin32Test, DriveRootIsADirectory) {
    const std::string root = Absolute("");
    const std::string drive = root.substr(0, 3);  // "C:\"
    EXPECT_TRUE(IsDirectory(drive.c_str())) << drive;
    EXPECT_TRUE(IsDirectory((root.substr(0, 2) + "/").c_str())) << "C:/ too";
}

}  // namespace
}  // namespace Utils
}  // namespace Norvane
