#include "experiment/TrialCounter.h"

#include "experiment/BlockCodes.h"
#include "experiment/TrialAutomaton.h"
#include "experiment/TrialRule.h"

#include <cstdint>

namespace experiment {

namespace {

// A trial takes at most kMostTrialDraws draws, so a block holds at least this
// many trial ends, whatever phase it begins in.
constexpr std::int64_t kFewestBlockTrials = kBlockDraws / kMostTrialDraws;

}  // namespace

ExperimentTally CountTrials(std::int32_t count, RandomState& state, DrawInstructions instructions) noexcept
{
    if (count <= 0) return {};
    const FillCodes fillCodes = ChooseFillCodes(instructions);
    const std::uint64_t start = ToWord(state);

    // Lane i begins segment i of the first block, kSegmentDraws x i draws on.
    alignas(kCacheLine) DrawLanes lanes;
    const StepMap segment = JumpAhead(kSegmentDraws);
    for (std::uint64_t s = start; std::uint64_t& lane : lanes) {
        lane = Doubled(s);
        s = segment(s);
    }
    // After its segment a lane jumps over the other lanes' segments.
    const StepMap nextBlock = Doubled(JumpAhead(kBlockDraws - kSegmentDraws));

    alignas(kCacheLine) BlockCodes codes;
    Counts counts;
    std::uint64_t draws = 0;
    TrialPhase phase = kCoinDraw;  // the phase at the block's first draw
    for (;;) {
        fillCodes(lanes, codes);
        const std::int64_t left = count - counts.fields[kTrials];
        if (left > kFewestBlockTrials) {
            Counts block;
            const TrialPhase blockEnd = ReadBlock(codes, phase, block);
            if (block.fields[kTrials] < left) {
                counts.Add(block);
                draws += kBlockDraws;
                phase = blockEnd;
                for (std::uint64_t& lane : lanes) lane = nextBlock(lane);
                continue;
            }
        }
        // The run ends in this block.
        draws += ReadTrials(codes, phase, left, counts);
        break;
    }
    state = FromWord(Advance(start, draws));

    const auto count32 = [&](CountField f) { return static_cast<std::int32_t>(counts.fields[f]); };
    return {.FiveHeads = count32(kFiveHeads),
            .SixHeads = count32(kSixHeadsNormal) + count32(kDoubleHeaded),
            .SixHeadsDoubleHeaded = count32(kDoubleHeaded),
            .SixHeadsNormal = count32(kSixHeadsNormal)};
}

}  // namespace experiment
