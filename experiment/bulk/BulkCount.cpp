#include "experiment/bulk/BulkCount.h"

#include "experiment/bulk/FillChoice.h"
#include "experiment/bulk/TrialAutomaton.h"
#include "experiment/TrialRule.h"
#include "platform/rtl/ProcessorAffinity.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <new>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

namespace experiment {

namespace {

// Reads every stretch of a round into `readings`: up to `workers` readers
// each take the next unread stretch until none is left. With one reader for
// each processor this thread may run on, every reader is a thread of its own,
// bound to a processor of its own, and the calling thread waits: a processor
// that something else keeps busy then still has its reader, which reads fewer
// stretches, where the system would leave two readers sharing the other one.
// Otherwise the calling thread is one of the readers. None can be started on
// WebAssembly; a reader that cannot be started leaves its share to the
// others, the calling thread among them. Every thread started is joined here.
void ReadRound(std::span<const Stretch> round, BlockReader reader, int workers, std::vector<StretchReading>& readings)
{
    readings.resize(round.size());
    std::atomic<std::size_t> next{0};
    const auto read = [&] {
        for (std::size_t i = next.fetch_add(1, std::memory_order_relaxed); i < round.size();
             i = next.fetch_add(1, std::memory_order_relaxed)) {
            readings[i] = ReadStretch(round[i], reader);
        }
    };
    const int readers = std::min<int>(workers, static_cast<int>(round.size()));
    const bool bound = readers == rtl::AffinityProcessorCount();
    std::array<std::thread, kMostWorkers> threads;
    int started = 0;
    for (int r = bound ? 0 : 1; r < readers; ++r) {
        try {
            threads[started] = std::thread([&read, bound, r] {
                if (bound) rtl::BindThreadToProcessor(r);
                read();
            });
            ++started;
        } catch (const std::system_error&) {  // no thread to be had: the others read its share
        } catch (const std::bad_alloc&) {
        }
    }
    if (!bound || started < readers) read();
    for (int t = 0; t < started; ++t) threads[t].join();
}

}  // namespace

ExperimentTally CountTrials(std::int32_t count, RandomState& state, int workers) noexcept
{
    return CountTrials(count, state, workers, ChooseBlockReader(DrawInstructions::kFastest));
}

ExperimentTally CountTrials(std::int32_t count, RandomState& state, int workers, BlockReader read) noexcept
{
    if (count <= 0) return {};
    const std::uint64_t start = ToWord(state);
    workers = std::clamp(workers, 1, kMostWorkers);
    if (workers == 1) {
        Counts counts;
        const std::uint64_t draws = CountFrom(start, kCoinDraw, count, read, counts);
        state = FromWord(Advance(start, draws));
        return TallyOf(counts);
    }
    StretchRounds rounds(count, start, read);
    try {
        std::vector<StretchReading> readings;
        for (std::span<const Stretch> round = rounds.PlanRound(workers); !round.empty();
             round = rounds.PlanRound(workers)) {
            ReadRound(round, read, workers, readings);
            for (std::size_t i = 0; i < round.size(); ++i) rounds.Deliver(i, readings[i]);
        }
    } catch (const std::bad_alloc&) {  // no room for a round: the rest on this thread
    }
    state = FromWord(rounds.Finish());
    return rounds.Tally();
}

StretchReading ReadStretch(const Stretch& stretch) noexcept
{
    return ReadStretch(stretch, ChooseBlockReader(DrawInstructions::kFastest));
}

}  // namespace experiment
