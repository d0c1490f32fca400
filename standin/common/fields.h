// Texts and records in the vendor's fixed byte fields.
#ifndef NORVANE_STANDIN_COMMON_FIELDS_H_
#define NORVANE_STANDIN_COMMON_FIELDS_H_

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

namespace Norvane {
namespace StandIn {

// Writes at most N - 1 bytes of `text` and a NUL behind them.
template <size_t N>
void WriteText(char (&field)[N], const std::string& text) {
    static_assert(N > 0, "a text field holds at least its NUL");
    const size_t length = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

// The text up to its NUL, never past the field: the sender may have filled
// the field without a terminator.
template <size_t N>
std::string ReadText(const char (&field)[N]) {
    const void* end = std::memchr(field, '\0', N);
    const size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - field) : N;
    return std::string(field, length);
}

// True for a non-empty text of hexadecimal digits that ends inside its
// field.
template <size_t N>
bool IsHexText(const char (&field)[N]) {
    const std::string text = ReadText(field);
    if (text.empty() || text.size() == N) {
        return false;
    }
    return text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// A zero-filled record holding the first bytes of `bytes` (at most the
// record's size); null when `bytes` is null. Shorter input leaves the rest
// zero, so a callee may read the whole declared record.
template <typename Record>
std::shared_ptr<Record> CopyRecord(const void* bytes, size_t length) {
    if (bytes == nullptr) {
        return nullptr;
    }
    auto record = std::make_shared<Record>();
    std::memset(record.get(), 0, sizeof(Record));
    std::memcpy(record.get(), bytes, std::min(length, sizeof(Record)));
    return record;
}

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_COMMON_FIELDS_H_
