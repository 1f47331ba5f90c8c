#include "experiment/ParallelTrialCounter.h"

#include "experiment/BlockCounting.h"
#include "experiment/RoundCount.h"
#include "experiment/TrialCounter.h"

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

// Reads every stretch of a round into `readings`: the calling thread and up
// to `workers` - 1 threads of its own (none can be started on WebAssembly)
// each take the next unread stretch until none is left. Every thread
// started is joined here.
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
    std::array<std::thread, kMostWorkers> threads;
    const int started = std::min<int>(workers, static_cast<int>(round.size()));
    for (int w = 1; w < started; ++w) {
        try {
            threads[w] = std::thread(read);
        } catch (const std::system_error&) {  // no thread to be had: the others read its share
        } catch (const std::bad_alloc&) {
        }
    }
    read();
    for (int w = 1; w < started; ++w) {
        if (threads[w].joinable()) threads[w].join();
    }
}

}  // namespace

ExperimentTally CountTrialsOnWorkers(std::int32_t count, RandomState& state, int workers,
                                     DrawInstructions instructions) noexcept
{
    if (count <= 0) return {};
    workers = std::clamp(workers, 1, kMostWorkers);
    if (workers == 1) return CountTrials(count, state, instructions);
    const BlockReader read = ChooseBlockReader(instructions);
    RoundCount rounds(count, ToWord(state), read);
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

}  // namespace experiment
