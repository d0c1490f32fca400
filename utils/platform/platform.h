// The one place that knows the operating system. Each function stands for one
// Windows call (named beside it); platform_win32.cpp makes that call and
// platform_posix.cpp does the same job with POSIX and glibc. Everything above
// this layer is the same code on every platform. Internal: not installed.
#ifndef NORVANE_UTILS_PLATFORM_PLATFORM_H_
#define NORVANE_UTILS_PLATFORM_PLATFORM_H_

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "utils/platform/widechar.h"

namespace Norvane {
namespace Utils {
namespace Platform {

// --- Modules (GetModuleHandleExW / GetModuleHandleW + GetModuleFileNameW) ---
// Each writes the module's file name as NUL-terminated UTF-16 into `buffer`
// (at most capacity - 1 units, cut like GetModuleFileNameW) and returns the
// number of units written without the NUL; 0 on failure.

// The module that holds `address`, without taking a reference to it.
uint32_t ModuleFileNameByAddress(const void* address, WideChar* buffer, uint32_t capacity);
// A module already loaded into the process, named by its file name
// ("kernel32.dll", "libc.so.6"); 0 when no such module is loaded.
uint32_t ModuleFileNameByName(const WideChar* name, WideChar* buffer, uint32_t capacity);
// The process's executable.
uint32_t ExecutableFileName(WideChar* buffer, uint32_t capacity);

// --- Code page 936 (MultiByteToWideChar(936, 0, text, -1, out, capacity)) ---
// Converts the NUL-terminated GBK text, its NUL included. With out == nullptr
// it returns the units needed; otherwise the units written. 0 on failure.
// Bytes that are not GBK become U+003F rather than an error.
int GbkToUtf16(const char* text, WideChar* out, int capacity);
// The same characters as code points, where the system decodes code page 936
// by itself (iconv): decodes from `text` up to `end` as many characters as fit
// into `out` (`capacity` code points) and moves `text` past them, a byte that
// cannot be decoded giving '?' as in GbkToUtf16; returns the count written.
// -1 where it cannot: Windows converts code page 936 to UTF-16 only, and the
// caller goes through GbkToUtf16.
int GbkToCodePoints(const char*& text, const char* end, uint32_t* out, int capacity);

// --- C run-time with wide paths ---
FILE* OpenShared(const WideChar* path, const WideChar* mode);  // _wfsopen(.., _SH_DENYNO)
int MakeDirectory(const WideChar* path);                       // _wmkdir: 0 or -1
bool StatSize(const WideChar* path, uint64_t& size);           // _wstat64
bool StatMode(const WideChar* path, uint32_t& mode);           // _wstat64i32
int Access(const WideChar* path, int mode);                    // _waccess_s: 0 when allowed
int Remove(const WideChar* path);                              // _wremove: 0 on success
int Rename(const WideChar* from, const WideChar* to);          // _wrename: 0 on success
int Truncate(FILE* stream, int64_t length);                    // _chsize_s: 0 on success
int64_t Tell(FILE* stream);                                    // _ftelli64: -1 on error
int Seek(FILE* stream, int64_t offset, int origin);            // _fseeki64: 0 on success

// --- Local time ---
int LocalTime(int64_t seconds, std::tm& out);  // _localtime64_s: 0 on success
int64_t MakeTime(std::tm& local);              // _mktime64: normalises `local`, -1 on failure

}  // namespace Platform
}  // namespace Utils
}  // namespace Norvane

#endif  // NORVANE_UTILS_PLATFORM_PLATFORM_H_
