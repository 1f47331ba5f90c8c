#pragma once

#include "report/ClassPool.h"

#include <string>
#include <string_view>

// The class's pooled table as a comma-separated file, for a spreadsheet:
//
//   file,start_values,runs,trials,five_heads,six_heads,quotient,copy_of
//
// one record for each row of the pool in its order, then the totals of the
// rows that count, named PoolTexts::ClassTotal with start_values and copy_of
// empty. file is the file's name; start_values its runs' start values in
// decimal, separated by blanks; runs, trials, five_heads and six_heads in
// decimal; quotient the frequency as the report writes it with "." as the
// separator, empty without a trial with five heads; copy_of the name of the
// file that a copy repeats, else empty. Fields are quoted as CsvRecord
// quotes them; lines end in "\n".

namespace report {

inline constexpr std::string_view kPoolCsvHeader = "file,start_values,runs,trials,five_heads,six_heads,quotient,copy_of\n";

// The file of `pool`, its header first. Raises nothing but std::bad_alloc;
// does not depend on the locale, the format settings or the thread.
[[nodiscard]] std::string PoolCsv(const ClassPool& pool);

}  // namespace report
