#pragma once

#include <string>

namespace rtl {

// The format settings that number texts take from the user's regional
// settings. Only the decimal separator is used.
struct TFormatSettings {
    // One character as UTF-8: "." or "," for most languages.
    std::string DecimalSeparator = ".";
};

// The format settings of the process, read by GetFormatSettings. They belong
// to the main thread: nothing reads or writes them from another.
extern TFormatSettings FormatSettings;

// Reads the format settings again from the regional settings that apply. On
// Windows they are the user's (the decimal separator that the regional
// settings of the control panel show); a separator that cannot be read, or
// that is not one character, gives ".". Elsewhere the first of LC_ALL,
// LC_NUMERIC and LANG that is set and not empty names the locale (a
// malformed or unknown one does not hand on to the next), read as
// DecimalSeparatorOfLocale reads it. Needs no locale generated on the machine
// and never fails.
void GetFormatSettings();

// The decimal separator of a locale name language[_TERRITORY][.codeset]
// [@modifier] such as "de_DE.UTF-8" or "de_AT@euro": a language of two or
// three lowercase letters and a territory of two uppercase letters, both
// known to Qt's locale data, and a codeset and modifier of ASCII letters,
// digits, "-" and "_". Any other name, "C" and "POSIX" among them, gives ".",
// and so does a separator longer than one character. Takes time linear in
// the length of the name. Not on Windows, where no such name applies.
[[nodiscard]] std::string DecimalSeparatorOfLocale(const std::string& localeName);

}  // namespace rtl
