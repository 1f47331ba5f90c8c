#pragma once

#include "experiment/bulk/BlockReading.h"
#include "experiment/bulk/TallyStops.h"
#include "experiment/ExperimentTally.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// An unlisted count in rounds of stretches that several readers share: the
// engine behind the command line's worker threads and the browser page's
// workers. A round is made of whole blocks that the trials left all but
// surely fill, so that the largest count takes one round and the count's
// last few blocks. Its stretches are small, so that readers of unequal speed each take the next
// one as they get free and none waits long for the others at the round's
// end. They are read apart, from every phase (ReadStretch), in any order and
// on any thread, and joined here in order, each from the phase that the one
// before really ends in; should the count's last trial end inside a stretch
// all the same, the join stops there and the next round goes on from that
// stretch's start. The trials after the last round are counted by Finish on
// the calling thread. The tally and the end state are those of
// CountTrials to the last draw, whatever the readers and the order in which
// their readings come.
//
// With stops (TallyStops.h) the count stops at each of them exactly and
// records the tally there: a round's stretches begin shortly before where a
// stop is expected, and a stop inside a stretch is counted again from that
// stretch's start when the stretch is joined.

namespace experiment {

class StretchRounds {
public:
    // The blocks of a stretch: at most kMostStretchBlocks (a few milliseconds
    // of reading natively, a few tens in a browser), and at least
    // kFewestStretchBlocks, below which handing a stretch over costs more
    // than reading it saves.
    static constexpr std::uint64_t kMostStretchBlocks = 256;
    static constexpr std::uint64_t kFewestStretchBlocks = 16;
    // The stretches a round gives each reader at the least, where the blocks
    // allow: a reader slower than the others then holds them up at the
    // round's end by about one small stretch.
    static constexpr int kStretchesPerReader = 32;

    // A count of `count` trials (none when it is 0 or less) from S = `start`,
    // its blocks coded and read by the fastest reader. With `stops`, which
    // must outlive this, the count records the tally at each of them.
    // Allocates nothing.
    explicit StretchRounds(std::int32_t count, std::uint64_t start, TallyStops* stops = nullptr) noexcept;

    // The same count with its blocks coded and read by `read` (FillChoice.h),
    // to the same result.
    StretchRounds(std::int32_t count, std::uint64_t start, BlockReader read, TallyStops* stops = nullptr) noexcept;

    // Plans the next round for `readers` (1 or more) and returns its
    // stretches in order; empty when the trials left are all but sure to
    // fill fewer than 2 x kFewestStretchBlocks blocks, so that no round is
    // worth it. The round has at least min(readers x kStretchesPerReader, blocks /
    // kFewestStretchBlocks) stretches, none longer than kMostStretchBlocks
    // and, without stops, none shorter than kFewestStretchBlocks; the first
    // begins where the trials joined so far end. With stops not yet Known(),
    // first counts on the calling thread, stop by stop, until they are. Every stretch of a
    // round must be delivered before the next PlanRound or Finish. Allocates
    // (raises std::bad_alloc, with the count as it was).
    [[nodiscard]] std::span<const Stretch> PlanRound(int readers);

    // Takes `reading`, that of stretch `index` of the round, and joins it and
    // each reading after it that has come, in order, as far as they reach.
    // Returns true once the whole round is joined. Readings may come in any
    // order; one delivered again, or for no stretch of the round, is ignored.
    // A stretch in which the count's last trial ends, and the stretches after
    // it, are not joined. Records the stops that the joined stretches hold
    // (may allocate).
    bool Deliver(std::size_t index, const StretchReading& reading);

    // Counts the trials after the joined ones on the calling thread, records
    // the remaining stops, and returns the state S after the
    // count's last draw. Call once, when every round is joined.
    [[nodiscard]] std::uint64_t Finish();

    // The trials counted so far, and their tally.
    [[nodiscard]] std::int64_t Trials() const noexcept { return counts_.fields[kTrials]; }
    [[nodiscard]] ExperimentTally Tally() const noexcept { return TallyOf(counts_); }

private:
    // Counts from S = `state`, the trial at `phase` and `counts` so far, to
    // the next stop, records it and returns the draws;
    // `counts` is left there.
    std::uint64_t CountToNextPoint(std::uint64_t state, TrialPhase phase, Counts& counts);
    // Where the round's stretches must begin so that each stop the round is
    // expected to hold lies shortly after a stretch's start: block
    // offsets in the round, ascending, the last being `blocks`.
    [[nodiscard]] std::vector<std::uint64_t> Cuts(std::uint64_t blocks) const;

    std::int32_t count_;
    std::uint64_t start_;
    BlockReader read_;
    TallyStops* stops_;
    // What is joined: its draws, the phase the trial stands at after them,
    // and its counts.
    std::uint64_t draws_ = 0;
    TrialPhase phase_ = kCoinDraw;
    Counts counts_;
    // The round planned last, the readings delivered ahead of the join, and
    // how many of its stretches are joined.
    std::vector<Stretch> round_;
    std::vector<StretchReading> readings_;
    std::vector<bool> delivered_;
    std::size_t joined_ = 0;
};

}  // namespace experiment
