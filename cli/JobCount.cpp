#include "cli/JobCount.h"

#include "experiment/ParallelTrialCounter.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sched.h>
#endif

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <system_error>
#include <thread>

namespace cli {

namespace {

// The processors in this process's affinity mask; 0 where it cannot be read.
// On Windows the mask covers the process's processor group, of at most 64.
int ProcessorsOfAffinityMask() noexcept
{
#if defined(_WIN32)
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) == 0) return 0;
    return std::popcount(static_cast<std::uint64_t>(process));
#else
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) != 0) return 0;
    return CPU_COUNT(&mask);
#endif
}

}  // namespace

int DefaultJobCount() noexcept
{
    int processors = ProcessorsOfAffinityMask();
    if (processors <= 0) processors = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(processors, 1, experiment::kMostWorkers);
}

std::optional<int> ParseJobCount(std::string_view text) noexcept
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int jobs = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (jobs < 1 || jobs > experiment::kMostWorkers) return std::nullopt;
    return jobs;
}

std::string JobCountRange()
{
    return "expected a whole number from 1 to " + std::to_string(experiment::kMostWorkers);
}

}  // namespace cli
