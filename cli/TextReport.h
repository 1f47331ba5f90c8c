#pragma once

#include "cli/Report.h"
#include "cli/StreamLines.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace cli {

// The report lines of the window, each run's lines as they come, and the
// message of a failed run on the error stream after the lines it left.
class TextReport final : public Report {
public:
    // Lines to `out`; "<program>: <message>" of a failed run to `errors`;
    // unlisted runs on up to `workers` threads. The lines name no start
    // value (`startValue`): they are the window's.
    TextReport(std::FILE* out, std::FILE* errors, std::string_view program, int workers, std::uint32_t startValue);

    [[nodiscard]] bool Run(std::string_view countText, bool show) override;

private:
    StreamLines lines_;
    std::FILE* errors_;
    std::string program_;
};

}  // namespace cli
