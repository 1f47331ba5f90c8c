#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace rtl {
namespace {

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
        {"de_DE@euro", ","},
    };
    for (const Case& c : cases) EXPECT_EQ(DecimalSeparatorOfLocale(c.locale), c.expected) << "locale: " << c.locale;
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
    };
    for (const Case& c : cases) {
        const auto set = [](const char* name, const char* value) {
            if (value != nullptr) setenv(name, value, 1);
            else unsetenv(name);
        };
        set("LC_ALL", c.lcAll);
        set("LC_NUMERIC", c.lcNumeric);
        set("LANG", c.lang);
        GetFormatSettings();
        EXPECT_EQ(FormatSettings.DecimalSeparator, c.expected)
            << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)") << " LC_NUMERIC=" << (c.lcNumeric ? c.lcNumeric : "(unset)")
            << " LANG=" << (c.lang ? c.lang : "(unset)");
    }
}

}  // namespace
}  // namespace rtl
