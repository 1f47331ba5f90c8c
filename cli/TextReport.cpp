/*
 * Writes a run's lines to the output and turns whatever the experiment throws into a message and a
 * false result, so one bad count does not stop its caller.
 */
#include "cli/TextReport.h"

#include "experiment/CoinExperiment.h"
#include "report/LineReport.h"

namespace cli {

TextReport::TextReport(std::FILE* out, std::FILE* errors, std::string_view program, int workers,
                       std::uint32_t startValue)
    : Report(out, workers, startValue), lines_(out), errors_(errors), program_(program)
{
}

bool TextReport::Run(std::string_view countText, bool show)
{
    try {
        report::LineReport report(lines_);
        experiment::RunCoinExperiment(countText, experiment::ShowTrialQuery::Fixed(show), report, Workers());
        return true;
    } catch (...) {
        // The count "0" ends here too: with no five heads, the quotient raises EInvalidOp.
        const std::string message = CurrentErrorText();
        // The lines of the run come first, also where both streams are one.
        static_cast<void>(lines_.Flush());
        std::fprintf(errors_, "%s: %.*s\n", program_.c_str(), static_cast<int>(message.size()), message.data());
        return false;
    }
}

}  // namespace cli
