// The UTF-8, UTF-16 and UCS-2 codecs on any bytes, read both as UTF-8 and as
// 16-bit units. Properties: a conversion that reports no replacement turns
// back into its input (UTF-8 to wide to UTF-8 is the identity on valid
// UTF-8, and so on); UCS-2 to UTF-8 always converts and back is the identity;
// a code point the decoders read encodes to the same units; a failing codec
// writes nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzzcheck.h"
#include "utils/encodingconvert.h"

namespace {

using Norvane::Utils::WideChar;
using Norvane::Utils::WideString;

void CheckUtf8Text(const std::string& bytes) {
    using namespace Norvane::Utils;
    WideString wide;
    if (Utf8ToWide(bytes, wide)) {
        std::string back;
        FUZZ_CHECK(WideToUtf8(wide, back));
        FUZZ_CHECK(back == bytes);
    }
    FUZZ_CHECK(Utf8ToWide(bytes) == wide);

    WideString units;
    if (Utf8ToUcs2(bytes, units)) {
        FUZZ_CHECK(Ucs2ToUtf8(units) == bytes);
    }
    FUZZ_CHECK(Utf8ToUcs2(bytes) == units);
}

void CheckWideText(const WideString& wide) {
    using namespace Norvane::Utils;
    std::string utf8;
    if (WideToUtf8(wide, utf8)) {
        WideString back;
        FUZZ_CHECK(Utf8ToWide(utf8, back));
        FUZZ_CHECK(back == wide);
    }
    FUZZ_CHECK(WideToUtf8(wide) == utf8);

    std::string fromUcs2;
    FUZZ_CHECK(Ucs2ToUtf8(wide, fromUcs2));
    WideString back;
    FUZZ_CHECK(Utf8ToUcs2(fromUcs2, back));
    FUZZ_CHECK(back == wide);
}

// Every code point read from the units, one form after another: each one
// read encodes to the same units, and neither codec writes on failure.
template <typename Unit>
void CheckForms(const std::basic_string<Unit>& units,
                int32_t (*decode)(uint32_t&, const Unit*, int32_t),
                int32_t (*encode)(Unit*, uint32_t, int32_t)) {
    using namespace Norvane::Utils;
    constexpr int32_t kRoom = 8;
    size_t at = 0;
    while (at < units.size()) {
        uint32_t codePoint = 0xDEADBEEF;
        const int32_t remaining = static_cast<int32_t>(units.size() - at);
        const int32_t read = decode(codePoint, units.data() + at, remaining);
        if (read < 1) {
            FUZZ_CHECK(read == kCodecInvalid || read == kCodecShort);
            FUZZ_CHECK(codePoint == 0xDEADBEEF);
            ++at;
            continue;
        }
        FUZZ_CHECK(read <= remaining);
        Unit encoded[kRoom];
        std::memset(encoded, 0x55, sizeof(encoded));
        const Unit untouched = encoded[0];
        FUZZ_CHECK(encode(encoded, codePoint, read - 1) == kCodecShort);
        FUZZ_CHECK(encoded[0] == untouched);
        FUZZ_CHECK(encode(encoded, codePoint, kRoom) == read);
        FUZZ_CHECK(std::memcmp(encoded, units.data() + at, sizeof(Unit) * read) == 0);
        at += static_cast<size_t>(read);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckUtf8Text(bytes);
    CheckForms<char>(bytes, Norvane::Utils::DecodeUtf8, Norvane::Utils::EncodeUtf8);

    WideString wide(size / sizeof(WideChar), WideChar());
    std::memcpy(&wide[0], data, wide.size() * sizeof(WideChar));
    CheckWideText(wide);
    CheckForms<WideChar>(wide, Norvane::Utils::DecodeUtf16, Norvane::Utils::EncodeUtf16);
    return 0;
}
