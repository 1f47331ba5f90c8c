/*
 * Writes a pool as comma-separated text: the header, a record for each row, and a closing record
 * of totals. The rows and the totals go through the same AppendRecord, so their fields keep the
 * same order, which has to match the header's columns.
 */
#include "report/PoolCsv.h"

#include "experiment/CoinExperiment.h"
#include "platform/rtl/NumberText.h"
#include "report/CsvRecord.h"
#include "report/GermanTexts.h"

namespace report {

namespace {

constexpr std::string_view kDecimalSeparator = ".";

void AppendRecord(std::string& text, std::string_view name, std::string_view startValues, std::int32_t runs,
                  std::int32_t trials, const experiment::ExperimentTally& tally, std::string_view copyOf)
{
    // Without a trial with five heads the frequency has no denominator, so the field stays empty.
    const std::string quotient = tally.FiveHeads > 0 ? experiment::QuotientText(tally, kDecimalSeparator) : "";
    // The loop below holds only views, so the number strings need an owner that lasts until the
    // record is written.
    const std::string counts[] = {rtl::IntToStr(runs), rtl::IntToStr(trials), rtl::IntToStr(tally.FiveHeads),
                                  rtl::IntToStr(tally.SixHeads)};
    AppendCsvField(text, name);
    for (const std::string_view field : {startValues, std::string_view(counts[0]), std::string_view(counts[1]),
                                         std::string_view(counts[2]), std::string_view(counts[3]),
                                         std::string_view(quotient), copyOf}) {
        text += ',';
        AppendCsvField(text, field);
    }
    text += '\n';
}

}  // namespace

std::string PoolCsv(const ClassPool& pool)
{
    std::string text(kPoolCsvHeader);
    const std::vector<PoolRow>& rows = pool.Rows();
    for (const PoolRow& row : rows) {
        std::string startValues;
        for (const std::uint32_t value : row.StartValues) {
            if (!startValues.empty()) startValues += ' ';
            startValues += rtl::UIntToStr(value);
        }
        // CopyOf holds an index into the same rows, not a name, so it must stay in step with their
        // order.
        AppendRecord(text, row.Name, startValues, row.Runs, row.Trials, row.Tally,
                     row.CopyOf ? std::string_view(rows[*row.CopyOf].Name) : std::string_view());
    }
    AppendRecord(text, kGerman.Pool.ClassTotal, "", pool.Runs(), pool.Trials(), pool.Tally(), "");
    return text;
}

}  // namespace report
