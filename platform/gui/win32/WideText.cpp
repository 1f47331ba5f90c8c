/*
 * Converts text between UTF-8 and UTF-16 by calling the system's converter twice, once to measure
 * the result and once to fill a string of that size.
 */
#include "platform/gui/win32/WideText.h"

#include <windows.h>

namespace gui {

std::wstring Utf16(const std::string& utf8)
{
    // The system call fails for a length of 0, so empty text is answered here.
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), units);
    return wide;
}

std::string Utf8(const std::wstring& utf16)
{
    if (utf16.empty()) return {};
    const int size = static_cast<int>(utf16.size());
    // Given an explicit length, the count includes no terminating zero, and zeros inside the text
    // are converted too; "é", one unit, gives 2 bytes.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

}  // namespace gui
