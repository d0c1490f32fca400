// Texts and records in the vendor's fixed byte fields.
#ifndef NORVANE_STANDIN_COMMON_FIELDS_H_
#define NORVANE_STANDIN_COMMON_FIELDS_H_

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "vendorapi/internal/charfields.h"

namespace Norvane {
namespace StandIn {

// The vendor records' texts are written and read with the helpers the adapter
// uses, so both sides of the interface cut and end a text alike.
using VendorApi::internal::CopyToCharArray;
using VendorApi::internal::ReadCharArray;

// True for a non-empty text of hexadecimal digits that ends inside its
// field.
template <size_t N>
bool IsHexText(const char (&field)[N]) {
    const std::string text = ReadCharArray(field);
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
