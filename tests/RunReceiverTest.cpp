// The run handed on as values against the run written as report lines.

#include "experiment/CoinExperiment.h"
#include "experiment/RandomState.h"
#include "experiment/RunReceiver.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/TStringList.h"
#include "report/LineReport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace experiment {
namespace {

// Keeps everything a run hands on, the quotient with the format settings'
// separator, as the report lines write it.
struct Received final : RunReceiver {
    void Counted(std::int32_t c) override { count = c; }
    void Listed(const ListedTrial& trial) override { trials.push_back(trial); }
    void Tallied(const ExperimentTally& t) override { tally = t; }
    [[nodiscard]] std::string_view DecimalSeparator() const override { return rtl::FormatSettings.DecimalSeparator; }
    void Ended(std::string_view q) override { quotient = q; }

    std::optional<std::int32_t> count;
    std::vector<ListedTrial> trials;
    std::optional<ExperimentTally> tally;
    std::optional<std::string> quotient;
};

// What a run leaves behind: its lines (from the values, for the receiver),
// the message that ended it, and the generator state.
struct Outcome {
    std::vector<std::string> lines;
    std::string error;
    RandomState state;
};

Outcome ByLines(const std::string& countText, bool show)
{
    rtl::TStringList lines;
    report::LineReport report(lines);
    Outcome o;
    try {
        RunCoinExperiment(countText, ShowTrialQuery::Fixed(show), report);
    } catch (const rtl::Exception& e) {
        o.error = e.Message();
    }
    o.lines = lines.Lines();
    o.state = ThreadRandomState();
    return o;
}

Outcome ByValues(const std::string& countText, bool show)
{
    Received r;
    Outcome o;
    try {
        RunCoinExperiment(countText, ShowTrialQuery::Fixed(show), r);
    } catch (const rtl::Exception& e) {
        o.error = e.Message();
    }
    o.state = ThreadRandomState();
    EXPECT_EQ(r.count.has_value(), r.tally.has_value()) << "count text: " << countText;
    rtl::TStringList lines;
    report::LineReport report(lines);
    if (r.count) report.Counted(*r.count);
    for (const ListedTrial& t : r.trials) report.Listed(t);
    if (r.tally) report.Tallied(*r.tally);
    if (r.quotient) report.Ended(*r.quotient);
    o.lines = lines.Lines();
    return o;
}

TEST(RunReceiverTest, HandsOnWhatTheReportLinesSay)
{
    struct Step {
        const char* countText;
        bool show;
    };
    // From the start state: listed and unlisted runs, failures of both kinds,
    // six heads with a normal coin (trial 39 of a first run of 40), counts
    // that read differently from their text.
    const std::vector<std::vector<Step>> sequences = {
        {{"40", true}, {"10000", false}, {"1000", true}},
        {{"5", true}, {"1", true}, {"abc", true}, {"0", true}, {"-5", false}, {"200", true}},
        {{"$10", true}, {"007", false}, {"", true}, {"104", true}},
    };
    for (const std::vector<Step>& sequence : sequences) {
        std::vector<Outcome> expected;
        SeedRandom(kStartupSeed);
        for (const Step& s : sequence) expected.push_back(ByLines(s.countText, s.show));
        SeedRandom(kStartupSeed);
        for (std::size_t i = 0; i < sequence.size(); ++i) {
            const Outcome got = ByValues(sequence[i].countText, sequence[i].show);
            const std::string context = std::string("count text: '") + sequence[i].countText + "' show " +
                                        (sequence[i].show ? "yes" : "no") + " (run " + std::to_string(i) + ")";
            EXPECT_EQ(got.lines, expected[i].lines) << context;
            EXPECT_EQ(got.error, expected[i].error) << context;
            EXPECT_EQ(got.state, expected[i].state) << context;
        }
    }
}

}  // namespace
}  // namespace experiment
