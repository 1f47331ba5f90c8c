#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The option that sets the number of worker threads of an unlisted run.
inline constexpr std::string_view kJobsOption = "--jobs";

// The worker threads an unlisted run uses unless told otherwise: the number
// of processors this process may run on, from its affinity mask (not the
// machine's count), at least 1 and at most experiment::kMostWorkers. Falls
// back on the processors the system reports where the mask cannot be read.
[[nodiscard]] int DefaultJobCount() noexcept;

// The worker count that `text`, the value of --jobs, gives: decimal digits
// only, no sign or blank, from 1 to experiment::kMostWorkers. Nothing for any
// other text.
[[nodiscard]] std::optional<int> ParseJobCount(std::string_view text) noexcept;

// What --jobs N or --jobs=N at argv[i] says: the worker count, or the message
// for a bad or missing value.
struct JobsArgument {
    std::optional<int> jobs;
    std::string error;
};

// Reads --jobs N (moving `i` past N) or --jobs=N at argv[i]; nothing when
// argv[i] is another argument.
[[nodiscard]] std::optional<JobsArgument> ReadJobsArgument(int& i, int argc, char* argv[]);

}  // namespace cli
