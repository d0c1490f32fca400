// Test fixture: each test runs in a fresh, empty directory of its own under
// the system's temporary folder, which is also the working directory while
// the test runs; both are undone in TearDown.
#ifndef NORVANE_TESTS_UTILS_TEMPORARY_DIRECTORY_H_
#define NORVANE_TESTS_UTILS_TEMPORARY_DIRECTORY_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace Norvane {
namespace Testing {

class TemporaryDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100 && root_.empty(); ++attempt) {
            std::filesystem::path candidate =
                base / ("norvane_test_" + std::to_string(random()) + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error)) {
                root_ = candidate;
            }
        }
        ASSERT_FALSE(root_.empty()) << "no temporary directory could be made";
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(root_);
    }

    void TearDown() override {
        std::error_code error;
        if (!previous_.empty()) {
            std::filesystem::current_path(previous_, error);
        }
        if (!root_.empty()) {
            std::filesystem::remove_all(root_, error);
        }
    }

    // Absolute path of `relative` inside the test's directory, as UTF-8.
    std::string Absolute(const std::string& relative) const {
        return (root_ / std::filesystem::u8path(relative)).u8string();
    }

    static void WriteText(const std::string& path, const std::string& content) {
        std::ofstream out(std::filesystem::u8path(path), std::ios::binary | std::ios::trunc);
        out << content;
    }

    static std::string ReadText(const std::string& path) {
        std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static bool IsDir(const std::string& path) {
        return std::filesystem::is_directory(std::filesystem::u8path(path));
    }

    static bool Exists(const std::string& path) {
        return std::filesystem::exists(std::filesystem::u8path(path));
    }

    // Number of entries anywhere below the test's directory.
    size_t CountEntries() const {
        size_t count = 0;
        for (auto it = std::filesystem::recursive_directory_iterator(root_);
             it != std::filesystem::recursive_directory_iterator(); ++it) {
            ++count;
        }
        return count;
    }

    std::filesystem::path root_;
    std::filesystem::path previous_;
};

}  // namespace Testing
}  // namespace Norvane

#endif  // NORVANE_TESTS_UTILS_TEMPORARY_DIRECTORY_H_
