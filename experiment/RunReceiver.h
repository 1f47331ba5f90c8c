#pragma once

#include "experiment/CoinExperiment.h"
#include "experiment/ShowTrialQuery.h"

#include <cstdint>
#include <string_view>

namespace experiment {

// One listed trial as values: its number (1-based), its coin digit (0..9) and
// its heads in a row, 6 for the double-headed coin and otherwise the heads
// before the first tails (0..6). TrialLine(Number, Digit, Heads) is its line.
struct ListedTrial {
    std::int32_t Number = 0;
    std::int32_t Digit = 0;
    int Heads = 0;

    friend bool operator==(const ListedTrial&, const ListedTrial&) = default;
};

// What a run hands on as values, for output other than the report lines. The
// calls come in the order of the run: Counted once, Listed for each listed
// trial right after it, Tallied once after the last trial.
class RunReceiver {
public:
    RunReceiver() = default;
    RunReceiver(const RunReceiver&) = delete;
    RunReceiver& operator=(const RunReceiver&) = delete;
    virtual ~RunReceiver() = default;

    // The count, parsed from the count text, before the first trial.
    virtual void Counted(std::int32_t count) = 0;
    // A trial that ShowTrial answered yes for.
    virtual void Listed(const ListedTrial& trial) = 0;
    // The tally of all trials of the run.
    virtual void Tallied(const ExperimentTally& tally) = 0;
};

// The run of RunCoinExperiment, handed to `receiver` as values instead of
// lines: the same parse, the same draws, the same trials asked and listed,
// the same tally. It ends with the tally; the quotient is QuotientText's.
//
// Raises EConvertError for a count text that is no integer, before any draw
// or call of `receiver`, and whatever `ShowTrial` or `receiver` raise, at
// once, with the draws so far kept. Catches nothing.
void RunCoinExperiment(std::string_view CountText, const ShowTrialQuery& ShowTrial, RunReceiver& receiver);

}  // namespace experiment
