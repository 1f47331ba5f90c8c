#pragma once

#include "experiment/bulk/BulkCount.h"
#include "report/GermanTexts.h"
#include "web/LinkSettings.h"
#include "web/PageRun.h"

#include <cstdint>
#include <string_view>
#include <type_traits>

// The numbers that the core's entry points (PageEntryPoints.h) and the
// page's script share, and the texts that the script shows on its own,
// defined here once. PageConstants.cpp writes them out as the script's
// constants when the page is built, so the script copies none of them by
// hand and holds no text of its own.

namespace web {

// What an entry point returns for a call out of order: a step without a run,
// a delivery without a round, and the like. The script stops there with an
// error instead of going on with memory the core may have freed.
inline constexpr std::int32_t kOutOfOrder = -1;

// The texts that muenz_take hands over.
enum class TakeKind : std::int32_t {
    kLines,         // the lines the run added since the last take, each ended by "\n"
    kError,         // the error box text of the run that failed, or of one whose lines the full memo refused
    kChartMarkup,   // the SVG element Chart of the runs that ended with their evaluation; none while one goes on
    kChartTable,    // the rows of the table ChartTable, one a line
    kExplanation,   // the explanation of the value the frequency approaches
    kState,         // the generator's state, as muenz_start takes it back
    kTreeMarkup,    // the SVG element Tree of the run that ended with its evaluation
    kTreeTable,     // the rows of the table TreeTable, one a line
    kRecord,        // the csv record of the last run once it is over (report/CsvRecord.h)
    kCsvHeader,     // the header line of the csv records
    kWidestTrialLines,  // the trial lines whose columns are the widest, one a line
    kAnnouncement,  // what a run's end says: its last evaluation line, or its error box text
    kStartStatus,   // from which start value the next run draws
    kSettingsNote,  // what the last muenz_restart or muenz_read_link refused; empty when it took all
    kCount
};

// The bits of what muenz_read_link takes of the address.
enum class LinkTaken : std::int32_t {
    kCount = 1,       // the count text
    kListed = 2,      // the listing, ticked
    kUnlisted = 4,    // the listing, unticked
    kStartValue = 8,  // the start value
};

// An address in the module's memory and a length there, as the script reads
// them: two 32-bit words, the module's addresses being 32 bits wide.
struct MemorySpan {
    std::uint32_t address = 0;
    std::uint32_t length = 0;
};

// The bytes of the plain data that cross between workers.
inline constexpr std::int32_t kStretchBytes = sizeof(experiment::Stretch);
inline constexpr std::int32_t kReadingBytes = sizeof(experiment::StretchReading);
static_assert(std::is_trivially_copyable_v<experiment::Stretch>);
static_assert(std::is_trivially_copyable_v<experiment::StretchReading>);
static_assert(sizeof(MemorySpan) == 2 * sizeof(std::uint32_t));

// A number and the name that the script knows it by.
struct NamedNumber {
    const char* name;
    std::int32_t value;
};

inline constexpr NamedNumber kStepResultNames[] = {
    {"failed", static_cast<std::int32_t>(StepResult::kFailed)},
    {"done", static_cast<std::int32_t>(StepResult::kDone)},
    {"listed", static_cast<std::int32_t>(StepResult::kListed)},
    {"round", static_cast<std::int32_t>(StepResult::kRound)},
    {"outOfOrder", kOutOfOrder},
};

inline constexpr NamedNumber kTakeKindNames[] = {
    {"lines", static_cast<std::int32_t>(TakeKind::kLines)},
    {"error", static_cast<std::int32_t>(TakeKind::kError)},
    {"chartMarkup", static_cast<std::int32_t>(TakeKind::kChartMarkup)},
    {"chartTable", static_cast<std::int32_t>(TakeKind::kChartTable)},
    {"explanation", static_cast<std::int32_t>(TakeKind::kExplanation)},
    {"state", static_cast<std::int32_t>(TakeKind::kState)},
    {"treeMarkup", static_cast<std::int32_t>(TakeKind::kTreeMarkup)},
    {"treeTable", static_cast<std::int32_t>(TakeKind::kTreeTable)},
    {"record", static_cast<std::int32_t>(TakeKind::kRecord)},
    {"csvHeader", static_cast<std::int32_t>(TakeKind::kCsvHeader)},
    {"widestTrialLines", static_cast<std::int32_t>(TakeKind::kWidestTrialLines)},
    {"announcement", static_cast<std::int32_t>(TakeKind::kAnnouncement)},
    {"startStatus", static_cast<std::int32_t>(TakeKind::kStartStatus)},
    {"settingsNote", static_cast<std::int32_t>(TakeKind::kSettingsNote)},
};
static_assert(std::size(kTakeKindNames) == static_cast<std::size_t>(TakeKind::kCount),
              "every kind of text has its name for the script");

inline constexpr NamedNumber kLinkTakenNames[] = {
    {"count", static_cast<std::int32_t>(LinkTaken::kCount)},
    {"listed", static_cast<std::int32_t>(LinkTaken::kListed)},
    {"unlisted", static_cast<std::int32_t>(LinkTaken::kUnlisted)},
    {"startValue", static_cast<std::int32_t>(LinkTaken::kStartValue)},
};

inline constexpr NamedNumber kSizeNames[] = {
    {"stretchBytes", kStretchBytes},
    {"readingBytes", kReadingBytes},
};

// A text and the name that the script knows it by.
struct NamedText {
    const char* name;
    std::string_view text;
};

// What the page says on its own, and the names of the files it saves: the
// page's texts of the text table.
inline constexpr NamedText kPageTextNames[] = {
    {"runnerLost", report::kGerman.Page.RunnerLost},
    {"runStopped", report::kGerman.Page.RunStopped},
    {"memoCopied", report::kGerman.Page.MemoCopied},
    {"memoNotCopied", report::kGerman.Page.MemoNotCopied},
    {"memoSelected", report::kGerman.Page.MemoSelected},
    {"memoEmptied", report::kGerman.Page.MemoEmptied},
    {"memoFile", report::kGerman.Page.MemoFile},
    {"recordsFile", report::kGerman.Page.RecordsFile},
    {"chartFile", report::kGerman.Page.ChartFile},
    {"treeFile", report::kGerman.Page.TreeFile},
    {"projectorView", report::kGerman.Page.ProjectorView},
    {"shareLink", report::kGerman.Page.ShareLink},
    {"shareTitle", report::kGerman.Page.ShareTitle},
    {"shareCode", report::kGerman.Page.ShareCode},
    {"linkCopied", report::kGerman.Page.LinkCopied},
    {"linkNotCopied", report::kGerman.Page.LinkNotCopied},
    {"linkTooLong", report::kGerman.Page.LinkTooLong},
    {"shareClose", report::kGerman.Page.ShareClose},
    {"chartWholeAxis", report::kGerman.Chart.WholeAxis},
};

// The keys of the page's address that set up a run, and the texts of the
// listing's two states there (LinkSettings.h).
inline constexpr NamedText kLinkTextNames[] = {
    {"count", kCountKey},
    {"listed", kListedKey},
    {"startValue", kStartValueKey},
    {"listedText", kListedText},
    {"unlistedText", kUnlistedText},
};

}  // namespace web
