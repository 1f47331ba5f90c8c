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

// The chunk table, for readings that the draw coding interleaves with its
// fill (DrawCoding.h): ChunkTable()[code * kPhaseSlots + phase] is the chunk
// `code` (0..255) read from `phase`, its packed counts with the phase after
// it in bits 61..63 (internal::ReadChunk). Its 2048 entries are 16 KiB.
inline constexpr int kPhaseSlots = 8;  // a power of two above the 7 phases
[[nodiscard]] const std::uint64_t* ChunkTable() noexcept;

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

// ---- The automaton's own step and chunk table, for its tests -----------------

namespace internal {

// The step of a coded draw in `phase`: the step of any draw r with these two
// facts (BlockCodes.h).
[[nodiscard]] TrialStep StepCoded(TrialPhase phase, bool heads, bool fiveDivides) noexcept;

// The chunk `code` (0..255) read from `phase`: its packed counts, with the
// phase after it in bits 61..63.
[[nodiscard]] std::uint64_t ReadChunk(unsigned code, TrialPhase phase) noexcept;

}  // namespace internal

}  // namespace experiment
