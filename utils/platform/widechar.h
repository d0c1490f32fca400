// Wide text is UTF-16 on every platform: wchar_t is 16 bits on Windows only, so
// elsewhere char16_t stands in and the codecs behave the same everywhere.
#ifndef NORVANE_UTILS_PLATFORM_WIDECHAR_H_
#define NORVANE_UTILS_PLATFORM_WIDECHAR_H_

#include <string>

namespace Norvane {
namespace Utils {

#ifdef _WIN32
using WideChar = wchar_t;
#else
using WideChar = char16_t;
#endif
using WideString = std::basic_string<WideChar>;

static_assert(sizeof(WideChar) == 2, "wide text must be UTF-16 units");

}  // namespace Utils
}  // namespace Norvane

#endif  // NORVANE_UTILS_PLATFORM_WIDECHAR_H_
