#pragma once

#include "experiment/ExperimentTally.h"
#include "experiment/RunReceiver.h"
#include "platform/rtl/TStrings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace report {

// The report lines of a run, as the window's memo shows them, appended to a
// line list as the run tells them: the line of each listed trial (TrialLine),
// then the five evaluation lines
//
//   (empty)
//   Anzahl Ziehungen: <count>
//   Anzahl Ziehungen mit 5mal Kopf: <FiveHeads>
//   Anzahl Ziehungen mit 6mal Kopf: <SixHeads>, davon Doppelkopf: <...>, Normal: <...>
//   Häufigkeit mit welcher nach fünfmal Kopf nochmals Kopf geworfen wird:<quotient>
//
// lines 1 to 4 at Tallied, line 5 at Ended, the quotient written with
// rtl::FormatSettings' decimal separator as it stands at the end of the run.
// A run without five heads thus leaves four evaluation lines. What the line
// list raises leaves at once, with the lines added before it kept.
class LineReport final : public experiment::RunReceiver {
public:
    // Appends to `lines`, which must outlive the report.
    explicit LineReport(rtl::TStrings& lines) noexcept : lines_(lines) {}

    void Counted(std::int32_t count) override;
    void Listed(const experiment::ListedTrial& trial) override;
    void Tallied(const experiment::ExperimentTally& tally) override;
    [[nodiscard]] std::string_view DecimalSeparator() const override;
    void Ended(std::string_view quotient) override;

private:
    rtl::TStrings& lines_;
    std::int32_t count_ = 0;
    std::string line_;  // the storage of the trial lines, reused
};

// The line of one trial: number `trial` (1-based), coin `digit` (0 to
// kCoinCount - 1) and, for a normal coin, `heads` heads in a row
// (0..kThrows), followed by one tails when `heads` is below kThrows.
[[nodiscard]] std::string TrialLine(std::int32_t trial, std::int32_t digit, int heads);

}  // namespace report
