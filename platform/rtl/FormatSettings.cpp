#include "platform/rtl/FormatSettings.h"

#include <QLocale>
#include <QString>

#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace rtl {

TFormatSettings FormatSettings;

namespace {

constexpr const char* kDefaultSeparator = ".";
// The environment variables that name the numeric locale, strongest first.
constexpr std::array kLocaleVariables{"LC_ALL", "LC_NUMERIC", "LANG"};
constexpr std::size_t kShortestLanguage = 2;
constexpr std::size_t kLongestLanguage = 3;
constexpr std::size_t kTerritoryLength = 2;

std::string NumericLocaleName()
{
    for (const char* variable : kLocaleVariables) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

bool IsLower(char c) noexcept { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) noexcept { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// One or more ASCII letters, digits, "-" or "_": a codeset or a modifier.
bool IsWord(std::string_view s) noexcept
{
    if (s.empty()) return false;
    for (const char c : s) {
        if (!IsLower(c) && !IsUpper(c) && !IsDigit(c) && c != '-' && c != '_') return false;
    }
    return true;
}

bool AllOf(std::string_view s, bool (*is)(char) noexcept) noexcept
{
    for (const char c : s) {
        if (!is(c)) return false;
    }
    return true;
}

// The locale that `name` stands for when it has the form
// language[_TERRITORY][.codeset][@modifier], with a language of two or three
// lowercase letters and a territory of two uppercase letters that QLocale
// both knows. The codeset and the modifier do not change the separator.
std::optional<QLocale> KnownLocale(std::string_view name)
{
    if (const std::size_t at = name.find('@'); at != std::string_view::npos) {
        if (!IsWord(name.substr(at + 1))) return std::nullopt;
        name = name.substr(0, at);
    }
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos) {
        if (!IsWord(name.substr(dot + 1))) return std::nullopt;
        name = name.substr(0, dot);
    }
    std::string_view territoryCode;
    if (const std::size_t underscore = name.find('_'); underscore != std::string_view::npos) {
        territoryCode = name.substr(underscore + 1);
        if (territoryCode.size() != kTerritoryLength || !AllOf(territoryCode, IsUpper)) return std::nullopt;
        name = name.substr(0, underscore);
    }
    if (name.size() < kShortestLanguage || name.size() > kLongestLanguage || !AllOf(name, IsLower))
        return std::nullopt;

    const QLocale::Language language = QLocale::codeToLanguage(QString::fromLatin1(name));
    if (language == QLocale::AnyLanguage) return std::nullopt;
    if (territoryCode.empty()) return QLocale(language);
    const QLocale::Territory territory = QLocale::codeToTerritory(QString::fromLatin1(territoryCode));
    if (territory == QLocale::AnyTerritory) return std::nullopt;
    return QLocale(language, territory);
}

}  // namespace

std::string DecimalSeparatorOfLocale(const std::string& localeName)
{
    const std::optional<QLocale> locale = KnownLocale(localeName);
    if (!locale) return kDefaultSeparator;
    const QString separator = locale->decimalPoint();
    const bool oneCharacter =
        separator.size() == 1 || (separator.size() == 2 && separator.at(0).isHighSurrogate());
    return oneCharacter ? separator.toStdString() : kDefaultSeparator;
}

void GetFormatSettings()
{
    FormatSettings.DecimalSeparator = DecimalSeparatorOfLocale(NumericLocaleName());
}

}  // namespace rtl
