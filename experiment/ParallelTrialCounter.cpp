#include "experiment/ParallelTrialCounter.h"

#include "experiment/BlockCodes.h"
#include "experiment/TrialAutomaton.h"
#include "experiment/TrialCounter.h"
#include "experiment/TrialRule.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <system_error>
#include <thread>

namespace experiment {

namespace {

// One round: `blocks` whole blocks from S = `start`, shared out over
// `stretches` stretches of nearly equal length.
struct Round {
    std::uint64_t start;
    std::uint64_t blocks;
    int stretches;

    [[nodiscard]] std::uint64_t StretchBlocks(int w) const noexcept
    {
        return blocks / stretches + (static_cast<std::uint64_t>(w) < blocks % stretches ? 1 : 0);
    }
    [[nodiscard]] std::uint64_t StretchStart(int w) const noexcept
    {
        const auto before = static_cast<std::uint64_t>(w);
        const std::uint64_t blocksBefore = before * (blocks / stretches) + std::min(before, blocks % stretches);
        return Advance(start, blocksBefore * kBlockDraws);
    }
};

using Readings = std::array<StretchReading, kMostWorkers>;

// A worker's thread. Where the standard library has no std::jthread (the
// WebAssembly one), std::thread does, as every started worker is joined
// below; no thread can be started there, so the calling thread reads.
#if defined(__cpp_lib_jthread)
using WorkerThread = std::jthread;
#else
using WorkerThread = std::thread;
#endif

// Reads every stretch of `round` into `readings`, stretch 0 on the calling
// thread and each other one on a thread of its own where one can be started.
void ReadRound(const Round& round, FillCodes fill, Readings& readings) noexcept
{
    const auto read = [&](int w) { readings[w] = ReadStretch(round.StretchStart(w), round.StretchBlocks(w), fill); };
    std::array<WorkerThread, kMostWorkers> threads;
    std::array<bool, kMostWorkers> started{};
    for (int w = 1; w < round.stretches; ++w) {
        try {
            threads[w] = WorkerThread(read, w);
            started[w] = true;
        } catch (const std::system_error&) {  // no thread to be had: read below
        } catch (const std::bad_alloc&) {
        }
    }
    read(0);
    for (int w = 1; w < round.stretches; ++w) {
        if (started[w]) threads[w].join();
        else read(w);
    }
}

// The stretches of a round that `left` (1 or more) trials are still to come
// after: its blocks end before the run's last trial, whatever they hold, as
// each draw ends at most one trial.
struct RoundPlan {
    std::uint64_t blocks;
    int stretches;  // below 2: no round is worth it
};

[[nodiscard]] RoundPlan PlanRound(std::int64_t left, int workers) noexcept
{
    const auto blocks = static_cast<std::uint64_t>(left - 1) / kBlockDraws;
    return {blocks, static_cast<int>(std::min<std::uint64_t>(workers, blocks / kFewestWorkerBlocks))};
}

// The run in rounds on the workers, then its last blocks on the calling thread.
ExperimentTally CountInRounds(std::int32_t count, RandomState& state, int workers, FillCodes fill) noexcept
{
    const std::uint64_t start = ToWord(state);
    Counts counts;
    std::uint64_t draws = 0;
    TrialPhase phase = kCoinDraw;  // where the trial stands at draw `draws`
    Readings readings;
    for (RoundPlan plan = PlanRound(count, workers); plan.stretches >= 2;
         plan = PlanRound(count - counts.fields[kTrials], workers)) {
        const Round round{Advance(start, draws), plan.blocks, plan.stretches};
        ReadRound(round, fill, readings);
        for (int w = 0; w < round.stretches; ++w) {
            counts.Add(readings[w].counts[phase]);
            phase = readings[w].ends[phase];
        }
        draws += round.blocks * kBlockDraws;
    }
    draws += CountFrom(Advance(start, draws), phase, count - counts.fields[kTrials], fill, counts);
    state = FromWord(Advance(start, draws));
    return TallyOf(counts);
}

}  // namespace

ExperimentTally CountTrialsOnWorkers(std::int32_t count, RandomState& state, int workers,
                                     DrawInstructions instructions) noexcept
{
    if (count <= 0) return {};
    workers = std::clamp(workers, 1, kMostWorkers);
    if (PlanRound(count, workers).stretches < 2) return CountTrials(count, state, instructions);
    return CountInRounds(count, state, workers, ChooseFillCodes(instructions));
}

}  // namespace experiment
