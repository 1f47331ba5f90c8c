#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The output formats: the report lines of the window, or one record per run
// for scripts.
enum class ReportFormat { kText, kCsv, kJson };

// The format named "text", "csv" or "json" (lowercase, as it stands), else
// nothing.
[[nodiscard]] std::optional<ReportFormat> ParseReportFormat(std::string_view name) noexcept;

// Runs the experiment for one count text after another, on the thread's
// generator, and writes each run in its format to a C stream. A run that
// fails is reported as its format says, and the next run goes on.
class Report {
public:
    // Writes to `out`, which must outlive the report; unlisted runs on up to
    // `workers` threads; the records name `startValue` as the start value of
    // the sequence, which the caller seeded the generator with.
    Report(std::FILE* out, int workers, std::uint32_t startValue) noexcept
        : out_(out), workers_(workers), startValue_(startValue)
    {
    }
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    virtual ~Report() = default;

    // One run of `countText`, its trials listed when `show` and the format
    // lists trials. Returns false when the run failed; throws nothing for a
    // failed run.
    [[nodiscard]] virtual bool Run(std::string_view countText, bool show) = 0;

    // Hands everything written on; false when any write since the start
    // failed.
    [[nodiscard]] bool Flush() noexcept;

protected:
    [[nodiscard]] std::FILE* Out() const noexcept { return out_; }
    [[nodiscard]] int Workers() const noexcept { return workers_; }
    [[nodiscard]] std::uint32_t StartValue() const noexcept { return startValue_; }

private:
    std::FILE* out_;
    int workers_;
    std::uint32_t startValue_;
};

// The report of `format` on `out`, its unlisted runs shared out over up to
// `workers` threads (the report is the same for every count), its records
// naming `startValue`. The text report
// writes the message of a failed run to `errors`, as "<program>: <message>";
// the others carry it in their records. Both streams must outlive the report.
[[nodiscard]] std::unique_ptr<Report> MakeReport(ReportFormat format, int workers, std::uint32_t startValue,
                                                 std::FILE* out, std::FILE* errors, std::string_view program);

// Within a catch: the text of the exception being handled as the error box
// writes it (ErrorBoxText): its message, a standard exception's what(), or
// "unknown exception" (rtl::CurrentExceptionText, kDescribed).
[[nodiscard]] std::string CurrentErrorText();

}  // namespace cli
