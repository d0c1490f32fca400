// File: the owner of one C stream opened by a UTF-8 path, with byte reads and
// writes, 64-bit positions and a whole-file read; beside it static helpers on
// paths. Nothing here throws: failures are false, 0 or no effect, and every
// member is safe on a closed object.
#ifndef NORVANE_UTILS_FILE_H_
#define NORVANE_UTILS_FILE_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Norvane {
namespace Utils {

enum class FileMode : int32_t {
    Read = 0,       // "rb"
    Write = 1,      // "wb", parent directories created first
    ReadWrite = 2,  // "r+b", or an appending stream when the file is missing
    Append = 3,     // "a+b", parent directories created first
};                  // any other value opens as Read

// End comes before Current here, unlike the C origins.
enum class SeekOrigin : int32_t {
    Begin = 0,
    End = 1,
    Current = 2,
};

class File {
public:
    // Opens at once; test IsOpen() for the outcome.
    File(const std::string& path, FileMode mode);
    ~File();

    // One owner per stream: a copy would close it twice.
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // TryOpen; a ReadWrite open that fails is tried again as Append, which
    // creates the file (its writes then all go to the end).
    bool Open(const std::string& path, FileMode mode);
    // Closes what is open, remembers `path` even if the open fails, creates
    // parent directories for the writing modes and opens shared for reading
    // and writing with other openers.
    bool TryOpen(const std::string& path, FileMode mode);
    void Close();
    bool IsOpen() const { return file != nullptr; }
    // The path of the last open (kept when it failed; empty after Close).
    const std::string& GetPath() const { return path; }

    int64_t Tell() const;
    void Seek(int64_t offset, SeekOrigin origin);
    // Length of the open file; the position is left where it was.
    size_t GetSize();

    size_t Read(void* data, size_t length);
    // Fills the vector for its current size; the vector is not resized.
    size_t Read(std::vector<uint8_t>& data);
    // Sizes the vector to the file and reads into it; returns the count read.
    size_t ReadAll(std::vector<uint8_t>& data);
    size_t Write(const void* data, size_t length);
    size_t Write(const std::vector<uint8_t>& data);
    void Flush();
    void Truncate(int64_t length);

    static bool Exists(const std::string& path);
    // 0 when the path cannot be examined.
    static size_t GetFileSize(const std::string& path);
    static bool RemoveFile(const std::string& path);
    // Refuses an existing target; the outcome is not reported.
    static void RenameFile(const std::string& from, const std::string& to);
    // True when the file opened (whatever was read); `data` is untouched otherwise.
    static bool ReadFile(const std::string& path, std::vector<uint8_t>& data);
    // Creates parent directories, replaces any existing file; true when it opened.
    static bool WriteFile(const std::string& path, const std::vector<uint8_t>& data);
    // Creates every directory on the way to the last component ('/' and '\'
    // both separate), never the last component itself. Failures are silent.
    static void CreateParentDirectories(const std::string& path);

private:
    FILE* file;
    std::string path;
};

}  // namespace Utils
}  // namespace Norvane

#endif  // NORVANE_UTILS_FILE_H_
