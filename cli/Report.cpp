/*
 * Turns a format name into the object that writes it: ParseReportFormat finds the format,
 * MakeReport builds its class, and the caller then runs its counts and ends with Flush on the
 * shared stream.
 */
#include "cli/Report.h"

#include "cli/CsvReport.h"
#include "cli/JsonReport.h"
#include "cli/StreamLines.h"
#include "cli/TextReport.h"
#include "platform/rtl/Exception.h"

namespace cli {

std::optional<ReportFormat> ParseReportFormat(std::string_view name) noexcept
{
    if (name == "text") return ReportFormat::kText;
    if (name == "csv") return ReportFormat::kCsv;
    if (name == "json") return ReportFormat::kJson;
    return std::nullopt;
}

bool Report::Flush() noexcept
{
    return FlushStream(out_);
}

std::unique_ptr<Report> MakeReport(ReportFormat format, int workers, std::uint32_t startValue, std::FILE* out,
                                   std::FILE* errors, std::string_view program)
{
    switch (format) {
    case ReportFormat::kCsv: return std::make_unique<CsvReport>(out, workers, startValue);
    case ReportFormat::kJson: return std::make_unique<JsonReport>(out, workers, startValue);
    // Text leaves the switch for the return below, so even a value outside the enumerators yields
    // a report.
    case ReportFormat::kText: break;
    }
    return std::make_unique<TextReport>(out, errors, program, workers, startValue);
}

std::string CurrentErrorText()
{
    return rtl::ErrorBoxText(rtl::CurrentExceptionText(rtl::ForeignExceptionText::kDescribed));
}

}  // namespace cli
