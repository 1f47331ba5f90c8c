/*
 * Derives worker counts from the processors or from a text, keeping both within 1 to kMostWorkers.
 */
#include "cli/JobCount.h"

#include "experiment/bulk/BulkCount.h"
#include "platform/rtl/ProcessorAffinity.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <thread>

namespace cli {

int DefaultJobCount() noexcept
{
    int processors = rtl::AffinityProcessorCount();
    // hardware_concurrency may return 0 for unknown; the clamp then makes it 1.
    if (processors <= 0) processors = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(processors, 1, experiment::kMostWorkers);
}

std::optional<int> ParseJobCount(std::string_view text) noexcept
{
    // from_chars alone would accept a leading minus and stop quietly at a stray character.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int jobs = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    // Too many digits for an int, such as 99999999999, end here as out of range.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (jobs < 1 || jobs > experiment::kMostWorkers) return std::nullopt;
    return jobs;
}

std::string JobCountRange()
{
    return "expected a whole number from 1 to " + std::to_string(experiment::kMostWorkers);
}

}  // namespace cli
