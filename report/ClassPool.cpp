/*
 * Turns each file of saved runs into one row and sums the rows into the class totals. In Add a
 * file ends as a fault, as a row flagged as a copy, or as a row that counts. rows_ and runsOfRows_
 * grow in step, so an index into one names the same file in the other, which CopyOf relies on.
 */
#include "report/ClassPool.h"

#include "report/GermanTexts.h"
#include "report/TextParts.h"

#include <algorithm>
#include <limits>

namespace report {

void ClassPool::Add(std::string_view name, std::string_view bytes)
{
    RunsFile file = ReadRunsFile(name, bytes);
    if (!file.Error.empty()) {
        faults_.push_back(std::move(file.Error));
        return;
    }
    PoolRow row{file.Name, {}, static_cast<std::int32_t>(file.Runs.size()), 0, {}, std::nullopt};
    for (const RecordedRun& run : file.Runs) {
        if (std::find(row.StartValues.begin(), row.StartValues.end(), run.StartValue) == row.StartValues.end()) {
            row.StartValues.push_back(run.StartValue);
        }
        // A negative count adds no trials.
        row.Trials += std::max(run.Count, 0);  // below 2^31: ReadRunsFile refuses more
        row.Tally.Add(run.Tally.FiveHeads, run.Tally.SixHeadsNormal, run.Tally.SixHeadsDoubleHeaded);
    }
    // Files without runs would all equal one another, so they are never taken for copies.
    if (!file.Runs.empty()) {
        // The search finds the first match, so a second and a third copy both point to the row
        // that counts, not to each other. A file refused for the totals is not stored and thus
        // cannot be matched.
        const auto same = std::find(runsOfRows_.begin(), runsOfRows_.end(), file.Runs);
        if (same != runsOfRows_.end()) row.CopyOf = static_cast<std::size_t>(same - runsOfRows_.begin());
    }
    if (!row.CopyOf) {
        // Checked in 64 bits before any total changes: 2000000000 and 200000000 trials make
        // 2200000000, more than the 32-bit total holds. A copy adds nothing and skips the test.
        if (std::int64_t{trials_} + row.Trials > std::numeric_limits<std::int32_t>::max()) {
            faults_.push_back(Filled(kGerman.Pool.InFile, {row.Name}) + std::string(kGerman.Pool.TooManyInClass));
            return;
        }
        runs_ += row.Runs;
        trials_ += row.Trials;
        tally_.Add(row.Tally.FiveHeads, row.Tally.SixHeadsNormal, row.Tally.SixHeadsDoubleHeaded);
    }
    rows_.push_back(std::move(row));
    runsOfRows_.push_back(std::move(file.Runs));
}

bool ClassPool::LeftOutForSize(std::string_view name, std::uint64_t size)
{
    std::optional<std::string> fault = RunsFileSizeFault(name, size);
    if (!fault) return false;
    faults_.push_back(std::move(*fault));
    return true;
}

}  // namespace report
