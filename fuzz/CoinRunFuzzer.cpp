// Fuzzes short coin runs: any generator state, a count from -32 to 2015, and
// for every trial an answer from the input's bits, or one fixed answer for the
// whole run. Every run keeps the counters' invariants
// SixHeads = SixHeadsDoubleHeaded + SixHeadsNormal <= FiveHeads <= trials,
// asks once per trial, appends one line per yes and then the evaluation lines
// (the last only when some trial reached five heads, else EInvalidOp), makes
// 1 to 7 draws per trial and none outside the trials, and each listed line
// shows what its trial's draws gave.

#include "experiment/CoinExperiment.h"
#include "experiment/RandomState.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/Require.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/TStringList.h"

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

constexpr int kCountRange = 2048;
constexpr int kSmallestCount = -32;
constexpr int kBitsPerByte = 8;
constexpr int kMostDrawsPerTrial = 7;  // the coin and six throws
constexpr std::uint32_t kCoins = 10;
constexpr std::uint32_t kFaces = 2;
constexpr int kThrows = 6;
constexpr int kFifthThrow = 5;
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
    std::uint32_t digit = 0;
    std::string throws;  // " 1" per heads, " 0" for the tails
    int heads = 0;       // all six for the double-headed coin
    int count = 0;       // draws made
    RandomState after;
};

Draws DrawsFrom(RandomState s)
{
    Draws d;
    s = Advance(s);
    d.digit = experiment::Draw31(experiment::ToWord(s)) % kCoins;
    d.count = 1;
    if (d.digit == 0) {
        d.heads = kThrows;
    } else {
        while (d.heads < kThrows) {
            s = Advance(s);
            ++d.count;
            if (experiment::Draw31(experiment::ToWord(s)) % kFaces == 0) {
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
           (d.digit == 0 ? kDoubleHeadedResult : kNormalResult + d.throws);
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const RandomState start{in.Next<std::uint32_t>(), in.Next<std::uint32_t>()};
    const int count = in.Next<std::uint16_t>() % kCountRange + kSmallestCount;
    const bool fixedAnswer = in.Next() % 2 == 1;
    std::vector<std::uint8_t> answerBits;
    while (in.Remaining() > 0) answerBits.push_back(in.Next());

    // A per-trial query records the state it is asked in; a fixed one is
    // only known for the trials it lists.
    std::vector<RandomState> askedIn;
    std::vector<bool> answers;
    const auto ask = [&] {
        askedIn.push_back(experiment::ThreadRandomState());
        const std::size_t bit = answers.size() % (answerBits.size() * kBitsPerByte);
        answers.push_back(((answerBits[bit / kBitsPerByte] >> (bit % kBitsPerByte)) & 1U) != 0);
        return answers.back();
    };
    const bool perTrial = !answerBits.empty();
    const experiment::ShowTrialQuery query =
        perTrial ? experiment::ShowTrialQuery(ask) : experiment::ShowTrialQuery::Fixed(fixedAnswer);

    experiment::ThreadRandomState() = start;
    rtl::TStringList output;
    bool invalidOp = false;
    try {
        experiment::RunCoinExperiment(rtl::IntToStr(count), query, output);
    } catch (const rtl::EInvalidOp&) {
        invalidOp = true;
    }
    const std::vector<std::string>& lines = output.Lines();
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
        fuzz::Require(askedIn.size() == static_cast<std::size_t>(trials), "asked once per trial");
        fuzz::Require(std::count(answers.begin(), answers.end(), true) == static_cast<std::ptrdiff_t>(listed),
                      "one line per yes");
        RandomState s = start;
        std::size_t line = 0;
        for (int t = 0; t < trials; ++t) {
            const Draws d = DrawsFrom(s);
            fuzz::Require(d.after == askedIn[t], "asked after the trial's draws, before the next trial's");
            if (answers[t]) fuzz::Require(lines[line++] == ExpectedLine(t + 1, d), "listed line and its draws");
            known.push_back(d);
            s = d.after;
        }
        fuzz::Require(experiment::ThreadRandomState() == s, "no draw outside the trials");
    } else if (fixedAnswer) {
        fuzz::Require(listed == static_cast<std::size_t>(trials), "a line for every trial");
        RandomState s = start;
        for (int t = 0; t < trials; ++t) {
            known.push_back(DrawsFrom(s));
            fuzz::Require(lines[t] == ExpectedLine(t + 1, known.back()), "listed line and its draws");
            s = known.back().after;
        }
        fuzz::Require(experiment::ThreadRandomState() == s, "no draw outside the trials");
    } else {
        fuzz::Require(listed == 0, "no line without a yes");
    }
    if (known.size() == static_cast<std::size_t>(trials)) {
        experiment::ExperimentTally seen;
        for (const Draws& d : known) {
            fuzz::Require(d.count >= 1 && d.count <= kMostDrawsPerTrial, "1 to 7 draws per trial");
            seen.FiveHeads += d.heads >= kFifthThrow;
            seen.SixHeads += d.heads == kThrows;
            seen.SixHeadsDoubleHeaded += d.digit == 0;
            seen.SixHeadsNormal += d.digit != 0 && d.heads == kThrows;
        }
        fuzz::Require(seen == tally, "counters agree with the draws");
    }
    return 0;
}
