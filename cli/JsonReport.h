#pragma once

#include "cli/Report.h"

#include <cstdio>
#include <string_view>

namespace cli {

// One JSON object per run, each on a line of its own (JSON Lines):
//
//   {"count_text":"10","count":10,"trials":[{"number":1,"digit":9,"heads":0},...],
//    "five_heads":1,"six_heads":1,"six_heads_double_headed":1,"six_heads_normal":0,"quotient":1}
//
// count_text is the count text as it stands; count the count as parsed and
// the four counters numbers, present once the count text parsed; trials, in
// a listed run whose count text parsed, its trials in order: number, coin
// digit (0 the double-headed coin) and heads in a row (6 for the
// double-headed coin, else the heads before the first tails); quotient, in a
// run that succeeded, a number written with the report's 15 significant
// digits and "."; error, in a run that failed instead of quotient, the
// message as the error box writes it. Strings are escaped as JSON requires
// (quote, backslash, control characters), and U+2028 and U+2029 as well, so
// that a line is also JavaScript; a byte sequence of the count text that is
// no UTF-8 is written as U+FFFD.
class JsonReport final : public Report {
public:
    // Writes to `out`; unlisted runs on up to `workers` threads.
    JsonReport(std::FILE* out, int workers) noexcept : Report(out, workers) {}

    [[nodiscard]] bool Run(std::string_view countText, bool show) override;
};

}  // namespace cli
