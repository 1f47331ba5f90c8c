#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The worker threads an unlisted run uses unless told otherwise: the number
// of processors this process may run on, from its affinity mask (not the
// machine's count), at least 1 and at most experiment::kMostWorkers. Falls
// back on the processors the system reports where the mask cannot be read.
[[nodiscard]] int DefaultJobCount() noexcept;

// The worker count that `text`, the value of --jobs, gives: decimal digits
// only, no sign or blank, from 1 to experiment::kMostWorkers. Nothing for any
// other text.
[[nodiscard]] std::optional<int> ParseJobCount(std::string_view text) noexcept;

// What ParseJobCount accepts, in words, for the message of a bad value.
[[nodiscard]] std::string JobCountRange();

}  // namespace cli
