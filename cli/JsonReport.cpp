/*
 * Runs the experiment with a JSON record as its receiver, whose pieces go through a callback to
 * the output stream.
 */
#include "cli/JsonReport.h"

#include "experiment/CoinExperiment.h"
#include "report/JsonRecord.h"

#include <string_view>

namespace cli {

bool JsonReport::Run(std::string_view countText, bool show)
{
    std::FILE* out = Out();
    report::JsonRecord record(countText, StartValue(), show, [out](std::string_view piece) {
        std::fwrite(piece.data(), 1, piece.size(), out);
    });
    try {
        experiment::RunCoinExperiment(countText, experiment::ShowTrialQuery::Fixed(show), record, Workers());
        return true;
    } catch (...) {
        // Called inside the handler, while the exception is still the current one.
        record.Failed(CurrentErrorText());
        return false;
    }
}

}  // namespace cli
