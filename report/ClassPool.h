#pragma once

#include "experiment/ExperimentTally.h"
#include "report/RunsFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A class's runs pooled: the files of saved runs that the pupils hand in
// (RunsFile.h), one row each, and the totals of those that count. A file
// that holds the same runs from the same start values as one before it is a
// copy: it keeps its row, flagged, and does not count twice. A file that
// cannot be read is left out with its message; the others still count.

namespace report {

struct PoolRow {
    std::string Name;
    std::vector<std::uint32_t> StartValues;  // each once, in the order of the runs
    std::int32_t Runs = 0;                   // the runs with a tally
    std::int32_t Trials = 0;                 // their counts, summed
    experiment::ExperimentTally Tally;       // their counters, summed
    std::optional<std::size_t> CopyOf;       // the row it repeats, for a copy
};

class ClassPool {
public:
    // Takes the file `name` that holds `bytes`: a row of its own when it
    // was read, else its message among Faults(). A file that would bring the
    // totals above 2147483647 trials is a fault too.
    void Add(std::string_view name, std::string_view bytes);

    // Takes note of the file `name` of `size` bytes before its bytes are
    // read: a file too large to read (RunsFileSizeFault) is left out with
    // its message among Faults(), and the answer is true; for any other the
    // answer is false, and nothing changes.
    bool LeftOutForSize(std::string_view name, std::uint64_t size);

    [[nodiscard]] const std::vector<PoolRow>& Rows() const noexcept { return rows_; }
    // The messages of the files left out, in the order they came.
    [[nodiscard]] const std::vector<std::string>& Faults() const noexcept { return faults_; }

    // The totals of the rows that count (every row that is no copy).
    [[nodiscard]] std::int32_t Runs() const noexcept { return runs_; }
    [[nodiscard]] std::int32_t Trials() const noexcept { return trials_; }
    [[nodiscard]] const experiment::ExperimentTally& Tally() const noexcept { return tally_; }

private:
    std::vector<PoolRow> rows_;
    std::vector<std::vector<RecordedRun>> runsOfRows_;
    std::vector<std::string> faults_;
    std::int32_t runs_ = 0;
    std::int32_t trials_ = 0;
    experiment::ExperimentTally tally_;
};

}  // namespace report
