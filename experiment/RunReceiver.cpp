#include "experiment/RunReceiver.h"

#include "platform/rtl/NumberText.h"
#include "platform/rtl/TStrings.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace experiment {

namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr char kHeads = '1';
constexpr char kResultLabelEnd = ':';

// The next run of decimal digits in `line` from `pos` on, as a number; `pos`
// moves past it.
std::int32_t NextNumber(const std::string& line, std::size_t& pos)
{
    const std::size_t begin = line.find_first_of(kDigits, pos);
    pos = line.find_first_not_of(kDigits, begin);
    return rtl::StrToInt(std::string_view(line).substr(begin, pos - begin));
}

// The values a trial line was composed from. The line is TrialLine's, which
// writes the trial number and the coin digit first and one "1" per heads
// after its last colon; composing the values again must give the line back.
ListedTrial TrialOfLine(const std::string& line)
{
    ListedTrial trial;
    std::size_t pos = 0;
    trial.Number = NextNumber(line, pos);
    trial.Digit = NextNumber(line, pos);
    const std::size_t result = line.rfind(kResultLabelEnd);
    trial.Heads = static_cast<int>(
        std::count(line.begin() + static_cast<std::ptrdiff_t>(result), line.end(), kHeads));
    if (TrialLine(trial.Number, trial.Digit, trial.Heads) != line)
        throw std::logic_error("not a trial line: " + line);
    return trial;
}

// The line list that RunTrials appends the listed trials to, handing each on
// as values.
class ListedTrialLines final : public rtl::TStrings {
public:
    explicit ListedTrialLines(RunReceiver& receiver) noexcept : receiver_(receiver) {}

    void Add(const std::string& line) override { receiver_.Listed(TrialOfLine(line)); }

private:
    RunReceiver& receiver_;
};

}  // namespace

void RunCoinExperiment(std::string_view CountText, const ShowTrialQuery& ShowTrial, RunReceiver& receiver)
{
    const std::int32_t count = rtl::StrToInt(CountText);
    receiver.Counted(count);
    ListedTrialLines listed(receiver);
    receiver.Tallied(RunTrials(count, ShowTrial, listed));
}

}  // namespace experiment
