#pragma once

#include "cli/Report.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace cli {

// One line of comma-separated values per run, after a header line:
//
//   count,five_heads,six_heads,six_heads_double_headed,six_heads_normal,quotient,error
//
// count is the count as parsed, in decimal, or the count text as it stands
// when it is no integer (the run's other fields then stay empty); the four
// counters in decimal; quotient as the report writes it with "." as the
// separator, empty when the run failed; error empty, or the message of the
// failed run as the error box writes it. Lines end in "\n". A field that
// holds a comma, a quote, a CR or an LF is quoted, its quotes doubled (RFC
// 4180); every field is UTF-8, a byte sequence that is none written as
// U+FFFD. Trials are not listed; the runs draw as listed runs would.
class CsvReport final : public Report {
public:
    // Writes the header line to `out` at once; runs on up to `workers`
    // threads.
    CsvReport(std::FILE* out, int workers);

    [[nodiscard]] bool Run(std::string_view countText, bool show) override;

private:
    std::string row_;
};

}  // namespace cli
