#include "experiment/ParallelTrialCounter.h"

#include "experiment/BlockCodes.h"
#include "experiment/TrialCounter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <system_error>
#include <thread>

// A count on workers goes in rounds of whole blocks that end before its last
// trial. Each worker jumps a copy of the generator to its own stretch of the
// round, codes it and reads it from every phase the trial may stand at there
// (ReadStretch); the calling thread then joins the stretches in order, from
// the phase the one before really ends in, and counts the run's last blocks
// itself (CountFrom).

namespace experiment {

namespace {

// A trial takes at most kMostTrialDraws draws, so a block holds at least this
// many trial ends, whatever phase it begins in.
constexpr std::int64_t kFewestBlockTrials = kBlockDraws / kMostTrialDraws;

// The blocks of draws from a state on, one after the other: lane i begins
// segment i of a block kSegmentDraws x i draws after the block's first draw,
// and after its segment jumps over the other lanes' segments.
class BlockSource {
public:
    BlockSource(std::uint64_t start, BlockReader read) noexcept : read_(read)
    {
        const StepMap segment = JumpAhead(kSegmentDraws);
        for (std::uint64_t s = start; std::uint64_t& lane : lanes_) {
            lane = Doubled(s);
            s = segment(s);
        }
    }

    // Codes the next block into `codes` and reads its segments from the coin
    // draw into `ends` and `counts` (BlockReader).
    void Next(BlockCodes& codes, SegmentEnds& ends, Counts& counts) noexcept
    {
        if (started_) {
            for (std::uint64_t& lane : lanes_) lane = kNextBlock(lane);
        }
        started_ = true;
        read_(lanes_, codes, ends, counts);
    }

private:
    static constexpr StepMap kNextBlock = Doubled(JumpAhead(kBlockDraws - kSegmentDraws));

    BlockReader read_;
    bool started_ = false;
    alignas(kCacheLine) DrawLanes lanes_;
};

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

// Reads every stretch of `round` into `readings`, stretch 0 on the calling
// thread and each other one on a thread of its own where one can be started
// (none can on WebAssembly, where the calling thread reads them all). Every
// thread started is joined here.
void ReadRound(const Round& round, BlockReader read, Readings& readings) noexcept
{
    const auto readStretch = [&](int w) {
        readings[w] = ReadStretch(round.StretchStart(w), round.StretchBlocks(w), read);
    };
    std::array<std::thread, kMostWorkers> threads;
    std::array<bool, kMostWorkers> started{};
    for (int w = 1; w < round.stretches; ++w) {
        try {
            threads[w] = std::thread(readStretch, w);
            started[w] = true;
        } catch (const std::system_error&) {  // no thread to be had: read below
        } catch (const std::bad_alloc&) {
        }
    }
    readStretch(0);
    for (int w = 1; w < round.stretches; ++w) {
        if (started[w]) threads[w].join();
        else readStretch(w);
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
ExperimentTally CountInRounds(std::int32_t count, RandomState& state, int workers, BlockReader read) noexcept
{
    const std::uint64_t start = ToWord(state);
    Counts counts;
    std::uint64_t draws = 0;
    TrialPhase phase = kCoinDraw;  // where the trial stands at draw `draws`
    Readings readings;
    for (RoundPlan plan = PlanRound(count, workers); plan.stretches >= 2;
         plan = PlanRound(count - counts.fields[kTrials], workers)) {
        const Round round{Advance(start, draws), plan.blocks, plan.stretches};
        ReadRound(round, read, readings);
        for (int w = 0; w < round.stretches; ++w) {
            counts.Add(readings[w].counts[phase]);
            phase = readings[w].ends[phase];
        }
        draws += round.blocks * kBlockDraws;
    }
    draws += CountFrom(Advance(start, draws), phase, count - counts.fields[kTrials], read, counts);
    state = FromWord(Advance(start, draws));
    return TallyOf(counts);
}

}  // namespace

ExperimentTally TallyOf(const Counts& counts) noexcept
{
    const auto count32 = [&](CountField f) { return static_cast<std::int32_t>(counts.fields[f]); };
    ExperimentTally tally;
    tally.Add(count32(kFiveHeads), count32(kSixHeadsNormal), count32(kDoubleHeaded));
    return tally;
}

std::uint64_t CountFrom(std::uint64_t start, TrialPhase phase, std::int64_t trials, BlockReader read,
                        Counts& counts) noexcept
{
    BlockSource source(start, read);
    alignas(kCacheLine) BlockCodes codes;
    std::uint64_t draws = 0;
    for (;;) {
        SegmentEnds ends;
        Counts block;
        source.Next(codes, ends, block);
        if (trials > kFewestBlockTrials) {
            const TrialPhase blockEnd = Reconcile(codes, phase, ends, block);
            if (block.fields[kTrials] < trials) {
                trials -= block.fields[kTrials];
                counts.Add(block);
                draws += kBlockDraws;
                phase = blockEnd;
                continue;
            }
        }
        // The trials end in this block.
        return draws + ReadTrials(codes, phase, trials, counts);
    }
}

StretchReading ReadStretch(std::uint64_t start, std::uint64_t blocks, BlockReader read) noexcept
{
    StretchReading reading;
    for (TrialPhase p = kCoinDraw; p <= kLastThrow; ++p) reading.ends[p] = p;
    BlockSource source(start, read);
    alignas(kCacheLine) BlockCodes codes;
    for (std::uint64_t b = 0; b < blocks; ++b) {
        SegmentEnds segmentEnds;
        Counts fromCoinDraw;
        source.Next(codes, segmentEnds, fromCoinDraw);
        // The block read once from each phase that some reading stands at.
        std::array<Counts, kPhaseCount> counts;
        std::array<TrialPhase, kPhaseCount> ends{};
        unsigned read = 0;  // bit p: the block has been read from phase p
        for (TrialPhase p = kCoinDraw; p <= kLastThrow; ++p) {
            const TrialPhase at = reading.ends[p];
            if ((read >> at & 1U) == 0) {
                counts[at] = fromCoinDraw;
                ends[at] = Reconcile(codes, at, segmentEnds, counts[at]);
                read |= 1U << at;
            }
            reading.counts[p].Add(counts[at]);
            reading.ends[p] = ends[at];
        }
    }
    return reading;
}

ExperimentTally CountTrialsOnWorkers(std::int32_t count, RandomState& state, int workers,
                                     DrawInstructions instructions) noexcept
{
    if (count <= 0) return {};
    workers = std::clamp(workers, 1, kMostWorkers);
    if (PlanRound(count, workers).stretches < 2) return CountTrials(count, state, instructions);
    return CountInRounds(count, state, workers, ChooseBlockReader(instructions));
}

}  // namespace experiment
