/*
 * Writes a run as one CSV line of eight fields, whatever state the run ended in. Values it did not
 * reach leave empty fields but keep their separators, so the columns stay in line with kCsvHeader.
 * The count text and the error message can hold arbitrary characters and go through
 * AppendCsvField; the rest are numbers and are appended directly.
 */
#include "report/CsvRecord.h"

#include "experiment/CoinExperiment.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/ValidUtf8.h"

#include <string>

namespace report {

namespace {

constexpr std::string_view kNeedsQuotes = ",\"\r\n";
constexpr std::string_view kDecimalSeparator = ".";
constexpr char kSeparator = ',';
constexpr std::size_t kCounters = 4;
constexpr char kQuote = '"';

}  // namespace

void AppendCsvField(std::string& row, std::string_view text)
{
    // Made valid first, so that the search for special characters and the copying both work on the
    // bytes that are written.
    const std::string field = rtl::ValidUtf8(text);
    if (field.find_first_of(kNeedsQuotes) == std::string::npos) {
        row += field;
        return;
    }
    row += kQuote;
    for (const char c : field) {
        // A quote inside the field is written twice: a"b becomes "a""b".
        if (c == kQuote) row += kQuote;
        row += c;
    }
    row += kQuote;
}


std::string CsvRecord(std::string_view countText, const RunOutcome& outcome, std::uint32_t startValue)
{
    std::string row;
    AppendCsvField(row, outcome.Count ? rtl::IntToStr(*outcome.Count) : std::string(countText));
    if (const auto& t = outcome.Tally) {
        // The order is that of kCsvHeader, with the double-headed coin before the normal one, the
        // reverse of the arguments of ExperimentTally::Add.
        for (const std::int32_t counter : {t->FiveHeads, t->SixHeads, t->SixHeadsDoubleHeaded, t->SixHeadsNormal}) {
            row += kSeparator;
            row += rtl::IntToStr(counter);
        }
    } else {
        // One separator before each of the four empty counters, as the loop above writes them.
        row.append(kCounters, kSeparator);
    }
    row += kSeparator;
    // A run can fail after its trials were counted; it then keeps its counters, but its quotient
    // stays empty.
    if (outcome.Tally && outcome.ErrorText.empty()) row += QuotientText(*outcome.Tally, kDecimalSeparator);
    row += kSeparator;
    AppendCsvField(row, outcome.ErrorText);
    row += kSeparator;
    row += std::to_string(startValue);
    row += '\n';
    return row;
}

}  // namespace report
