// muenzexperiment-cli: the coin experiment for scripts. Each COUNT is one
// press of the window's start button, in order, on one generator seeded once.

#include "cli/CommandLine.h"
#include "cli/JobCount.h"
#include "cli/Report.h"
#include "experiment/RandomState.h"
#include "experiment/StartValue.h"
#include "platform/rtl/FloatingPoint.h"
#include "platform/rtl/FormatSettings.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The usage text below spells out these values for scripts, so both change together.
constexpr int kExitSuccess = 0;
constexpr int kExitRunFailed = 1;
constexpr int kExitUsage = 2;
constexpr char kProgram[] = "muenzexperiment-cli";
constexpr char kVersion[] = MUENZ_VERSION;
constexpr std::size_t kOutputBuffer = 1 << 16;

// In the csv example 1038 and 146 add up to the 1184 six heads, and 1184 / 1323 gives the
// quotient. The json example has no five heads, so its quotient is undefined and the record
// carries an error.
constexpr char kUsage[] =
    "Usage: muenzexperiment-cli [--format=FORMAT] [--jobs N] [--seed K] [--show | --hide | --] COUNT...\n"
    "Runs the coin experiment once for each COUNT, in order, on one generator\n"
    "seeded once at start, and prints the report of each run.\n"
    "\n"
    "  --format=FORMAT  text (the default): the report lines;\n"
    "                   csv: a header line, then one line per run;\n"
    "                   json: one JSON object per run and line\n"
    "  --show           list every trial of the counts that follow (not in csv)\n"
    "  --hide           stop listing trials (the default)\n"
    "  --jobs N         count unlisted runs on N threads (default: the processors\n"
    "                   this process may use); the report is the same for every N\n"
    "  --seed K         seed the generator with the start value K, a whole number\n"
    "                   from 0 to 4294967295 (default 1: the window's sequence);\n"
    "                   csv and json name it in their field seed\n"
    "  --               every argument after it is a COUNT\n"
    "  --help           print this help and exit\n"
    "  --version        print the version and exit\n"
    "\n"
    "A COUNT is taken as it stands: a decimal integer after optional blanks, or\n"
    "hexadecimal after $, x or 0x. Exit status: 0 when every run succeeded, 1\n"
    "when any run failed, 2 when no COUNT or a bad option was given. A failed\n"
    "run's message goes to standard error in text, into its record in csv and\n"
    "json; the other runs go on.\n"
    "\n"
    "Examples:\n"
    "  $ muenzexperiment-cli --format=csv 10000 abc\n"
    "  count,five_heads,six_heads,six_heads_double_headed,six_heads_normal,quotient,error,seed\n"
    "  10000,1323,1184,1038,146,0.894935752078609,,1\n"
    "  abc,,,,,,'abc' is not a valid integer value.,1\n"
    "  $ muenzexperiment-cli --format=json --show 1\n"
    "  {\"count_text\":\"1\",\"count\":1,\"trials\":[{\"number\":1,\"digit\":9,\"heads\":0}],"
    "\"five_heads\":0,\"six_heads\":0,\"six_heads_double_headed\":0,\"six_heads_normal\":0,"
    "\"error\":\"Invalid floating point operation.\",\"seed\":1}\n";

// One COUNT with the listing choice in force where it stood. countText views an argument string,
// so it is valid only as long as main's args lives.
struct Run {
    std::string_view countText;
    bool show;
};

void PrintError(std::string_view message)
{
    std::fprintf(stderr, "%s: %.*s\n", kProgram, static_cast<int>(message.size()), message.data());
}

// Whether `arg` is the option `name`, alone or as "name=VALUE".
bool IsOption(std::string_view arg, std::string_view name)
{
    // The prefix test comes first, so arg[name.size()] is read only when arg is longer. "--jobs=4"
    // matches; "--jobs4" does not and ends up as a COUNT, whose run then fails.
    return arg.starts_with(name) && (arg.size() == name.size() || arg[name.size()] == '=');
}

// The value of the option in args[i], which IsOption accepted: what follows
// its "=", or else the next argument, which is then taken (i moves on).
// Nothing when there is no next argument.
std::optional<std::string_view> OptionValue(std::string_view name, std::size_t& i,
                                            const std::vector<std::string>& args)
{
    const std::string_view arg = args[i];
    // In "--jobs=4" the name has 6 characters, so the value starts at index 7. "--jobs=" gives an
    // empty value, not a missing one.
    if (arg.size() > name.size()) return arg.substr(name.size() + 1);
    // The next argument is taken whatever it looks like: "--jobs --show" makes "--show" the value,
    // not an option.
    if (i + 1 < args.size()) return args[++i];
    return std::nullopt;
}

// What --seed accepts, in words, for the message of a bad value.
std::string StartValueRange()
{
    return "expected a whole number from 0 to " + std::to_string(experiment::kLargestStartValue);
}

// Reports a bad option and returns the exit status for it.
int UsageError(const std::string& message)
{
    PrintError(message);
    std::fprintf(stderr, "Try '%s --help' for more information.\n", kProgram);
    return kExitUsage;
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string> args = cli::StartCommandLine(argc, argv);
    rtl::InitFloatingPointUnit();
    rtl::GetFormatSettings();

    std::vector<Run> runs;
    // Each Run copies this flag, so --show and --hide act only on the counts after them: "5 --show
    // 7 --hide 9" marks just 7. The format, jobs and start value hold for all runs, the last one
    // given winning.
    bool show = false;
    bool onlyCounts = false;
    cli::ReportFormat format = cli::ReportFormat::kText;
    int jobs = cli::DefaultJobCount();
    std::uint32_t startValue = experiment::kStartupSeed;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Tested first, so that after "--" even "--help" or a second "--" is a COUNT.
        if (onlyCounts) runs.push_back({arg, show});
        else if (arg == "--") onlyCounts = true;
        else if (arg == "--show") show = true;
        else if (arg == "--hide") show = false;
        else if (arg == "--help") return std::fputs(kUsage, stdout) >= 0 ? kExitSuccess : kExitRunFailed;
        else if (arg == "--version") return std::printf("%s %s\n", kProgram, kVersion) >= 0 ? kExitSuccess : kExitRunFailed;
        else if (IsOption(arg, "--format")) {
            const std::optional<std::string_view> value = OptionValue("--format", i, args);
            if (!value) return UsageError("option '--format' needs a value: text, csv or json");
            const std::optional<cli::ReportFormat> parsed = cli::ParseReportFormat(*value);
            if (!parsed) return UsageError("unknown format '" + std::string(*value) + "': use text, csv or json");
            format = *parsed;
        }
        else if (IsOption(arg, "--jobs")) {
            const std::optional<std::string_view> value = OptionValue("--jobs", i, args);
            if (!value) return UsageError("option '--jobs' needs a value: " + cli::JobCountRange());
            const std::optional<int> parsed = cli::ParseJobCount(*value);
            if (!parsed) {
                return UsageError("invalid --jobs value '" + std::string(*value) + "': " + cli::JobCountRange());
            }
            jobs = *parsed;
        }
        else if (IsOption(arg, "--seed")) {
            const std::optional<std::string_view> value = OptionValue("--seed", i, args);
            if (!value) return UsageError("option '--seed' needs a value: " + StartValueRange());
            const std::optional<std::uint32_t> parsed = experiment::ParseStartValue(*value);
            if (!parsed) {
                return UsageError("invalid --seed value '" + std::string(*value) + "': " + StartValueRange());
            }
            startValue = *parsed;
        }
        else runs.push_back({arg, show});
    }
    // Options alone, such as "--format=csv", end here with status 2.
    if (runs.empty()) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }

    // Seeded once, ahead of the loop: the runs continue one sequence, so a count's result depends
    // on the counts before it. Seeding for each run would make "100 100" give the same run twice.
    experiment::SeedRandom(startValue);
    // Static because the C library may still use the stream's buffer after main has returned.
    // setvbuf has to come before the first output to stdout, hence before any run.
    static char buffer[kOutputBuffer];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    // The records name startValue as their seed, so it must be the value given to SeedRandom.
    const std::unique_ptr<cli::Report> report = cli::MakeReport(format, jobs, startValue, stdout, stderr, kProgram);
    int status = kExitSuccess;
    // A later success does not clear a failure: "abc 10000" still runs 10000 and exits with 1.
    for (const Run& run : runs) {
        if (!report->Run(run.countText, run.show)) status = kExitRunFailed;
    }
    // Buffered output can fail as late as here, so a write error gives 1 even when all runs
    // succeeded.
    if (!report->Flush()) {
        PrintError("write error on standard output");
        return kExitRunFailed;
    }
    return status;
}
