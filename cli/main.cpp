// muenzexperiment-cli: the coin experiment for scripts. Each COUNT is one
// press of the window's start button, in order, on one generator seeded once.

#include "cli/StreamLines.h"
#include "experiment/CoinExperiment.h"
#include "experiment/RandomState.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FloatingPoint.h"
#include "platform/rtl/FormatSettings.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitRunFailed = 1;
constexpr int kExitUsage = 2;
constexpr char kProgram[] = "muenzexperiment-cli";
constexpr char kVersion[] = MUENZ_VERSION;
constexpr std::size_t kOutputBuffer = 1 << 16;

constexpr char kUsage[] =
    "Usage: muenzexperiment-cli [--show | --hide | --] COUNT...\n"
    "Runs the coin experiment once for each COUNT, in order, on one generator\n"
    "seeded once at start, and prints the report lines.\n"
    "\n"
    "  --show     list every trial of the counts that follow\n"
    "  --hide     stop listing trials (the default)\n"
    "  --         every argument after it is a COUNT\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "A COUNT is taken as it stands: a decimal integer after optional blanks, or\n"
    "hexadecimal after $, x or 0x. Exit status: 0 when every run succeeded, 1\n"
    "when any run failed, 2 when no COUNT was given.\n";

struct Run {
    std::string_view countText;
    bool show;
};

void PrintError(std::string_view message)
{
    std::fprintf(stderr, "%s: %.*s\n", kProgram, static_cast<int>(message.size()), message.data());
}

}  // namespace

int main(int argc, char* argv[])
{
    rtl::InitFloatingPointUnit();
    experiment::SeedRandom(experiment::kStartupSeed);
    rtl::GetFormatSettings();

    std::vector<Run> runs;
    bool show = false;
    bool onlyCounts = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (onlyCounts) runs.push_back({arg, show});
        else if (arg == "--") onlyCounts = true;
        else if (arg == "--show") show = true;
        else if (arg == "--hide") show = false;
        else if (arg == "--help") return std::fputs(kUsage, stdout) >= 0 ? kExitSuccess : kExitRunFailed;
        else if (arg == "--version") return std::printf("%s %s\n", kProgram, kVersion) >= 0 ? kExitSuccess : kExitRunFailed;
        else runs.push_back({arg, show});
    }
    if (runs.empty()) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }

    static char buffer[kOutputBuffer];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    cli::StreamLines output(stdout);
    int status = kExitSuccess;
    for (const Run& run : runs) {
        try {
            experiment::RunCoinExperiment(run.countText, experiment::ShowTrialQuery::Fixed(run.show),
                                          output);
        } catch (const rtl::Exception& e) {
            status = kExitRunFailed;
            static_cast<void>(output.Flush());
            PrintError(rtl::ErrorBoxText(e.Message()));
        } catch (...) {
            status = kExitRunFailed;
            static_cast<void>(output.Flush());
            PrintError("");
        }
    }
    if (!output.Flush()) {
        PrintError("write error on standard output");
        return kExitRunFailed;
    }
    return status;
}
