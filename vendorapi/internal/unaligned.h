// Reading and writing the multi-byte numbers of the packed vendor records.
//
// Every number in a vendor record sits at whatever byte offset the vendor's
// wire layout gives it, and the records declare those numbers as plain byte
// arrays (char Name[8]). These helpers are the only way in and out: they copy
// the bytes with memcpy, so no caller ever dereferences a misaligned pointer.
// The records are little-endian, as every platform the vendor libraries run on
// stores numbers, so the bytes are copied as they stand.
#ifndef NORVANE_VENDORAPI_INTERNAL_UNALIGNED_H_
#define NORVANE_VENDORAPI_INTERNAL_UNALIGNED_H_

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Norvane {
namespace VendorApi {
namespace internal {

template <typename T>
inline T LoadUnaligned(const char* bytes) {
    static_assert(std::is_trivially_copyable<T>::value, "only plain numbers travel as bytes");
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

template <typename T>
inline void StoreUnaligned(char* bytes, T value) {
    static_assert(std::is_trivially_copyable<T>::value, "only plain numbers travel as bytes");
    std::memcpy(bytes, &value, sizeof(T));
}

static_assert(sizeof(double) == 8, "vendor doubles are IEEE-754 binary64");

inline uint32_t LoadUint32(const char* bytes) {
    return LoadUnaligned<uint32_t>(bytes);
}
inline int32_t LoadInt32(const char* bytes) {
    return LoadUnaligned<int32_t>(bytes);
}
inline uint64_t LoadUint64(const char* bytes) {
    return LoadUnaligned<uint64_t>(bytes);
}
inline int64_t LoadInt64(const char* bytes) {
    return LoadUnaligned<int64_t>(bytes);
}
inline double LoadDouble(const char* bytes) {
    return LoadUnaligned<double>(bytes);
}

inline void StoreUint32(char* bytes, uint32_t value) {
    StoreUnaligned(bytes, value);
}
inline void StoreInt32(char* bytes, int32_t value) {
    StoreUnaligned(bytes, value);
}
inline void StoreUint64(char* bytes, uint64_t value) {
    StoreUnaligned(bytes, value);
}
inline void StoreInt64(char* bytes, int64_t value) {
    StoreUnaligned(bytes, value);
}
inline void StoreDouble(char* bytes, double value) {
    StoreUnaligned(bytes, value);
}

}  // namespace internal
}  // namespace VendorApi
}  // namespace Norvane

#endif  // NORVANE_VENDORAPI_INTERNAL_UNALIGNED_H_
