#pragma once

#include "experiment/ExperimentTally.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The comma-separated record of a run, the same from every front end that
// keeps runs as records (the command line's --format=csv, the page's saved
// runs):
//
//   count,five_heads,six_heads,six_heads_double_headed,six_heads_normal,quotient,error,seed
//
// count is the count as parsed, in decimal, or the count text as it stands
// when it is no integer (the other fields then stay empty); the four
// counters in decimal; quotient as the report writes it with "." as the
// separator, empty when the run failed; error empty, or the message of the
// failed run as the error box writes it; seed the start value of the
// sequence of runs the run drew from (experiment/StartValue.h), in decimal.
// Lines end in "\n". A field that
// holds a comma, a quote, a CR or an LF is quoted, its quotes doubled (RFC
// 4180); every field is UTF-8, a byte sequence that is none written as
// U+FFFD.

namespace report {

inline constexpr std::string_view kCsvHeader =
    "count,five_heads,six_heads,six_heads_double_headed,six_heads_normal,quotient,error,seed\n";

// Appends `text` to `row` as one field, without a separator: as it stands,
// or quoted with its quotes doubled when it holds a comma, a quote, a CR or
// an LF; a byte sequence that is no UTF-8 as U+FFFD.
void AppendCsvField(std::string& row, std::string_view text);

// What a run left for its record: the count once parsed, the tally once its
// trials were counted, and the error box text of a run that failed (empty
// for one that succeeded).
struct RunOutcome {
    std::optional<std::int32_t> Count;
    std::optional<experiment::ExperimentTally> Tally;
    std::string ErrorText;
};

// The record of a run of `countText` that left `outcome`, in a sequence
// that started from `startValue`, with its "\n": the quotient of the tally
// only when the run did not fail. Raises nothing
// but std::bad_alloc; does not depend on the locale, the format settings or
// the thread.
[[nodiscard]] std::string CsvRecord(std::string_view countText, const RunOutcome& outcome,
                                    std::uint32_t startValue);

}  // namespace report
