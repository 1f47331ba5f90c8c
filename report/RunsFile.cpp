#include "report/RunsFile.h"

#include "experiment/CoinExperiment.h"
#include "experiment/RandomState.h"
#include "experiment/StartValue.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/ValidUtf8.h"
#include "report/CsvRecord.h"
#include "report/GermanTexts.h"
#include "report/TextParts.h"

#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <system_error>

namespace report {

namespace {

constexpr const PoolTexts& kTexts = kGerman.Pool;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kSeedField = ",seed";
constexpr std::string_view kDecimalSeparator = ".";
// The fields of a record: count, four counters, quotient, error, and the
// seed where the header names it.
constexpr std::size_t kCounters = 4;
constexpr std::size_t kQuotientField = 1 + kCounters;
constexpr std::size_t kErrorField = kQuotientField + 1;
constexpr std::size_t kSeedIndex = kErrorField + 1;

// The fault that leaves a file out, as its message.
struct Fault {
    std::string message;
};

// Splits the records of a csv text (RFC 4180: a field in quotes may hold
// commas, quotes doubled, and line breaks) into fields, and tells the line
// each record starts on. A line ends in LF or CR LF.
class CsvFields {
public:
    explicit CsvFields(std::string_view text) noexcept : text_(text) {}

    [[nodiscard]] bool AtEnd() const noexcept { return at_ == text_.size(); }
    // The line that the last record read starts on.
    [[nodiscard]] std::size_t RecordLine() const noexcept { return recordLine_; }

    // The next record's fields; nothing for one with an unclosed quote.
    [[nodiscard]] std::optional<std::vector<std::string>> Next()
    {
        std::vector<std::string> fields(1);
        recordLine_ = line_;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"' && fields.back().empty() && !quotedField_) {
                if (!ReadQuoted(fields.back())) return std::nullopt;
                quotedField_ = true;
            } else if (c == ',') {
                fields.emplace_back();
                quotedField_ = false;
            } else if (c == '\n' || (c == '\r' && at_ < text_.size() && text_[at_] == '\n')) {
                if (c == '\r') ++at_;
                ++line_;
                break;
            } else {
                fields.back() += c;
            }
        }
        quotedField_ = false;
        return fields;
    }

private:
    // Reads a quoted field's text up to its closing quote.
    bool ReadQuoted(std::string& field)
    {
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') {
                if (at_ < text_.size() && text_[at_] == '"') {
                    field += '"';
                    ++at_;
                    continue;
                }
                return true;
            }
            if (c == '\n') ++line_;
            field += c;
        }
        return false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    std::size_t recordLine_ = 1;
    bool quotedField_ = false;
};

// A whole number in decimal: digits, with a minus sign first where
// `withSign` allows, that fits std::int32_t.
std::optional<std::int32_t> Number(std::string_view text, bool withSign)
{
    if (text.empty() || (!withSign && text.front() == '-')) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The run of one record, or nothing for one whose count text was no count;
// throws the Fault of a record that is not one the program writes.
std::optional<RecordedRun> RunOfRecord(const std::vector<std::string>& fields, bool withSeed,
                                       const std::string& where)
{
    const auto fault = [&](std::string_view pattern, std::initializer_list<std::string_view> values) {
        return Fault{where + Filled(pattern, values)};
    };
    const std::size_t expected = withSeed ? kSeedIndex + 1 : kSeedIndex;
    if (fields.size() != expected) {
        throw fault(kTexts.FieldCount, {rtl::UIntToStr(fields.size()), rtl::UIntToStr(expected)});
    }
    RecordedRun run;
    run.StartValue = experiment::kStartupSeed;
    if (withSeed) {
        const std::optional<std::uint32_t> startValue = experiment::ParseStartValue(fields[kSeedIndex]);
        if (!startValue || fields[kSeedIndex].find_first_of(" \t") != std::string::npos) {
            throw fault(kTexts.NoStartValue, {rtl::ValidUtf8(fields[kSeedIndex])});
        }
        run.StartValue = *startValue;
    }
    bool anyCounter = false;
    bool everyCounter = true;
    for (std::size_t i = 1; i <= kCounters; ++i) {
        anyCounter = anyCounter || !fields[i].empty();
        everyCounter = everyCounter && !fields[i].empty();
    }
    if (!anyCounter && fields[kQuotientField].empty()) return std::nullopt;  // the count text was no count

    std::array<std::int32_t, kCounters + 1> numbers{};
    for (std::size_t i = 0; i <= kCounters; ++i) {
        const std::optional<std::int32_t> number = Number(fields[i], i == 0);
        if (!number) throw fault(kTexts.NoCount, {rtl::ValidUtf8(fields[i])});
        numbers[i] = *number;
    }
    run.Count = numbers[0];
    run.Tally = {numbers[1], numbers[2], numbers[3], numbers[4]};
    const experiment::ExperimentTally& t = run.Tally;
    const bool consistent = everyCounter && t.SixHeads == t.SixHeadsDoubleHeaded + t.SixHeadsNormal &&
                            t.SixHeads <= t.FiveHeads && t.FiveHeads <= std::max(run.Count, 0) &&
                            t.SixHeadsDoubleHeaded >= 0 && t.SixHeadsNormal >= 0;
    if (!consistent) throw fault(kTexts.Contradiction, {});
    // A run that succeeded has the quotient of its counters; one that
    // failed none.
    const std::string& quotient = fields[kQuotientField];
    const bool failed = !fields[kErrorField].empty();
    if (!failed && quotient.empty()) throw fault(kTexts.MissingQuotient, {});
    if (!quotient.empty() && (failed || t.FiveHeads == 0 || quotient != QuotientText(t, kDecimalSeparator))) {
        throw fault(kTexts.WrongQuotient, {rtl::ValidUtf8(quotient)});
    }
    return run;
}

RunsFile Read(RunsFile file, std::string_view bytes)
{
    const std::string& name = file.Name;
    const auto fileFault = [&](std::string_view pattern, std::initializer_list<std::string_view> values) {
        return Fault{Filled(kTexts.InFile, {name}) + Filled(pattern, values)};
    };
    if (std::optional<std::string> tooLarge = RunsFileSizeFault(name, bytes.size())) throw Fault{std::move(*tooLarge)};
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    if (bytes.empty()) throw fileFault(kTexts.Empty, {});

    CsvFields csv(bytes);
    const auto where = [&] { return Filled(kTexts.AtLine, {name, rtl::UIntToStr(csv.RecordLine())}); };
    const std::optional<std::vector<std::string>> header = csv.Next();
    std::string headerText;
    if (header) {
        for (const std::string& field : *header) headerText += (headerText.empty() ? "" : ",") + field;
    }
    const std::string_view withSeed = kCsvHeader.substr(0, kCsvHeader.size() - 1);
    const std::string_view withoutSeed = withSeed.substr(0, withSeed.size() - kSeedField.size());
    if (headerText != withSeed && headerText != withoutSeed) throw Fault{where() + std::string(kTexts.Header)};

    std::int64_t trials = 0;
    while (!csv.AtEnd()) {
        const std::optional<std::vector<std::string>> fields = csv.Next();
        if (!fields) throw Fault{where() + std::string(kTexts.UnclosedQuote)};
        if (fields->size() == 1 && fields->front().empty()) continue;  // an empty line
        const std::optional<RecordedRun> run = RunOfRecord(*fields, headerText == withSeed, where());
        if (!run) continue;
        trials += std::max(run->Count, 0);
        if (trials > std::numeric_limits<std::int32_t>::max()) throw Fault{where() + std::string(kTexts.TooManyTrials)};
        file.Runs.push_back(*run);
    }
    return file;
}

}  // namespace

std::optional<std::string> RunsFileSizeFault(std::string_view name, std::uint64_t size)
{
    if (size <= kLargestRunsFileBytes) return std::nullopt;
    return Filled(kTexts.InFile, {rtl::ValidUtf8(name)}) +
           Filled(kTexts.TooLarge, {rtl::UIntToStr(kLargestRunsFileBytes / (1024 * 1024))});
}

RunsFile ReadRunsFile(std::string_view name, std::string_view bytes)
{
    RunsFile file{rtl::ValidUtf8(name), {}, {}};
    try {
        return Read(file, bytes);
    } catch (const Fault& fault) {
        file.Error = fault.message;
        return file;
    }
}

}  // namespace report
