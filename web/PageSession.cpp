#include "web/PageSession.h"

#include "experiment/CoinExperiment.h"
#include "experiment/RandomState.h"
#include "experiment/StartValue.h"
#include "experiment/TrialRule.h"
#include "experiment/bulk/BulkCount.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/MemoCapacity.h"
#include "report/CsvRecord.h"
#include "report/Explanation.h"
#include "report/LineReport.h"
#include "report/GermanTexts.h"
#include "report/ProbabilityTree.h"
#include "report/TextParts.h"
#include "web/ChartText.h"
#include "web/LinkSettings.h"
#include "web/PageBoundary.h"
#include "web/TreeMarkup.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace web {

namespace {

constexpr char kDefaultSeparator[] = ".";
// The generator's state as a text: its 64-bit word in this many hex digits,
// then kStartSeparator and the start value of its sequence in decimal.
constexpr std::size_t kStateDigits = 16;
constexpr int kHex = 16;
constexpr char kStartSeparator = ':';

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

// Whether `text` is the whole of an unsigned number in `base`, which goes
// into `value`.
template <typename Unsigned>
bool WholeNumber(std::string_view text, Unsigned& value, int base) noexcept
{
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return fault == std::errc() && end == text.data() + text.size();
}

// The state that SeedRandom(startValue) leaves; the calling thread's state
// stays as it was.
experiment::RandomState SeededState(std::uint32_t startValue) noexcept
{
    const experiment::RandomState before = experiment::ThreadRandomState();
    experiment::SeedRandom(startValue);
    const experiment::RandomState seeded = experiment::ThreadRandomState();
    experiment::ThreadRandomState() = before;
    return seeded;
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
    std::uint32_t startValue = 0;
    if (state.size() > kStateDigits + 1 && state[kStateDigits] == kStartSeparator &&
        WholeNumber(state.substr(0, kStateDigits), word, kHex) &&
        WholeNumber(state.substr(kStateDigits + 1), startValue, 10)) {
        experiment::ThreadRandomState() = experiment::FromWord(word);
        startValue_ = startValue;
        return true;
    }
    experiment::SeedRandom(experiment::kStartupSeed);
    startValue_ = experiment::kStartupSeed;
    return state.empty();
}

std::int32_t PageSession::Restart(std::int32_t bytes)
{
    if (Going()) return kOutOfOrder;
    const std::string_view text = InputText(bytes);
    const std::optional<std::uint32_t> startValue = experiment::ParseStartValue(text);
    if (startValue) {
        StartSequence(*startValue);
        return 1;
    }
    try {
        note_ = NoStartValueNote(text);
    } catch (const std::bad_alloc&) {
        note_.clear();
    }
    return 0;
}

std::int32_t PageSession::ReadLink(std::int32_t countBytes, std::int32_t listedBytes, std::int32_t startBytes)
{
    if (Going()) return kOutOfOrder;
    // The next `bytes` of the input from `at` on, nothing for a negative
    // length.
    std::size_t at = 0;
    const auto next = [&](std::int32_t bytes) -> std::optional<std::string_view> {
        if (bytes < 0) return std::nullopt;
        const std::string_view text = std::string_view(input_).substr(std::min(at, input_.size()),
                                                                      static_cast<std::size_t>(bytes));
        at += text.size();
        return text;
    };
    LinkTexts texts;
    texts.Count = next(countBytes);
    texts.Listed = next(listedBytes);
    texts.StartValue = next(startBytes);
    std::int32_t taken = 0;
    try {
        LinkSettings settings = ReadLinkSettings(texts);
        if (settings.CountTaken) taken |= static_cast<std::int32_t>(LinkTaken::kCount);
        if (settings.Listed) {
            taken |= static_cast<std::int32_t>(*settings.Listed ? LinkTaken::kListed : LinkTaken::kUnlisted);
        }
        if (settings.StartValue) {
            StartSequence(*settings.StartValue);
            taken |= static_cast<std::int32_t>(LinkTaken::kStartValue);
        }
        note_ = std::move(settings.Note);
    } catch (const std::bad_alloc&) {
        note_.clear();
    }
    return taken;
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
    if (!Going() || current_->round) return kOutOfOrder;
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
        case TakeKind::kStartStatus: taken_ = StartStatusText(); break;
        case TakeKind::kSettingsNote: taken_ = note_; break;
        default: return std::nullopt;
        }
    } catch (const std::bad_alloc&) {
        taken_.clear();
    }
    return taken_;
}

bool PageSession::Going() const noexcept
{
    return current_ && !current_->over;
}

// The generator from SeedRandom(startValue), a sequence of its own: the run
// before it, over, can no longer be dropped.
void PageSession::StartSequence(std::uint32_t startValue) noexcept
{
    experiment::SeedRandom(startValue);
    startValue_ = startValue;
    current_.reset();
    error_.clear();
    note_.clear();
    begun_ = false;
}

std::string_view PageSession::InputText(std::int32_t bytes) const noexcept
{
    return {input_.data(), std::min(input_.size(), static_cast<std::size_t>(bytes < 0 ? 0 : bytes))};
}

std::string PageSession::StateText() const
{
    std::string text(kStateDigits, '0');
    const std::uint64_t word = experiment::ToWord(experiment::ThreadRandomState());
    for (std::size_t i = 0; i < kStateDigits; ++i) {
        text[i] = "0123456789abcdef"[word >> (4 * (kStateDigits - 1 - i)) & 0xF];
    }
    return text + kStartSeparator + std::to_string(startValue_);
}

// From which start value the next run draws: the first numbers of its
// sequence while the generator stands where the start value put it.
std::string PageSession::StartStatusText() const
{
    const bool fresh = experiment::ThreadRandomState() == SeededState(startValue_);
    const report::PageTexts& texts = report::kGerman.Page;
    return report::Filled(fresh ? texts.StartFresh : texts.StartGoesOn, {std::to_string(startValue_)});
}

// The chart of the runs so far, unless a run goes on; its table and its
// explanation are the last run's, once it ended with its evaluation.
std::string PageSession::ChartText(TakeKind kind) const
{
    const std::string& separator = rtl::FormatSettings.DecimalSeparator;
    if (kind == TakeKind::kChartMarkup) {
        return Going() || chart_.Runs().empty() ? std::string() : ChartMarkup(chart_, view_, separator);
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
    return report::CsvRecord(countText_, outcome, startValue_);
}

}  // namespace web
