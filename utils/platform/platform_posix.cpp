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

// Output room enough for any one character in any of the encodings here.
constexpr size_t kLongestForm = 16;

// An iconv descriptor for one pair of encodings. The code-page conversions keep
// one per thread (thread_local): iconv_open loads the tables and costs several
// times a whole conversion of a short vendor text, and a descriptor carries
// conversion state, so two threads must never share one.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (IsOpen()) {
            iconv_close(cd_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts from `src` (`left` bytes) into `dst` (`room` bytes) until the
    // input is done or the output is full, moving all four on. Bytes the source
    // encoding cannot decode become `replacement` and the scan goes on
    // `inStep` bytes later.
    //
    // No reset before a text (it costs a third of converting a short one): the
    // encodings here carry no shift state, and iconv takes no byte of a form it
    // cannot finish, so a text cut short leaves nothing behind.
    void Step(char*& src, size_t& left, char*& dst, size_t& room, const char* replacement,
              size_t replacementSize, size_t inStep) const {
        while (left > 0) {
            if (iconv(cd_, &src, &left, &dst, &room) != static_cast<size_t>(-1)) {
                return;  // all of it converted
            }
            if (errno == E2BIG || room < replacementSize) {
                return;  // the output is full; the next call starts at the same byte
            }
            // EILSEQ (not a valid form) or EINVAL (cut short at the end).
            std::memcpy(dst, replacement, replacementSize);
            dst += replacementSize;
            room -= replacementSize;
            size_t step = left < inStep ? left : inStep;
            src += step;
            left -= step;
        }
    }

    // One conversion of a whole buffer, appended to `out`. iconv writes straight
    // into the string, given room for `growth` output bytes for each input byte
    // left (a guess too small costs one more round, never a byte of the result).
    // Returns false when iconv could not open the pair of encodings.
    bool Convert(const char* in, size_t inSize, std::string& out, const char* replacement,
                 size_t replacementSize, size_t inStep, size_t growth) const {
        if (!IsOpen()) {
            return false;
        }
        size_t used = out.size();
        char* src = const_cast<char*>(in);
        size_t left = inSize;
        while (left > 0) {
            out.resize(used + left * growth + kLongestForm);
            char* dst = &out[used];
            size_t room = out.size() - used;
            Step(src, left, dst, room, replacement, replacementSize, inStep);
            used = static_cast<size_t>(dst - out.data());
        }
        out.resize(used);
        return true;
    }

private:
    iconv_t cd_;
};

const char kQuestion16[2] = {'?', 0};  // '?' as one little-endian UTF-16 unit

size_t Length(const WideChar* text) {
    size_t n = 0;
    while (text[n] != 0) {
        ++n;
    }
    return n;
}

// UTF-16 path to the UTF-8 bytes the kernel takes.
std::string ToNarrow(const WideChar* path) {
    // Paths are converted per call: the file calls also run from destructors
    // of static objects, after this thread's own objects are gone.
    const Converter converter("UTF-8", kUtf16);
    std::string out;
    converter.Convert(reinterpret_cast<const char*>(path), Length(path) * 2, out, "?", 1, 2, 2);
    return out;
}

// Writes UTF-8 `text` as UTF-16 into buffer the way GetModuleFileNameW does.
uint32_t WriteWide(const std::string& text, WideChar* buffer, uint32_t capacity) {
    if (buffer == nullptr || capacity == 0) {
        return 0;
    }
    const Converter converter(kUtf16, "UTF-8");
    std::string units;
    if (!converter.Convert(text.data(), text.size(), units, kQuestion16, 2, 1, 2)) {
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
    thread_local const Converter converter(kUtf16, "CP936");
    std::string units;
    if (!converter.Convert(text, std::strlen(text) + 1, units, kQuestion16, 2, 1, 2)) {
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

int GbkToCodePoints(const char*& text, const char* end, uint32_t* out, int capacity) {
    // WCHAR_T is glibc's own UCS-4 in host order: one step of iconv, where a
    // UTF-8 or UTF-16 target takes a second step through it.
    thread_local const Converter converter("WCHAR_T", "CP936");
    static const uint32_t kQuestion32 = '?';
    if (!converter.IsOpen() || capacity < 1) {
        return -1;
    }
    char* src = const_cast<char*>(text);
    size_t left = static_cast<size_t>(end - text);
    char* dst = reinterpret_cast<char*>(out);
    size_t room = static_cast<size_t>(capacity) * sizeof(uint32_t);
    converter.Step(src, left, dst, room, reinterpret_cast<const char*>(&kQuestion32),
                   sizeof(kQuestion32), 1);
    text = src;
    return static_cast<int>(static_cast<size_t>(dst - reinterpret_cast<char*>(out)) /
                            sizeof(uint32_t));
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
