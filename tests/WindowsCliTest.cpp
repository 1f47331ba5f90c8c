// The Windows build of the command line under Wine against the native one:
// the same arguments give the same bytes on standard output and error and the
// same exit status. Needs the Wine prefix that the fixture wine_prefix makes,
// and the environment that CTest gives it (WINEPREFIX, LC_ALL=C.UTF-8, no
// display); its regional settings are changed and put back here.

#include "CliProcess.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cli_process::Result;

// Runs `program` with `args`; with an `outputFile`, standard output goes there.
Result RunProcess(const QString& program, const std::vector<std::string>& args, const QString& outputFile = {})
{
    return cli_process::RunProcess(program, QProcessEnvironment::systemEnvironment(), args,
                                   QProcess::SeparateChannels, outputFile);
}

Result RunNative(const std::vector<std::string>& args, const QString& outputFile = {})
{
    return RunProcess(MUENZ_CLI_PATH, args, outputFile);
}

Result RunWindows(std::vector<std::string> args, const QString& outputFile = {})
{
    args.insert(args.begin(), MUENZ_WINDOWS_CLI_PATH);
    return RunProcess(MUENZ_WINE, args, outputFile);
}

std::string Quoted(const std::vector<std::string>& args)
{
    std::string text;
    for (const std::string& a : args) text += (text.empty() ? "'" : " '") + a + "'";
    return text;
}

void ExpectSame(const Result& windows, const Result& native, const std::string& where)
{
    EXPECT_EQ(windows.status, native.status) << where;
    EXPECT_EQ(windows.out, native.out) << where;
    EXPECT_EQ(windows.err, native.err) << where;
}

TEST(WindowsCliTest, EveryCommandLineGivesTheNativeBytes)
{
    const std::vector<std::vector<std::string>> cases = {
        {"10000"},
        {"10000", "10000", "0", "-5", "abc", "$ff", " 42"},
        {"--show", "20", "--hide", "1000", "--show", "1"},
        {"--format=csv", "10000", "0", "abc", "$10", "007", "2147483648", "-2147483648"},
        {"--format", "json", "--show", "3", "--hide", "10000", "x"},
        {"--format=csv", "a,\"b\"", "a\nb", "\t5"},
        {"--format=json", "back\\slash/", "a\r\nb", "\x01\x1F\x7F"},
        // Texts beyond the ANSI code page, in every format.
        {"zähl"},
        {"--format=csv", "Münze \xF0\x9F\xAA\x99"},
        {"--format=json", "zähl", "Münze \xF0\x9F\xAA\x99"},
        // What the Windows command line quotes, and what a shell there would
        // expand: every argument arrives as it was given.
        {"a\"b", "c:\\x\\", "\\\\\"", "x y", "", "*", "?.txt", "..\\*.exe"},
        {"--", "--show", "--help", "--format=xml"},
        // Work shared out over threads, and the largest count.
        {"--jobs", "2", "30000000"},
        {"2147483647"},
        // Usage, help, version and bad options.
        {},
        {"--show"},
        {"10", "--help"},
        {"--version"},
        {"--format=xml", "1"},
        {"1", "--format"},
        {"--jobs", "0", "1"},
        {"--jobs=257", "1"},
        {"1", "--jobs"},
        {"--bogus"},
    };
    for (const std::vector<std::string>& args : cases) {
        ExpectSame(RunWindows(args), RunNative(args), "arguments: " + Quoted(args));
    }
}

TEST(WindowsCliTest, AFullDiskIsReportedAsNatively)
{
    const std::vector<std::vector<std::string>> cases = {
        {"10000"},
        {"--format=csv", "10000", "abc"},
        {"--format=json", "--show", "100000"},
        {"--jobs=2", "30000000"},
    };
    for (const std::vector<std::string>& args : cases) {
        ExpectSame(RunWindows(args, "/dev/full"), RunNative(args, "/dev/full"), "on a full disk: " + Quoted(args));
    }
}

// The user's regional settings in the prefix's registry, put back to the
// locale's own when the test ends.
class WindowsRegionalSettingsTest : public testing::Test {
protected:
    void TearDown() override { ASSERT_EQ(Reg({"delete", kInternational, "/v", "sDecimal", "/f"}), 0); }

    static void SetDecimalSeparator(const std::string& separator)
    {
        ASSERT_EQ(Reg({"add", kInternational, "/v", "sDecimal", "/t", "REG_SZ", "/d", separator, "/f"}), 0)
            << "separator: '" << separator << "'";
    }

private:
    static constexpr const char* kInternational = "HKCU\\Control Panel\\International";

    static int Reg(std::vector<std::string> args)
    {
        args.insert(args.begin(), "reg");
        return RunProcess(MUENZ_WINE, args).status;
    }
};

TEST_F(WindowsRegionalSettingsTest, TheReportTakesTheUsersDecimalSeparator)
{
    const std::string nativeQuotient = ":0.894935752078609\n";
    const Result native = RunNative({"10000"});
    ASSERT_NE(native.out.find(nativeQuotient), std::string::npos) << native.out;

    struct Case {
        std::string separator;
        std::string expected;
    };
    const Case cases[] = {
        {",", ","},
        {".", "."},
        {"\xD9\xAB", "\xD9\xAB"},                  // U+066B, one UTF-16 unit beyond Latin-1
        {"\xF0\x9F\xAA\x99", "\xF0\x9F\xAA\x99"},  // a surrogate pair: one character
        {"::", "."},
        {"", "."},
    };
    for (const Case& c : cases) {
        SetDecimalSeparator(c.separator);
        Result expected = native;
        expected.out.replace(expected.out.find(nativeQuotient), nativeQuotient.size(),
                             ":0" + c.expected + "894935752078609\n");
        ExpectSame(RunWindows({"10000"}), expected, "separator: '" + c.separator + "'");
    }

    SetDecimalSeparator(",");
    for (const std::string format : {"--format=csv", "--format=json"}) {
        ExpectSame(RunWindows({format, "10000"}), RunNative({format, "10000"}), format + " keeps \".\"");
    }
}

}  // namespace
