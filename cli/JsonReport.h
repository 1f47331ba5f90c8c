#pragma once

#include "cli/Report.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace cli {

// The runs as JSON records (report/JsonRecord.h), one line per run (JSON
// Lines).
class JsonReport final : public Report {
public:
    // Writes to `out`; unlisted runs on up to `workers` threads; the
    // records name `startValue`.
    JsonReport(std::FILE* out, int workers, std::uint32_t startValue) noexcept : Report(out, workers, startValue) {}

    [[nodiscard]] bool Run(std::string_view countText, bool show) override;
};

}  // namespace cli
