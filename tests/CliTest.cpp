// End-to-end runs of muenzexperiment-cli as a process.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `program` with `arguments`; with merged channels, standard error goes
// into `out` where it was written; with an `outputFile`, standard output goes
// there instead.
Result RunProcess(const QProcessEnvironment& env, const QString& program, const QStringList& arguments,
                  QProcess::ProcessChannelMode channels = QProcess::SeparateChannels,
                  const QString& outputFile = QString())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(channels);
    if (!outputFile.isEmpty()) process.setStandardOutputFile(outputFile);
    process.start(program, arguments);
    process.closeWriteChannel();
    Result r;
    if (!process.waitForFinished(120000)) return r;
    r.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = process.readAllStandardOutput().toStdString();
    if (channels != QProcess::MergedChannels) r.err = process.readAllStandardError().toStdString();
    return r;
}

Result RunCliIn(const QProcessEnvironment& env, const std::vector<std::string>& args,
                QProcess::ProcessChannelMode channels = QProcess::SeparateChannels,
                const QString& outputFile = QString())
{
    QStringList arguments;
    for (const std::string& a : args) arguments << QString::fromStdString(a);
    return RunProcess(env, MUENZ_CLI_PATH, arguments, channels, outputFile);
}

QProcessEnvironment WithLocale(const QString& locale)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", locale);
    return env;
}

Result RunCli(const std::vector<std::string>& args, const QString& locale = "de_DE.UTF-8")
{
    return RunCliIn(WithLocale(locale), args);
}

// The command line with its standard output on a device that is always full.
Result RunCliOnFullDisk(const std::vector<std::string>& args)
{
    return RunCliIn(WithLocale("C"), args, QProcess::SeparateChannels, "/dev/full");
}

// The values of LC_ALL, LC_NUMERIC and LANG as bytes; nullptr leaves one unset.
struct LocaleVariables {
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
};

// Runs the CLI with the locale variables set to `vars`. They are set in this
// process's own environment and handed on from there, as QProcessEnvironment
// keeps the bytes of the variables it reads but converts those it is given
// as text, which would repair bytes that are no UTF-8.
Result RunCliWithLocale(const LocaleVariables& vars, const std::vector<std::string>& args)
{
    const std::pair<const char*, const char*> settings[] = {
        {"LC_ALL", vars.lcAll}, {"LC_NUMERIC", vars.lcNumeric}, {"LANG", vars.lang}};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    for (const auto& [name, value] : settings) {
        const char* old = std::getenv(name);
        saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        if (value != nullptr) setenv(name, value, 1);
        else unsetenv(name);
    }
    const Result r = RunCliIn(QProcessEnvironment::systemEnvironment(), args);
    for (const auto& [name, value] : saved) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    return r;
}

const std::string kLabel = "Häufigkeit mit welcher nach fünfmal Kopf nochmals Kopf geworfen wird:";

std::string Block(const std::string& count, const std::string& counters, const std::string& quotient)
{
    return "\nAnzahl Ziehungen: " + count + "\n" + counters + (quotient.empty() ? "" : kLabel + quotient + "\n");
}

const std::string k10000 = Block("10000",
                                 "Anzahl Ziehungen mit 5mal Kopf: 1323\n"
                                 "Anzahl Ziehungen mit 6mal Kopf: 1184, davon Doppelkopf: 1038, Normal: 146\n",
                                 "0,894935752078609");
const std::string kSecond10000 = Block("10000",
                                       "Anzahl Ziehungen mit 5mal Kopf: 1297\n"
                                       "Anzahl Ziehungen mit 6mal Kopf: 1159, davon Doppelkopf: 1014, Normal: 145\n",
                                       "0,893600616808019");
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
        {{" 42", "$ff"}, 0, "", ""},  // checked for status alone below
    };
    for (const Case& c : cases) {
        const Result r = RunCli(c.args);
        std::string args;
        for (const auto& a : c.args) args += "[" + a + "]";
        EXPECT_EQ(r.status, c.status) << args;
        if (c.args.front() == " 42") continue;
        EXPECT_EQ(r.out, c.out) << args;
        EXPECT_EQ(r.err, c.err) << args;
    }
}

TEST(CliTest, ShowAndHideSelectTheListedCounts)
{
    const Result r = RunCli({"--show", "2", "--hide", "3", "--show", "1"});
    EXPECT_EQ(r.status, 1);  // none of the three reaches five heads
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
    const std::string longKnown = "de_DE.UTF-8@" + kLong + "!";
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
    const std::string digits(kLongestArgument, '9');
    const Result rejected = RunCli({digits});
    EXPECT_EQ(rejected.status, 1);
    EXPECT_EQ(rejected.out, "");
    EXPECT_TRUE(rejected.err == "muenzexperiment-cli: '" + digits + "' is not a valid integer value.\n")
        << rejected.err.substr(0, 60) << "... (" << rejected.err.size() << " bytes)";

    const Result accepted = RunCli({std::string(kLongestArgument - 5, ' ') + "10000"});
    EXPECT_EQ(accepted.status, 0);
    EXPECT_EQ(accepted.out, k10000);
}

TEST(CliTest, UsageHelpAndVersion)
{
    const Result none = RunCli({});
    EXPECT_EQ(none.status, 2);
    EXPECT_TRUE(none.out.empty());
    EXPECT_TRUE(none.err.starts_with("Usage: muenzexperiment-cli")) << none.err;

    EXPECT_EQ(RunCli({"--show"}).status, 2);

    const Result help = RunCli({"10", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: muenzexperiment-cli")) << help.out;

    const Result version = RunCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("muenzexperiment-cli ")) << version.out;
}

TEST(CliTest, BadJobCountsAreRefused)
{
    const std::string expected =
        "': expected a whole number from 1 to 256\nTry 'muenzexperiment-cli --help' for more information.\n";
    const std::string values[] = {"0", "-1", "+2", " 2", "2 ", "x", "", "1.5", "257", "99999999999"};
    for (const std::string& value : values) {
        for (const std::vector<std::string>& args : {std::vector<std::string>{"--jobs", value, "10"},
                                                      std::vector<std::string>{"--jobs=" + value, "10"}}) {
            const Result r = RunCli(args);
            EXPECT_EQ(r.status, 2) << args.front() << " [" << value << "]";
            EXPECT_TRUE(r.out.empty()) << args.front() << " [" << value << "]";
            EXPECT_EQ(r.err, "muenzexperiment-cli: invalid --jobs value '" + value + expected)
                << args.front() << " [" << value << "]";
        }
    }
    const Result missing = RunCli({"10", "--jobs"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "muenzexperiment-cli: option '--jobs' needs a value: expected a whole number from 1 to "
                           "256\nTry 'muenzexperiment-cli --help' for more information.\n");
}

TEST(CliTest, EveryJobCountGivesTheSameReport)
{
    // Large enough to be shared out, with a listed run and a failed one between.
    const std::vector<std::string> counts{"30000000", "--show", "20", "--hide", "0", "2147483", "5000000"};
    const Result alone = RunCli([&] {
        std::vector<std::string> args{"--jobs", "1"};
        args.insert(args.end(), counts.begin(), counts.end());
        return args;
    }());
    EXPECT_EQ(alone.status, 1);
    EXPECT_EQ(alone.err, "muenzexperiment-cli: Invalid floating point operation.\n");
    for (const std::string jobs : {"--jobs=2", "--jobs=3", "--jobs=256", ""}) {
        std::vector<std::string> args = counts;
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
    EXPECT_EQ(lines, 100005U);
    EXPECT_TRUE(r.out.starts_with("Versuch: 1\t"));
}

// The formats for scripts, against the text report of the same runs.

// A COUNT of an argument list, with whether its trials are listed.
struct CountArg {
    std::string text;
    bool show = false;
};

// The COUNTs of `args` as the program reads them (without --format).
std::vector<CountArg> CountArgs(const std::vector<std::string>& args)
{
    std::vector<CountArg> counts;
    bool show = false;
    bool onlyCounts = false;
    for (const std::string& a : args) {
        if (onlyCounts) counts.push_back({a, show});
        else if (a == "--") onlyCounts = true;
        else if (a == "--show") show = true;
        else if (a == "--hide") show = false;
        else counts.push_back({a, show});
    }
    return counts;
}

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
    std::optional<std::array<std::string, 4>> counters;  // 5 heads, 6 heads, double-headed, normal
    std::string quotient;                                // with ".", empty when the run failed
    std::string error;                                   // the message on standard error
    std::vector<Trial> trials;
};

const std::string kErrorPrefix = "muenzexperiment-cli: ";

Trial TrialOfLine(const std::string& line)
{
    Trial t{};
    EXPECT_EQ(std::sscanf(line.c_str(), "Versuch: %d\tZufallszahl: %d", &t[0], &t[1]), 2) << line;
    const std::string result = line.substr(line.find("Resultat: "));
    for (std::size_t p = result.find(" 1"); p != std::string::npos; p = result.find(" 1", p + 1)) ++t[2];
    return t;
}

// Reads the text report of `counts` from its standard output and error,
// merged in the order written.
std::vector<TextRun> ReadTextReport(const std::string& merged, const std::vector<CountArg>& counts)
{
    const std::vector<std::string> lines = SplitLines(merged);
    const auto after = [](const std::string& line, const std::string& label) {
        EXPECT_TRUE(line.starts_with(label)) << line;
        return line.substr(label.size());
    };
    std::vector<TextRun> runs;
    std::size_t i = 0;
    for (const CountArg& c : counts) {
        TextRun run;
        while (i < lines.size() && lines[i].starts_with("Versuch: ")) run.trials.push_back(TrialOfLine(lines[i++]));
        if (i < lines.size() && lines[i].empty()) {
            run.count = after(lines.at(i + 1), "Anzahl Ziehungen: ");
            std::array<int, 3> six{};
            EXPECT_EQ(std::sscanf(lines.at(i + 3).c_str(),
                                  "Anzahl Ziehungen mit 6mal Kopf: %d, davon Doppelkopf: %d, Normal: %d", &six[0],
                                  &six[1], &six[2]),
                      3)
                << lines.at(i + 3);
            run.counters = {after(lines.at(i + 2), "Anzahl Ziehungen mit 5mal Kopf: "), std::to_string(six[0]),
                            std::to_string(six[1]), std::to_string(six[2])};
            i += 4;
            if (i < lines.size() && lines[i].starts_with(kLabel)) run.quotient = lines[i++].substr(kLabel.size());
        } else {
            run.count = c.text;
        }
        if (run.quotient.empty()) run.error = after(lines.at(i++), kErrorPrefix);
        runs.push_back(run);
    }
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
        const bool lineBreak = c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
        if (c == ',' || lineBreak) {
            record.push_back(field);
            field.clear();
            quoted = false;
            i += c == '\r' ? 2 : 1;
            if (!lineBreak) continue;
            records.push_back(record);
            record.clear();
        } else if (quoted || c == '\r') {
            return std::nullopt;  // text after a closing quote, or a bare CR
        } else if (c == '"') {
            if (!field.empty()) return std::nullopt;  // a quote inside an unquoted field
            for (++i;; ++i) {
                if (i >= text.size()) return std::nullopt;
                if (text[i] != '"') field += text[i];
                else if (i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
                else break;
            }
            ++i;
            quoted = true;
        } else {
            field += c;
            ++i;
        }
    }
    if (!field.empty() || quoted || !record.empty()) return std::nullopt;  // no line break at the end
    return records;
}

const std::vector<std::string> kCsvHeader = {"count",  "five_heads", "six_heads", "six_heads_double_headed",
                                             "six_heads_normal", "quotient", "error"};
const char* const kCounterNames[] = {"five_heads", "six_heads", "six_heads_double_headed", "six_heads_normal"};

void ExpectCsvOf(const std::string& out, const std::vector<TextRun>& expected, const std::string& context)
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
        for (std::size_t j = 0; j < 4; ++j) EXPECT_EQ(row[1 + j], e.counters ? (*e.counters)[j] : "") << where;
        EXPECT_EQ(row[5], e.quotient) << where;
        EXPECT_EQ(row[6], e.error) << where;
    }
}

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

void ExpectJsonOf(const std::string& out, const std::vector<CountArg>& counts, const std::vector<TextRun>& expected,
                  const std::string& context)
{
    const std::vector<std::string> lines = SplitLines(out);
    ASSERT_EQ(lines.size(), expected.size()) << context;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const TextRun& e = expected[k];
        const std::string where = context + " run " + std::to_string(k);
        const QJsonObject o = ParseJsonLine(lines[k], where);

        QStringList keys = {"count_text", e.quotient.empty() ? "error" : "quotient"};
        if (e.counters) keys << "count" << "five_heads" << "six_heads" << "six_heads_double_headed" << "six_heads_normal";
        if (e.counters && counts[k].show) keys << "trials";
        keys.sort();
        EXPECT_EQ(SortedKeys(o), keys) << where;

        EXPECT_EQ(o["count_text"].toString().toStdString(), counts[k].text) << where;
        if (e.counters) {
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
                const Trial got = {static_cast<int>(trial["number"].toInteger(-1)),
                                   static_cast<int>(trial["digit"].toInteger(-1)),
                                   static_cast<int>(trial["heads"].toInteger(-1))};
                EXPECT_EQ(got, e.trials[static_cast<std::size_t>(t)]) << where << " trial " << t;
            }
        }
        if (!e.quotient.empty()) {
            // A number, written with the digits of the report.
            EXPECT_TRUE(o["quotient"].isDouble()) << where;
            EXPECT_EQ(o["quotient"].toDouble(), QByteArray::fromStdString(e.quotient).toDouble()) << where;
            EXPECT_TRUE(lines[k].ends_with(",\"quotient\":" + e.quotient + "}")) << where << ": " << lines[k];
        } else {
            EXPECT_EQ(o["error"].toString().toStdString(), e.error) << where;
        }
    }
}

TEST(CliFormatTest, CsvAndJsonCarryTheRunsOfTheTextReport)
{
    const std::vector<std::vector<std::string>> sequences = {
        {"10000", "10000"},
        {"abc", "0", "10000"},
        {"--show", "10", "5", "--hide", "1000", "--show", "1"},
        {"-5", "", " 42", "$10", "007", "2147483648", "-2147483648"},
        {"--show", "0", "39", "104", "--", "--hide", "--format=json"},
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

        const Result csv = RunCli(Prepend({"--format=csv"}, args));
        EXPECT_EQ(csv.status, text.status) << context;
        EXPECT_EQ(csv.err, "") << context;
        ExpectCsvOf(csv.out, expected, context);

        const Result json = RunCli(Prepend({"--format", "json"}, args));
        EXPECT_EQ(json.status, text.status) << context;
        EXPECT_EQ(json.err, "") << context;
        ExpectJsonOf(json.out, counts, expected, context);
    }
}

// Runs the CLI with `format` and count texts of any bytes, passed on by the
// shell, as QProcess hands on arguments only as text.
Result RunCliWithBytes(const std::string& format, const std::vector<std::string>& countTexts)
{
    std::string script = "exec \"$0\" \"$1\" --";
    for (const std::string& text : countTexts) {
        script += " \"$(printf '";
        for (const char c : text) {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
            script += octal;
        }
        script += "')\"";
    }
    return RunProcess(WithLocale("de_DE.UTF-8"), "/bin/sh",
                      {"-c", QString::fromStdString(script), MUENZ_CLI_PATH, QString::fromStdString(format)});
}

TEST(CliFormatTest, CountTextsOfAnyBytesAreQuotedAndEscaped)
{
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    struct Case {
        std::string bytes;  // the count text as handed in (without a line break at its end,
                            // which the shell's command substitution drops)
        std::string text;   // as csv and json write it
    };
    const std::vector<Case> cases = {
        {"1,0", "1,0"},
        {"say \"10\"", "say \"10\""},
        {"a\nb", "a\nb"},
        {"a\r\nb\rc", "a\r\nb\rc"},
        {"\t5", "\t5"},
        {"back\\slash/", "back\\slash/"},
        {"\x01\x08\x0C\x1F\x7F", "\x01\x08\x0C\x1F\x7F"},
        {"M\xC3\xBCnze \xF0\x9F\xAA\x99", "M\xC3\xBCnze \xF0\x9F\xAA\x99"},
        {"\xFF", r},
        {"10\xC3", "10" + r},
        {"\xE2\x82x", r + "x"},
        {"\xC0\xAF", r + r},
        {"\xE0\x80\xAF", r + r + r},
        {"\xED\xA0\x80", r + r + r},
        {"\xF4\x90\x80\x80", r + r + r + r},
        {"\x80\xBF", r + r},
    };
    std::vector<std::string> countTexts;
    for (const Case& c : cases) countTexts.push_back(c.bytes);
    const auto errorOf = [](const std::string& text) { return "'" + text + "' is not a valid integer value."; };

    const Result csv = RunCliWithBytes("--format=csv", countTexts);
    EXPECT_EQ(csv.status, 1);
    EXPECT_EQ(csv.err, "");
    EXPECT_EQ(QString::fromUtf8(csv.out).toStdString(), csv.out) << "csv that is no UTF-8";
    const std::optional<CsvRecords> records = ReadCsv(csv.out);
    ASSERT_TRUE(records) << "malformed csv\n" << csv.out;
    ASSERT_EQ(records->size(), cases.size() + 1);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const std::vector<std::string> expected = {cases[k].text, "", "", "", "", "", errorOf(cases[k].text)};
        EXPECT_EQ((*records)[k + 1], expected) << "case " << k;
    }

    const Result json = RunCliWithBytes("--format=json", countTexts);
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.err, "");
    const std::vector<std::string> lines = SplitLines(json.out);
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const std::string where = "case " + std::to_string(k);
        for (const char c : lines[k]) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << where << ": a raw control character";
        const QJsonObject o = ParseJsonLine(lines[k], where);
        EXPECT_EQ(SortedKeys(o), (QStringList{"count_text", "error"})) << where;
        EXPECT_EQ(o["count_text"].toString(), QString::fromStdString(cases[k].text)) << where;
        EXPECT_EQ(o["error"].toString(), QString::fromStdString(errorOf(cases[k].text))) << where;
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
    EXPECT_EQ(trials.last().toObject()["number"].toInteger(), 100000);
    EXPECT_FALSE(ParseJsonLine(lines[1], "unlisted run").contains("trials"));
}

TEST(CliFormatTest, TheExamplesOfTheHelpAreWhatTheProgramPrints)
{
    const std::string help = RunCli({"--help"}).out;
    const std::string kCommand = "  $ muenzexperiment-cli ";
    std::size_t examples = 0;
    for (std::size_t at = help.find(kCommand); at != std::string::npos; ++examples) {
        const std::size_t argsEnd = help.find('\n', at);
        std::vector<std::string> args;
        std::string arg;
        for (const char c : help.substr(at + kCommand.size(), argsEnd - at - kCommand.size()) + " ") {
            if (c != ' ') arg += c;
            else if (!arg.empty()) args.push_back(std::exchange(arg, ""));
        }
        at = help.find(kCommand, argsEnd);
        std::string expected;
        for (const std::string& line : SplitLines(help.substr(argsEnd + 1, (at == std::string::npos ? help.size() : at) - argsEnd - 1)))
            expected += line.substr(2) + "\n";
        EXPECT_EQ(RunCli(args).out, expected) << help.substr(argsEnd - 40, 40);
    }
    EXPECT_EQ(examples, 2U);
}

TEST(CliFormatTest, AFullDiskIsAWriteErrorInEveryFormat)
{
    for (const char* format : {"--format=text", "--format=csv", "--format=json"}) {
        const Result r = RunCliOnFullDisk({format, "--show", "100000"});
        EXPECT_EQ(r.status, 1) << format;
        EXPECT_EQ(r.err, "muenzexperiment-cli: write error on standard output\n") << format;
    }
}

}  // namespace
