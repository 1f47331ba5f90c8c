/*
 * Checks RunCoinExperiment end to end: the exact report lines it appends, the error that ends it,
 * and how far it moves the random generator. The fixture reseeds the generator before each test,
 * so expected lines and tallies are fixed numbers from one sequence. Run builds a fresh line list
 * and report, runs the experiment and hands back the lines, also after an exception. The generator
 * state outlives a run, so a second run continues the sequence unless the test seeds again. The
 * last tests call the quotient and end-of-run functions directly, or pass in queries and lists
 * that throw.
 */
#include "experiment/CoinExperiment.h"
#include "experiment/RandomState.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/TStringList.h"
#include "report/LineReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace experiment {
namespace {

using Lines = std::vector<std::string>;

// Valid only from the start-up seed and in this order. A normal coin takes one draw for the
// Zufallszahl and one per throw, stopping at the first 0 or after six throws. The Doppelkopf of
// trial 6 takes the coin draw alone. Trial 6 is also the first with five heads, which decides
// whether a short run has a quotient.
const Lines kFirstTenTrials = {
    "Versuch: 1\tZufallszahl: 9\tMünze: normal\tResultat:  0",
    "Versuch: 2\tZufallszahl: 6\tMünze: normal\tResultat:  0",
    "Versuch: 3\tZufallszahl: 2\tMünze: normal\tResultat:  1 0",
    "Versuch: 4\tZufallszahl: 4\tMünze: normal\tResultat:  0",
    "Versuch: 5\tZufallszahl: 1\tMünze: normal\tResultat:  1 0",
    "Versuch: 6\tZufallszahl: 0\tMünze: Doppelkopf\tResultat:  1 1 1 1 1 1",
    "Versuch: 7\tZufallszahl: 2\tMünze: normal\tResultat:  1 1 1 0",
    "Versuch: 8\tZufallszahl: 6\tMünze: normal\tResultat:  1 1 1 0",
    "Versuch: 9\tZufallszahl: 7\tMünze: normal\tResultat:  1 0",
    "Versuch: 10\tZufallszahl: 8\tMünze: normal\tResultat:  1 1 1 0",
};

// The generator's state right after SeedRandom(kStartupSeed).
constexpr RandomState kSeededState{0x015A4E36, 0};

const std::string kQuotientLabel = "Häufigkeit mit welcher nach fünfmal Kopf nochmals Kopf geworfen wird:";

// The four lines before the quotient, the first one blank. The quotient line is left to the
// caller, because a run without five heads raises before writing it. `five` includes the trials
// that went on to six, and `six` is the sum of `doubleHeaded` and `normal`: 1184 = 1038 + 146.
Lines Evaluation(const std::string& count, const std::string& five, const std::string& six,
                 const std::string& doubleHeaded, const std::string& normal)
{
    return {"", "Anzahl Ziehungen: " + count, "Anzahl Ziehungen mit 5mal Kopf: " + five,
            "Anzahl Ziehungen mit 6mal Kopf: " + six + ", davon Doppelkopf: " + doubleHeaded + ", Normal: " + normal};
}

Lines Concat(Lines a, const Lines& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class CoinExperimentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both settings outlive a test, and tests change them, so they are set anew here;
        // otherwise results would depend on test order.
        SeedRandom(kStartupSeed);
        rtl::FormatSettings.DecimalSeparator = ",";
    }

    // Runs `count` and returns the lines it appended; `error` receives the
    // message of the exception that ended it, if any.
    Lines Run(const std::string& count, bool show, std::string* error = nullptr)
    {
        // Declared outside the try block so that lines appended before an exception can still be
        // returned.
        rtl::TStringList lines;
        report::LineReport report(lines);
        try {
            RunCoinExperiment(count, ShowTrialQuery::Fixed(show), report);
            // Clears a message left from an earlier run, so an empty `error` means that this run
            // succeeded.
            if (error != nullptr) error->clear();
        } catch (const rtl::Exception& e) {
            // A caller that passes no `error` expects success, so an exception fails the test, but
            // the lines are still returned for comparison.
            if (error == nullptr) ADD_FAILURE() << "count text '" << count << "' raised " << e.Message();
            else *error = e.Message();
        }
        return lines.Lines();
    }
};

TEST_F(CoinExperimentTest, TenListedTrials)
{
    const Lines expected = Concat(Concat(kFirstTenTrials, Evaluation("10", "1", "1", "1", "0")), {kQuotientLabel + "1"});
    EXPECT_EQ(Run("10", true), expected);
}

TEST_F(CoinExperimentTest, ConsecutiveRunsContinueTheSequence)
{
    struct Case {
        std::string count;
        Lines expected;
    };
    // The order matters: nothing reseeds between the two runs, so the same count gives 1323 and
    // then 1297 trials with five heads.
    const Case cases[] = {
        {"10000", Concat(Evaluation("10000", "1323", "1184", "1038", "146"), {kQuotientLabel + "0,894935752078609"})},
        {"10000", Concat(Evaluation("10000", "1297", "1159", "1014", "145"), {kQuotientLabel + "0,893600616808019"})},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.count, false), c.expected) << "count text: " << c.count;
}

TEST_F(CoinExperimentTest, ThousandTrials)
{
    EXPECT_EQ(Run("1000", false),
              Concat(Evaluation("1000", "136", "122", "113", "9"), {kQuotientLabel + "0,897058823529412"}));
}

TEST_F(CoinExperimentTest, TheSeparatorComesFromTheFormatSettings)
{
    rtl::FormatSettings.DecimalSeparator = ".";
    EXPECT_EQ(Run("10000", false).back(), kQuotientLabel + "0.894935752078609");
}

TEST_F(CoinExperimentTest, RunsWithoutFiveHeadsStopBeforeTheQuotient)
{
    struct Case {
        std::string count;
        Lines expected;
    };
    // None of these counts runs a trial, so the quotient would be 0/0 and raises after the
    // evaluation is written. "$FFFFFFFF" is read as 32-bit hexadecimal and comes out as -1.
    const Case cases[] = {
        {"0", Evaluation("0", "0", "0", "0", "0")},
        {"-5", Evaluation("-5", "0", "0", "0", "0")},
        {"$FFFFFFFF", Evaluation("-1", "0", "0", "0", "0")},
        {"-2147483648", Evaluation("-2147483648", "0", "0", "0", "0")},
    };
    for (const Case& c : cases) {
        SeedRandom(kStartupSeed);
        std::string error;
        EXPECT_EQ(Run(c.count, true, &error), c.expected) << "count text: " << c.count;
        EXPECT_EQ(error, "Invalid floating point operation") << "count text: " << c.count;
        EXPECT_EQ(ThreadRandomState(), kSeededState) << "count text: " << c.count << " draws nothing";
    }
}

TEST_F(CoinExperimentTest, FiveTrialsFailThenTheNextRunContinues)
{
    std::string error;
    // The first five trials hold no five heads in a row, so this run ends with the error although
    // its trials were drawn and listed.
    const Lines first(kFirstTenTrials.begin(), kFirstTenTrials.begin() + 5);
    EXPECT_EQ(Run("5", true, &error), Concat(first, Evaluation("5", "0", "0", "0", "0")));
    EXPECT_EQ(error, "Invalid floating point operation");
    // No reseeding here: the five trials used 2+2+3+2+3 = 12 draws, and the 13th is the 0 that
    // gives the Doppelkopf. Trial numbers restart at 1 with each run.
    const Lines next = Run("1", true);
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next.front(), "Versuch: 1\tZufallszahl: 0\tMünze: Doppelkopf\tResultat:  1 1 1 1 1 1");
    EXPECT_EQ(next.back(), kQuotientLabel + "1");
}

TEST_F(CoinExperimentTest, OneTrialUsesTwoDraws)
{
    std::string error;
    EXPECT_EQ(Run("1", true, &error).front(), kFirstTenTrials.front());
    EXPECT_EQ(error, "Invalid floating point operation");
    RandomState expected = kSeededState;
    // One step for the coin and one for its single throw, a 0.
    for (int i = 0; i < 2; ++i) expected = FromWord(Step64(ToWord(expected)));
    EXPECT_EQ(ThreadRandomState(), expected);
}

TEST_F(CoinExperimentTest, ConvertErrorsAppendAndDrawNothing)
{
    for (const std::string count : {"abc", "", "10000 ", "<b>7</b>"}) {
        std::string error;
        EXPECT_TRUE(Run(count, true, &error).empty()) << "count text: " << count;
        EXPECT_EQ(error, "'" + count + "' is not a valid integer value");
    }
    // The sequence still begins at its first trial, which shows that the four rejected texts used
    // no draws.
    EXPECT_EQ(Run("10", true), Concat(Concat(kFirstTenTrials, Evaluation("10", "1", "1", "1", "0")), {kQuotientLabel + "1"}));
}

TEST_F(CoinExperimentTest, HugeCountTextsAreReadWhole)
{
    constexpr std::size_t kHuge = 10 << 20;  // 10 MiB
    const std::string digits(kHuge, '7');
    struct Case {
        std::string count;
        Lines expected;
        std::string error;
    };
    const Case cases[] = {
        {digits, {}, "'" + digits + "' is not a valid integer value"},
        {std::string(kHuge, ' ') + "10",
         Concat(Concat(kFirstTenTrials, Evaluation("10", "1", "1", "1", "0")), {kQuotientLabel + "1"}), ""},
    };
    for (const Case& c : cases) {
        SeedRandom(kStartupSeed);
        // Keeps failure messages short; the count text itself is over 10 MiB.
        const std::string shown = c.count.substr(0, 8) + "... (" + std::to_string(c.count.size()) + " bytes)";
        std::string error;
        EXPECT_EQ(Run(c.count, true, &error), c.expected) << "count text: " << shown;
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both huge strings on a
        // mismatch.
        EXPECT_TRUE(error == c.error) << "count text: " << shown << " raised " << error.substr(0, 40) << "...";
        if (!c.error.empty()) {
            EXPECT_EQ(ThreadRandomState(), kSeededState) << "a rejected count text draws nothing";
        }
    }
}

TEST_F(CoinExperimentTest, CountIsWrittenAsParsed)
{
    const Lines firstSeven(kFirstTenTrials.begin(), kFirstTenTrials.begin() + 7);
    const Lines firstThree(kFirstTenTrials.begin(), kFirstTenTrials.begin() + 3);
    struct Case {
        std::string count;
        Lines expected;
        std::string error;
    };
    // Leading zeros, a `$` for hexadecimal, and a leading blank with a plus sign are accepted, and
    // the report shows the plain number. Seven trials include trial 6 and so have a quotient;
    // three do not.
    const Case cases[] = {
        {"007", Concat(Concat(firstSeven, Evaluation("7", "1", "1", "1", "0")), {kQuotientLabel + "1"}), ""},
        {"$A", Concat(Concat(kFirstTenTrials, Evaluation("10", "1", "1", "1", "0")), {kQuotientLabel + "1"}), ""},
        {" +3", Concat(firstThree, Evaluation("3", "0", "0", "0", "0")), "Invalid floating point operation"},
    };
    for (const Case& c : cases) {
        SeedRandom(kStartupSeed);
        std::string error;
        EXPECT_EQ(Run(c.count, true, &error), c.expected) << "count text: " << c.count;
        EXPECT_EQ(error, c.error) << "count text: " << c.count;
    }
}

TEST_F(CoinExperimentTest, NormalCoinsWithSixAndWithFiveHeads)
{
    const Lines lines = Run("104", true);
    // Must stop the test on a mismatch, since the fixed indexes below rely on this size.
    ASSERT_EQ(lines.size(), 104U + 5) << "104 trial lines and the five of the evaluation";
    EXPECT_EQ(lines[38], "Versuch: 39\tZufallszahl: 6\tMünze: normal\tResultat:  1 1 1 1 1 1");
    // Five heads and then a 0 counts for five heads but not for six; such trials bring the
    // quotient below 1.
    EXPECT_EQ(lines[103], "Versuch: 104\tZufallszahl: 8\tMünze: normal\tResultat:  1 1 1 1 1 0");
}

TEST_F(CoinExperimentTest, AQuotientOfZeroIsWrittenZero)
{
    rtl::TStringList lines;
    report::LineReport report(lines);
    report.Counted(3);
    // A hand-made tally, one trial with five heads and none with six, gives 0/1 regardless of the
    // sequence.
    EndRun(ExperimentTally{1, 0, 0, 0}, report);
    EXPECT_EQ(lines.Lines().back(), kQuotientLabel + "0");
}

TEST_F(CoinExperimentTest, QuotientTexts)
{
    struct Case {
        ExperimentTally tally;
        const char* separator;
        const char* text;
    };
    // Texts carry at most 15 significant digits without trailing zeros. 58589/65536 is exactly
    // 0.8939971923828125 and rounds up to end in 813. For 499/999 the 18 digits end in 499500, so
    // the 15-digit rounding carries to 500 and its zeros drop. Very small quotients switch to
    // exponent form.
    const Case cases[] = {
        {{1323, 1184, 1038, 146}, ",", "0,894935752078609"},
        {{1323, 1184, 1038, 146}, ".", "0.894935752078609"},
        {{1297, 1159, 1014, 145}, ".", "0.893600616808019"},
        {{65536, 58589, 0, 58589}, ",", "0,893997192382813"},
        {{999, 499, 0, 499}, ",", "0,4994994994995"},  // 18 digits ..499500 after the 64-bit rounding
        {{1, 1, 1, 0}, ".", "1"},
        {{3, 0, 0, 0}, ".", "0"},
        {{2147483647, 1, 0, 1}, ".", "4.6566128752458E-10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuotientText(c.tally, c.separator), c.text) << c.tally.SixHeads << "/" << c.tally.FiveHeads;
    }
    // An empty tally is 0/0, which raises rather than giving a text.
    EXPECT_THROW(static_cast<void>(QuotientText({}, ".")), rtl::EInvalidOp);
}

TEST_F(CoinExperimentTest, ShowTrialIsAskedOncePerTrialAfterItsDraws)
{
    // The state each ask sees must be the state after that trial's draws.
    // The trials' draw counts are 2, 2, 3, 2, 3, 1, 5, 5, 3, 5 (from the listed results).
    const int draws[] = {2, 2, 3, 2, 3, 1, 5, 5, 3, 5};
    std::vector<RandomState> expected;
    RandomState s = kSeededState;
    for (const int n : draws) {
        // `s` carries over from trial to trial, so each entry is the state after all draws so far.
        for (int i = 0; i < n; ++i) s = FromWord(Step64(ToWord(s)));
        expected.push_back(s);
    }
    std::vector<RandomState> seen;
    int asks = 0;
    // Records the state before answering, then says yes to the first ask and every second one
    // after it.
    const ShowTrialQuery alternate([&] {
        seen.push_back(ThreadRandomState());
        return asks++ % 2 == 0;
    });
    rtl::TStringList lines;
    report::LineReport report(lines);
    RunCoinExperiment("10", alternate, report);
    // Equal lengths also prove that there were exactly ten asks.
    EXPECT_EQ(seen, expected);
    Lines shown;
    for (std::size_t i = 0; i < kFirstTenTrials.size(); i += 2) shown.push_back(kFirstTenTrials[i]);
    // Trial 6 is among the hidden ones, yet the evaluation still counts its heads: hiding affects
    // the listing only.
    EXPECT_EQ(lines.Lines(), Concat(Concat(shown, Evaluation("10", "1", "1", "1", "0")), {kQuotientLabel + "1"}));
}

// A line list that fails on its n-th append.
class FailingLines : public rtl::TStringList {
public:
    explicit FailingLines(std::size_t failAt) : failAt_(failAt) {}
    void Add(const std::string& line) override
    {
        // Throws before appending, so the list keeps exactly `failAt_` lines; with 3, the fourth
        // append fails.
        if (Lines().size() == failAt_) throw rtl::EInvalidOperation("full");
        TStringList::Add(line);
    }

private:
    std::size_t failAt_;
};

TEST_F(CoinExperimentTest, AFailingListOrQueryEndsTheRunAndKeepsWhatItHas)
{
    FailingLines lines(3);
    report::LineReport report(lines);
    EXPECT_THROW(RunCoinExperiment("10", ShowTrialQuery::Fixed(true), report), rtl::EInvalidOperation);
    EXPECT_EQ(lines.Lines(), Lines(kFirstTenTrials.begin(), kFirstTenTrials.begin() + 3));

    int asks = 0;
    const ShowTrialQuery failing([&]() -> bool {
        // The first trial is already listed when the second ask throws, so one line remains and no
        // evaluation follows.
        if (++asks == 2) throw rtl::EAbort("stop");
        return true;
    });
    rtl::TStringList more;
    report::LineReport moreReport(more);
    EXPECT_THROW(RunCoinExperiment("10", failing, moreReport), rtl::EAbort);
    EXPECT_EQ(more.Lines().size(), 1U);
}

}  // namespace
}  // namespace experiment
