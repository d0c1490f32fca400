// Reading and writing the fixed character fields of the packed vendor records.
//
// The records hold their texts in fixed byte arrays (char Name[N]) that a
// sender may fill to the brim without a terminator. The adapter and the
// stand-in libraries both go through these helpers, so a text is cut and read
// the same way on either side of the vendor interface.
#ifndef NORVANE_VENDORAPI_INTERNAL_CHARFIELDS_H_
#define NORVANE_VENDORAPI_INTERNAL_CHARFIELDS_H_

#include <cstddef>
#include <cstring>
#include <string>

namespace Norvane {
namespace VendorApi {
namespace internal {

// The width of a fixed character field, known when the program is built.
template <typename T, size_t N>
constexpr size_t ArraySize(const T (&)[N]) {
    return N;
}

// Copies at most size - 1 bytes of `source` into `destination` and ends them
// with a zero byte; bytes behind that zero are left as they were. A long text
// is cut byte by byte, even inside a multi-byte character.
inline void CopyToCharArray(char* destination, size_t size, const std::string& source) {
    if (size == 0) {
        return;
    }
    size_t count = source.size() < size - 1 ? source.size() : size - 1;
    std::memcpy(destination, source.data(), count);
    destination[count] = '\0';
}

template <size_t N>
void CopyToCharArray(char (&destination)[N], const std::string& source) {
    CopyToCharArray(destination, N, source);
}

// Whether `text` goes whole into a field of `size` bytes, its zero byte
// included: at most size - 1 bytes. What does not fit, CopyToCharArray cuts.
inline bool FitsCharArray(size_t size, const std::string& text) {
    return text.size() < size;
}

inline bool IsEmptyString(const std::string& text) {
    return text.empty();
}

// Reads a vendor text up to its zero byte, never past the field: a field the
// sender filled to the brim without a terminator still reads safely. Assigning
// into an existing text reuses its storage (the quote path does this).
inline void AssignCharArray(std::string& text, const char* field, size_t size) {
    const void* end = std::memchr(field, '\0', size);
    text.assign(field,
                end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - field) : size);
}

template <size_t N>
void AssignCharArray(std::string& text, const char (&field)[N]) {
    AssignCharArray(text, field, N);
}

template <size_t N>
std::string ReadCharArray(const char (&field)[N]) {
    std::string text;
    AssignCharArray(text, field, N);
    return text;
}

}  // namespace internal
}  // namespace VendorApi
}  // namespace Norvane

#endif  // NORVANE_VENDORAPI_INTERNAL_CHARFIELDS_H_
