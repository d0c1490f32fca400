// Text encodings at the borders of the library: GBK (code page 936) texts from
// the vendor, UTF-16 wide texts for the file and module calls, and UTF-8,
// which is what every text is inside the library.
//
// No conversion stops on bad input: each position that cannot be decoded
// yields one '?' and the scan goes on one unit or byte further, and a code
// point the target cannot hold yields one '?' for its whole form. The
// reporting forms append to their output, never clear it, and return false
// when any replacement was made; the value forms drop that flag.
#ifndef NORVANE_UTILS_ENCODINGCONVERT_H_
#define NORVANE_UTILS_ENCODINGCONVERT_H_

#include <cstdint>
#include <string>

#include "utils/platform/widechar.h"

namespace Norvane {
namespace Utils {

// NUL-terminated GBK bytes to UTF-16. Bytes that are not GBK come back as the
// platform's substitute. A null pointer, or a text the platform refuses,
// gives an empty result.
WideString GbkToWide(const char* text);
// NUL-terminated GBK bytes to UTF-8 (WideToUtf8 of GbkToWide).
std::string GbkToUtf8(const char* text);

// UTF-16 to UTF-8, pairing surrogates.
std::string WideToUtf8(const WideString& text);
bool WideToUtf8(const WideString& text, std::string& out);

// UTF-8 to UTF-16; code points above 0xFFFF become surrogate pairs.
WideString Utf8ToWide(const std::string& text);
bool Utf8ToWide(const std::string& text, WideString& out);

// Each 16-bit unit encoded as a code point of its own (a surrogate pair
// becomes two 3-byte forms); every unit converts.
std::string Ucs2ToUtf8(const WideString& text);
bool Ucs2ToUtf8(const WideString& text, std::string& out);

// UTF-8 to single 16-bit units: code points up to 0xFFFF pass unchanged
// (surrogate values included), larger ones become '?'.
WideString Utf8ToUcs2(const std::string& text);
bool Utf8ToUcs2(const std::string& text, WideString& out);

// Code-point codecs. Results: the count of units or bytes read or written;
// kCodecInvalid when the input is no valid form or the code point cannot be
// encoded; kCodecShort when the input ends inside a form or the output has
// too little room. Nothing is written on failure.
constexpr int32_t kCodecInvalid = -1;
constexpr int32_t kCodecShort = -2;

// Reads one code point (1 or 2 units) from `units`.
int32_t DecodeUtf16(uint32_t& codePoint, const WideChar* units, int32_t remaining);
// Writes `codePoint` as 1 or 2 units; surrogate values and values from
// 0x110000 on are refused.
int32_t EncodeUtf16(WideChar* out, uint32_t codePoint, int32_t capacity);
// Reads one code point (forms of 1 to 6 bytes, the early 31-bit UTF-8) from
// `bytes`. Surrogate values and values above 0x10FFFF are not refused here.
int32_t DecodeUtf8(uint32_t& codePoint, const char* bytes, int32_t remaining);
// Writes `codePoint` (up to 0x7FFFFFFF) as 1 to 6 bytes.
int32_t EncodeUtf8(char* out, uint32_t codePoint, int32_t capacity);

}  // namespace Utils
}  // namespace Norvane

#endif  // NORVANE_UTILS_ENCODINGCONVERT_H_
