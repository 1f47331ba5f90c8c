#include "platform/rtl/FormatSettings.h"

#include <windows.h>

#include <array>

namespace rtl {

TFormatSettings FormatSettings;

namespace {

constexpr const char* kDefaultSeparator = ".";
// Room for the longest separator the regional settings allow, three
// characters, and the terminating zero. A longer one does not fit, and
// GetLocaleInfoEx then fails.
constexpr int kSeparatorBuffer = 4;
// The UTF-8 of one UTF-16 unit or surrogate pair is at most four bytes.
constexpr int kLongestUtf8Character = 4;

bool IsHighSurrogate(wchar_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }

// The user's decimal separator as UTF-8 when it is one character, a single
// UTF-16 unit that is no surrogate or a surrogate pair; "." otherwise.
std::string UserDecimalSeparator()
{
    std::array<wchar_t, kSeparatorBuffer> separator{};
    // The count includes the terminating zero.
    const int units = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator.data(),
                                      static_cast<int>(separator.size())) - 1;
    const bool oneUnit = units == 1 && !IsHighSurrogate(separator[0]) && !IsLowSurrogate(separator[0]);
    const bool onePair = units == 2 && IsHighSurrogate(separator[0]) && IsLowSurrogate(separator[1]);
    if (!oneUnit && !onePair) return kDefaultSeparator;
    std::array<char, kLongestUtf8Character> utf8{};
    const int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, separator.data(), units, utf8.data(),
                                          static_cast<int>(utf8.size()), nullptr, nullptr);
    if (bytes <= 0) return kDefaultSeparator;
    return std::string(utf8.data(), static_cast<std::size_t>(bytes));
}

}  // namespace

void GetFormatSettings()
{
    FormatSettings.DecimalSeparator = UserDecimalSeparator();
}

}  // namespace rtl
