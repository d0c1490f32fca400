// Any text as the vendor's order time. Properties: a text of 10 characters or
// more becomes "20YY-MM-DD hh:mm:ss" from its first twelve characters (the
// second piece cut short when the text is), anything shorter comes back as it
// stands.
#include <cstddef>
#include <cstdint>
#include <string>

#include "brelvox/v9.3.0.1_20160406/duzeritradeconvert.h"
#include "fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The vendor's texts end at their first NUL.
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));
    std::string result = Norvane::TradeApi::ToDateTimeText(text.c_str());
    if (text.size() < 10) {
        FUZZ_CHECK(result == text);
        return 0;
    }
    const std::string digits = text.substr(0, 12);
    const std::string expected = "20" + digits.substr(0, 2) + "-" + digits.substr(2, 2) + "-" +
                                 digits.substr(4, 2) + " " + digits.substr(6, 2) + ":" +
                                 digits.substr(8, 2) + ":" +
                                 (digits.size() > 10 ? digits.substr(10) : std::string());
    FUZZ_CHECK(result == expected);
    return 0;
}
