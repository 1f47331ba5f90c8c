#include "web/PageEntryPoints.h"

#include "experiment/RandomState.h"
#include "experiment/bulk/BulkCount.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/MemoCapacity.h"
#include "experiment/CoinExperiment.h"
#include "report/CsvRecord.h"
#include "report/Explanation.h"
#include "report/ProbabilityTree.h"
#include "experiment/TrialRule.h"
#include "web/ChartText.h"
#include "web/PageRun.h"
#include "web/TreeMarkup.h"

#include <emscripten/emscripten.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr char kDefaultSeparator[] = ".";
// The generator's state as a text: its 64-bit word in this many hex digits.
constexpr int kStateDigits = 16;
constexpr int kHex = 16;

// A run and the memo text it adds to.
struct Run {
    Run(std::string_view countText, bool listed, std::size_t memoCharacters, int readers)
        : lines(memoCharacters), run(countText, listed, lines, readers)
    {
    }
    web::MemoText lines;
    web::PageRun run;
    bool over = false;    // Step returned kFailed or kDone
    bool done = false;    // Step returned kDone
    bool round = false;   // Step returned kRound and its round is not yet joined
};

std::string input;
std::string taken;
std::string error;
std::string countText;  // the count text of the last run begun
bool begun = false;     // a run was begun
std::unique_ptr<Run> current;
experiment::StretchReading reading;
web::MemorySpan span;

// The number of characters of a UTF-8 text: the bytes that are no
// continuation bytes.
std::size_t Characters(std::string_view s) noexcept
{
    std::size_t n = 0;
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::string_view Input(std::int32_t bytes) noexcept
{
    return {input.data(), std::min(input.size(), static_cast<std::size_t>(bytes < 0 ? 0 : bytes))};
}

const web::MemorySpan* SpanOf(const void* address, std::size_t length) noexcept
{
    span = {static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address)),
            static_cast<std::uint32_t>(length)};
    return &span;
}

// Runs `step`; an exception ends the run with its error box text. An
// allocation that fails while listing is the memo full, as in the window.
template <typename Step>
std::int32_t Guarded(Step step)
{
    try {
        return static_cast<std::int32_t>(step());
    } catch (const rtl::Exception& e) {
        error = rtl::ErrorBoxText(e.Message());
    } catch (const std::bad_alloc&) {
        error = rtl::ErrorBoxText(rtl::kMemoCapacityMessage);
    } catch (...) {
        error = rtl::ErrorBoxText("");
    }
    return static_cast<std::int32_t>(web::StepResult::kFailed);
}

std::string StateText()
{
    std::string text(kStateDigits, '0');
    const std::uint64_t word = experiment::ToWord(experiment::ThreadRandomState());
    for (int i = 0; i < kStateDigits; ++i) text[i] = "0123456789abcdef"[word >> (4 * (kStateDigits - 1 - i)) & 0xF];
    return text;
}

std::string ChartText(web::TakeKind kind)
{
    if (!current || !current->done) return {};
    const std::vector<report::ChartPoint>& points = current->run.Chart().Points();
    const std::string& separator = rtl::FormatSettings.DecimalSeparator;
    if (kind == web::TakeKind::kChartMarkup) return web::ChartMarkup(points, separator);
    if (kind == web::TakeKind::kChartTable) return web::ChartTableText(points, separator);
    return report::ExplanationText(points.back().tally, separator);
}

std::string TreeText(web::TakeKind kind)
{
    if (!current || !current->done) return {};
    const report::ProbabilityTree tree(current->run.Count(), current->run.Tally());
    const std::string& separator = rtl::FormatSettings.DecimalSeparator;
    if (kind == web::TakeKind::kTreeMarkup) return web::TreeMarkup(tree, separator);
    return web::TreeTableText(tree, separator);
}

// The error box text: the failure of the run, else the full memo's refusal
// of its lines.
std::string ErrorText()
{
    if (error.empty() && current && current->done && current->lines.Refused()) {
        return rtl::ErrorBoxText(rtl::kMemoCapacityMessage);
    }
    return error;
}

// What the end of the last run says: the error box text of a run that
// failed, else the run's last evaluation line, whether the memo took it or
// not, and then the full memo's refusal.
std::string AnnouncementText()
{
    if (!error.empty() || !current || !current->done) return error;
    const std::string refusal = ErrorText();
    return refusal.empty() ? current->lines.Last() : current->lines.Last() + " " + refusal;
}

// The csv record of the last run, once it is over; its lines that the memo
// refused change nothing of it.
std::string RecordText()
{
    if (!begun || (current && !current->over)) return {};
    report::RunOutcome outcome;
    if (current) {
        outcome.Count = current->run.Count();
        outcome.Tally = current->run.Tally();
    }
    outcome.ErrorText = error;
    return report::CsvRecord(countText, outcome);
}

// The lines of a trial with the widest columns: the largest trial number,
// either coin, the longest result.
std::string WidestTrialLines()
{
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kNormalDigit = experiment::kDoubleHeadedDigit + 1;
    return experiment::TrialLine(kLargest, experiment::kDoubleHeadedDigit, experiment::kThrows) + "\n" +
           experiment::TrialLine(kLargest, kNormalDigit, experiment::kThrows) + "\n";
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE std::int32_t muenz_start(std::int32_t stateBytes)
{
    rtl::FormatSettings.DecimalSeparator = kDefaultSeparator;
    const std::string_view state = Input(stateBytes);
    std::uint64_t word = 0;
    if (state.size() == kStateDigits) {
        const auto [end, fault] = std::from_chars(state.data(), state.data() + state.size(), word, kHex);
        if (fault == std::errc() && end == state.data() + state.size()) {
            experiment::ThreadRandomState() = experiment::FromWord(word);
            return 1;
        }
    }
    experiment::SeedRandom(experiment::kStartupSeed);
    return state.empty() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE char* muenz_input(std::int32_t bytes)
{
    input.resize(static_cast<std::size_t>(bytes < 0 ? 0 : bytes));
    return input.data();
}

EMSCRIPTEN_KEEPALIVE void muenz_set_decimal_separator(std::int32_t bytes)
{
    const std::string_view symbol = Input(bytes);
    rtl::FormatSettings.DecimalSeparator = Characters(symbol) == 1 ? std::string(symbol) : kDefaultSeparator;
}

EMSCRIPTEN_KEEPALIVE std::int32_t muenz_begin_run(std::int32_t bytes, std::int32_t listed, double memoCharacters,
                                                  std::int32_t readers)
{
    current.reset();
    error.clear();
    countText.assign(Input(bytes));
    begun = true;
    return Guarded([&] {
        current = std::make_unique<Run>(Input(bytes), listed != 0, static_cast<std::size_t>(memoCharacters),
                                        static_cast<int>(readers));
        return web::StepResult::kListed;
    });
}

EMSCRIPTEN_KEEPALIVE std::int32_t muenz_step()
{
    if (!current || current->over || current->round) return web::kOutOfOrder;
    const std::int32_t result = error.empty() ? Guarded([] { return current->run.Step(); })
                                              : static_cast<std::int32_t>(web::StepResult::kFailed);
    current->round = result == static_cast<std::int32_t>(web::StepResult::kRound);
    current->done = result == static_cast<std::int32_t>(web::StepResult::kDone);
    current->over = current->done || result == static_cast<std::int32_t>(web::StepResult::kFailed);
    return result;
}

EMSCRIPTEN_KEEPALIVE const web::MemorySpan* muenz_round()
{
    if (!current || !current->round) return nullptr;
    const std::span<const experiment::Stretch> round = current->run.Round();
    return SpanOf(round.data(), round.size());
}

EMSCRIPTEN_KEEPALIVE const void* muenz_read_stretch()
{
    experiment::Stretch stretch;
    if (input.size() != sizeof stretch) return nullptr;
    std::memcpy(&stretch, input.data(), sizeof stretch);
    if (stretch.blocks > experiment::StretchRounds::kMostStretchBlocks) return nullptr;
    reading = experiment::ReadStretch(stretch);
    return &reading;
}

EMSCRIPTEN_KEEPALIVE std::int32_t muenz_deliver(std::int32_t index)
{
    if (!current || !current->round || index < 0 || static_cast<std::size_t>(index) >= current->run.Round().size() ||
        input.size() != sizeof reading) {
        return web::kOutOfOrder;
    }
    std::memcpy(&reading, input.data(), sizeof reading);
    // A join that fails ends the round, and the next step reports the error.
    const std::int32_t joined = Guarded([&] {
        return current->run.Deliver(static_cast<std::size_t>(index), reading) ? 1 : 0;
    });
    if (joined == 1 || !error.empty()) current->round = false;
    return current->round ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE double muenz_progress()
{
    return current ? current->run.Progress() : 1.0;
}

EMSCRIPTEN_KEEPALIVE const web::MemorySpan* muenz_take(std::int32_t kind)
{
    try {
        switch (static_cast<web::TakeKind>(kind)) {
        case web::TakeKind::kLines: taken = current ? current->lines.Take() : std::string(); break;
        case web::TakeKind::kError: taken = ErrorText(); break;
        case web::TakeKind::kChartMarkup:
        case web::TakeKind::kChartTable:
        case web::TakeKind::kExplanation: taken = ChartText(static_cast<web::TakeKind>(kind)); break;
        case web::TakeKind::kState: taken = StateText(); break;
        case web::TakeKind::kTreeMarkup:
        case web::TakeKind::kTreeTable: taken = TreeText(static_cast<web::TakeKind>(kind)); break;
        case web::TakeKind::kRecord: taken = RecordText(); break;
        case web::TakeKind::kCsvHeader: taken = report::kCsvHeader; break;
        case web::TakeKind::kWidestTrialLines: taken = WidestTrialLines(); break;
        case web::TakeKind::kAnnouncement: taken = AnnouncementText(); break;
        default: return nullptr;
        }
    } catch (const std::bad_alloc&) {
        taken.clear();
    }
    return SpanOf(taken.data(), taken.size());
}

}  // extern "C"
