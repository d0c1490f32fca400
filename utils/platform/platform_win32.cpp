// Win32 and C run-time side of the platform layer. Paths and module names are
// UTF-16 already (WideChar is wchar_t here), so every function is one call of
// the run-time or of the system, named beside it in platform.h.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <direct.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "utils/platform/platform.h"

namespace Norvane {
namespace Utils {
namespace Platform {
namespace {

constexpr int kGbkCodePage = 936;

// GetModuleFileNameW fills the whole buffer when the name does not fit and
// returns its size; the layer promises the count without the NUL, so a cut
// name ends one unit earlier, terminated.
uint32_t FileNameOf(HMODULE module, WideChar* buffer, uint32_t capacity) {
    if (buffer == nullptr || capacity == 0) {
        return 0;
    }
    DWORD length = GetModuleFileNameW(module, buffer, capacity);
    if (length == 0) {
        return 0;
    }
    if (length >= capacity) {
        length = capacity - 1;
        buffer[length] = 0;
    }
    return static_cast<uint32_t>(length);
}

}  // namespace

uint32_t ModuleFileNameByAddress(const void* address, WideChar* buffer, uint32_t capacity) {
    // GetModuleHandleExW reads a null address as "no name" and answers with
    // the executable; no module holds address 0, so that is a failure here,
    // as it is on every other platform.
    if (address == nullptr) {
        return 0;
    }
    // Unchanged reference count: the caller has nothing to release afterwards.
    const DWORD flags =
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(flags, static_cast<LPCWSTR>(address), &module)) {
        return 0;
    }
    return FileNameOf(module, buffer, capacity);
}

uint32_t ModuleFileNameByName(const WideChar* name, WideChar* buffer, uint32_t capacity) {
    HMODULE module = GetModuleHandleW(name);
    return module != nullptr ? FileNameOf(module, buffer, capacity) : 0;
}

uint32_t ExecutableFileName(WideChar* buffer, uint32_t capacity) {
    return ModuleFileNameByName(nullptr, buffer, capacity);
}

int GbkToUtf16(const char* text, WideChar* out, int capacity) {
    if (text == nullptr) {
        return 0;
    }
    return MultiByteToWideChar(kGbkCodePage, 0, text, -1, out, out != nullptr ? capacity : 0);
}

int GbkToCodePoints(const char*&, const char*, uint32_t*, int) {
    return -1;  // MultiByteToWideChar gives UTF-16 only: see GbkToUtf16
}

FILE* OpenShared(const WideChar* path, const WideChar* mode) {
    return _wfsopen(path, mode, _SH_DENYNO);
}

int MakeDirectory(const WideChar* path) {
    return _wmkdir(path);
}

bool StatSize(const WideChar* path, uint64_t& size) {
    struct _stat64 st {};
    if (_wstat64(path, &st) != 0) {
        return false;
    }
    size = static_cast<uint64_t>(st.st_size);
    return true;
}

bool StatMode(const WideChar* path, uint32_t& mode) {
    struct _stat64i32 st {};
    if (_wstat64i32(path, &st) != 0) {
        return false;
    }
    mode = static_cast<uint32_t>(st.st_mode);
    return true;
}

int Access(const WideChar* path, int mode) {
    return static_cast<int>(_waccess_s(path, mode));
}

int Remove(const WideChar* path) {
    return _wremove(path);
}

int Rename(const WideChar* from, const WideChar* to) {
    return _wrename(from, to);
}

int Truncate(FILE* stream, int64_t length) {
    // A negative length is the run-time's invalid-parameter case, which may
    // end the process; refuse it here as the POSIX side does.
    if (length < 0) {
        return EINVAL;
    }
    // Bytes still in the stream's buffer would land after the cut otherwise.
    std::fflush(stream);
    return static_cast<int>(_chsize_s(_fileno(stream), length));
}

int64_t Tell(FILE* stream) {
    return _ftelli64(stream);
}

int Seek(FILE* stream, int64_t offset, int origin) {
    return _fseeki64(stream, offset, origin);
}

int LocalTime(int64_t seconds, std::tm& out) {
    const __time64_t t = seconds;
    return static_cast<int>(_localtime64_s(&out, &t));
}

int64_t MakeTime(std::tm& local) {
    return _mktime64(&local);
}

}  // namespace Platform
}  // namespace Utils
}  // namespace Norvane
