#include "utils/encodingconvert.h"

#include <cstddef>
#include <cstring>

#include "utils/platform/platform.h"

namespace Norvane {
namespace Utils {
namespace {

constexpr char kReplacement = '?';
constexpr int32_t kMaxUtf8Length = 6;

// The codecs take int32 counts; no form is longer than 6 units, so a longer
// text is simply reported as having "plenty" left.
int32_t Remaining(size_t count) {
    constexpr size_t kMax = 0x7FFFFFFF;
    return static_cast<int32_t>(count < kMax ? count : kMax);
}

bool IsHighSurrogate(uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
bool IsAscii(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}
bool IsTrailByte(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

struct Utf8Form {
    int32_t length;        // 0: the lead byte cannot start a form
    uint8_t payload;       // mask of the value bits in the lead byte
    uint8_t overlongLead;  // lead byte whose first trail byte must reach...
    uint8_t minimumTrail;  // ...this value, or the form is overlong
};

Utf8Form FormOf(uint8_t lead) {
    if (lead < 0x80) {
        return {1, 0x7F, 0, 0};
    }
    if (lead < 0xC2) {
        return {0, 0, 0, 0};  // a stray trail byte, or the overlong leads 0xC0 and 0xC1
    }
    if (lead < 0xE0) {
        return {2, 0x1F, 0, 0};
    }
    if (lead < 0xF0) {
        return {3, 0x0F, 0xE0, 0xA0};
    }
    if (lead < 0xF8) {
        return {4, 0x07, 0xF0, 0x90};
    }
    if (lead < 0xFC) {
        return {5, 0x03, 0xF8, 0x88};
    }
    if (lead < 0xFE) {
        return {6, 0x01, 0xFC, 0x84};
    }
    return {0, 0, 0, 0};
}

inline int32_t Utf8LengthOf(uint32_t codePoint) {
    if (codePoint < 0x80) {
        return 1;
    }
    if (codePoint < 0x800) {
        return 2;
    }
    if (codePoint < 0x10000) {
        return 3;
    }
    if (codePoint < 0x200000) {
        return 4;
    }
    if (codePoint < 0x4000000) {
        return 5;
    }
    if (codePoint <= 0x7FFFFFFF) {
        return 6;
    }
    return kCodecInvalid;
}

// Writes the `length`-byte form of `codePoint` (length from Utf8LengthOf);
// small enough to inline into the loop over a whole text.
inline void WriteUtf8(char* out, uint32_t codePoint, int32_t length) {
    static const uint8_t kLeadMarker[kMaxUtf8Length + 1] = {0, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    uint32_t rest = codePoint;
    for (int32_t i = length - 1; i > 0; --i) {
        out[i] = static_cast<char>(0x80 | (rest & 0x3F));
        rest >>= 6;
    }
    out[0] = static_cast<char>(kLeadMarker[length] | rest);
}

// Shared loop of Utf8ToWide and Utf8ToUcs2: `append` turns one decoded code
// point into units and returns false when it had to write a replacement.
template <typename AppendCodePoint>
bool DecodeUtf8Text(const std::string& text, WideString& out, AppendCodePoint append) {
    bool complete = true;
    const char* cursor = text.data();
    size_t remaining = text.size();
    while (remaining != 0) {
        uint32_t codePoint = 0;
        int32_t read = DecodeUtf8(codePoint, cursor, Remaining(remaining));
        if (read < 1) {
            read = 1;
            out.push_back(static_cast<WideChar>(kReplacement));
            complete = false;
        } else if (!append(codePoint, out)) {
            complete = false;
        }
        cursor += read;
        remaining -= static_cast<size_t>(read);
    }
    return complete;
}

}  // namespace

WideString GbkToWide(const char* text) {
    WideString wide;
    if (text == nullptr) {
        return wide;
    }
    // Every GBK byte or byte pair gives at most one unit, so a buffer as long
    // as the text and its NUL takes it in one conversion; the platform's own
    // count is asked for only if it does not.
    int capacity = static_cast<int>(Remaining(std::strlen(text) + 1));
    wide.resize(static_cast<size_t>(capacity));
    int written = Platform::GbkToUtf16(text, &wide[0], capacity);
    if (written <= 0) {
        capacity = Platform::GbkToUtf16(text, nullptr, 0);
        if (capacity <= 0) {
            return WideString();
        }
        wide.resize(static_cast<size_t>(capacity));
        written = Platform::GbkToUtf16(text, &wide[0], capacity);
        if (written <= 0) {
            return WideString();
        }
    }
    // The count includes the terminating NUL, which the string keeps apart.
    wide.resize(static_cast<size_t>(written) - 1);
    return wide;
}

std::string GbkToUtf8(const char* text) {
    if (text == nullptr) {
        return std::string();
    }
    // ASCII bytes stand for themselves in code page 936 and never start a
    // pair, so the ASCII runs at both ends (most vendor texts are ASCII
    // throughout) are copied as they are and the platform decodes only what
    // lies between. The run at the end starts one byte later than it seems,
    // as that byte may be the second of a pair.
    const char* const end = text + std::strlen(text);
    const char* head = text;
    while (head != end && IsAscii(*head)) {
        ++head;
    }
    if (head == end) {
        return std::string(text, end);
    }
    const char* tail = end;
    while (IsAscii(tail[-1])) {  // stops at the latest at the byte after `head`
        --tail;
    }
    if (tail != end) {
        ++tail;
    }

    // Where the platform decodes GBK itself, its code points go straight to
    // UTF-8: one pass. The UTF-8 gathers in a buffer on the stack and spills
    // into a string only when the buffer is full, so the result of a short
    // text is allocated once, at its size.
    constexpr int kBlock = 64;
    constexpr ptrdiff_t kBlockBytes = kBlock * kMaxUtf8Length;
    uint32_t codePoints[kBlock];
    char bytes[4 * kBlockBytes];
    char* write = bytes;
    std::string spilled;
    const auto spill = [&] {
        if (write != bytes) {
            spilled.append(bytes, static_cast<size_t>(write - bytes));
            write = bytes;
        }
    };
    const auto copy = [&](const char* from, const char* to) {
        if (to - from > bytes + sizeof(bytes) - write) {
            spill();
            if (to - from > static_cast<ptrdiff_t>(sizeof(bytes))) {
                spilled.append(from, to);
                return;
            }
        }
        std::memcpy(write, from, static_cast<size_t>(to - from));
        write += to - from;
    };

    copy(text, head);
    const char* cursor = head;
    while (cursor != tail) {
        if (bytes + sizeof(bytes) - write < kBlockBytes) {
            spill();
        }
        const int count = Platform::GbkToCodePoints(cursor, tail, codePoints, kBlock);
        if (count < 1) {
            return WideToUtf8(GbkToWide(text));
        }
        for (int i = 0; i < count; ++i) {
            const int32_t length = Utf8LengthOf(codePoints[i]);
            if (length > 0) {
                WriteUtf8(write, codePoints[i], length);
                write += length;
            } else {
                *write++ = kReplacement;
            }
        }
    }
    copy(tail, end);
    if (spilled.empty()) {
        return std::string(bytes, write);
    }
    spill();
    return spilled;
}

std::string WideToUtf8(const WideString& text) {
    std::string out;
    WideToUtf8(text, out);
    return out;
}

bool WideToUtf8(const WideString& text, std::string& out) {
    bool complete = true;
    const WideChar* cursor = text.data();
    size_t remaining = text.size();
    while (remaining != 0) {
        uint32_t codePoint = 0;
        int32_t read = DecodeUtf16(codePoint, cursor, Remaining(remaining));
        if (read < 1) {
            read = 1;  // a lone surrogate: skip just that unit
            out.push_back(kReplacement);
            complete = false;
        } else {
            char bytes[kMaxUtf8Length];
            int32_t written = EncodeUtf8(bytes, codePoint, kMaxUtf8Length);
            if (written > 0) {
                out.append(bytes, static_cast<size_t>(written));
            } else {
                out.push_back(kReplacement);
                complete = false;
            }
        }
        cursor += read;
        remaining -= static_cast<size_t>(read);
    }
    return complete;
}

WideString Utf8ToWide(const std::string& text) {
    WideString out;
    Utf8ToWide(text, out);
    return out;
}

bool Utf8ToWide(const std::string& text, WideString& out) {
    return DecodeUtf8Text(text, out, [](uint32_t codePoint, WideString& units) {
        WideChar pair[2];
        int32_t written = EncodeUtf16(pair, codePoint, 2);
        if (written > 0) {
            units.append(pair, static_cast<size_t>(written));
            return true;
        }
        units.push_back(static_cast<WideChar>(kReplacement));
        return false;
    });
}

std::string Ucs2ToUtf8(const WideString& text) {
    std::string out;
    Ucs2ToUtf8(text, out);
    return out;
}

bool Ucs2ToUtf8(const WideString& text, std::string& out) {
    for (WideChar unit : text) {
        char bytes[kMaxUtf8Length];
        int32_t written = EncodeUtf8(bytes, static_cast<uint16_t>(unit), kMaxUtf8Length);
        out.append(bytes, static_cast<size_t>(written));  // a 16-bit value always encodes
    }
    return true;
}

WideString Utf8ToUcs2(const std::string& text) {
    WideString out;
    Utf8ToUcs2(text, out);
    return out;
}

bool Utf8ToUcs2(const std::string& text, WideString& out) {
    return DecodeUtf8Text(text, out, [](uint32_t codePoint, WideString& units) {
        if (codePoint <= 0xFFFF) {
            units.push_back(static_cast<WideChar>(codePoint));
            return true;
        }
        units.push_back(static_cast<WideChar>(kReplacement));
        return false;
    });
}

int32_t DecodeUtf16(uint32_t& codePoint, const WideChar* units, int32_t remaining) {
    if (remaining < 1) {
        return kCodecShort;
    }
    uint32_t first = static_cast<uint16_t>(units[0]);
    if (IsHighSurrogate(first)) {
        if (remaining < 2) {
            return kCodecShort;
        }
        uint32_t second = static_cast<uint16_t>(units[1]);
        if (!IsLowSurrogate(second)) {
            return kCodecInvalid;
        }
        codePoint = ((first - 0xD800) << 10) + (second - 0xDC00) + 0x10000;
        return 2;
    }
    if (IsLowSurrogate(first)) {
        return kCodecInvalid;
    }
    codePoint = first;
    return 1;
}

int32_t EncodeUtf16(WideChar* out, uint32_t codePoint, int32_t capacity) {
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
        return kCodecInvalid;
    }
    if (codePoint < 0x10000) {
        if (capacity < 1) {
            return kCodecShort;
        }
        out[0] = static_cast<WideChar>(codePoint);
        return 1;
    }
    if (codePoint >= 0x110000) {
        return kCodecInvalid;
    }
    if (capacity < 2) {
        return kCodecShort;
    }
    uint32_t offset = codePoint - 0x10000;
    out[0] = static_cast<WideChar>(0xD800 + (offset >> 10));
    out[1] = static_cast<WideChar>(0xDC00 + (offset & 0x3FF));
    return 2;
}

int32_t DecodeUtf8(uint32_t& codePoint, const char* bytes, int32_t remaining) {
    if (remaining < 1) {
        return kCodecShort;  // not even a lead byte to look at
    }
    const auto* in = reinterpret_cast<const uint8_t*>(bytes);
    const Utf8Form form = FormOf(in[0]);
    if (form.length == 0) {
        return kCodecInvalid;
    }
    if (form.length == 1) {
        codePoint = in[0];
        return 1;
    }
    if (remaining < form.length) {
        return kCodecShort;
    }
    for (int32_t i = 1; i < form.length; ++i) {
        if (!IsTrailByte(in[i])) {
            return kCodecInvalid;
        }
    }
    if (in[0] == form.overlongLead && in[1] < form.minimumTrail) {
        return kCodecInvalid;
    }
    uint32_t value = in[0] & form.payload;
    for (int32_t i = 1; i < form.length; ++i) {
        value = (value << 6) | (in[i] ^ 0x80u);
    }
    codePoint = value;
    return form.length;
}

int32_t EncodeUtf8(char* out, uint32_t codePoint, int32_t capacity) {
    const int32_t length = Utf8LengthOf(codePoint);
    if (length < 0) {
        return kCodecInvalid;
    }
    if (capacity < length) {
        return kCodecShort;
    }
    WriteUtf8(out, codePoint, length);
    return length;
}

}  // namespace Utils
}  // namespace Norvane
