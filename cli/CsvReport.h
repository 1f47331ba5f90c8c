#pragma once

#include "cli/Report.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace cli {

// The runs as csv records (report/CsvRecord.h), one line per run after
// the header line. Trials are not listed; the runs draw as listed runs
// would.
class CsvReport final : public Report {
public:
    // Writes the header line to `out` at once; runs on up to `workers`
    // threads; the records name `startValue`.
    CsvReport(std::FILE* out, int workers, std::uint32_t startValue);

    [[nodiscard]] bool Run(std::string_view countText, bool show) override;
};

}  // namespace cli
