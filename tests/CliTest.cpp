// muenzexperiment-cli as a process: the text report of consecutive counts,
// the options, the locale of the environment, exit status and write errors.

#include "CliProcess.h"
#include "LocaleVariables.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace cli_process {
namespace {

// Runs the CLI with the locale variables set to `vars`. They are set in this
// process's own environment and handed on from there, as QProcessEnvironment
// keeps the bytes of the variables it reads but converts those it is given
// as text, which would repair bytes that are no UTF-8.
Result RunCliWithLocale(const LocaleVariables& vars, const std::vector<std::string>& args)
{
    // Needs its name: a temporary would be gone at the end of this line, before the next one reads
    // the environment.
    const ScopedLocaleVariables locale(vars);
    return RunCliIn(QProcessEnvironment::systemEnvironment(), args);
}

// `counters` brings its own line ends. An empty `quotient` leaves out the whole last line, as the
// report of a failed run does.
std::string Block(const std::string& count, const std::string& counters, const std::string& quotient)
{
    return "\nAnzahl Ziehungen: " + count + "\n" + counters + (quotient.empty() ? "" : kLabel + quotient + "\n");
}

// The figures hang together: 1038 + 146 = 1184 and 1184 / 1323 = 0,894935752078609. The comma is
// that of RunCli's default locale.
const std::string k10000 = Block("10000",
                                 "Anzahl Ziehungen mit 5mal Kopf: 1323\n"
                                 "Anzahl Ziehungen mit 6mal Kopf: 1184, davon Doppelkopf: 1038, Normal: 146\n",
                                 "0,894935752078609");
// What a second run of 10000 gives in the same process: it goes on in the random sequence where
// the first stopped. On its own the same count gives k10000.
const std::string kSecond10000 = Block("10000",
                                       "Anzahl Ziehungen mit 5mal Kopf: 1297\n"
                                       "Anzahl Ziehungen mit 6mal Kopf: 1159, davon Doppelkopf: 1014, Normal: 145\n",
                                       "0,893600616808019");
// The counters of a run without five heads. Such a run has no quotient, so Block gets an empty one
// with it.
const std::string kZero = "Anzahl Ziehungen mit 5mal Kopf: 0\n"
                          "Anzahl Ziehungen mit 6mal Kopf: 0, davon Doppelkopf: 0, Normal: 0\n";

TEST(CliTest, ReportsOfConsecutiveCounts)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    };
    // Output and messages are compared in full, so a run that fails must neither lose its block
    // nor stop the next one. "$ff" is hexadecimal and reported as 255, with 25 / 27 =
    // 0,925925925925926; 7 / 7 is written as "1" without decimals.
    const Case cases[] = {
        {{"10000", "10000"}, 0, k10000 + kSecond10000, ""},
        {{"1000"},
         0,
         Block("1000",
                   "Anzahl Ziehungen mit 5mal Kopf: 136\n"
                   "Anzahl Ziehungen mit 6mal Kopf: 122, davon Doppelkopf: 113, Normal: 9\n",
                   "0,897058823529412"),
         ""},
        // A failed run reports, keeps its lines, and the next run goes on.
        {{"abc", "0", "10000"},
         1,
         Block("0", kZero, "") + k10000,
         "muenzexperiment-cli: 'abc' is not a valid integer value.\n"
         "muenzexperiment-cli: Invalid floating point operation.\n"},
        {{"--", "--show"}, 1, "", "muenzexperiment-cli: '--show' is not a valid integer value.\n"},
        {{"-5"}, 1, Block("-5", kZero, ""), "muenzexperiment-cli: Invalid floating point operation.\n"},
        {{""}, 1, "", "muenzexperiment-cli: '' is not a valid integer value.\n"},
        // Counts read as StrToInt reads them, reported as parsed.
        {{" 42", "$ff"},
         0,
         Block("42",
               "Anzahl Ziehungen mit 5mal Kopf: 7\n"
               "Anzahl Ziehungen mit 6mal Kopf: 7, davon Doppelkopf: 6, Normal: 1\n",
               "1") +
             Block("255",
                   "Anzahl Ziehungen mit 5mal Kopf: 27\n"
                   "Anzahl Ziehungen mit 6mal Kopf: 25, davon Doppelkopf: 25, Normal: 0\n",
                   "0,925925925925926"),
         ""},
    };
    for (const Case& c : cases) {
        const Result r = RunCli(c.args);
        // The brackets make empty arguments and blanks visible in a failure message.
        std::string args;
        for (const auto& a : c.args) args += "[" + a + "]";
        EXPECT_EQ(r.status, c.status) << args;
        EXPECT_EQ(r.out, c.out) << args;
        EXPECT_EQ(r.err, c.err) << args;
    }
}

TEST(CliTest, ShowAndHideSelectTheListedCounts)
{
    // The runs of 2 and 3 get no five heads and so no quotient, which makes the status 1. The run
    // of 1 draws the double-headed coin and has 1 / 1.
    const Result r = RunCli({"--show", "2", "--hide", "3", "--show", "1"});
    EXPECT_EQ(r.status, 1);  // none of the three reaches five heads
    // Trial numbers start at 1 again for each count, while the random sequence goes on: the last
    // run shows the sixth trial, after the two and three before it, the hidden ones included.
    EXPECT_EQ(r.out, "Versuch: 1\tZufallszahl: 9\tMünze: normal\tResultat:  0\n"
                     "Versuch: 2\tZufallszahl: 6\tMünze: normal\tResultat:  0\n" +
                         Block("2", kZero, "") + Block("3", kZero, "") +
                         "Versuch: 1\tZufallszahl: 0\tMünze: Doppelkopf\tResultat:  1 1 1 1 1 1\n" +
                         Block("1",
                               "Anzahl Ziehungen mit 5mal Kopf: 1\n"
                               "Anzahl Ziehungen mit 6mal Kopf: 1, davon Doppelkopf: 1, Normal: 0\n",
                               "1"));
}

TEST(CliTest, TheSeparatorFollowsTheLocale)
{
    // "xx_YY" names no known locale and must give the full stop, not an error.
    for (const auto& [locale, quotient] :
         {std::pair{"de_DE.UTF-8", "0,894935752078609"}, {"en_US.UTF-8", "0.894935752078609"},
          {"C", "0.894935752078609"}, {"xx_YY", "0.894935752078609"}}) {
        const Result r = RunCli({"10000"}, locale);
        EXPECT_EQ(r.status, 0) << locale;
        EXPECT_TRUE(r.out.ends_with(kLabel + quotient + "\n")) << locale << ": " << r.out;
    }
}

TEST(CliTest, BadLocaleSettingsFallBackToAFullStop)
{
    // An environment string holds at most 128 KiB, its name included.
    const std::string kLong(100 * 1024, 'a');
    // A known name with an overlong modifier. 100 KiB leaves room below the system's limit for the
    // variable's name and the rest of the value.
    const std::string longKnown = "de_DE.UTF-8@" + kLong + "!";
    // In two of the cases a valid German setting stands next to the bad one, and a full stop is
    // still expected: a bad setting is not passed over for the next. The long entries point into
    // the strings above, which must outlive the array.
    const LocaleVariables cases[] = {
        {"xx_YY.UTF-8", nullptr, nullptr},
        {"de_XX", "de_DE.UTF-8", "de_DE.UTF-8"},
        {".", nullptr, nullptr},
        {"@", nullptr, nullptr},
        {nullptr, "de_DE@", "de_DE.UTF-8"},
        {nullptr, nullptr, "de_DE.\xFF"},
        {"\xFF\xFE\x80", nullptr, nullptr},
        {kLong.c_str(), nullptr, nullptr},
        {nullptr, longKnown.c_str(), nullptr},
    };
    for (const LocaleVariables& c : cases) {
        // An unset variable is a null pointer, from which no std::string may be made. Cutting at
        // 20 characters keeps the long names out of the failure message.
        const auto shown = [](const char* v) {
            return v == nullptr ? std::string("(unset)") : std::string(v).substr(0, 20);
        };
        const std::string context =
            "LC_ALL=" + shown(c.lcAll) + " LC_NUMERIC=" + shown(c.lcNumeric) + " LANG=" + shown(c.lang);
        const Result r = RunCliWithLocale(c, {"10000"});
        EXPECT_EQ(r.status, 0) << context;
        EXPECT_TRUE(r.out.ends_with(kLabel + "0.894935752078609\n")) << context << ": " << r.out;
        EXPECT_EQ(r.err, "") << context;
    }
}

TEST(CliTest, TheLongestCountTextTheSystemPassesIsReportedWhole)
{
    // Linux passes an argument of at most 128 KiB, its closing zero included;
    // longer count texts are tested against the core directly.
    constexpr std::size_t kLongestArgument = 128 * 1024 - 1;
    // 131071 digits, which with the closing zero make exactly 128 KiB.
    const std::string digits(kLongestArgument, '9');
    const Result rejected = RunCli({digits});
    EXPECT_EQ(rejected.status, 1);
    EXPECT_EQ(rejected.out, "");
    // Compared inside EXPECT_TRUE, as EXPECT_EQ would print both texts of 128 KiB on failure.
    EXPECT_TRUE(rejected.err == "muenzexperiment-cli: '" + digits + "' is not a valid integer value.\n")
        << rejected.err.substr(0, 60) << "... (" << rejected.err.size() << " bytes)";

    // 131066 blanks and five digits fill the same length. Leading blanks are skipped, so the
    // report is that of a plain 10000.
    const Result accepted = RunCli({std::string(kLongestArgument - 5, ' ') + "10000"});
    EXPECT_EQ(accepted.status, 0);
    EXPECT_EQ(accepted.out, k10000);
}

TEST(CliTest, UsageHelpAndVersion)
{
    // Without arguments the usage text is an error and goes to standard error; asked for with
    // --help it goes to standard output with status 0.
    const Result none = RunCli({});
    EXPECT_EQ(none.status, 2);
    EXPECT_TRUE(none.out.empty());
    EXPECT_TRUE(none.err.starts_with("Usage: muenzexperiment-cli")) << none.err;

    // Options alone are no run: at least one count is needed.
    EXPECT_EQ(RunCli({"--show"}).status, 2);

    // The help replaces the run of 10, although the count comes first.
    const Result help = RunCli({"10", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: muenzexperiment-cli")) << help.out;

    const Result version = RunCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("muenzexperiment-cli ")) << version.out;
}

TEST(CliTest, BadOptionValuesAreRefusedBeforeAnyRun)
{
    struct Case {
        std::string option;
        std::string range;
        std::vector<std::string> values;
    };
    // The lists hold the first values past the ranges: 0 and 257 for --jobs, -1 and 4294967296 for
    // --seed. "$10" is refused as a start value though counts may be written that way, and " 2" is
    // refused for --jobs while --seed allows blanks around its value.
    const Case cases[] = {
        {"--jobs", "expected a whole number from 1 to 256",
         {"0", "-1", "+2", " 2", "2 ", "x", "", "1.5", "257", "99999999999"}},
        {"--seed", "expected a whole number from 0 to 4294967295",
         {"-1", "+2", "x", "", " ", "1.5", "4294967296", "99999999999", "0x10", "$10", "1 2"}},
    };
    const std::string tryHelp = "\nTry 'muenzexperiment-cli --help' for more information.\n";
    for (const Case& c : cases) {
        for (const std::string& value : c.values) {
            // Each value is tried as an argument of its own and after "=", with the same message
            // expected. So "-1" behind an option is its value, not another option.
            for (const std::vector<std::string>& args : {std::vector<std::string>{c.option, value, "10"},
                                                          std::vector<std::string>{c.option + "=" + value, "10"}}) {
                const Result r = RunCli(args);
                EXPECT_EQ(r.status, 2) << args.front() << " [" << value << "]";
                EXPECT_TRUE(r.out.empty()) << args.front() << " [" << value << "]";
                EXPECT_EQ(r.err, "muenzexperiment-cli: invalid " + c.option + " value '" + value + "': " + c.range +
                                     tryHelp)
                    << args.front() << " [" << value << "]";
            }
        }
        // The option comes last, so there is nothing left that could be its value.
        const Result missing = RunCli({"10", c.option});
        EXPECT_EQ(missing.status, 2) << c.option;
        EXPECT_EQ(missing.err, "muenzexperiment-cli: option '" + c.option + "' needs a value: " + c.range + tryHelp);
    }
}

TEST(CliTest, AStartValueStartsItsOwnSequence)
{
    // The default is the window's sequence; blanks around the value are
    // allowed; the last --seed holds.
    const Result byDefault = RunCli({"10000", "--show", "3"});
    // The same start value in three ways: plain, with blanks and leading zeros, and as the later
    // of two, given after the count it applies to.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--seed", "1", "10000", "--show", "3"},
                                                 std::vector<std::string>{"--seed= 001 ", "10000", "--show", "3"},
                                                 std::vector<std::string>{"--seed=7", "10000", "--seed=1", "--show",
                                                                          "3"}}) {
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, byDefault.status) << args.front();
        EXPECT_EQ(r.out, byDefault.out) << args.front();
    }
    // Another start value, another sequence; its runs go on from each other
    // as the default's do: two runs count the trials of one of their sum.
    const std::string tally20000 = RunCli({"--format=csv", "--seed=7", "20000"}).out;
    const std::string tallies = RunCli({"--format=csv", "--seed=7", "5000", "15000"}).out;
    EXPECT_NE(RunCli({"--seed=7", "10000"}).out, RunCli({"10000"}).out);
    const auto counters = [](const std::string& csv, int line) {
        std::size_t at = 0;
        for (int i = 0; i < line; ++i) at = csv.find('\n', at) + 1;
        std::array<long, 4> values{};
        EXPECT_EQ(std::sscanf(csv.c_str() + at, "%*d,%ld,%ld,%ld,%ld", &values[0], &values[1], &values[2],
                              &values[3]),
                  4)
            << csv;
        return values;
    };
    const std::array<long, 4> whole = counters(tally20000, 1);
    const std::array<long, 4> first = counters(tallies, 1);
    const std::array<long, 4> second = counters(tallies, 2);
    // Only the counters add up; the quotient of the long run is not the sum of the others and is
    // left out.
    for (std::size_t j = 0; j < whole.size(); ++j) EXPECT_EQ(first[j] + second[j], whole[j]) << "counter " << j;
}

TEST(CliTest, EveryJobCountGivesTheSameReport)
{
    // Large enough to be shared out, with a listed run and a failed one between.
    const std::vector<std::string> counts{"30000000", "--show", "20", "--hide", "0", "2147483", "5000000"};
    // The report of a single job is what the other job counts are compared with, in full.
    const Result alone = RunCli([&] {
        std::vector<std::string> args{"--jobs", "1"};
        args.insert(args.end(), counts.begin(), counts.end());
        return args;
    }());
    EXPECT_EQ(alone.status, 1);
    EXPECT_EQ(alone.err, "muenzexperiment-cli: Invalid floating point operation.\n");
    // The empty string stands for no --jobs at all, so the program's own choice is tested too.
    for (const std::string jobs : {"--jobs=2", "--jobs=3", "--jobs=256", ""}) {
        std::vector<std::string> args = counts;
        // Puts the option between "--show" and "20", where it must not undo the listing.
        if (!jobs.empty()) args.insert(args.begin() + 2, jobs);  // options hold wherever they stand
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, alone.status) << "[" << jobs << "]";
        EXPECT_EQ(r.out, alone.out) << "[" << jobs << "]";
        EXPECT_EQ(r.err, alone.err) << "[" << jobs << "]";
    }
}

TEST(CliTest, AFailedWriteIsReportedForEveryJobCount)
{
    for (const std::string jobs : {"--jobs=1", "--jobs=2"}) {
        // The message is expected just once, though a short report and a long listing are both to
        // be written.
        const Result r = RunCliOnFullDisk({jobs, "30000000", "--show", "100000"});
        EXPECT_EQ(r.status, 1) << jobs;
        EXPECT_EQ(r.err, "muenzexperiment-cli: write error on standard output\n") << jobs;
    }
}

TEST(CliTest, LargeListingsArriveWhole)
{
    const Result r = RunCli({"--show", "100000"});
    EXPECT_EQ(r.status, 0);
    std::size_t lines = 0;
    for (const char c : r.out) lines += c == '\n';
    // 100000 trials and the five lines of the block: blank, count, five heads, six heads,
    // quotient.
    EXPECT_EQ(lines, 100005U);
    EXPECT_TRUE(r.out.starts_with("Versuch: 1\t"));
}

}  // namespace
}  // namespace cli_process
