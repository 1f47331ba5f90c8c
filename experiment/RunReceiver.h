#pragma once

#include "experiment/CoinExperiment.h"
#include "experiment/ShowTrialQuery.h"

#include <cstdint>
#include <string_view>

namespace experiment {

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
// `Workers` shares an unlisted run out over threads as the line form does.
//
// Raises EConvertError for a count text that is no integer, before any draw
// or call of `receiver`, and whatever `ShowTrial` or `receiver` raise, at
// once, with the draws so far kept. Catches nothing.
void RunCoinExperiment(std::string_view CountText, const ShowTrialQuery& ShowTrial, RunReceiver& receiver,
                       int Workers = 1);

}  // namespace experiment
