/*
 * Checks how a decimal separator is chosen from POSIX locale names. The first two tests pass names
 * straight to DecimalSeparatorOfLocale; the last sets the environment variables and lets
 * GetFormatSettings fill the global FormatSettings. That global outlives the test, so it is filled
 * once more at the end.
 */
#include "LocaleVariables.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace rtl {
namespace {

TEST(FormatSettingsTest, SeparatorOfLocaleNames)
{
    struct Case {
        std::string locale;
        // A string, not a char: U+066B, expected for ar_SA, takes two bytes in UTF-8.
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
    // The name with an embedded NUL passes its length, 5; built from the bare literal it would end
    // at "de", which is a valid name and gives a comma.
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
        // Cuts the name to 40 bytes, so that a failure on a 10 MiB name stays readable.
        EXPECT_EQ(DecimalSeparatorOfLocale(name), ".")
            << "locale: " << name.substr(0, 40) << " (" << name.size() << " bytes)";
    }
}

TEST(FormatSettingsTest, TakesTheStrongestVariableThatIsSet)
{
    struct Case {
        LocaleVariables variables;
        std::string expected;
    };
    // Columns are LC_ALL, LC_NUMERIC, LANG. A null pointer leaves a variable unset; an empty one
    // is passed over too, so {"", "de_DE.UTF-8", "en_US.UTF-8"} gives the comma of the second.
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
    for (const Case& c : cases) {
        const auto [lcAll, lcNumeric, lang] = c.variables;
        {
            // GetFormatSettings has to run while the variables are in place; the global keeps its
            // result for the check after the block.
            const ScopedLocaleVariables locale(c.variables);
            GetFormatSettings();
        }
        EXPECT_EQ(FormatSettings.DecimalSeparator, c.expected)
            << "LC_ALL=" << (lcAll ? lcAll : "(unset)") << " LC_NUMERIC=" << (lcNumeric ? lcNumeric : "(unset)")
            << " LANG=" << (lang ? lang : "(unset)");
    }
    // The settings of the environment as it was.
    GetFormatSettings();
}

}  // namespace
}  // namespace rtl
