#pragma once

#include "report/GermanTexts.h"
#include "web/PageBoundary.h"

#include <cstdint>

// The numbers and texts that the class's pool behind its entry points
// (PoolEntryPoints.h) shares with the page's script, defined here once and
// written out for the script by PageConstants.cpp, as PageBoundary.h's are.

namespace web {

// The texts that muenz_pool_take hands over.
enum class PoolTakeKind : std::int32_t {
    kRows,         // a line for each file read: name, start values, runs, trials, five heads, six heads, frequency, note
    kTotals,       // the class's line of the same columns, the note empty; empty without a file read
    kFaults,       // the message of each file left out, a line each
    kPooled,       // the class's frequency against 73/82 in a sentence or two; empty without a file read
    kStatus,       // what the files since muenz_pool_begin came to: read, left out
    kChartMarkup,  // the SVG element ClassChart; empty while the class has no trial with five heads
    kTreeMarkup,   // the SVG element ClassTree of the class's summed counts; empty as the chart's
    kTreeTable,    // the rows of its tables, as the run's tree's
    kCsv,          // the pooled table as a file (report/PoolCsv.h)
    kCount
};

inline constexpr NamedNumber kPoolTakeKindNames[] = {
    {"rows", static_cast<std::int32_t>(PoolTakeKind::kRows)},
    {"totals", static_cast<std::int32_t>(PoolTakeKind::kTotals)},
    {"faults", static_cast<std::int32_t>(PoolTakeKind::kFaults)},
    {"pooled", static_cast<std::int32_t>(PoolTakeKind::kPooled)},
    {"status", static_cast<std::int32_t>(PoolTakeKind::kStatus)},
    {"chartMarkup", static_cast<std::int32_t>(PoolTakeKind::kChartMarkup)},
    {"treeMarkup", static_cast<std::int32_t>(PoolTakeKind::kTreeMarkup)},
    {"treeTable", static_cast<std::int32_t>(PoolTakeKind::kTreeTable)},
    {"csv", static_cast<std::int32_t>(PoolTakeKind::kCsv)},
};
static_assert(std::size(kPoolTakeKindNames) == static_cast<std::size_t>(PoolTakeKind::kCount),
              "every kind of the pool's texts has its name for the script");

// What the class's part of the page says on its own.
inline constexpr NamedText kClassTextNames[] = {
    {"poolFile", report::kGerman.Pool.PoolFile},
    {"poolEmptied", report::kGerman.Pool.Emptied},
    {"poolWithoutWorker", report::kGerman.Pool.WithoutWorker},
};

}  // namespace web
