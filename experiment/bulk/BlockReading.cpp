#include "experiment/bulk/BlockReading.h"

#include "experiment/bulk/BlockCodes.h"
#include "experiment/bulk/DrawCoding.h"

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

StretchReading ReadStretch(const Stretch& stretch, BlockReader read) noexcept
{
    StretchReading reading;
    for (TrialPhase p = kCoinDraw; p <= kLastThrow; ++p) reading.ends[p] = p;
    BlockSource source(stretch.start, read);
    alignas(kCacheLine) BlockCodes codes;
    for (std::uint64_t b = 0; b < stretch.blocks; ++b) {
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

}  // namespace experiment
