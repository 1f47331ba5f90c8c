// The formats for scripts, csv and json, from muenzexperiment-cli as a
// process: against the text report of the same runs, and with the options
// that pick them.

#include "CliProcess.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cli_process {
namespace {

// A COUNT of an argument list, with whether its trials are listed.
struct CountArg {
    // The argument as given, which "count_text" has to repeat: " 42" keeps its blank here although
    // the report writes the count as 42.
    std::string text;
    bool show = false;
};

// The COUNTs of `args` as the program reads them (without --format).
std::vector<CountArg> CountArgs(const std::vector<std::string>& args)
{
    std::vector<CountArg> counts;
    // Holds for the counts that follow until the next switch: "--show 10 5 --hide 1000" lists 10
    // and 5 but not 1000.
    bool show = false;
    bool onlyCounts = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Tested first, so that after "--" even "--hide" or "--format=json" is a count text. Such
        // counts keep the `show` that held before the "--".
        if (onlyCounts) counts.push_back({a, show});
        else if (a == "--") onlyCounts = true;
        else if (a == "--show") show = true;
        else if (a == "--hide") show = false;
        else if (a == "--seed") ++i;  // its value follows
        else if (!a.starts_with("--seed=")) counts.push_back({a, show});
    }
    return counts;
}

// The start value that `args` name (the last --seed before any "--"), as
// the records write it.
std::string StartValueOf(const std::vector<std::string>& args)
{
    // The start value without any --seed; CliTest checks that "--seed 1" gives the default report.
    // Values are copied as text, not parsed, so the sequences below must write them the way the
    // records do.
    std::string startValue = "1";
    // Stopping at "--" keeps a later "--seed=2" from counting as an option: "--seed=0 1000 --seed
    // 4294967295 -- --seed=2" gives 4294967295.
    for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
        if (args[i] == "--seed" && i + 1 < args.size()) startValue = args[++i];
        else if (args[i].starts_with("--seed=")) startValue = args[i].substr(7);
    }
    return startValue;
}

// The options go in front of `args`, because behind a "--" in `args` they would be read as counts.
// `front` is a copy of its own, so it can be extended and returned.
std::vector<std::string> Prepend(std::vector<std::string> front, const std::vector<std::string>& args)
{
    front.insert(front.end(), args.begin(), args.end());
    return front;
}

// The lines of `text`, each ended by "\n", which is dropped.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    // Empty lines are kept, as ReadTextReport needs them to find the blocks. Text after the last
    // "\n" is not returned but fails the check below; an empty text gives no lines and passes.
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', begin)) {
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    EXPECT_EQ(begin, text.size()) << "text does not end in a line break";
    return lines;
}

using Trial = std::array<int, 3>;  // number, coin digit, heads in a row

// One run as the text report shows it.
struct TextRun {
    std::string count;  // as the report writes it; the count text when it is no integer
    // Unset when the count text is no integer. A run of 0 has counters, each "0", and still an
    // error in place of the quotient.
    std::optional<std::array<std::string, 4>> counters;  // 5 heads, 6 heads, double-headed, normal
    std::string quotient;                                // with ".", empty when the run failed
    std::string error;                                   // the message on standard error
    std::vector<Trial> trials;
};

// Starts a message line in the merged text. The csv and json records carry the message without it,
// so ReadTextReport cuts it off.
const std::string kErrorPrefix = "muenzexperiment-cli: ";

// "Versuch: 1\tZufallszahl: 0\t...Resultat:  1 1 1 1 1 1" becomes {1, 0, 6}: two numbers are
// scanned, the heads are counted from the list of results.
Trial TrialOfLine(const std::string& line)
{
    Trial t{};
    EXPECT_EQ(std::sscanf(line.c_str(), "Versuch: %d\tZufallszahl: %d", &t[0], &t[1]), 2) << line;
    // Searching from the label on keeps the " 1" in "Versuch: 1" from being counted as heads. A
    // line without the label makes substr throw, which fails the test.
    const std::string result = line.substr(line.find("Resultat: "));
    for (std::size_t p = result.find(" 1"); p != std::string::npos; p = result.find(" 1", p + 1)) ++t[2];
    return t;
}

// Reads the text report of `counts` from its standard output and error,
// merged in the order written.
std::vector<TextRun> ReadTextReport(const std::string& merged, const std::vector<CountArg>& counts)
{
    const std::vector<std::string> lines = SplitLines(merged);
    // Checks the label and returns what follows it. The check does not stop the test, so a wrong
    // line gives a wrong value as well as its own failure.
    const auto after = [](const std::string& line, const std::string& label) {
        EXPECT_TRUE(line.starts_with(label)) << line;
        return line.substr(label.size());
    };
    std::vector<TextRun> runs;
    std::size_t i = 0;
    // One index walks through the lines, and each count takes its own: listed trials, then the
    // block if there is one, then a quotient or an error. A line too many or too few shifts the
    // later runs, so the first failure is the one to look at.
    for (const CountArg& c : counts) {
        TextRun run;
        while (i < lines.size() && lines[i].starts_with("Versuch: ")) run.trials.push_back(TrialOfLine(lines[i++]));
        // The blank line opens the block of a count that was read as an integer. For "abc" there
        // is no block, and the error line comes at once.
        if (i < lines.size() && lines[i].empty()) {
            run.count = after(lines.at(i + 1), "Anzahl Ziehungen: ");
            std::array<int, 3> six{};
            EXPECT_EQ(std::sscanf(lines.at(i + 3).c_str(),
                                  "Anzahl Ziehungen mit 6mal Kopf: %d, davon Doppelkopf: %d, Normal: %d", &six[0],
                                  &six[1], &six[2]),
                      3)
                << lines.at(i + 3);
            // The three numbers go back to text so that they compare directly with csv fields;
            // ExpectJsonOf parses them again.
            run.counters = {after(lines.at(i + 2), "Anzahl Ziehungen mit 5mal Kopf: "), std::to_string(six[0]),
                            std::to_string(six[1]), std::to_string(six[2])};
            // Blank line, count, five heads, six heads. The quotient line is not among them, as a
            // run of 0 ends without one.
            i += 4;
            if (i < lines.size() && lines[i].starts_with(kLabel)) run.quotient = lines[i++].substr(kLabel.size());
        } else {
            run.count = c.text;
        }
        // A run without a quotient must have left a message right here, which holds only because
        // both channels were merged in the order written. If the lines have run out, at() throws
        // instead of reading past the end.
        if (run.quotient.empty()) run.error = after(lines.at(i++), kErrorPrefix);
        runs.push_back(run);
    }
    // Catches output that belongs to no count, which the loop above would leave unread.
    EXPECT_EQ(i, lines.size()) << "lines left over";
    return runs;
}

using CsvRecords = std::vector<std::vector<std::string>>;

// Reads comma-separated values as RFC 4180 has them: records ended by CRLF
// or LF, fields separated by commas, a quoted field holding commas, line
// breaks and doubled quotes. Nothing when the text is malformed.
std::optional<CsvRecords> ReadCsv(const std::string& text)
{
    CsvRecords records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;  // the current field was quoted and has ended
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // A CR counts only together with the LF behind it. A CR alone, or as the last character,
        // falls through to the branch that refuses the text.
        const bool lineBreak = c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
        if (c == ',' || lineBreak) {
            record.push_back(field);
            field.clear();
            quoted = false;
            // A CR gets here only as the first half of CRLF, so both characters are skipped.
            i += c == '\r' ? 2 : 1;
            if (!lineBreak) continue;
            records.push_back(record);
            record.clear();
        } else if (quoted || c == '\r') {
            return std::nullopt;  // text after a closing quote, or a bare CR
        } else if (c == '"') {
            if (!field.empty()) return std::nullopt;  // a quote inside an unquoted field
            // Takes everything up to the closing quote, with commas and line breaks as plain text.
            // Of a doubled quote one is kept, so "a""b" in quotes reads as a"b; text that ends
            // before the closing quote is malformed.
            for (++i;; ++i) {
                if (i >= text.size()) return std::nullopt;
                if (text[i] != '"') field += text[i];
                else if (i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
                else break;
            }
            ++i;
            // From here on only a comma or a line break may follow; both reset the flag.
            quoted = true;
        } else {
            field += c;
            ++i;
        }
    }
    // The `quoted` test is needed for a text that ends in an empty quoted field, where `field` and
    // `record` may both be empty. An empty text passes and gives no records.
    if (!field.empty() || quoted || !record.empty()) return std::nullopt;  // no line break at the end
    return records;
}

// The order matters: ExpectCsvOf reads the columns by position, 1 to 4 being the counters in the
// order of TextRun::counters.
const std::vector<std::string> kCsvHeader = {"count",  "five_heads", "six_heads", "six_heads_double_headed",
                                             "six_heads_normal", "quotient", "error", "seed"};
// In the order of TextRun::counters too, since ExpectJsonOf uses one index for both.
const char* const kCounterNames[] = {"five_heads", "six_heads", "six_heads_double_headed", "six_heads_normal"};

// The size checks are ASSERTs, which leave this function before a missing record or field is
// indexed. The caller goes on, so json is still checked after a csv failure.
void ExpectCsvOf(const std::string& out, const std::vector<TextRun>& expected, const std::string& startValue,
                 const std::string& context)
{
    const std::optional<CsvRecords> records = ReadCsv(out);
    ASSERT_TRUE(records) << context << ": malformed csv\n" << out;
    ASSERT_EQ(records->size(), expected.size() + 1) << context;
    EXPECT_EQ(records->front(), kCsvHeader) << context;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const std::vector<std::string>& row = (*records)[k + 1];
        const TextRun& e = expected[k];
        const std::string where = context + " run " + std::to_string(k);
        ASSERT_EQ(row.size(), kCsvHeader.size()) << where;
        EXPECT_EQ(row[0], e.count) << where;
        // A count that is no integer leaves its four fields empty, while a run of 0 has "0" in
        // them.
        for (std::size_t j = 0; j < 4; ++j) EXPECT_EQ(row[1 + j], e.counters ? (*e.counters)[j] : "") << where;
        EXPECT_EQ(row[5], e.quotient) << where;
        EXPECT_EQ(row[6], e.error) << where;
        EXPECT_EQ(row[7], startValue) << where;
    }
}

// Returns a value, so it can only use EXPECT. A line that does not parse gives an empty object,
// and the caller's checks then fail on missing keys.
QJsonObject ParseJsonLine(const std::string& line, const std::string& where)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << where << ": " << error.errorString().toStdString() << "\n"
                                                     << line;
    EXPECT_TRUE(doc.isObject()) << where;
    return doc.object();
}

QStringList SortedKeys(const QJsonObject& object)
{
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

// There is no header line, so line k belongs to run k. Values are checked in the parsed object,
// and spelling and position of the last members in the raw line, which parsing would lose.
void ExpectJsonOf(const std::string& out, const std::vector<CountArg>& counts, const std::vector<TextRun>& expected,
                  const std::string& startValue, const std::string& context)
{
    const std::vector<std::string> lines = SplitLines(out);
    ASSERT_EQ(lines.size(), expected.size()) << context;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const TextRun& e = expected[k];
        const std::string where = context + " run " + std::to_string(k);
        const QJsonObject o = ParseJsonLine(lines[k], where);

        // The whole key set is compared, so a key too many fails as well as one missing. "error"
        // and "quotient" exclude each other, yet a run of 0 has an "error" next to its counters.
        QStringList keys = {"count_text", e.quotient.empty() ? "error" : "quotient", "seed"};
        if (e.counters) keys << "count" << "five_heads" << "six_heads" << "six_heads_double_headed" << "six_heads_normal";
        // Depends on the switch, not on the number of trials: "--show 0" must give "trials" with
        // an empty list.
        if (e.counters && counts[k].show) keys << "trials";
        keys.sort();
        EXPECT_EQ(SortedKeys(o), keys) << where;

        EXPECT_EQ(o["count_text"].toString().toStdString(), counts[k].text) << where;
        EXPECT_TRUE(lines[k].ends_with(",\"seed\":" + startValue + "}")) << where << ": " << lines[k];
        if (e.counters) {
            // isDouble() is true for any json number, whole ones included; it rules out a count
            // written as a string.
            EXPECT_TRUE(o["count"].isDouble()) << where;
            EXPECT_EQ(o["count"].toInteger(), std::stoll(e.count)) << where;
            for (std::size_t j = 0; j < 4; ++j) {
                EXPECT_TRUE(o[kCounterNames[j]].isDouble()) << where << " " << kCounterNames[j];
                EXPECT_EQ(o[kCounterNames[j]].toInteger(), std::stoll((*e.counters)[j])) << where;
            }
        }
        if (o.contains("trials")) {
            const QJsonArray trials = o["trials"].toArray();
            ASSERT_EQ(static_cast<std::size_t>(trials.size()), e.trials.size()) << where;
            for (qsizetype t = 0; t < trials.size(); ++t) {
                const QJsonObject trial = trials[t].toObject();
                EXPECT_EQ(SortedKeys(trial), (QStringList{"digit", "heads", "number"})) << where;
                // The default of -1 keeps a missing or non-numeric member from passing as a real
                // 0, which both digit and heads can be.
                const Trial got = {static_cast<int>(trial["number"].toInteger(-1)),
                                   static_cast<int>(trial["digit"].toInteger(-1)),
                                   static_cast<int>(trial["heads"].toInteger(-1))};
                EXPECT_EQ(got, e.trials[static_cast<std::size_t>(t)]) << where << " trial " << t;
            }
        }
        if (!e.quotient.empty()) {
            // A number, written with the digits of the report.
            EXPECT_TRUE(o["quotient"].isDouble()) << where;
            // QByteArray reads the number with a full stop whatever the locale is.
            EXPECT_EQ(o["quotient"].toDouble(), QByteArray::fromStdString(e.quotient).toDouble()) << where;
            // Compared as text too, since a quotient with more digits could still round to the
            // same double.
            EXPECT_TRUE(lines[k].ends_with(",\"quotient\":" + e.quotient + ",\"seed\":" + startValue + "}"))
                << where << ": " << lines[k];
        } else {
            EXPECT_EQ(o["error"].toString().toStdString(), e.error) << where;
        }
    }
}

TEST(CliFormatTest, CsvAndJsonCarryTheRunsOfTheTextReport)
{
    // The count texts include some that differ from the count reported, as "007" does, the lowest
    // 32-bit integer, and 2147483648, one above the highest. Others look like options behind "--",
    // or change the start value midway.
    const std::vector<std::vector<std::string>> sequences = {
        {"10000", "10000"},
        {"abc", "0", "10000"},
        {"--show", "10", "5", "--hide", "1000", "--show", "1"},
        {"-5", "", " 42", "$10", "007", "2147483648", "-2147483648"},
        {"--show", "0", "39", "104", "--", "--hide", "--format=json"},
        {"--seed", "7", "10000", "--show", "20", "--hide", "abc", "-1"},
        {"--seed=0", "1000", "--seed", "4294967295", "--show", "30", "--", "--seed=2", "5000"},
    };
    for (const std::vector<std::string>& args : sequences) {
        std::string context;
        for (const std::string& a : args) context += "[" + a + "]";
        const std::vector<CountArg> counts = CountArgs(args);
        // The text report in the C locale, whose separator is that of csv
        // and json, which run in a locale with another.
        const Result text = RunCliIn(WithLocale("C"), args, QProcess::MergedChannels);
        const std::vector<TextRun> expected = ReadTextReport(text.out, counts);
        ASSERT_EQ(expected.size(), counts.size()) << context;

        // Messages belong in the "error" field here, so standard error must stay empty, while the
        // exit status is still that of the text report. RunCli uses a German locale, so a decimal
        // comma in the quotient would show up.
        const Result csv = RunCli(Prepend({"--format=csv"}, args));
        EXPECT_EQ(csv.status, text.status) << context;
        EXPECT_EQ(csv.err, "") << context;
        ExpectCsvOf(csv.out, expected, StartValueOf(args), context);

        // The format is given as two arguments here and as one for csv, so both spellings are
        // covered.
        const Result json = RunCli(Prepend({"--format", "json"}, args));
        EXPECT_EQ(json.status, text.status) << context;
        EXPECT_EQ(json.err, "") << context;
        ExpectJsonOf(json.out, counts, expected, StartValueOf(args), context);
    }
}

TEST(CliFormatTest, TextIsTheDefaultAndBadFormatsAreUsageErrors)
{
    const std::vector<std::string> args = {"--show", "10", "abc", "5", "10000"};
    const Result byDefault = RunCli(args);
    const Result text = RunCli(Prepend({"--format=text"}, args));
    EXPECT_EQ(text.status, byDefault.status);
    EXPECT_EQ(text.out, byDefault.out);
    EXPECT_EQ(text.err, byDefault.err);

    // An unknown name, an empty one, wrong case, a missing value, and a bad format after a good
    // one. Each must end with status 2 before the count is run, hence the empty output.
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"--format=xml", "10"}, {"--format=", "10"}, {"--format=CSV", "10"},
                                               {"10", "--format"}, {"--format=csv", "--format=text,json", "10"}}) {
        std::string context;
        for (const std::string& a : bad) context += "[" + a + "]";
        const Result r = RunCli(bad);
        EXPECT_EQ(r.status, 2) << context;
        EXPECT_EQ(r.out, "") << context;
        EXPECT_TRUE(r.err.starts_with(kErrorPrefix)) << context << ": " << r.err;
        EXPECT_NE(r.err.find("text, csv or json"), std::string::npos) << context << ": " << r.err;
    }
}

TEST(CliFormatTest, LargeJsonListingsArriveWhole)
{
    const Result r = RunCli({"--format=json", "--show", "100000", "--hide", "1000"});
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> lines = SplitLines(r.out);
    ASSERT_EQ(lines.size(), 2U);
    const QJsonArray trials = ParseJsonLine(lines[0], "listed run")["trials"].toArray();
    ASSERT_EQ(trials.size(), 100000);
    // The number of the last trial shows that the end of the list is the real end.
    EXPECT_EQ(trials.last().toObject()["number"].toInteger(), 100000);
    EXPECT_FALSE(ParseJsonLine(lines[1], "unlisted run").contains("trials"));
}

TEST(CliFormatTest, TheExamplesOfTheHelpAreWhatTheProgramPrints)
{
    const std::string help = RunCli({"--help"}).out;
    const std::string kCommand = "  $ muenzexperiment-cli ";
    std::size_t examples = 0;
    // `at` is moved on inside the body, because the next command also marks where the output of
    // this one ends.
    for (std::size_t at = help.find(kCommand); at != std::string::npos; ++examples) {
        const std::size_t argsEnd = help.find('\n', at);
        std::vector<std::string> args;
        std::string arg;
        // The added blank closes the last argument. Arguments are split at blanks only, so an
        // example that needs shell quoting would be run wrongly.
        for (const char c : help.substr(at + kCommand.size(), argsEnd - at - kCommand.size()) + " ") {
            if (c != ' ') arg += c;
            else if (!arg.empty()) args.push_back(std::exchange(arg, ""));
        }
        at = help.find(kCommand, argsEnd);
        std::string expected;
        // The expected output runs to the next command or to the end of the help, so other text
        // after an example would be taken as its output. Two characters of indent are dropped from
        // each line; a shorter line, even a blank one, makes substr throw.
        for (const std::string& line : SplitLines(help.substr(argsEnd + 1, (at == std::string::npos ? help.size() : at) - argsEnd - 1)))
            expected += line.substr(2) + "\n";
        EXPECT_EQ(RunCli(args).out, expected) << help.substr(argsEnd - 40, 40);
    }
    // Without this the test would pass with no example found. It has to change when the help gains
    // or loses one.
    EXPECT_EQ(examples, 2U);
}

TEST(CliFormatTest, AFullDiskIsAWriteErrorInEveryFormat)
{
    for (const char* format : {"--format=text", "--format=csv", "--format=json"}) {
        // A failed write cannot be told in a record, so here csv and json also use standard error,
        // unlike for a failed run.
        const Result r = RunCliOnFullDisk({format, "--show", "100000"});
        EXPECT_EQ(r.status, 1) << format;
        EXPECT_EQ(r.err, "muenzexperiment-cli: write error on standard output\n") << format;
    }
}

}  // namespace
}  // namespace cli_process
