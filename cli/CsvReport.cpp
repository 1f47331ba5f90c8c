#include "cli/CsvReport.h"

#include "experiment/CoinExperiment.h"
#include "experiment/RunReceiver.h"
#include "report/CsvRecord.h"

#include <string>

namespace cli {

namespace {

// Keeps the count and the tally of a run; it lists no trials. The record
// writes the quotient of the tally of a run that ended (report::CsvRecord).
struct RunValues final : experiment::RunReceiver {
    explicit RunValues(report::RunOutcome& outcome) noexcept : outcome(outcome) {}

    void Counted(std::int32_t c) override { outcome.Count = c; }
    void Listed(const experiment::ListedTrial&) override {}
    void Tallied(const experiment::ExperimentTally& t) override { outcome.Tally = t; }
    [[nodiscard]] std::string_view DecimalSeparator() const override { return "."; }
    void Ended(std::string_view) override {}

    report::RunOutcome& outcome;
};

}  // namespace

CsvReport::CsvReport(std::FILE* out, int workers, std::uint32_t startValue) : Report(out, workers, startValue)
{
    std::fwrite(report::kCsvHeader.data(), 1, report::kCsvHeader.size(), Out());
}

bool CsvReport::Run(std::string_view countText, bool /*show*/)
{
    report::RunOutcome outcome;
    RunValues values(outcome);
    bool failed = false;
    try {
        experiment::RunCoinExperiment(countText, experiment::ShowTrialQuery::Fixed(false), values, Workers());
    } catch (...) {
        failed = true;
        outcome.ErrorText = CurrentErrorText();
    }
    const std::string record = report::CsvRecord(countText, outcome, StartValue());
    std::fwrite(record.data(), 1, record.size(), Out());
    return !failed;
}

}  // namespace cli
