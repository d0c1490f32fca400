/*
 * Opens C streams from UTF-8 paths by converting them to UTF-16 and calling the platform layer,
 * and maps FileMode and SeekOrigin onto C mode strings and origins. Each object holds one stream
 * and the path of its last open. Open goes through TryOpen, which closes any earlier stream first.
 * The stream members do nothing, or return 0, while no stream is open. The static helpers convert
 * a path and make one platform call, and ReadFile and WriteFile use a local File that closes when
 * it leaves scope.
 */
#include "utils/file.h"

#include <utility>

#include "utils/encodingconvert.h"
#include "utils/platform/platform.h"

namespace Norvane {
namespace Utils {
namespace {

// "r+b" fails when the file does not exist, and Open's fallback to Append relies on that.
const char* ModeText(FileMode mode) {
    switch (mode) {
        case FileMode::Write:
            return "wb";
        case FileMode::ReadWrite:
            return "r+b";
        case FileMode::Append:
            return "a+b";
        case FileMode::Read:
        default:
            return "rb";
    }
}

// Read is the one mode that never creates directories.
bool CreatesParents(FileMode mode) {
    return mode == FileMode::Write || mode == FileMode::ReadWrite || mode == FileMode::Append;
}

// SeekOrigin numbers End before Current; the C origins do not.
constexpr int kSeekOrigins[] = {SEEK_SET, SEEK_END, SEEK_CUR};

bool IsSeparator(WideChar unit) {
    return unit == u'/' || unit == u'\\';
}

}  // namespace

File::File(const std::string& path, FileMode mode) : file(nullptr) {
    Open(path, mode);
}

File::~File() {
    Close();
}

// Only ReadWrite gets a second try. The path kept afterwards is the one from the Append attempt.
bool File::Open(const std::string& path, FileMode mode) {
    if (TryOpen(path, mode)) {
        return true;
    }
    if (mode == FileMode::ReadWrite) {
        return TryOpen(path, FileMode::Append);
    }
    return false;
}

bool File::TryOpen(const std::string& path, FileMode mode) {
    // Copied before Close: the argument may be this object's own `path`,
    // which Close clears.
    std::string wanted = path;
    Close();
    this->path = std::move(wanted);
    if (CreatesParents(mode)) {
        // The directories stay even when the open below fails.
        CreateParentDirectories(this->path);
    }
    const WideString widePath = Utf8ToWide(this->path);
    const WideString wideMode = Utf8ToWide(ModeText(mode));
    file = Platform::OpenShared(widePath.c_str(), wideMode.c_str());
    return file != nullptr;
}

void File::Close() {
    if (file == nullptr) {
        return;
    }
    std::fclose(file);
    file = nullptr;
    path.clear();
}

int64_t File::Tell() const {
    return file != nullptr ? Platform::Tell(file) : 0;
}

void File::Seek(int64_t offset, SeekOrigin origin) {
    // A negative origin cast to uint32_t becomes a large index, so the table-size check below also
    // turns it away.
    const auto index = static_cast<uint32_t>(origin);
    // An origin outside the table has no C meaning; reading past the table
    // would hand fseek an arbitrary value, so such a seek does nothing.
    if (file == nullptr || index >= sizeof(kSeekOrigins) / sizeof(kSeekOrigins[0])) {
        return;
    }
    Platform::Seek(file, offset, kSeekOrigins[index]);
}

// Suppose the position is 10 in a 100-byte file: the seek to the end gives Tell 100, the position
// goes back to 10, and the result is 100.
size_t File::GetSize() {
    if (file == nullptr) {
        return 0;
    }
    const int64_t position = Tell();
    Seek(0, SeekOrigin::End);
    const int64_t end = Tell();
    Seek(position, SeekOrigin::Begin);
    // A stream that cannot tell its end (-1) has no size to offer; passing
    // -1 on would make ReadAll ask for the whole address space.
    return end > 0 ? static_cast<size_t>(end) : 0;
}

size_t File::Read(void* data, size_t length) {
    return file != nullptr ? std::fread(data, 1, length, file) : 0;
}

size_t File::Read(std::vector<uint8_t>& data) {
    return Read(data.data(), data.size());
}

// The vector gets the whole file's size, but the read starts at the current position. After a seek
// the count is therefore smaller, and the vector's tail keeps what resize left there.
size_t File::ReadAll(std::vector<uint8_t>& data) {
    data.resize(GetSize());
    return Read(data);
}

size_t File::Write(const void* data, size_t length) {
    return file != nullptr ? std::fwrite(data, 1, length, file) : 0;
}

size_t File::Write(const std::vector<uint8_t>& data) {
    return Write(data.data(), data.size());
}

void File::Flush() {
    if (file != nullptr) {
        std::fflush(file);
    }
}

void File::Truncate(int64_t length) {
    if (file != nullptr) {
        Platform::Truncate(file, length);
    }
}

bool File::Exists(const std::string& path) {
    // Mode 0 tests only that the path exists.
    return Platform::Access(Utf8ToWide(path).c_str(), 0) == 0;
}

size_t File::GetFileSize(const std::string& path) {
    uint64_t size = 0;
    // The size comes from stat without opening the file, so a missing file and an empty file both
    // give 0.
    if (!Platform::StatSize(Utf8ToWide(path).c_str(), size)) {
        return 0;
    }
    return static_cast<size_t>(size);
}

bool File::RemoveFile(const std::string& path) {
    return Platform::Remove(Utf8ToWide(path).c_str()) == 0;
}

void File::RenameFile(const std::string& from, const std::string& to) {
    Platform::Rename(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str());
}

bool File::ReadFile(const std::string& path, std::vector<uint8_t>& data) {
    File file(path, FileMode::Read);
    if (!file.IsOpen()) {
        return false;
    }
    // A short read still returns true.
    file.ReadAll(data);
    return true;
}

bool File::WriteFile(const std::string& path, const std::vector<uint8_t>& data) {
    File file(path, FileMode::Write);
    if (!file.IsOpen()) {
        return false;
    }
    file.Write(data);
    return true;
}

// For "a/b\c.txt", MakeDirectory gets "a" and then "a/b". A leading separator first passes an
// empty path.
void File::CreateParentDirectories(const std::string& path) {
    const WideString wide = Utf8ToWide(path);
    for (size_t i = 0; i < wide.size(); ++i) {
        if (IsSeparator(wide[i])) {
            Platform::MakeDirectory(wide.substr(0, i).c_str());
        }
    }
}

}  // namespace Utils
}  // namespace Norvane
