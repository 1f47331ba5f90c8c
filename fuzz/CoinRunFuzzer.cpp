// Fuzzes coin runs: any generator state, and for every trial an answer from
// the input's bits, or one fixed answer for the whole run. A listed or
// per-trial run has a count from -32 to 2015; an unlisted one, counted in
// blocks, a count from -32 to 131039, about a dozen blocks of draws, on one
// worker or on two, whose rounds a count this small leaves to the calling
// thread.
//
// The program's run and its trials leave the same lines, error, asks,
// generator state and tally as the straightforward run (reference/). The
// tally keeps the counters' invariants
// SixHeads = SixHeadsDoubleHeaded + SixHeadsNormal <= FiveHeads <= trials;
// the run asks once per trial, lists one line per yes, then the evaluation
// lines, and raises nothing but EInvalidOp, exactly when no trial reached
// five heads, before the last evaluation line.

#include "experiment/CoinExperiment.h"
#include "experiment/ExperimentTally.h"
#include "experiment/RandomState.h"
#include "experiment/ShowTrialQuery.h"
#include "experiment/bulk/BulkCount.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/Require.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/TStringList.h"
#include "reference/ReferenceRun.h"
#include "report/LineReport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using experiment::ExperimentTally;
using experiment::RandomState;
using experiment::ShowTrialQuery;

constexpr int kCountRange = 2048;
// An unlisted count takes its high bits from the mode byte.
constexpr int kUnlistedCountRange = 1 << 17;
constexpr int kSmallestCount = -32;
constexpr std::uint8_t kFixedAnswerBit = 1;
constexpr std::uint8_t kTwoWorkersBit = 2;
constexpr int kModeFlags = 2;   // the mode byte's bits below its count bits
constexpr int kCountBits = 16;
constexpr int kBitsPerByte = 8;
constexpr std::size_t kEvaluationLines = 5;

// The answer for trial `t` (0-based) of a per-trial query: the input's answer
// bits in turn, over and over.
bool AnswerFor(const std::vector<std::uint8_t>& answerBits, std::size_t t)
{
    const std::size_t bit = t % (answerBits.size() * kBitsPerByte);
    return ((answerBits[bit / kBitsPerByte] >> (bit % kBitsPerByte)) & 1U) != 0;
}

// Everything a run leaves behind.
struct Outcome {
    std::vector<std::string> lines;
    std::string error;
    RandomState state;
    std::vector<RandomState> askedIn;  // the state at each ask of a per-trial query

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

using Run = std::function<void(const ShowTrialQuery&, rtl::TStrings&)>;

// Runs `run` from `start` with the answers of `answerBits` (none: the fixed
// answer), catching the error it raises.
Outcome Perform(const Run& run, RandomState start, bool fixedAnswer, const std::vector<std::uint8_t>& answerBits)
{
    Outcome outcome;
    const auto ask = [&] {
        outcome.askedIn.push_back(experiment::ThreadRandomState());
        return AnswerFor(answerBits, outcome.askedIn.size() - 1);
    };
    const ShowTrialQuery query = answerBits.empty() ? ShowTrialQuery::Fixed(fixedAnswer) : ShowTrialQuery(ask);
    experiment::ThreadRandomState() = start;
    rtl::TStringList output;
    try {
        run(query, output);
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
    const std::string countText = rtl::IntToStr(count);

    const auto perform = [&](const Run& run) { return Perform(run, start, fixedAnswer, answerBits); };
    const Outcome run = perform([&](const ShowTrialQuery& q, rtl::TStrings& out) {
        report::LineReport report(out);
        experiment::RunCoinExperiment(countText, q, report);
    });
    const Outcome expectedRun = perform([&](const ShowTrialQuery& q, rtl::TStrings& out) {
        experiment::reference::RunCoinExperiment(countText, q, out);
    });
    fuzz::Require(run == expectedRun, "run: lines, error, asks and state as the straightforward run's");

    ExperimentTally tally;
    const Outcome trials = perform([&](const ShowTrialQuery& q, rtl::TStrings& out) {
        report::LineReport report(out);
        tally = experiment::RunTrials(count, q, [&](const experiment::ListedTrial& t) { report.Listed(t); });
    });
    ExperimentTally expectedTally;
    const Outcome expectedTrials = perform([&](const ShowTrialQuery& q, rtl::TStrings& out) {
        expectedTally = experiment::reference::RunTrials(count, q, out);
    });
    fuzz::Require(trials == expectedTrials && tally == expectedTally,
                  "trials: lines, asks, state and tally as the straightforward run's");
    if (unlisted) {
        RandomState state = start;
        const int workers = (mode & kTwoWorkersBit) != 0 ? 2 : 1;
        fuzz::Require(experiment::CountTrials(count, state, workers) == tally, "bulk tally");
        fuzz::Require(state == trials.state, "bulk state");
    }

    const std::size_t trialCount = static_cast<std::size_t>(std::max(count, 0));
    fuzz::Require(tally.SixHeadsDoubleHeaded >= 0 && tally.SixHeadsNormal >= 0 &&
                      tally.SixHeads == tally.SixHeadsDoubleHeaded + tally.SixHeadsNormal,
                  "SixHeads = SixHeadsDoubleHeaded + SixHeadsNormal");
    fuzz::Require(tally.SixHeads <= tally.FiveHeads && static_cast<std::size_t>(tally.FiveHeads) <= trialCount,
                  "SixHeads <= FiveHeads <= trials");

    const bool invalidOp = run.error == rtl::EInvalidOp().Message();
    fuzz::Require(run.error.empty() || invalidOp, "no error but EInvalidOp");
    fuzz::Require(invalidOp == (tally.FiveHeads == 0), "EInvalidOp exactly when no trial reached five heads");
    fuzz::Require(run.askedIn.size() == (perTrial ? trialCount : 0), "asked once per trial");
    std::size_t yes = 0;
    for (std::size_t t = 0; t < trialCount; ++t) yes += perTrial ? AnswerFor(answerBits, t) : fixedAnswer;
    fuzz::Require(trials.lines.size() == yes, "one line per yes");
    fuzz::Require(run.lines.size() == yes + kEvaluationLines - (invalidOp ? 1 : 0) &&
                      std::equal(trials.lines.begin(), trials.lines.end(), run.lines.begin()),
                  "the listed lines, then the evaluation");
    return 0;
}
