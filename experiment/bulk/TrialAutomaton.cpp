#include "experiment/bulk/TrialAutomaton.h"

#include "experiment/bulk/GroupReading.h"

#include <cstdint>

namespace experiment {

namespace {

constexpr int kGroupLanes = 8;  // segments read side by side

// Reads chunk `chunk` of the segment of `lane` from `phase` and from
// `guessed`, moves both on and adds their entries to `right` and `wrong`.
[[gnu::always_inline]] inline void ReadBothWays(const BlockCodes& codes, int lane, int chunk, TrialPhase& phase,
                                                TrialPhase& guessed, std::uint64_t& right,
                                                std::uint64_t& wrong) noexcept
{
    const unsigned code = ChunkCode(codes, lane, chunk);
    const std::uint64_t rightEntry = ChunkEntry(code, phase);
    const std::uint64_t wrongEntry = ChunkEntry(code, guessed);
    right += rightEntry;
    wrong += wrongEntry;
    phase = PhaseOf(rightEntry);
    guessed = PhaseOf(wrongEntry);
}

}  // namespace

void ReadSegments(const BlockCodes& codes, SegmentEnds& ends, Counts& counts) noexcept
{
    for (int first = 0; first < kLanes; first += kGroupLanes) {
        GroupReading<kGroupLanes> reading(first);
        for (int w = 0; w < kSegmentWords; ++w) {
            for (int b = 0; b < kWordChunks; ++b) reading.Read(codes, w, b);
        }
        reading.Finish(ends, counts);
    }
}

// Where a segment's true start is not the guessed coin draw, both readings go
// on side by side until they meet, adding the true one's counts and taking
// back the guessed one's; from there on they agree.
//
// Each segment first reads kFirstChunks chunks both ways, whatever its start:
// where the guess was right, or the readings meet within them, the readings
// add the same from where they agree, and the true one's counts less the
// guessed one's are what the loop that stops at the meeting would take. So
// the common case has no branch to mispredict and only the true reading's
// look-ups wait for the segment before; a segment whose readings have not
// met by then goes on chunk by chunk. The first chunks' sums of all the
// segments, 64 x 2 x 4 draws, stay exact.
constexpr int kFirstChunks = 2;
static_assert(kFirstChunks <= kWordChunks && kLanes * kFirstChunks * kChunkDraws < kPackedDrawLimit);

TrialPhase Reconcile(const BlockCodes& codes, TrialPhase start, const SegmentEnds& ends, Counts& counts) noexcept
{
    TrialPhase phase = start;
    std::uint64_t right = 0;
    std::uint64_t wrong = 0;
    for (int lane = 0; lane < kLanes; ++lane) {
        TrialPhase guessed = kCoinDraw;
        for (int chunk = 0; chunk < kFirstChunks; ++chunk) {
            ReadBothWays(codes, lane, chunk, phase, guessed, right, wrong);
        }
        if (phase != guessed) {
            std::uint64_t rightRest = 0;  // both sums exact, as a segment has fewer than 2^15 draws
            std::uint64_t wrongRest = 0;
            for (int chunk = kFirstChunks; chunk < kSegmentChunks && phase != guessed; ++chunk) {
                ReadBothWays(codes, lane, chunk, phase, guessed, rightRest, wrongRest);
            }
            counts.Add(rightRest);
            counts.Subtract(wrongRest);
        }
        // Where the readings met, the guessed one's end is the true end.
        if (phase == guessed) phase = ends[lane];
    }
    counts.Add(right);
    counts.Subtract(wrong);
    return phase;
}

TrialPhase ReadBlock(const BlockCodes& codes, TrialPhase start, Counts& counts) noexcept
{
    SegmentEnds ends;
    ReadSegments(codes, ends, counts);
    return Reconcile(codes, start, ends, counts);
}

std::uint64_t ReadTrials(const BlockCodes& codes, TrialPhase start, std::int64_t trials, Counts& counts) noexcept
{
    TrialPhase phase = start;
    std::uint64_t draws = 0;
    for (int lane = 0; lane < kLanes; ++lane) {
        std::uint64_t sum = 0;  // exact, as a segment has fewer than 2^15 draws
        for (int chunk = 0; chunk < kSegmentChunks; ++chunk, draws += kChunkDraws) {
            const unsigned code = ChunkCode(codes, lane, chunk);
            const std::uint64_t entry = ChunkEntry(code, phase);
            const std::int64_t ended = FieldOf(entry, kTrials);
            if (ended < trials) {
                sum += entry;
                trials -= ended;
                phase = PhaseOf(entry);
                continue;
            }
            // The last trial ends in this chunk: read it draw by draw.
            for (int j = 0;; ++j) {
                const TrialStep t = StepCoded(phase, HeadsOf(code, j), FiveDividesOf(code, j));
                sum += Packed(t);
                phase = t.next;
                if (t.trialEnds && --trials == 0) {
                    counts.Add(sum);
                    return draws + j + 1;
                }
            }
        }
        counts.Add(sum);
    }
    return draws;  // not reached: the block holds the trials
}

}  // namespace experiment
