// Arbitrary bytes as one of the trade library's packed records: the record
// alone in a block of exactly its size, so that a read past it shows.
#ifndef NORVANE_FUZZ_TRADERECORDS_FUZZ_H_
#define NORVANE_FUZZ_TRADERECORDS_FUZZ_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace Norvane {
namespace Fuzzing {

template <typename Record>
class RecordOf {
public:
    // The first sizeof(Record) bytes of `data`, zero-padded when shorter.
    RecordOf(const uint8_t* data, size_t size) : bytes_(new char[sizeof(Record)]) {
        std::memset(bytes_.get(), 0, sizeof(Record));
        std::memcpy(bytes_.get(), data, size < sizeof(Record) ? size : sizeof(Record));
    }
    const Record& Get() const { return *reinterpret_cast<const Record*>(bytes_.get()); }
    const char* At(size_t offset) const { return bytes_.get() + offset; }

private:
    std::unique_ptr<char[]> bytes_;
};

// A text field read the way the vendor means it: up to its NUL, never past
// the field.
inline std::string FieldText(const char* field, size_t width) {
    return std::string(field, strnlen(field, width));
}

}  // namespace Fuzzing
}  // namespace Norvane

#endif  // NORVANE_FUZZ_TRADERECORDS_FUZZ_H_
