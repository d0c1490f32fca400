// Text helpers for the encoding tests: UTF-16 text built from its code units,
// and bytes or code units shown as hexadecimal, so a failed comparison shows
// exactly which unit differs.
#ifndef NORVANE_TESTS_UTILS_HEXUNITS_H_
#define NORVANE_TESTS_UTILS_HEXUNITS_H_

#include <cstdint>
#include <initializer_list>
#include <string>

#include "utils/platform/widechar.h"

namespace Norvane {
namespace Testing {

inline Utils::WideString Units(std::initializer_list<uint16_t> units) {
    Utils::WideString out;
    for (uint16_t unit : units) {
        out.push_back(static_cast<Utils::WideChar>(unit));
    }
    return out;
}

inline std::string Hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char byte : bytes) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
        out += ' ';
    }
    return out;
}

inline std::string Hex(const Utils::WideString& units) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (Utils::WideChar unit : units) {
        const auto value = static_cast<uint16_t>(unit);
        for (int shift = 12; shift >= 0; shift -= 4) {
            out += kDigits[(value >> shift) & 0xF];
        }
        out += ' ';
    }
    return out;
}

}  // namespace Testing
}  // namespace Norvane

#endif  // NORVANE_TESTS_UTILS_HEXUNITS_H_
