#include "web/PageSession.h"

#include "experiment/CoinExperiment.h"
#include "experiment/RandomState.h"
#include "experiment/TrialRule.h"
#include "experiment/bulk/BulkCount.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/MemoCapacity.h"
#include "report/CsvRecord.h"
#include "report/Explanation.h"
#include "report/LineReport.h"
#include "report/ProbabilityTree.h"
#include "web/ChartText.h"
#include "web/PageBoundary.h"
#include "web/TreeMarkup.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace web {

namespace {

constexpr char kDefaultSeparator[] = ".";
// The generator's state as a text: its 64-bit word in this many hex digits.
constexpr int kStateDigits = 16;
constexpr int kHex = 16;

// The number of characters of a UTF-8 text: the bytes that are no
// continuation bytes.
std::size_t Characters(std::string_view s) noexcept
{
    std::size_t n = 0;
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Runs `step`; an exception ends the run with its error box text in
// `error`. An allocation that fails while listing is the memo full, as in
// the window.
template <typename Step>
std::int32_t Guarded(std::string& error, Step step)
{
    try {
        return static_cast<std::int32_t>(step());
    } catch (const std::bad_alloc&) {
        error = rtl::ErrorBoxText(rtl::kMemoCapacityMessage);
    } catch (...) {
        error = rtl::ErrorBoxText(rtl::CurrentExceptionText(rtl::ForeignExceptionText::kEmpty));
    }
    return static_cast<std::int32_t>(StepResult::kFailed);
}

std::string StateText()
{
    std::string text(kStateDigits, '0');
    const std::uint64_t word = experiment::ToWord(experiment::ThreadRandomState());
    for (int i = 0; i < kStateDigits; ++i) text[i] = "0123456789abcdef"[word >> (4 * (kStateDigits - 1 - i)) & 0xF];
    return text;
}

// The lines of a trial with the widest columns: the largest trial number,
// either coin, the longest result.
std::string WidestTrialLines()
{
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kNormalDigit = experiment::kDoubleHeadedDigit + 1;
    return report::TrialLine(kLargest, experiment::kDoubleHeadedDigit, experiment::kThrows) + "\n" +
           report::TrialLine(kLargest, kNormalDigit, experiment::kThrows) + "\n";
}

}  // namespace

PageSession::Run::Run(std::string_view countText, bool listed, std::size_t memoCharacters, int readers)
    : lines(memoCharacters), run(countText, listed, lines, readers)
{
}

bool PageSession::Start(std::int32_t stateBytes)
{
    rtl::FormatSettings.DecimalSeparator = kDefaultSeparator;
    const std::string_view state = InputText(stateBytes);
    std::uint64_t word = 0;
    if (state.size() == kStateDigits) {
        const auto [end, fault] = std::from_chars(state.data(), state.data() + state.size(), word, kHex);
        if (fault == std::errc() && end == state.data() + state.size()) {
            experiment::ThreadRandomState() = experiment::FromWord(word);
            return true;
        }
    }
    experiment::SeedRandom(experiment::kStartupSeed);
    return state.empty();
}

char* PageSession::Input(std::int32_t bytes)
{
    input_.resize(static_cast<std::size_t>(bytes < 0 ? 0 : bytes));
    return input_.data();
}

void PageSession::SetDecimalSeparator(std::int32_t bytes)
{
    const std::string_view symbol = InputText(bytes);
    rtl::FormatSettings.DecimalSeparator = Characters(symbol) == 1 ? std::string(symbol) : kDefaultSeparator;
}

void PageSession::SetChartView(double width, double fontSize, bool wholeAxis) noexcept
{
    view_ = ChartView{width, fontSize, wholeAxis}.Clamped();
}

std::int32_t PageSession::BeginRun(std::int32_t bytes, bool listed, double memoCharacters, std::int32_t readers)
{
    current_.reset();
    error_.clear();
    countText_.assign(InputText(bytes));
    begun_ = true;
    begunState_ = experiment::ThreadRandomState();
    begunChart_ = chart_;
    return Guarded(error_, [&] {
        current_ = std::make_unique<Run>(InputText(bytes), listed, static_cast<std::size_t>(memoCharacters),
                                         static_cast<int>(readers));
        return StepResult::kListed;
    });
}

std::int32_t PageSession::Step()
{
    if (!current_ || current_->over || current_->round) return kOutOfOrder;
    const std::int32_t result = error_.empty() ? Guarded(error_, [this] {
        const StepResult step = current_->run.Step();
        if (step == StepResult::kDone) {
            const PageRun& run = current_->run;
            chart_.Add(run.Count(), run.Chart().Points(), run.Tally());
        }
        return step;
    })
                                               : static_cast<std::int32_t>(StepResult::kFailed);
    current_->round = result == static_cast<std::int32_t>(StepResult::kRound);
    current_->done = result == static_cast<std::int32_t>(StepResult::kDone);
    current_->over = current_->done || result == static_cast<std::int32_t>(StepResult::kFailed);
    return result;
}

std::optional<std::span<const experiment::Stretch>> PageSession::Round() const
{
    if (!current_ || !current_->round) return std::nullopt;
    return current_->run.Round();
}

const experiment::StretchReading* PageSession::ReadStretch()
{
    experiment::Stretch stretch;
    if (input_.size() != sizeof stretch) return nullptr;
    std::memcpy(&stretch, input_.data(), sizeof stretch);
    if (stretch.blocks > experiment::StretchRounds::kMostStretchBlocks) return nullptr;
    reading_ = experiment::ReadStretch(stretch);
    return &reading_;
}

std::int32_t PageSession::Deliver(std::int32_t index)
{
    if (!current_ || !current_->round || index < 0 ||
        static_cast<std::size_t>(index) >= current_->run.Round().size() || input_.size() != sizeof reading_) {
        return kOutOfOrder;
    }
    std::memcpy(&reading_, input_.data(), sizeof reading_);
    // A join that fails ends the round, and the next step reports the error.
    const std::int32_t joined = Guarded(error_, [&] {
        return current_->run.Deliver(static_cast<std::size_t>(index), reading_) ? 1 : 0;
    });
    if (joined == 1 || !error_.empty()) current_->round = false;
    return current_->round ? 0 : 1;
}

std::int32_t PageSession::AbandonRun()
{
    if (!begun_) return kOutOfOrder;
    experiment::ThreadRandomState() = begunState_;
    chart_ = begunChart_;
    current_.reset();
    error_.clear();
    begun_ = false;
    return 1;
}

double PageSession::Progress() const noexcept
{
    return current_ ? current_->run.Progress() : 1.0;
}

std::optional<std::string_view> PageSession::Take(std::int32_t kind)
{
    try {
        switch (static_cast<TakeKind>(kind)) {
        case TakeKind::kLines: taken_ = current_ ? current_->lines.Take() : std::string(); break;
        case TakeKind::kError: taken_ = ErrorText(); break;
        case TakeKind::kChartMarkup:
        case TakeKind::kChartTable:
        case TakeKind::kExplanation: taken_ = ChartText(static_cast<TakeKind>(kind)); break;
        case TakeKind::kState: taken_ = StateText(); break;
        case TakeKind::kTreeMarkup:
        case TakeKind::kTreeTable: taken_ = TreeText(static_cast<TakeKind>(kind)); break;
        case TakeKind::kRecord: taken_ = RecordText(); break;
        case TakeKind::kCsvHeader: taken_ = report::kCsvHeader; break;
        case TakeKind::kWidestTrialLines: taken_ = WidestTrialLines(); break;
        case TakeKind::kAnnouncement: taken_ = AnnouncementText(); break;
        default: return std::nullopt;
        }
    } catch (const std::bad_alloc&) {
        taken_.clear();
    }
    return taken_;
}

std::string_view PageSession::InputText(std::int32_t bytes) const noexcept
{
    return {input_.data(), std::min(input_.size(), static_cast<std::size_t>(bytes < 0 ? 0 : bytes))};
}

// The chart of the runs so far, unless a run goes on; its table and its
// explanation are the last run's, once it ended with its evaluation.
std::string PageSession::ChartText(TakeKind kind) const
{
    const std::string& separator = rtl::FormatSettings.DecimalSeparator;
    if (kind == TakeKind::kChartMarkup) {
        const bool going = current_ && !current_->over;
        return going || chart_.Runs().empty() ? std::string() : ChartMarkup(chart_, view_, separator);
    }
    if (!current_ || !current_->done) return {};
    const std::vector<report::ChartPoint>& points = current_->run.Chart().Points();
    if (kind == TakeKind::kChartTable) return ChartTableText(points, separator);
    return report::ExplanationText(points.back().tally, separator);
}

std::string PageSession::TreeText(TakeKind kind) const
{
    if (!current_ || !current_->done) return {};
    const report::ProbabilityTree tree(current_->run.Count(), current_->run.Tally());
    const std::string& separator = rtl::FormatSettings.DecimalSeparator;
    if (kind == TakeKind::kTreeMarkup) return TreeMarkup(tree, separator);
    return TreeTableText(tree, separator);
}

// The error box text: the failure of the run, else the full memo's refusal
// of its lines.
std::string PageSession::ErrorText() const
{
    if (error_.empty() && current_ && current_->done && current_->lines.Refused()) {
        return rtl::ErrorBoxText(rtl::kMemoCapacityMessage);
    }
    return error_;
}

// What the end of the last run says: the error box text of a run that
// failed, else the run's last evaluation line, whether the memo took it or
// not, and then the full memo's refusal.
std::string PageSession::AnnouncementText() const
{
    if (!error_.empty() || !current_ || !current_->done) return error_;
    const std::string refusal = ErrorText();
    return refusal.empty() ? current_->lines.Last() : current_->lines.Last() + " " + refusal;
}

// The csv record of the last run, once it is over; its lines that the memo
// refused change nothing of it.
std::string PageSession::RecordText() const
{
    if (!begun_ || (current_ && !current_->over)) return {};
    report::RunOutcome outcome;
    if (current_) {
        outcome.Count = current_->run.Count();
        outcome.Tally = current_->run.Tally();
    }
    outcome.ErrorText = error_;
    return report::CsvRecord(countText_, outcome, experiment::kStartupSeed);
}

}  // namespace web
