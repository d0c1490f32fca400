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

// Every code point read from the bytes, one form after another.
void CheckUtf8Forms(const std::string& bytes) {
    using namespace Norvane::Utils;
    size_t at = 0;
    while (at < bytes.size()) {
        uint32_t codePoint = 0xDEADBEEF;
        const int32_t remaining = static_cast<int32_t>(bytes.size() - at);
        const int32_t read = DecodeUtf8(codePoint, bytes.data() + at, remaining);
        if (read < 1) {
            FUZZ_CHECK(read == kCodecInvalid || read == kCodecShort);
            FUZZ_CHECK(codePoint == 0xDEADBEEF);
            ++at;
            continue;
        }
        FUZZ_CHECK(read <= remaining);
        char encoded[8];
        std::memset(encoded, 0x55, sizeof(encoded));
        FUZZ_CHECK(EncodeUtf8(encoded, codePoint, read - 1) == kCodecShort);
        FUZZ_CHECK(encoded[0] == 0x55);
        FUZZ_CHECK(EncodeUtf8(encoded, codePoint, 8) == read);
        FUZZ_CHECK(std::memcmp(encoded, bytes.data() + at, static_cast<size_t>(read)) == 0);
        at += static_cast<size_t>(read);
    }
}

void CheckUtf16Forms(const WideString& wide) {
    using namespace Norvane::Utils;
    size_t at = 0;
    while (at < wide.size()) {
        uint32_t codePoint = 0xDEADBEEF;
        const int32_t remaining = static_cast<int32_t>(wide.size() - at);
        const int32_t read = DecodeUtf16(codePoint, wide.data() + at, remaining);
        if (read < 1) {
            FUZZ_CHECK(read == kCodecInvalid || read == kCodecShort);
            FUZZ_CHECK(codePoint == 0xDEADBEEF);
            ++at;
            continue;
        }
        FUZZ_CHECK(read <= remaining);
        WideChar encoded[2] = {0x5555, 0x5555};
        FUZZ_CHECK(EncodeUtf16(encoded, codePoint, read - 1) == kCodecShort);
        FUZZ_CHECK(encoded[0] == 0x5555);
        FUZZ_CHECK(EncodeUtf16(encoded, codePoint, 2) == read);
        FUZZ_CHECK(std::memcmp(encoded, wide.data() + at, sizeof(WideChar) * read) == 0);
        at += static_cast<size_t>(read);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckUtf8Text(bytes);
    CheckUtf8Forms(bytes);

    WideString wide(size / sizeof(WideChar), WideChar());
    std::memcpy(&wide[0], data, wide.size() * sizeof(WideChar));
    CheckWideText(wide);
    CheckUtf16Forms(wide);
    return 0;
}
