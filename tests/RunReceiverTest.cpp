// What a run tells its receiver: the calls in their order, the exceptions
// and where they come, and the values against the report lines.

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
    // The replay in ByValues writes the quotient as it was received, so it matches the lines of
    // ByLines only if both runs use the same separator.
    [[nodiscard]] std::string_view DecimalSeparator() const override { return rtl::FormatSettings.DecimalSeparator; }
    void Ended(std::string_view q) override { quotient = q; }

    // Empty means that the call never came, which a plain number could not tell from a count of 0:
    // \"0\" still reports Counted 0, while \"abc\" reports nothing.
    std::optional<std::int32_t> count;
    std::vector<ListedTrial> trials;
    std::optional<ExperimentTally> tally;
    // Holds its own copy of the text, because the view passed to Ended need not outlive the call.
    std::optional<std::string> quotient;
};

// What a run leaves behind: its lines (from the values, for the receiver),
// the message that ended it, and the generator state.
struct Outcome {
    std::vector<std::string> lines;
    std::string error;
    RandomState state;
};

// Runs the experiment straight into a LineReport, from whatever state the thread is in; the caller
// seeds. The result is what ByValues has to equal.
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
    // Read after the catch, so a run that fails halfway still delivers the lines it wrote before
    // the exception.
    o.lines = lines.Lines();
    o.state = ThreadRandomState();
    return o;
}

// Runs the experiment into a Received and only afterwards feeds the kept values to a LineReport.
// Equal lines then show that the values alone carry everything the report needs.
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
    // With a receiver that never raises, a run reports both or neither: a count text that fails to
    // convert ends it before Counted, and a failing division comes only after Tallied.
    EXPECT_EQ(r.count.has_value(), r.tally.has_value()) << "count text: " << countText;
    rtl::TStringList lines;
    report::LineReport report(lines);
    // The replay keeps the order of a run and skips calls that never came. For \"0\" there is a
    // count and a tally but no quotient.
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
    // Seeding happens once per pass, not per run, so each run goes on from the state the previous
    // one left, also after a failed one. The passes must not be interleaved, as they share the
    // thread's state.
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

// Writes down each call of a run as a text, and raises EAbort at call
// `raiseAt` (0-based), once it is written down.
class Recorder final : public RunReceiver {
public:
    Recorder(std::string_view separator, std::optional<std::size_t> raiseAt) : separator_(separator), raiseAt_(raiseAt)
    {
    }

    void Counted(std::int32_t count) override { Record("Counted " + std::to_string(count)); }
    void Listed(const ListedTrial& t) override
    {
        Record("Listed " + std::to_string(t.Number) + " " + std::to_string(t.Digit) + " " + std::to_string(t.Heads));
    }
    void Tallied(const ExperimentTally& t) override
    {
        Record("Tallied " + std::to_string(t.FiveHeads) + " " + std::to_string(t.SixHeads) + " " +
               std::to_string(t.SixHeadsDoubleHeaded) + " " + std::to_string(t.SixHeadsNormal));
    }
    // Not recorded, so asking for the separator neither shows up in Calls nor shifts the positions
    // that raiseAt counts.
    [[nodiscard]] std::string_view DecimalSeparator() const override { return separator_; }
    void Ended(std::string_view quotient) override { Record("Ended " + std::string(quotient)); }

    [[nodiscard]] const std::vector<std::string>& Calls() const noexcept { return calls_; }

private:
    // Stores the call before raising, so the raising call is the last one in Calls. With raiseAt 1
    // the second call makes the size 2 and raises; with no raiseAt nothing does. Calls made after
    // the exception would still be added and so be noticed.
    void Record(std::string call)
    {
        calls_.push_back(std::move(call));
        if (raiseAt_ && calls_.size() == *raiseAt_ + 1) throw rtl::EAbort("stop");
    }

    std::string separator_;
    std::optional<std::size_t> raiseAt_;
    std::vector<std::string> calls_;
};

TEST(RunReceiverTest, CallsComeInTheOrderOfTheRunAndStopAtItsException)
{
    using Calls = std::vector<std::string>;
    // Each text gives number, digit and heads. The draws from the start state explain them:
    // 1410184549 gives digit 9 and the even 672584604 is tails at once, hence \"1 9 0\";
    // 1915668986 and 576821944 give \"2 6 0\" likewise. Trial 6 has digit 0, the double-headed
    // coin, so it has six heads without a throw.
    const Calls kFirstTenListed = {"Listed 1 9 0", "Listed 2 6 0", "Listed 3 2 1", "Listed 4 4 0", "Listed 5 1 1",
                                   "Listed 6 0 6", "Listed 7 2 3", "Listed 8 6 3", "Listed 9 7 1", "Listed 10 8 3"};
    const auto concat = [](Calls a, const Calls& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        std::string countText;
        bool show;
        std::optional<std::size_t> raiseAt;
        Calls calls;
        std::string raised;  // the class of the exception, empty for none
    };
    // Each from the start state; the receiver's separator is ";", the format
    // settings' ",".
    const Case cases[] = {
        {"abc", true, {}, {}, "EConvertError"},
        {"", false, {}, {}, "EConvertError"},
        {"0", true, {}, {"Counted 0", "Tallied 0 0 0 0"}, "EInvalidOp"},
        {"-5", false, {}, {"Counted -5", "Tallied 0 0 0 0"}, "EInvalidOp"},
        {"3", false, {}, {"Counted 3", "Tallied 0 0 0 0"}, "EInvalidOp"},
        {"3", true, {}, concat(concat({"Counted 3"}, Calls(kFirstTenListed.begin(), kFirstTenListed.begin() + 3)),
                               {"Tallied 0 0 0 0"}), "EInvalidOp"},
        {"10", true, {}, concat(concat({"Counted 10"}, kFirstTenListed),
                                {"Tallied 1 1 1 0", "Ended 1"}), ""},
        {"10000", false, {}, {"Counted 10000", "Tallied 1323 1184 1038 146", "Ended 0;894935752078609"}, ""},
        {"10", true, 2, {"Counted 10", "Listed 1 9 0", "Listed 2 6 0"}, "EAbort"},
        {"10", false, 1, {"Counted 10", "Tallied 1 1 1 0"}, "EAbort"},
        {"10", false, 2, {"Counted 10", "Tallied 1 1 1 0", "Ended 1"}, "EAbort"},
        {"10", false, 0, {"Counted 10"}, "EAbort"},
    };
    // Differs from the recorder's \";\" on purpose: a run that took the global separator would end
    // with \"0,894935752078609\" and fail.
    rtl::FormatSettings.DecimalSeparator = ",";
    for (const Case& c : cases) {
        // The number of workers must not change the calls, their order or the exception, so both
        // settings share one expected list.
        for (const int workers : {1, 3}) {
            SeedRandom(kStartupSeed);
            const RandomState start = ThreadRandomState();
            Recorder recorder(";", c.raiseAt);
            std::string raised;
            // An exception of another class is not caught here and fails the test; without one,
            // raised stays empty as the case expects.
            try {
                RunCoinExperiment(c.countText, ShowTrialQuery::Fixed(c.show), recorder, workers);
            } catch (const rtl::EConvertError&) {
                raised = "EConvertError";
            } catch (const rtl::EInvalidOp&) {
                raised = "EInvalidOp";
            } catch (const rtl::EAbort&) {
                raised = "EAbort";
            }
            const std::string context = "count text: '" + c.countText + "' show " + (c.show ? "yes" : "no") + ", " +
                                        std::to_string(workers) + " workers";
            EXPECT_EQ(recorder.Calls(), c.calls) << context;
            EXPECT_EQ(raised, c.raised) << context;
            // The text is converted before the first draw, so a refused count must leave the
            // generator where it was.
            if (c.raised == "EConvertError") {
                EXPECT_EQ(ThreadRandomState(), start) << context << " draws nothing";
            }
        }
    }
}

}  // namespace
}  // namespace experiment
