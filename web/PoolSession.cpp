/*
 * Gathers files of runs into one class pool and composes the pool's texts on demand. A file passes
 * through Input for its name, Offer for its size and room, and Add once its bytes are written;
 * offered_ lets one Add through per accepted offer. Each Take composes its text from the pool's
 * present state into taken_, which backs the returned view. Begin only marks counts, from which
 * the status takes its differences.
 */
#include "web/PoolSession.h"

#include "experiment/Chance.h"
#include "experiment/CoinExperiment.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"
#include "report/GermanTexts.h"
#include "report/PoolCsv.h"
#include "report/ProbabilityTree.h"
#include "report/TextParts.h"
#include "web/TreeMarkup.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace web {

namespace {

using report::Filled;

constexpr const report::PoolTexts& kTexts = report::kGerman.Pool;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr std::string_view kClassIds = "Class";
// The standard errors either side of 73/82 that the class's frequency is
// held against, as the chart's funnel shows them.
constexpr double kErrors = 2;
constexpr int kErrorDecimals = 4;

// `text` with each control character (C0 and DEL) as U+FFFD.
std::string OneLine(std::string_view text)
{
    std::string line;
    for (const char c : text) {
        // As unsigned char, the bytes of a multi-byte UTF-8 character are 0x80 or more and pass
        // unchanged; as signed ones they would be negative and fall below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) line += kReplacement;
        else line += c;
    }
    return line;
}

// The frequency as the report writes it, empty without a trial with five
// heads.
std::string QuotientOrNone(const experiment::ExperimentTally& tally, std::string_view separator)
{
    return tally.FiveHeads > 0 ? experiment::QuotientText(tally, separator) : std::string();
}

// File rows and the class's total both come from here and so keep the same eight cells. Name and
// note may hold a tab or line break and go through OneLine; the start values are digits and
// commas, or empty for the total.
std::string Columns(std::string_view name, std::string_view startValues, std::int32_t runs, std::int32_t trials,
                    const experiment::ExperimentTally& tally, std::string_view note, std::string_view separator)
{
    std::string line;
    report::Append(line, {OneLine(name), "\t", startValues, "\t", rtl::IntToStr(runs), "\t", rtl::IntToStr(trials),
                          "\t", rtl::IntToStr(tally.FiveHeads), "\t", rtl::IntToStr(tally.SixHeads), "\t",
                          QuotientOrNone(tally, separator), "\t", OneLine(note), "\n"});
    return line;
}

std::string RowsText(const report::ClassPool& pool, std::string_view separator)
{
    std::string text;
    for (const report::PoolRow& row : pool.Rows()) {
        std::string startValues;
        for (const std::uint32_t value : row.StartValues) {
            report::Append(startValues, {startValues.empty() ? "" : ", ", rtl::UIntToStr(value)});
        }
        const std::string note = row.CopyOf ? Filled(kTexts.CopyOf, {pool.Rows()[*row.CopyOf].Name}) : "";
        text += Columns(row.Name, startValues, row.Runs, row.Trials, row.Tally, note, separator);
    }
    return text;
}

// The class's frequency, two standard errors of its trials with five heads
// and whether 73/82 lies within them.
std::string PooledText(const experiment::ExperimentTally& tally, std::string_view separator)
{
    if (tally.FiveHeads == 0) return std::string(kTexts.NoFiveHeads);
    const std::string limit = ChartLimitText(separator);
    const double errors = kErrors * report::StandardError(tally.FiveHeads);
    // A distance of exactly two standard errors counts as beyond. The limit is compared before it
    // is rounded to four decimals for the sentence.
    const bool within = std::abs(report::Frequency(tally) - experiment::Value(experiment::kSixAfterFive)) < errors;
    return Filled(kTexts.Pooled, {report::FrequencyText(tally.SixHeads, tally.FiveHeads, separator),
                                  rtl::FixedToStr(errors, kErrorDecimals, separator), limit}) +
           " " + Filled(within ? kTexts.Within : kTexts.Beyond, {limit});
}

std::string StatusText(std::size_t read, std::size_t leftOut)
{
    return (read == 1 ? std::string(kTexts.FileRead) : Filled(kTexts.FilesRead, {rtl::UIntToStr(read)})) +
           Filled(kTexts.LeftOut, {rtl::UIntToStr(leftOut)});
}

}  // namespace

char* PoolSession::Input(std::int32_t bytes)
{
    input_.resize(static_cast<std::size_t>(bytes < 0 ? 0 : bytes));
    return input_.data();
}

char* PoolSession::Offer(std::int32_t nameBytes, double fileBytes)
{
    // Cleared first, so that an offer refused below also cancels the one before it and Add cannot
    // take up earlier bytes.
    offered_ = false;
    const std::size_t length = std::min(input_.size(), static_cast<std::size_t>(nameBytes < 0 ? 0 : nameBytes));
    // Written as a negation so that NaN, for which the comparison is false, is refused along with
    // negative sizes.
    if (!(fileBytes >= 0)) return nullptr;
    try {
        name_.assign(input_, 0, length);
        // A size beyond 2^64 is too large all the same.
        const auto size = fileBytes < 0x1p64 ? static_cast<std::uint64_t>(fileBytes)
                                             : std::numeric_limits<std::uint64_t>::max();
        // Asked before the resize and the narrowing to size_t, so that a size over the limit never
        // asks for memory: 1e30 has become the largest 64-bit value by now and is refused here.
        if (pool_.LeftOutForSize(name_, size)) return nullptr;
        file_.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    offered_ = true;
    return file_.data();
}

std::int32_t PoolSession::Add()
{
    if (!offered_) return kOutOfOrder;
    // Cleared before the attempt: even when memory runs out below, the offer is used up and the
    // result is 1.
    offered_ = false;
    try {
        pool_.Add(name_, file_);
    } catch (const std::bad_alloc&) {
        // The file goes without a row; the pool stays as it was.
    }
    // A fresh string gives the room back, where clear() could keep it as capacity, so a large
    // file's bytes are not held until the next offer.
    file_ = std::string();
    return 1;
}

// With 3 rows and 1 fault marked here, 5 rows and 1 fault later give a status of 2 read and 0 left
// out.
void PoolSession::Begin() noexcept
{
    rowsBefore_ = pool_.Rows().size();
    faultsBefore_ = pool_.Faults().size();
}

void PoolSession::Clear()
{
    pool_ = report::ClassPool();
    offered_ = false;
    // The marks go back with the pool: left at 3 over an empty pool, the unsigned difference in
    // the status would wrap to a huge count.
    rowsBefore_ = faultsBefore_ = 0;
}

void PoolSession::SetChartView(double width, double fontSize) noexcept
{
    view_ = ChartView{width, fontSize, false}.Clamped();
}

std::optional<std::string_view> PoolSession::Take(std::int32_t kind)
{
    if (kind < 0 || kind >= static_cast<std::int32_t>(PoolTakeKind::kCount)) return std::nullopt;
    try {
        // Running out of memory while composing gives an empty text, not nullopt, which stands for
        // an unknown kind.
        taken_ = Text(static_cast<PoolTakeKind>(kind));
    } catch (const std::bad_alloc&) {
        taken_.clear();
    }
    return taken_;
}

std::string PoolSession::Text(PoolTakeKind kind) const
{
    const std::string& separator = rtl::FormatSettings.DecimalSeparator;
    const bool anyRow = !pool_.Rows().empty();
    const experiment::ExperimentTally& tally = pool_.Tally();
    switch (kind) {
    case PoolTakeKind::kRows: return RowsText(pool_, separator);
    case PoolTakeKind::kTotals:
        return anyRow ? Columns(kTexts.ClassTotal, "", pool_.Runs(), pool_.Trials(), tally, "", separator) : "";
    case PoolTakeKind::kFaults: {
        std::string text;
        for (const std::string& fault : pool_.Faults()) report::Append(text, {OneLine(fault), "\n"});
        return text;
    }
    // Without a row the text is empty; rows without a trial with five heads still give a sentence,
    // NoFiveHeads.
    case PoolTakeKind::kPooled: return anyRow ? PooledText(tally, separator) : "";
    case PoolTakeKind::kStatus:
        return StatusText(pool_.Rows().size() - rowsBefore_, pool_.Faults().size() - faultsBefore_);
    case PoolTakeKind::kChartMarkup: return tally.FiveHeads > 0 ? ClassChartMarkup(pool_, view_, separator) : "";
    case PoolTakeKind::kTreeMarkup:
    case PoolTakeKind::kTreeTable: {
        // The tree's texts give frequencies among the trials with five heads, which have no value
        // when there are none.
        if (tally.FiveHeads == 0) return {};
        const report::ProbabilityTree tree(pool_.Trials(), tally);
        return kind == PoolTakeKind::kTreeMarkup ? TreeMarkup(tree, separator, kClassIds)
                                                 : TreeTableText(tree, separator);
    }
    case PoolTakeKind::kCsv: return report::PoolCsv(pool_);
    case PoolTakeKind::kCount: break;
    }
    return {};
}

}  // namespace web
