// GBK texts from the vendor on any bytes (up to the first NUL, as the
// library reads them): the conversion stops nowhere and gives valid UTF-8,
// the UTF-8 form of the wide one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzzcheck.h"
#include "utils/encodingconvert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Norvane::Utils;
    const std::string text(reinterpret_cast<const char*>(data), size);  // NUL-terminated copy
    const WideString wide = GbkToWide(text.c_str());
    const std::string utf8 = GbkToUtf8(text.c_str());
    std::string expected;
    WideToUtf8(wide, expected);
    FUZZ_CHECK(utf8 == expected);
    WideString back;
    Utf8ToWide(utf8, back);
    // Whatever the platform substituted, the UTF-8 text reads back whole
    // wherever the wide text held no lone surrogate.
    std::string again;
    if (WideToUtf8(wide, again)) {
        FUZZ_CHECK(back == wide);
    }
    return 0;
}
