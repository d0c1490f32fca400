// POSIX and glibc side of the platform layer. Paths arrive as UTF-16 and are
// turned into UTF-8 bytes for the system calls; module names come back as UTF-16.
#include <dlfcn.h>
#include <iconv.h>
#include <link.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "utils/platform/platform.h"

namespace Norvane {
namespace Utils {
namespace Platform {
namespace {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
constexpr const char* kUtf16 = "UTF-16BE";
#else
constexpr const char* kUtf16 = "UTF-16LE";
#endif

// One iconv conversion of a whole buffer. Bytes the source code page cannot
// decode become `replacement` in the output and the scan goes on one byte later.
// Returns false when iconv cannot open the pair of encodings.
bool Convert(const char* to, const char* from, const char* in, size_t inSize, std::string& out,
             const char* replacement, size_t replacementSize, size_t inStep) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    out.clear();
    char chunk[256];
    char* src = const_cast<char*>(in);
    size_t left = inSize;
    while (left > 0) {
        char* dst = chunk;
        size_t room = sizeof(chunk);
        size_t rc = iconv(cd, &src, &left, &dst, &room);
        out.append(chunk, static_cast<size_t>(dst - chunk));
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            // EILSEQ (not a valid form) or EINVAL (cut short at the end).
            out.append(replacement, replacementSize);
            size_t step = left < inStep ? left : inStep;
            src += step;
            left -= step;
        }
    }
    iconv_close(cd);
    return true;
}

size_t Length(const WideChar* text) {
    size_t n = 0;
    while (text[n] != 0) {
        ++n;
    }
    return n;
}

// UTF-16 path to the UTF-8 bytes the kernel takes.
std::string ToNarrow(const WideChar* path) {
    std::string out;
    Convert("UTF-8", kUtf16, reinterpret_cast<const char*>(path), Length(path) * 2, out, "?", 1,
            2);
    return out;
}

// Writes UTF-8 `text` as UTF-16 into buffer the way GetModuleFileNameW does.
uint32_t WriteWide(const std::string& text, WideChar* buffer, uint32_t capacity) {
    if (buffer == nullptr || capacity == 0) {
        return 0;
    }
    std::string units;
    static const char kQuestion[2] = {'?', 0};
    if (!Convert(kUtf16, "UTF-8", text.data(), text.size(), units, kQuestion, 2, 1)) {
        return 0;
    }
    size_t count = units.size() / 2;
    if (count >= capacity) {
        count = capacity - 1;
    }
    std::memcpy(buffer, units.data(), count * 2);
    buffer[count] = 0;
    return static_cast<uint32_t>(count);
}

std::string SelfExecutable() {
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

std::string Absolute(const char* path) {
    char resolved[PATH_MAX];
    return realpath(path, resolved) != nullptr ? std::string(resolved) : std::string(path);
}

struct AddressSearch {
    uintptr_t address;
    bool inExecutable;
};

int FindExecutableSegment(struct dl_phdr_info* info, size_t, void* data) {
    auto* search = static_cast<AddressSearch*>(data);
    if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
        return 0;  // a shared object, not the program itself
    }
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD) {
            continue;
        }
        uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        if (search->address >= begin && search->address < begin + segment.p_memsz) {
            search->inExecutable = true;
            return 1;
        }
    }
    return 0;
}

struct NameSearch {
    const std::string* name;
    std::string path;
};

int FindModuleByName(struct dl_phdr_info* info, size_t, void* data) {
    auto* search = static_cast<NameSearch*>(data);
    if (info->dlpi_name == nullptr || info->dlpi_name[0] == '\0') {
        return 0;
    }
    const char* base = std::strrchr(info->dlpi_name, '/');
    base = base != nullptr ? base + 1 : info->dlpi_name;
    if (*search->name == base) {
        search->path = Absolute(info->dlpi_name);
        return 1;
    }
    return 0;
}

}  // namespace

uint32_t ModuleFileNameByAddress(const void* address, WideChar* buffer, uint32_t capacity) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        return 0;
    }
    // dladdr names the program by the text it was started with; the kernel knows its real path.
    AddressSearch search{reinterpret_cast<uintptr_t>(address), false};
    dl_iterate_phdr(FindExecutableSegment, &search);
    std::string path = search.inExecutable ? SelfExecutable() : Absolute(info.dli_fname);
    return path.empty() ? 0 : WriteWide(path, buffer, capacity);
}

uint32_t ModuleFileNameByName(const WideChar* name, WideChar* buffer, uint32_t capacity) {
    if (name == nullptr) {
        return ExecutableFileName(buffer, capacity);
    }
    std::string narrow = ToNarrow(name);
    NameSearch search{&narrow, std::string()};
    dl_iterate_phdr(FindModuleByName, &search);
    return search.path.empty() ? 0 : WriteWide(search.path, buffer, capacity);
}

uint32_t ExecutableFileName(WideChar* buffer, uint32_t capacity) {
    std::string path = SelfExecutable();
    return path.empty() ? 0 : WriteWide(path, buffer, capacity);
}

int GbkToUtf16(const char* text, WideChar* out, int capacity) {
    if (text == nullptr) {
        return 0;
    }
    std::string units;
    static const char kQuestion[2] = {'?', 0};
    if (!Convert(kUtf16, "CP936", text, std::strlen(text) + 1, units, kQuestion, 2, 1)) {
        return 0;
    }
    int count = static_cast<int>(units.size() / 2);
    if (out == nullptr) {
        return count;
    }
    if (capacity < count) {
        return 0;  // as MultiByteToWideChar: too small a buffer is a failure
    }
    std::memcpy(out, units.data(), units.size());
    return count;
}

FILE* OpenShared(const WideChar* path, const WideChar* mode) {
    // POSIX streams never lock a file against other openers: that is deny-none already.
    FILE* stream = std::fopen(ToNarrow(path).c_str(), ToNarrow(mode).c_str());
    // fopen reads a directory as a stream whose end lies at the largest
    // offset; _wfsopen refuses a directory, and so must this.
    struct stat st {};
    if (stream != nullptr && fstat(fileno(stream), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(stream);
        errno = EISDIR;
        return nullptr;
    }
    return stream;
}

int MakeDirectory(const WideChar* path) {
    return mkdir(ToNarrow(path).c_str(), 0777) == 0 ? 0 : -1;
}

bool StatSize(const WideChar* path, uint64_t& size) {
    struct stat st {};
    if (stat(ToNarrow(path).c_str(), &st) != 0) {
        return false;
    }
    size = static_cast<uint64_t>(st.st_size);
    return true;
}

bool StatMode(const WideChar* path, uint32_t& mode) {
    struct stat st {};
    if (stat(ToNarrow(path).c_str(), &st) != 0) {
        return false;
    }
    mode = static_cast<uint32_t>(st.st_mode);
    return true;
}

int Access(const WideChar* path, int mode) {
    return access(ToNarrow(path).c_str(), mode) == 0 ? 0 : errno;
}

int Remove(const WideChar* path) {
    return std::remove(ToNarrow(path).c_str());
}

int Rename(const WideChar* from, const WideChar* to) {
    // _wrename refuses an existing target; rename(2) would replace it.
    std::string target = ToNarrow(to);
    if (access(target.c_str(), F_OK) == 0) {
        return -1;
    }
    return std::rename(ToNarrow(from).c_str(), target.c_str());
}

int Truncate(FILE* stream, int64_t length) {
    if (length < 0) {
        return EINVAL;
    }
    std::fflush(stream);
    return ftruncate(fileno(stream), static_cast<off_t>(length)) == 0 ? 0 : errno;
}

int64_t Tell(FILE* stream) {
    return static_cast<int64_t>(ftello(stream));
}

int Seek(FILE* stream, int64_t offset, int origin) {
    return fseeko(stream, static_cast<off_t>(offset), origin);
}

int LocalTime(int64_t seconds, std::tm& out) {
    time_t t = static_cast<time_t>(seconds);
    if (static_cast<int64_t>(t) != seconds) {
        return EINVAL;  // beyond a 32-bit time_t
    }
    return localtime_r(&t, &out) != nullptr ? 0 : EINVAL;
}

int64_t MakeTime(std::tm& local) {
    return static_cast<int64_t>(std::mktime(&local));
}

}  // namespace Platform
}  // namespace Utils
}  // namespace Norvane
