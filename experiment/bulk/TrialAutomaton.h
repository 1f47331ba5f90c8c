#pragma once

#include "experiment/bulk/BlockCodes.h"
#include "experiment/TrialRule.h"

#include <array>
#include <cstdint>

// The trial automaton: reads coded draws (BlockCodes.h) with the step of
// TrialRule.h and counts what they make of the trials. Its state is the
// TrialPhase before a draw. A chunk table holds what the automaton does over
// a whole chunk from each phase, so that one look-up reads four draws; a
// block's segments are read side by side, each from a guessed coin draw, and
// Reconcile corrects each guess afterwards from the phase the segment before
// it really ends in. Two readings that meet in a phase agree from there on,
// and they meet within a trial or two, so a correction reads a chunk or a few.
//
// Plain C++, the same on every processor: no state of its own, no
// allocation, no lock, no random state; safe on any number of threads.

namespace experiment {

// ---- Packed counts ------------------------------------------------------------
//
// The four counts in one word, 15 bits a field, so that one addition adds all
// of them. A field stays exact while fewer than 2^15 draws are summed, as one
// draw adds at most 1 to it. Bits 61..63 may carry a phase; adding those only
// spills beyond bit 63 and never disturbs a field.

enum CountField { kTrials, kFiveHeads, kSixHeadsNormal, kDoubleHeaded, kFieldCount };
inline constexpr int kFieldBits = 15;
inline constexpr std::uint64_t kFieldMask = (std::uint64_t{1} << kFieldBits) - 1;
inline constexpr int kPackedDrawLimit = 1 << kFieldBits;
inline constexpr int kPhaseShift = 61;

// The packed counts of one step, without a phase.
[[nodiscard]] constexpr std::uint64_t Packed(const TrialStep& t) noexcept
{
    return std::uint64_t{t.trialEnds} << (kTrials * kFieldBits) |
           std::uint64_t{t.fiveHeads} << (kFiveHeads * kFieldBits) |
           std::uint64_t{t.sixHeadsNormal} << (kSixHeadsNormal * kFieldBits) |
           std::uint64_t{t.doubleHeaded} << (kDoubleHeaded * kFieldBits);
}

// The phase that a packed word carries.
[[nodiscard]] constexpr TrialPhase PhaseOf(std::uint64_t packed) noexcept
{
    return static_cast<TrialPhase>(packed >> kPhaseShift);
}

// One field of a packed word.
[[nodiscard]] constexpr std::int64_t FieldOf(std::uint64_t packed, CountField field) noexcept
{
    return static_cast<std::int64_t>((packed >> (field * kFieldBits)) & kFieldMask);
}

// Counts without a limit, unpacked.
struct Counts {
    std::array<std::int64_t, kFieldCount> fields{};

    void Add(std::uint64_t packed) noexcept
    {
        for (int f = 0; f < kFieldCount; ++f) fields[f] += FieldOf(packed, static_cast<CountField>(f));
    }
    void Subtract(std::uint64_t packed) noexcept
    {
        for (int f = 0; f < kFieldCount; ++f) fields[f] -= FieldOf(packed, static_cast<CountField>(f));
    }
    void Add(const Counts& other) noexcept
    {
        for (int f = 0; f < kFieldCount; ++f) fields[f] += other.fields[f];
    }
    friend bool operator==(const Counts&, const Counts&) = default;
};

// ---- The step of a coded draw and the chunk table ------------------------------

// A draw r with the given facts: a trial reads r only as r % 2 and r % 10,
// and both follow from the facts, since 10 = 2 x 5. So this r makes the same
// step as every draw with the same facts.
[[nodiscard]] constexpr std::int32_t DrawWith(bool heads, bool fiveDivides) noexcept
{
    constexpr std::int32_t kDraws[2][2] = {{2, 0}, {1, 5}};  // [heads][fiveDivides]
    return kDraws[heads][fiveDivides];
}
static_assert([] {
    for (const bool heads : {false, true}) {
        for (const bool fiveDivides : {false, true}) {
            const std::int32_t r = DrawWith(heads, fiveDivides);
            if ((r % 2 == 1) != heads || (r % 5 == 0) != fiveDivides) return false;
        }
    }
    return true;
}());

// The step of a coded draw in `phase`: the step of any draw r with these two
// facts (BlockCodes.h).
[[nodiscard]] constexpr TrialStep StepCoded(TrialPhase phase, bool heads, bool fiveDivides) noexcept
{
    return StepTrial(phase, DrawWith(heads, fiveDivides) % DrawRange(phase));
}

// Draw j (0..3) of the chunk `code`: its heads and its fiveDivides.
[[nodiscard]] constexpr bool HeadsOf(unsigned code, int j) noexcept { return ((code >> j) & 1) != 0; }
[[nodiscard]] constexpr bool FiveDividesOf(unsigned code, int j) noexcept
{
    return ((code >> (kFiveDividesShift + j)) & 1) != 0;
}

inline constexpr int kChunkCodes = 256;
inline constexpr int kPhaseSlots = 8;  // a power of two above the 7 phases
static_assert(kLastThrow < kPhaseSlots && kLastThrow < (1 << (64 - kPhaseShift)));

// The chunk table: entry code x kPhaseSlots + phase is the chunk `code` read
// from `phase`, its packed counts with the phase after it in bits 61..63,
// made at compile time from StepCoded. Its 2048 entries are 16 KiB; every
// reader of chunks looks them up here.
using ChunkTable = std::array<std::uint64_t, kChunkCodes * kPhaseSlots>;
[[nodiscard]] constexpr ChunkTable MakeChunkTable() noexcept
{
    ChunkTable table{};
    for (unsigned code = 0; code < kChunkCodes; ++code) {
        for (TrialPhase start = kCoinDraw; start <= kLastThrow; ++start) {
            TrialPhase phase = start;
            std::uint64_t packed = 0;
            for (int j = 0; j < kChunkDraws; ++j) {
                const TrialStep t = StepCoded(phase, HeadsOf(code, j), FiveDividesOf(code, j));
                packed += Packed(t);
                phase = t.next;
            }
            table[code * kPhaseSlots + start] = packed | std::uint64_t{phase} << kPhaseShift;
        }
    }
    return table;
}
alignas(kCacheLine) inline constexpr ChunkTable kChunkTable = MakeChunkTable();

// The chunk `code` (0..255) read from `phase`: its packed counts, with the
// phase after it in bits 61..63.
[[nodiscard]] constexpr std::uint64_t ChunkEntry(unsigned code, TrialPhase phase) noexcept
{
    return kChunkTable[code * kPhaseSlots + phase];
}

// The phase each segment of a block ends in when read from the coin draw.
using SegmentEnds = std::array<TrialPhase, kLanes>;

// Reads every segment of the block from the coin draw: adds their counts to
// `counts` and sets `ends` to the phase each segment ends in.
void ReadSegments(const BlockCodes& codes, SegmentEnds& ends, Counts& counts) noexcept;

// Corrects the counts of ReadSegments (`ends`, added to `counts`) for the
// phase each segment really begins in: `start` for the first, the true end
// phase of the one before it for the others. Returns the block's true end
// phase.
[[nodiscard]] TrialPhase Reconcile(const BlockCodes& codes, TrialPhase start, const SegmentEnds& ends,
                                   Counts& counts) noexcept;

// The whole block read from `start` at its first draw: ReadSegments and
// Reconcile. Adds its counts to `counts` and returns its end phase.
[[nodiscard]] TrialPhase ReadBlock(const BlockCodes& codes, TrialPhase start, Counts& counts) noexcept;

// Reads the block from `start` at its first draw until `trials` (1 or more)
// trials have ended, which the block must hold, and adds their counts to
// `counts`. Returns the number of draws those trials took.
[[nodiscard]] std::uint64_t ReadTrials(const BlockCodes& codes, TrialPhase start, std::int64_t trials,
                                       Counts& counts) noexcept;

}  // namespace experiment
