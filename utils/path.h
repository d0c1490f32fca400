// Module and executable paths, path splitting and joining, and directory
// creation. Paths are UTF-8; '/' and '\' both count as separators. Failures
// are an empty text, false or -1; nothing throws.
#ifndef NORVANE_UTILS_PATH_H_
#define NORVANE_UTILS_PATH_H_

#include <cstdint>
#include <string>

namespace Norvane {
namespace Utils {

// Full path of the loaded module (library or executable) that holds `address`.
std::string GetModulePathByAddress(const void* address);
// Path of an already loaded module named by its file name ("kernel32.dll",
// "libc.so.6"); false when no such module is loaded. Loads nothing.
bool GetModulePath(const std::string& name, std::string& path);
std::string GetExecutablePath();
bool GetExecutablePath(std::string& path);
std::string GetExecutableDirectory();

// Index of the last separator; -1 when there is none.
int32_t FindLastSeparator(const std::string& path);
// Up to and including the last separator; empty when there is none.
std::string GetDirectory(const std::string& path);
// What follows the last separator; the whole path when there is none.
std::string GetFileName(const std::string& path);
// `directory` + '/' + `name`, with no '/' added when the directory already
// ends in a separator; either part empty gives the other.
std::string CombinePath(std::string directory, const std::string& name);

bool IsDirectory(const char* path);
// 0 when created, -1 when not (already there included).
int32_t MakeDirectory(const char* path);
// Creates every level of `path`; true when the whole path is a directory
// afterwards, whether it was made now or existed before.
bool MakeDirectories(const char* path);

}  // namespace Utils
}  // namespace Norvane

#endif  // NORVANE_UTILS_PATH_H_
