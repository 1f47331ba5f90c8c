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

// Reads the format settings again from the regional settings that apply: the
// first of LC_ALL, LC_NUMERIC and LANG that is set and not empty names the
// locale. An unset, unknown or malformed name, "C" and "POSIX" give ".", as
// does a separator longer than one character. Needs no locale generated on
// the machine and never fails.
void GetFormatSettings();

// The decimal separator of a locale name such as "de_DE.UTF-8", by the rules
// of GetFormatSettings.
[[nodiscard]] std::string DecimalSeparatorOfLocale(const std::string& localeName);

}  // namespace rtl
