#pragma once

#include <string>

namespace gui {

// UTF-8 to the UTF-16 of the W functions and back; an ill-formed sequence
// becomes U+FFFD. Do not depend on the code page or the locale.
[[nodiscard]] std::wstring Utf16(const std::string& utf8);
[[nodiscard]] std::string Utf8(const std::wstring& utf16);

}  // namespace gui
