/*
 * Runs the trials as the argument of Tallied, so that call starts only once RunTrials has returned
 * its tally.
 */
#include "experiment/RunReceiver.h"

#include "platform/rtl/NumberText.h"

namespace experiment {

void RunCoinExperiment(std::string_view CountText, const ShowTrialQuery& ShowTrial, RunReceiver& receiver,
                       int Workers)
{
    const std::int32_t count = rtl::StrToInt(CountText);
    receiver.Counted(count);
    receiver.Tallied(RunTrials(count, ShowTrial, receiver, Workers));
}

}  // namespace experiment
