#include "platform/rtl/FormatSettings.h"

#include <QLocale>
#include <QString>

#include <array>
#include <cstdlib>

namespace rtl {

TFormatSettings FormatSettings;

namespace {

constexpr const char* kDefaultSeparator = ".";
// The environment variables that name the numeric locale, strongest first.
constexpr std::array kLocaleVariables{"LC_ALL", "LC_NUMERIC", "LANG"};

std::string NumericLocaleName()
{
    for (const char* variable : kLocaleVariables) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

}  // namespace

std::string DecimalSeparatorOfLocale(const std::string& localeName)
{
    // QLocale falls back to the C locale for a name it does not know.
    const QString separator = QLocale(QString::fromLocal8Bit(localeName.c_str())).decimalPoint();
    const bool oneCharacter =
        separator.size() == 1 || (separator.size() == 2 && separator.at(0).isHighSurrogate());
    return oneCharacter ? separator.toStdString() : kDefaultSeparator;
}

void GetFormatSettings()
{
    FormatSettings.DecimalSeparator = DecimalSeparatorOfLocale(NumericLocaleName());
}

}  // namespace rtl
