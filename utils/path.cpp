#include "utils/path.h"

#include "utils/encodingconvert.h"
#include "utils/platform/platform.h"

namespace Norvane {
namespace Utils {
namespace {

// Module file names are fetched into a fixed buffer, as GetModuleFileNameW wants.
constexpr uint32_t kModulePathCapacity = 512;

constexpr uint32_t kFileTypeMask = 0xF000;
constexpr uint32_t kDirectoryType = 0x4000;

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

}  // namespace

std::string GetModulePathByAddress(const void* address) {
    WideChar buffer[kModulePathCapacity];
    if (Platform::ModuleFileNameByAddress(address, buffer, kModulePathCapacity) == 0) {
        return std::string();
    }
    return WideToUtf8(WideString(buffer));
}

bool GetModulePath(const std::string& name, std::string& path) {
    WideChar buffer[kModulePathCapacity];
    const WideString wideName = Utf8ToWide(name);
    if (Platform::ModuleFileNameByName(wideName.c_str(), buffer, kModulePathCapacity) == 0) {
        return false;
    }
    path = WideToUtf8(WideString(buffer));
    return true;
}

std::string GetExecutablePath() {
    std::string path;
    return GetExecutablePath(path) ? path : std::string();
}

bool GetExecutablePath(std::string& path) {
    WideChar buffer[kModulePathCapacity];
    const uint32_t length = Platform::ExecutableFileName(buffer, kModulePathCapacity);
    if (length == 0) {
        return false;
    }
    path = WideToUtf8(WideString(buffer, length));
    return true;
}

std::string GetExecutableDirectory() {
    return GetDirectory(GetExecutablePath());
}

int32_t FindLastSeparator(const std::string& path) {
    for (size_t i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1])) {
            return static_cast<int32_t>(i - 1);
        }
    }
    return -1;
}

std::string GetDirectory(const std::string& path) {
    const int32_t separator = FindLastSeparator(path);
    return separator < 0 ? std::string() : path.substr(0, static_cast<size_t>(separator) + 1);
}

std::string GetFileName(const std::string& path) {
    const int32_t separator = FindLastSeparator(path);
    return separator < 0 ? path : path.substr(static_cast<size_t>(separator) + 1);
}

std::string CombinePath(std::string directory, const std::string& name) {
    if (directory.empty()) {
        return name;
    }
    if (name.empty()) {
        return directory;
    }
    if (!IsSeparator(directory.back())) {
        directory.push_back('/');
    }
    directory.append(name);
    return directory;
}

bool IsDirectory(const char* path) {
    uint32_t mode = 0;
    if (path == nullptr || !Platform::StatMode(Utf8ToWide(path).c_str(), mode)) {
        return false;
    }
    return (mode & kFileTypeMask) == kDirectoryType;
}

int32_t MakeDirectory(const char* path) {
    if (path == nullptr) {
        return -1;
    }
    return Platform::MakeDirectory(Utf8ToWide(path).c_str());
}

bool MakeDirectories(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        return false;
    }
    // The whole path is worked on, however long: cutting it short would make
    // and report a directory other than the one asked for.
    std::string levels(path);
    if (IsSeparator(levels.back())) {
        levels.pop_back();  // one only: a doubled separator keeps one
    }
    // From the second character on, so that a leading root or share
    // separator never asks for an empty prefix; every separator passed
    // becomes '/'.
    for (size_t i = 1; i < levels.size(); ++i) {
        if (IsSeparator(levels[i])) {
            levels[i] = '\0';
            MakeDirectory(levels.c_str());
            levels[i] = '/';
        }
    }
    // Every level may fail for a good reason (it exists, it is a drive
    // prefix); only the final test decides.
    MakeDirectory(levels.c_str());
    return IsDirectory(levels.c_str());
}

}  // namespace Utils
}  // namespace Norvane
