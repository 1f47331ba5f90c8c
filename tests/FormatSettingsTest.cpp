#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rtl {
namespace {

// Sets the environment variable `name` to `value`, or unsets it for null.
void SetVariable(const char* name, const char* value)
{
    if (value != nullptr) setenv(name, value, 1);
    else unsetenv(name);
}

// Puts the environment variables it names back as they were when it was
// made, and reads the format settings from them again.
class SavedVariables {
public:
    SavedVariables(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~SavedVariables()
    {
        for (const auto& [name, value] : saved_) SetVariable(name, value ? value->c_str() : nullptr);
        GetFormatSettings();
    }
    SavedVariables(const SavedVariables&) = delete;
    SavedVariables& operator=(const SavedVariables&) = delete;

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(FormatSettingsTest, SeparatorOfLocaleNames)
{
    struct Case {
        std::string locale;
        std::string expected;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", ","}, {"de_DE", ","}, {"de_AT.utf8", ","}, {"fr_FR.UTF-8", ","},
        {"en_US.UTF-8", "."}, {"en_GB", "."}, {"C", "."},          {"POSIX", "."},
        {"C.UTF-8", "."},     {"", "."},      {"xx_YY.UTF-8", "."}, {"!!garbage@@", "."},
        {"de_DE@euro", ","}, {"ca_ES@valencia", ","}, {"de_DE.ISO-8859-15", ","}, {"de", ","},
        {"ar_SA.UTF-8", "\u066B"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecimalSeparatorOfLocale(c.locale), c.expected) << "locale: " << c.locale;
}

TEST(FormatSettingsTest, UnknownOrMalformedNamesGiveAFullStop)
{
    const std::string kLong(10 << 20, 'a');
    const std::string cases[] = {
        // unknown language or territory
        "xx_DE", "de_XX", "qq",
        // malformed: a part missing or empty, wrong case, wrong separators
        ".", "..", "@", "@euro", "_", "german", "C.UTF-8@euro", "de_", "de_DE@", "de_DE.", "de_DE.UTF-8.UTF-8",
        "DE_de", "de_de", "de-DE", "de DE", " de_DE", "de_DE ", "de_DE:en_US", "de_DE.UTF-8\n",
        // bytes that are no ASCII, valid UTF-8 or not
        "\xC3\xA4", "\xFF\xFE", "de_DE.\xFF", "de_\xC3\x84", std::string("de\0DE", 5),
        // very long
        kLong, "de_DE" + kLong, "de_DE.UTF-8@" + kLong + "!",
    };
    for (const std::string& name : cases) {
        EXPECT_EQ(DecimalSeparatorOfLocale(name), ".")
            << "locale: " << name.substr(0, 40) << " (" << name.size() << " bytes)";
    }
}

TEST(FormatSettingsTest, TakesTheStrongestVariableThatIsSet)
{
    struct Case {
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        std::string expected;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "en_US.UTF-8", "en_US.UTF-8", ","},
        {"en_US.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", "."},
        {"", "de_DE.UTF-8", "en_US.UTF-8", ","},
        {nullptr, nullptr, "de_DE.UTF-8", ","},
        {nullptr, "C", "de_DE.UTF-8", "."},
        {nullptr, nullptr, nullptr, "."},
        // A malformed or unknown name gives "." and does not hand on to the next.
        {"de_XX", "de_DE.UTF-8", "de_DE.UTF-8", "."},
        {nullptr, "@", "de_DE.UTF-8", "."},
        {nullptr, nullptr, ".", "."},
        {"\xFF", nullptr, "de_DE.UTF-8", "."},
    };
    const SavedVariables saved{"LC_ALL", "LC_NUMERIC", "LANG"};
    for (const Case& c : cases) {
        SetVariable("LC_ALL", c.lcAll);
        SetVariable("LC_NUMERIC", c.lcNumeric);
        SetVariable("LANG", c.lang);
        GetFormatSettings();
        EXPECT_EQ(FormatSettings.DecimalSeparator, c.expected)
            << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)") << " LC_NUMERIC=" << (c.lcNumeric ? c.lcNumeric : "(unset)")
            << " LANG=" << (c.lang ? c.lang : "(unset)");
    }
}

}  // namespace
}  // namespace rtl
