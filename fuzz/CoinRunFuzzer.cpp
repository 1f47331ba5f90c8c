// Fuzzes coin runs: any generator state, and for every trial an answer from
// the input's bits, or one fixed answer for the whole run. A listed or
// per-trial run has a count from -32 to 2015; an unlisted one, counted in
// blocks, a count from -32 to 131039, about a dozen blocks of draws, with
// either kind of drawing instructions. Every run leaves the same lines, error
// and generator state as the straightforward run, and keeps the counters'
// invariants
// SixHeads = SixHeadsDoubleHeaded + SixHeadsNormal <= FiveHeads <= trials,
// asks once per trial, appends one line per yes and then the evaluation lines
// (the last only when some trial reached five heads, else EInvalidOp), makes
// 1 to 7 draws per trial and none outside the trials, and each listed line
// shows what its trial's draws gave.

#include "experiment/CoinExperiment.h"
#include "experiment/RandomState.h"
#include "experiment/TrialCounter.h"
#include "experiment/TrialRule.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/Require.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/TStringList.h"
#include "reference/ReferenceRun.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using experiment::RandomState;

using experiment::kCoinCount;
using experiment::kDoubleHeadedDigit;
using experiment::kFaces;
using experiment::kFifthThrow;
using experiment::kMostTrialDraws;
using experiment::kTails;
using experiment::kThrows;

constexpr int kCountRange = 2048;
// An unlisted count takes its high bits from the mode byte.
constexpr int kUnlistedCountRange = 1 << 17;
constexpr int kSmallestCount = -32;
constexpr std::uint8_t kFixedAnswerBit = 1;
constexpr std::uint8_t kPortableBit = 2;
constexpr int kModeFlags = 2;   // the mode byte's bits below its count bits
constexpr int kCountBits = 16;
constexpr int kBitsPerByte = 8;
constexpr std::size_t kEvaluationLines = 5;
constexpr long double kQuotientTolerance = 5.01e-15L;  // half a unit in the 15th digit, relative

const std::string kDoubleHeadedResult = "\tMünze: Doppelkopf\tResultat:  1 1 1 1 1 1";
const std::string kNormalResult = "\tMünze: normal\tResultat: ";
const std::string kQuotientLabel = "Häufigkeit mit welcher nach fünfmal Kopf nochmals Kopf geworfen wird:";

RandomState Advance(RandomState s)
{
    return experiment::FromWord(experiment::Step64(experiment::ToWord(s)));
}

// What one trial's draws gave, read off the generator: the coin digit, and
// for a normal coin its throws up to the first tails.
struct Draws {
    std::int32_t digit = 0;
    std::string throws;  // " 1" per heads, " 0" for the tails
    int heads = 0;       // all six for the double-headed coin
    int count = 0;       // draws made
    RandomState after;
};

Draws DrawsFrom(RandomState s)
{
    Draws d;
    s = Advance(s);
    d.digit = static_cast<std::int32_t>(experiment::Draw31(experiment::ToWord(s))) % kCoinCount;
    d.count = 1;
    if (d.digit == kDoubleHeadedDigit) {
        d.heads = kThrows;
    } else {
        while (d.heads < kThrows) {
            s = Advance(s);
            ++d.count;
            if (static_cast<std::int32_t>(experiment::Draw31(experiment::ToWord(s))) % kFaces == kTails) {
                d.throws += " 0";
                break;
            }
            d.throws += " 1";
            ++d.heads;
        }
    }
    d.after = s;
    return d;
}

std::string ExpectedLine(int trial, const Draws& d)
{
    return "Versuch: " + std::to_string(trial) + "\tZufallszahl: " + std::to_string(d.digit) +
           (d.digit == kDoubleHeadedDigit ? kDoubleHeadedResult : kNormalResult + d.throws);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The integers of an evaluation line in order, signs included, each read
// with from_chars.
std::vector<std::int64_t> Numbers(std::string_view line)
{
    std::vector<std::int64_t> numbers;
    for (std::size_t i = 0; i < line.size();) {
        const bool signedNumber = line[i] == '-' && i + 1 < line.size() && IsDigit(line[i + 1]);
        if (!IsDigit(line[i]) && !signedNumber) {
            ++i;
            continue;
        }
        std::int64_t n = 0;
        const auto [ptr, ec] = std::from_chars(line.data() + i, line.data() + line.size(), n);
        fuzz::Require(ec == std::errc{}, "number out of range in an evaluation line");
        numbers.push_back(n);
        i = static_cast<std::size_t>(ptr - line.data());
    }
    return numbers;
}

// The counters as the evaluation lines after the `listed` trial lines show
// them; checks the block's shape and the quotient on the way.
experiment::ExperimentTally ReadEvaluation(const std::vector<std::string>& lines, std::size_t listed, int count,
                                           bool invalidOp)
{
    fuzz::Require(lines.size() - listed == kEvaluationLines - (invalidOp ? 1 : 0), "evaluation line count");
    fuzz::Require(lines[listed + 1] == "Anzahl Ziehungen: " + std::to_string(count), "count line");
    const std::vector<std::int64_t> five = Numbers(lines[listed + 2]);
    const std::vector<std::int64_t> six = Numbers(lines[listed + 3]);
    fuzz::Require(five.size() == 2 && six.size() == 4, "counter lines");  // "5mal", "6mal" come first
    for (const std::int64_t n : {five[1], six[1], six[2], six[3]}) {
        fuzz::Require(n >= 0 && n <= std::max(count, 0), "a counter outside 0..trials");
    }
    const experiment::ExperimentTally tally{static_cast<std::int32_t>(five[1]), static_cast<std::int32_t>(six[1]),
                                            static_cast<std::int32_t>(six[2]), static_cast<std::int32_t>(six[3])};
    if (!invalidOp) {
        const std::string& last = lines.back();
        fuzz::Require(last.starts_with(kQuotientLabel), "quotient line");
        const long double quotient = std::strtold(last.c_str() + kQuotientLabel.size(), nullptr);
        const long double exact =
            static_cast<long double>(tally.SixHeads) / static_cast<long double>(tally.FiveHeads);
        fuzz::Require(std::fabs(quotient - exact) <= kQuotientTolerance * exact, "quotient text");
    }
    return tally;
}

// Everything a run leaves behind.
struct Outcome {
    std::vector<std::string> lines;
    std::string error;
    RandomState state;
    std::vector<RandomState> askedIn;  // the state at each ask of a per-trial query

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Runs `run` from `start` with the answers of `answerBits` (none: the fixed
// answer), catching the error it raises.
Outcome Perform(void (*run)(std::string_view, const experiment::ShowTrialQuery&, rtl::TStrings&), int count,
                RandomState start, bool fixedAnswer, const std::vector<std::uint8_t>& answerBits)
{
    Outcome outcome;
    std::size_t asks = 0;
    const auto ask = [&] {
        outcome.askedIn.push_back(experiment::ThreadRandomState());
        const std::size_t bit = asks++ % (answerBits.size() * kBitsPerByte);
        return ((answerBits[bit / kBitsPerByte] >> (bit % kBitsPerByte)) & 1U) != 0;
    };
    const experiment::ShowTrialQuery query =
        answerBits.empty() ? experiment::ShowTrialQuery::Fixed(fixedAnswer) : experiment::ShowTrialQuery(ask);
    experiment::ThreadRandomState() = start;
    rtl::TStringList output;
    try {
        run(rtl::IntToStr(count), query, output);
    } catch (const rtl::Exception& e) {
        outcome.error = e.Message();
    }
    outcome.lines = output.Lines();
    outcome.state = experiment::ThreadRandomState();
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const RandomState start{in.Next<std::uint32_t>(), in.Next<std::uint32_t>()};
    const auto countBits = in.Next<std::uint16_t>();
    const std::uint8_t mode = in.Next();
    const bool fixedAnswer = (mode & kFixedAnswerBit) != 0;
    std::vector<std::uint8_t> answerBits;
    while (in.Remaining() > 0) answerBits.push_back(in.Next());
    const bool perTrial = !answerBits.empty();
    const bool unlisted = !perTrial && !fixedAnswer;
    const std::uint32_t unlistedBits = std::uint32_t{mode} >> kModeFlags << kCountBits | countBits;
    const int count = unlisted ? static_cast<int>(unlistedBits % kUnlistedCountRange) + kSmallestCount
                               : countBits % kCountRange + kSmallestCount;

    const Outcome outcome = Perform(experiment::RunCoinExperiment, count, start, fixedAnswer, answerBits);
    const Outcome expected = Perform(experiment::reference::RunCoinExperiment, count, start, fixedAnswer, answerBits);
    fuzz::Require(outcome == expected, "lines, error, asks and state as the straightforward run's");
    if (unlisted) {
        RandomState state = start;
        const auto instructions = (mode & kPortableBit) != 0 ? experiment::DrawInstructions::kPortable
                                                             : experiment::DrawInstructions::kFastest;
        rtl::TStringList unused;
        experiment::ThreadRandomState() = start;
        const experiment::ExperimentTally tally =
            experiment::reference::RunTrials(count, experiment::ShowTrialQuery::Fixed(false), unused);
        fuzz::Require(experiment::CountTrials(count, state, instructions) == tally, "bulk tally");
        fuzz::Require(state == experiment::ThreadRandomState(), "bulk state");
    }

    const bool invalidOp = outcome.error == rtl::EInvalidOp().Message();
    fuzz::Require(outcome.error.empty() || invalidOp, "no error but EInvalidOp");
    const std::vector<std::string>& lines = outcome.lines;
    const int trials = std::max(count, 0);

    // Listed lines, then the evaluation: its first line is the only empty one.
    const auto blank = std::find(lines.begin(), lines.end(), std::string());
    fuzz::Require(blank != lines.end(), "no evaluation block");
    const auto listed = static_cast<std::size_t>(blank - lines.begin());
    const experiment::ExperimentTally tally = ReadEvaluation(lines, listed, count, invalidOp);
    fuzz::Require(tally.SixHeads == tally.SixHeadsDoubleHeaded + tally.SixHeadsNormal,
                  "SixHeads = SixHeadsDoubleHeaded + SixHeadsNormal");
    fuzz::Require(tally.SixHeads <= tally.FiveHeads && tally.FiveHeads <= trials, "SixHeads <= FiveHeads <= trials");
    fuzz::Require(invalidOp == (tally.FiveHeads == 0), "EInvalidOp exactly when no trial reached five heads");

    // The trials whose draws are known, replayed from their start state.
    std::vector<Draws> known;
    if (perTrial) {
        fuzz::Require(outcome.askedIn.size() == static_cast<std::size_t>(trials), "asked once per trial");
        RandomState s = start;
        std::size_t line = 0;
        for (int t = 0; t < trials; ++t) {
            const Draws d = DrawsFrom(s);
            fuzz::Require(d.after == outcome.askedIn[t], "asked after the trial's draws, before the next trial's");
            const std::size_t bit = static_cast<std::size_t>(t) % (answerBits.size() * kBitsPerByte);
            if (((answerBits[bit / kBitsPerByte] >> (bit % kBitsPerByte)) & 1U) != 0) {
                fuzz::Require(line < listed && lines[line++] == ExpectedLine(t + 1, d), "listed line and its draws");
            }
            known.push_back(d);
            s = d.after;
        }
        fuzz::Require(line == listed, "one line per yes");
        fuzz::Require(outcome.state == s, "no draw outside the trials");
    } else if (fixedAnswer) {
        fuzz::Require(listed == static_cast<std::size_t>(trials), "a line for every trial");
        RandomState s = start;
        for (int t = 0; t < trials; ++t) {
            known.push_back(DrawsFrom(s));
            fuzz::Require(lines[t] == ExpectedLine(t + 1, known.back()), "listed line and its draws");
            s = known.back().after;
        }
        fuzz::Require(outcome.state == s, "no draw outside the trials");
    } else {
        fuzz::Require(listed == 0, "no line without a yes");
    }
    if (known.size() == static_cast<std::size_t>(trials)) {
        experiment::ExperimentTally seen;
        for (const Draws& d : known) {
            fuzz::Require(d.count >= 1 && d.count <= kMostTrialDraws, "1 to 7 draws per trial");
            seen.FiveHeads += d.heads >= kFifthThrow;
            seen.SixHeads += d.heads == kThrows;
            seen.SixHeadsDoubleHeaded += d.digit == kDoubleHeadedDigit;
            seen.SixHeadsNormal += d.digit != kDoubleHeadedDigit && d.heads == kThrows;
        }
        fuzz::Require(seen == tally, "counters agree with the draws");
    }
    return 0;
}
