#pragma once

#include "experiment/ExperimentTally.h"

#include <cstdint>
#include <string_view>

namespace experiment {

// One listed trial as values: its number (1-based), its coin digit (0 to
// kCoinCount - 1) and its heads in a row, kThrows for the double-headed coin
// and otherwise the heads before the first tails (0..kThrows).
struct ListedTrial {
    std::int32_t Number = 0;
    std::int32_t Digit = 0;
    int Heads = 0;

    friend bool operator==(const ListedTrial&, const ListedTrial&) = default;
};

// What a run tells: the report lines, a record, a tree. A run
// (RunCoinExperiment) calls, in this order:
//
//   Counted once, with the count parsed from the count text, before any draw;
//   Listed for each listed trial, right after its draws;
//   Tallied once, after the last trial;
//   Ended once, with the quotient text written with DecimalSeparator(),
//   which the run asks after Tallied.
//
// A count text that is no integer ends the run with EConvertError before any
// call; a run in which no trial reached five heads ends with EInvalidOp after
// Tallied, without calling Ended. What a receiver raises ends the run at
// once. A receiver is told one run; the next run may reuse it, starting
// again with Counted.
class RunReceiver {
public:
    RunReceiver() = default;
    RunReceiver(const RunReceiver&) = delete;
    RunReceiver& operator=(const RunReceiver&) = delete;
    virtual ~RunReceiver() = default;

    // The count, parsed from the count text.
    virtual void Counted(std::int32_t count) = 0;
    // A trial that the run's ShowTrialQuery answered yes for.
    virtual void Listed(const ListedTrial& trial) = 0;
    // The tally of all trials of the run.
    virtual void Tallied(const ExperimentTally& tally) = 0;
    // The decimal separator to write the quotient text with: one character
    // as UTF-8, which must stay valid until the run calls Ended.
    [[nodiscard]] virtual std::string_view DecimalSeparator() const = 0;
    // The quotient of the tally as text (QuotientText), written with
    // DecimalSeparator(): the run succeeded.
    virtual void Ended(std::string_view quotient) = 0;
};

}  // namespace experiment
