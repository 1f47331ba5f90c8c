#pragma once

#include "experiment/ExperimentTally.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace report {

// The fewest trials with five heads for which the explanation weighs a run's
// frequency in standard errors. Its verdict quotes the chances of a normally
// distributed frequency (2 standard errors and more in about 1 of 20 runs, 3
// and more in about 3 of 1000); the frequency of n trials is commonly taken
// as normal from n = 30 on. Below that the quoted chances would not hold even
// roughly: with p = 73/82, 29 trials expect only 29 · 9/82 ≈ 3.2 without a
// sixth heads, and their count is far from normal.
inline constexpr std::int32_t kFewestForStandardError = 30;

// The explanation in German of the value that a run's frequency SixHeads /
// FiveHeads approaches, for a reader of any front end: one paragraph a line,
// each ended by "\n": first its heading ("Warum 73/82?"), then the chances
// of five and of six heads for either coin, the double-headed coin's share
// of the trials with five heads and the chance of a sixth heads after five
// (the fractions of Chance.h), then `tally`'s frequency, "1 Ziehung" or
// "2 Ziehungen" as its count asks, and, from kFewestForStandardError trials
// with five heads on, how far it lies from that chance in standard errors
// sqrt(p (1 - p) / FiveHeads); with fewer, that the run is too small to
// judge, and with none, that there is no frequency yet. The texts are the
// table's (GermanTexts.h); numbers are written with `decimalSeparator`.
// tally.FiveHeads must be 0 or more. Does not depend on the format settings
// or the thread.
[[nodiscard]] std::string ExplanationText(const experiment::ExperimentTally& tally, std::string_view decimalSeparator);

}  // namespace report
