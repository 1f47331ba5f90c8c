#pragma once

#include <string>
#include <string_view>

namespace rtl {

// `bytes` as well-formed UTF-8: every well-formed sequence is kept as it
// stands, and every maximal part of an ill-formed one (a stray continuation
// byte, a sequence cut short, an overlong form, a surrogate, a code point
// above U+10FFFF) becomes one U+FFFD, as Unicode recommends for a decoder.
// Control characters are kept. Does not depend on the locale.
[[nodiscard]] std::string ValidUtf8(std::string_view bytes);

}  // namespace rtl
