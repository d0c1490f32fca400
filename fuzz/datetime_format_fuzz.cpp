// DateTime reading with any format, then writing with any format. The input
// is "<format>\n<text>\n<output format>". The format is made fit for the
// reader's contract first: every conversion becomes an int one ("%d", with
// its width), at most seven of them, as the reader hands sscanf seven ints.
// Properties: the three ways to read agree, reading again gives the same
// instant, and an output format without tokens comes back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzzcheck.h"
#include "fuzz/utczone.h"
#include "utils/datetime.h"

namespace {

std::string FitFormat(const std::string& raw) {
    std::string format;
    int conversions = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '%') {
            format += raw[i];
            continue;
        }
        if (i + 1 < raw.size() && raw[i + 1] == '%') {
            format += "%%";
            ++i;
            continue;
        }
        if (conversions == 7) {
            continue;  // no destination left: the '%' is dropped
        }
        ++conversions;
        format += '%';
        std::string width;
        while (i + 1 < raw.size() && raw[i + 1] >= '0' && raw[i + 1] <= '9' && width.size() < 2) {
            width += raw[++i];
        }
        if (!width.empty() && width != "0" && width != "00") {
            format += width;  // a width of 0 is none: left out
        }
        format += 'd';
        if (i + 1 < raw.size()) {
            ++i;  // the conversion letter it had, replaced by 'd'
        }
    }
    return format;
}

std::string NextLine(const std::string& input, size_t& at) {
    const size_t end = input.find('\n', at);
    std::string line = input.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? input.size() : end + 1;
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Norvane::Utils::DateTime;
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    const std::string format = FitFormat(NextLine(input, at));
    const std::string text = NextLine(input, at);
    const std::string output = input.substr(at);

    const DateTime constructed(text, format);
    const DateTime parsed = DateTime::Parse(text, format);
    DateTime reused(uint64_t{86400} * 1000000 * 365);
    reused.FromString(text, format);
    FUZZ_CHECK(constructed.TotalMicroseconds() == parsed.TotalMicroseconds());
    FUZZ_CHECK(constructed.TotalMicroseconds() == reused.TotalMicroseconds());
    FUZZ_CHECK(constructed.ToString("%Y%m%d%H%M%S%L%K") == reused.ToString("%Y%m%d%H%M%S%L%K"));

    const std::string written = constructed.ToString(output);
    if (output.find('%') == std::string::npos) {
        FUZZ_CHECK(written == output);
    }
    return 0;
}
