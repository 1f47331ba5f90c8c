#include "cli/CsvReport.h"

#include "cli/ValidUtf8.h"
#include "experiment/CoinExperiment.h"
#include "experiment/RunReceiver.h"
#include "platform/rtl/NumberText.h"

#include <optional>

namespace cli {

namespace {

constexpr std::string_view kHeader =
    "count,five_heads,six_heads,six_heads_double_headed,six_heads_normal,quotient,error\n";
constexpr std::string_view kNeedsQuotes = ",\"\r\n";
constexpr char kSeparator = ',';
constexpr std::size_t kCounters = 4;
constexpr char kQuote = '"';

// Appends `text` as one field: as it stands, or quoted with its quotes
// doubled when it holds a separator, a quote or a line break.
void AppendField(std::string& row, std::string_view text)
{
    const std::string field = ValidUtf8(text);
    if (field.find_first_of(kNeedsQuotes) == std::string::npos) {
        row += field;
        return;
    }
    row += kQuote;
    for (const char c : field) {
        if (c == kQuote) row += kQuote;
        row += c;
    }
    row += kQuote;
}

// Keeps the count and the tally of a run; it lists no trials.
struct RunValues final : experiment::RunReceiver {
    void Counted(std::int32_t c) override { count = c; }
    void Listed(const experiment::ListedTrial&) override {}
    void Tallied(const experiment::ExperimentTally& t) override { tally = t; }

    std::optional<std::int32_t> count;
    std::optional<experiment::ExperimentTally> tally;
};

}  // namespace

CsvReport::CsvReport(std::FILE* out, int workers) : Report(out, workers)
{
    std::fwrite(kHeader.data(), 1, kHeader.size(), Out());
}

bool CsvReport::Run(std::string_view countText, bool /*show*/)
{
    RunValues values;
    std::string quotient;
    std::string error;
    bool failed = false;
    try {
        experiment::RunCoinExperiment(countText, experiment::ShowTrialQuery::Fixed(false), values, Workers());
        quotient = experiment::QuotientText(*values.tally, kDecimalSeparator);
    } catch (...) {
        failed = true;
        error = CurrentErrorText();
    }

    row_.clear();
    AppendField(row_, values.count ? rtl::IntToStr(*values.count) : std::string(countText));
    if (const auto& t = values.tally) {
        for (const std::int32_t counter : {t->FiveHeads, t->SixHeads, t->SixHeadsDoubleHeaded, t->SixHeadsNormal}) {
            row_ += kSeparator;
            row_ += rtl::IntToStr(counter);
        }
    } else {
        row_.append(kCounters, kSeparator);
    }
    row_ += kSeparator;
    row_ += quotient;
    row_ += kSeparator;
    AppendField(row_, error);
    row_ += '\n';
    std::fwrite(row_.data(), 1, row_.size(), Out());
    return !failed;
}

}  // namespace cli
