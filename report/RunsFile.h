#pragma once

#include "experiment/ExperimentTally.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A file of saved runs, as a pupil hands it in: the csv records of the
// page's "Versuche als CSV" or of the command line's --format=csv
// (CsvRecord.h), read back and checked, so that a class's files can be
// pooled. A file is taken whole or not at all: the first fault found leaves
// it out, with a message that names the file and the line.

namespace report {

// The largest file taken: about 80000 runs' records, far more than a lesson
// makes, and small enough that reading it keeps the page responsive.
inline constexpr std::size_t kLargestRunsFileBytes = 5 * 1024 * 1024;

// One run that a file recorded, with its tally: its start value, its count
// (0 or less for a run that drew nothing) and its counters.
struct RecordedRun {
    std::uint32_t StartValue = 0;
    std::int32_t Count = 0;
    experiment::ExperimentTally Tally;

    friend bool operator==(const RecordedRun&, const RecordedRun&) = default;
};

struct RunsFile {
    std::string Name;               // as handed in, made valid UTF-8
    std::vector<RecordedRun> Runs;  // in the file's order; runs without a tally left out
    std::string Error;              // empty for a file that was read; else why it was left out
};

// The runs of the file `name` that holds `bytes`. The file is the header
// line and one record per run, in the form CsvRecord writes, the records of
// the form without the seed field (pages before start values, which drew
// from start value 1 alone) included; a UTF-8 byte order mark at its start
// and CR LF line ends, which a spreadsheet adds when it saves the file
// again, are taken as well. A record whose count text was no count (no
// counters) drew nothing and is passed over. Everything else is a fault
// whose message (GermanTexts.h) names the file and the line: an empty file,
// one larger than kLargestRunsFileBytes, another header, a record with
// another number of fields or an unclosed quote, a count, counter or start
// value that is none, counters that contradict each other or the count, a
// quotient other than the counters', and runs whose trials together exceed
// 2147483647.
[[nodiscard]] RunsFile ReadRunsFile(std::string_view name, std::string_view bytes);

// The message that leaves the file `name` of `size` bytes out for its size
// alone, as ReadRunsFile does: one for a file larger than
// kLargestRunsFileBytes, nothing for any other. Needs no byte of the file.
[[nodiscard]] std::optional<std::string> RunsFileSizeFault(std::string_view name, std::uint64_t size);

}  // namespace report
