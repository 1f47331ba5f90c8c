#pragma once

#include "experiment/ExperimentTally.h"

#include <string>
#include <string_view>

namespace report {

// The explanation in German of the value that a run's frequency SixHeads /
// FiveHeads approaches, for a reader of any front end: one paragraph a line,
// each ended by "\n": first its heading ("Warum 73/82?"), then the chances
// of five and of six heads for either coin, the double-headed coin's share
// of the trials with five heads and the chance of a sixth heads after five
// (the fractions of Chance.h), then how far `tally`'s frequency lies from
// that chance in standard errors sqrt(p (1 - p) / FiveHeads). The texts are
// the table's (GermanTexts.h); numbers are written with `decimalSeparator`.
// tally.FiveHeads must be 1 or more. Does not depend on the format settings
// or the thread.
[[nodiscard]] std::string ExplanationText(const experiment::ExperimentTally& tally, std::string_view decimalSeparator);

}  // namespace report
