// The page's chart: its schedule of points, its points taken by the run in
// pieces against runs in one piece, and the texts composed from them.

#include "report/ChartPoints.h"
#include "report/ChartRuns.h"
#include "web/ChartText.h"
#include "web/PageRun.h"

#include "experiment/CoinExperiment.h"
#include "report/Explanation.h"
#include "experiment/RandomState.h"
#include "experiment/ShowTrialQuery.h"
#include "experiment/bulk/BulkCount.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/TStringList.h"
#include "report/LineReport.h"
#include "report/TextParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <regex>
#include <string>
#include <vector>

namespace web {
namespace {

using report::ChartPoint;
using report::ChartPoints;

constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

TEST(ChartTest, ScheduleRunsFromTheFirstToTheCountInEvenLogSteps)
{
    struct Range {
        std::int32_t first;
        std::int32_t count;
    };
    const Range ranges[] = {{1, 1}, {5, 5}, {1, 2}, {3, 40}, {8, 300}, {6, 10000}, {1, kLargest}, {8, kLargest}};
    for (const Range& r : ranges) {
        const std::vector<std::int32_t> trials = ChartPoints::Schedule(r.first, r.count);
        const std::string what = "first " + std::to_string(r.first) + ", count " + std::to_string(r.count);
        ASSERT_FALSE(trials.empty()) << what;
        EXPECT_EQ(trials.front(), r.first) << what;
        EXPECT_EQ(trials.back(), r.count) << what;
        EXPECT_TRUE(std::adjacent_find(trials.begin(), trials.end(), std::greater_equal<>()) == trials.end()) << what;
        EXPECT_LE(trials.size(), ChartPoints::kSpacings + 1U) << what;
        // No step is longer on the log scale than an even one, but for the
        // rounding to whole trials.
        const double step = std::log(static_cast<double>(r.count) / r.first) / ChartPoints::kSpacings;
        for (std::size_t i = 1; i < trials.size(); ++i) {
            EXPECT_LE(std::log(trials[i] - 0.5) - std::log(trials[i - 1] + 0.5), step) << what << ", point " << i;
        }
        // A range of fewer trials than steps has every trial in it.
        if (r.count - r.first < ChartPoints::kSpacings / 2) {
            EXPECT_EQ(trials.size(), static_cast<std::size_t>(r.count - r.first + 1)) << what;
        }
    }
}

// The order in which workers hand a round's readings back.
enum class Order { kInOrder, kReversed };

// What the page's run leaves: its memo text, the error, the random state
// afterwards and its chart's points.
struct PageOutcome {
    std::string text;
    std::string error;
    experiment::RandomState state;
    std::vector<ChartPoint> points;
};

PageOutcome RunPage(const std::string& countText, bool listed, Order order)
{
    MemoText lines(0);
    PageOutcome outcome;
    PageRun run(countText, listed, lines);
    try {
        for (StepResult result = run.Step(); result != StepResult::kDone; result = run.Step()) {
            std::vector<std::size_t> indices(result == StepResult::kRound ? run.Round().size() : 0);
            for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = i;
            if (order == Order::kReversed) std::reverse(indices.begin(), indices.end());
            for (const std::size_t i : indices) static_cast<void>(run.Deliver(i, ReadStretch(run.Round()[i])));
        }
    } catch (const rtl::Exception& e) {
        outcome.error = e.Message();
    }
    outcome.points = run.Chart().Points();
    outcome.text = lines.Take();
    outcome.state = experiment::ThreadRandomState();
    return outcome;
}

// The first trial with five heads of a run from `start`, found by runs in
// one piece of ever more trials; 0 when none of the first `count` has.
std::int32_t FirstFiveHeads(const experiment::RandomState& start, std::int32_t count)
{
    for (std::int32_t t = 1; t <= count; ++t) {
        experiment::RandomState state = start;
        if (experiment::CountTrials(t, state, 1).FiveHeads > 0) return t;
    }
    return 0;
}

TEST(ChartTest, RunInPiecesGivesTheLinesTallyAndStateOfOneRunAndEachPointThatOfARunOfItsTrials)
{
    struct Case {
        std::string countText;
        bool listed;
    };
    // Listed runs within one listing step and across it; unlisted runs
    // within a block, across blocks, just into rounds, over rounds of many
    // stretches; a run without five heads.
    const Case cases[] = {
        {"300", true},       {"5000", true},     {"10000", false},     {"70000", false},
        {"524289", false},   {"3000000", false}, {"20000000", false},  {"3", false},
        {"3", true},
    };
    for (const Order order : {Order::kInOrder, Order::kReversed}) {
        experiment::SeedRandom(experiment::kStartupSeed);
        for (const Case& c : cases) {
            const std::string what = "count " + c.countText + ", listed " + std::to_string(c.listed) + ", order " +
                                     std::to_string(static_cast<int>(order));
            const experiment::RandomState start = experiment::ThreadRandomState();
            rtl::TStringList oneLines;
            report::LineReport oneReport(oneLines);
            std::string oneError;
            try {
                experiment::RunCoinExperiment(c.countText, experiment::ShowTrialQuery::Fixed(c.listed), oneReport);
            } catch (const rtl::Exception& e) {
                oneError = e.Message();
            }
            std::string oneText;
            for (const std::string& line : oneLines.Lines()) oneText += line + "\n";
            const experiment::RandomState oneState = experiment::ThreadRandomState();

            experiment::ThreadRandomState() = start;
            const PageOutcome page = RunPage(c.countText, c.listed, order);
            EXPECT_EQ(page.text, oneText) << what;
            EXPECT_EQ(page.error, oneError) << what;
            EXPECT_EQ(page.state, oneState) << what;

            const std::int32_t count = std::stoi(c.countText);
            const std::int32_t first = FirstFiveHeads(start, count);
            if (first == 0) {
                EXPECT_TRUE(page.points.empty()) << what;
                continue;
            }
            const std::vector<std::int32_t> schedule = ChartPoints::Schedule(first, count);
            ASSERT_EQ(page.points.size(), schedule.size()) << what;
            for (std::size_t i = 0; i < schedule.size(); ++i) {
                experiment::RandomState state = start;
                const experiment::ExperimentTally tally = experiment::CountTrials(schedule[i], state, 1);
                EXPECT_EQ(page.points[i], (ChartPoint{schedule[i], tally})) << what << ", point " << i;
            }
            // The last point is the run's report.
            EXPECT_NE(oneText.find("Anzahl Ziehungen mit 5mal Kopf: " +
                                   std::to_string(page.points.back().tally.FiveHeads) + "\n"),
                      std::string::npos)
                << what;
        }
    }
}

// The value of attribute `name` of the element with id `id` in `markup`.
double Attribute(const std::string& markup, const std::string& id, const std::string& name)
{
    std::smatch element;
    if (!std::regex_search(markup, element, std::regex("<[a-z]+ id=\"" + id + "\"[^>]*>"))) {
        ADD_FAILURE() << "no element " << id;
        return 0;
    }
    std::smatch value;
    const std::string text = element.str();
    if (!std::regex_search(text, value, std::regex(" " + name + "=\"([-0-9.]+)\""))) {
        ADD_FAILURE() << "no attribute " << name << " of " << id;
        return 0;
    }
    return std::stod(value[1]);
}

// The places of the labels that `markup` writes `text` at: x and y.
std::vector<std::pair<double, double>> LabelPlaces(const std::string& markup, const std::string& text)
{
    std::vector<std::pair<double, double>> places;
    const std::regex label("<text x=\"([-0-9.]+)\" y=\"([-0-9.]+)\"[^>]*>" + text + "</text>");
    for (auto m = std::sregex_iterator(markup.begin(), markup.end(), label); m != std::sregex_iterator(); ++m) {
        places.emplace_back(std::stod((*m)[1]), std::stod((*m)[2]));
    }
    return places;
}

TEST(ChartTest, MarkupPutsFrequencyUpwardsTrialsRightwardsOnALogScaleAndTheLimitAt73Over82)
{
    // Frequencies 1, 0 and 73/82 at 10, 1000 and 100000 trials: the left
    // end, the middle and the right end of a log scale.
    const ChartPoint points[] = {{10, {5, 5, 5, 0}}, {1000, {10, 0, 0, 0}}, {100000, {82, 73, 70, 3}}};
    report::ChartRuns runs;
    runs.Add(100000, points, points[2].tally);
    const ChartView view{.wholeAxis = true};
    const std::string markup = ChartMarkup(runs, view, ",");
    const double left = Attribute(markup, "ChartFrame", "x");
    const double top = Attribute(markup, "ChartFrame", "y");
    const double right = left + Attribute(markup, "ChartFrame", "width");
    const double bottom = top + Attribute(markup, "ChartFrame", "height");
    ASSERT_LT(top, bottom);
    constexpr double kPlaces = 0.05;  // what one decimal of the markup leaves
    const auto yOf = [&](double frequency) { return bottom - (bottom - top) * frequency; };

    std::smatch curve;
    ASSERT_TRUE(std::regex_search(markup, curve, std::regex("id=\"ChartCurve\"[^>]* points=\"([^\"]*)\"")));
    std::vector<double> xs;
    std::vector<double> ys;
    const std::string list = curve[1];
    const std::regex pair("([-0-9.]+),([-0-9.]+)");
    for (auto m = std::sregex_iterator(list.begin(), list.end(), pair); m != std::sregex_iterator(); ++m) {
        xs.push_back(std::stod((*m)[1]));
        ys.push_back(std::stod((*m)[2]));
    }
    ASSERT_EQ(xs.size(), 3U);
    struct Case {
        double x;
        double y;
    };
    const Case expected[] = {{left, top}, {(left + right) / 2, bottom}, {right, yOf(73.0 / 82)}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(xs[i], expected[i].x, kPlaces) << "point " << i;
        EXPECT_NEAR(ys[i], expected[i].y, kPlaces) << "point " << i;
    }
    EXPECT_NEAR(Attribute(markup, "ChartLast", "cx"), right, kPlaces);
    EXPECT_NEAR(Attribute(markup, "ChartLast", "cy"), yOf(73.0 / 82), kPlaces);

    // The line of 73/82 across the plot, labelled with the fraction.
    EXPECT_NEAR(Attribute(markup, "ChartLimit", "y1"), yOf(73.0 / 82), kPlaces);
    EXPECT_NEAR(Attribute(markup, "ChartLimit", "y2"), yOf(73.0 / 82), kPlaces);
    EXPECT_NEAR(Attribute(markup, "ChartLimit", "x1"), left, kPlaces);
    EXPECT_NEAR(Attribute(markup, "ChartLimit", "x2"), right, kPlaces);
    EXPECT_NE(markup.find(">73/82 ≈ 0,8902</text>"), std::string::npos);

    // The frequency ticks from 0 at the bottom to 1 at the top, and the
    // decades of trials beneath the plot from left to right.
    struct Label {
        std::string text;
        double x;  // NaN: left of the plot
        double y;  // NaN: below the plot
    };
    const double kNone = std::nan("");
    const Label labels[] = {
        {"0,0", kNone, yOf(0)}, {"0,4", kNone, yOf(0.4)}, {"1,0", kNone, yOf(1)},
        {"10", left, kNone}, {"1000", (left + right) / 2, kNone}, {"100\u202F000", right, kNone},
    };
    for (const Label& l : labels) {
        const auto places = LabelPlaces(markup, l.text);
        ASSERT_EQ(places.size(), 1U) << "label " << l.text;
        const auto [x, y] = places.front();
        if (std::isnan(l.x)) EXPECT_LT(x, left) << "label " << l.text;
        else EXPECT_NEAR(x, l.x, kPlaces) << "label " << l.text;
        // A label's baseline lies a little below its tick.
        if (std::isnan(l.y)) EXPECT_GT(y, bottom) << "label " << l.text;
        else EXPECT_NEAR(y, l.y, view.fontSize / 2) << "label " << l.text;
    }
}

// The total of runs one after the other is the run of all their trials: each
// of its points the tally of a run of its trials from the first run's
// start, its first and last those of that one run.
TEST(ChartTest, TotalOfRunsIsOneRunOfTheirSummedCount)
{
    const std::vector<std::vector<std::string>> splits = {
        {"10000", "10000"}, {"5000", "5000", "10000"}, {"300", "19700"}, {"70000", "130000"},
        {"10000", "10000", "10000", "10000", "10000", "10000", "10000"},
    };
    for (const std::vector<std::string>& split : splits) {
        std::string what = "runs";
        std::int32_t count = 0;
        for (const std::string& c : split) {
            what += " " + c;
            count += std::stoi(c);
        }
        experiment::SeedRandom(experiment::kStartupSeed);
        const experiment::RandomState start = experiment::ThreadRandomState();
        report::ChartRuns runs;
        for (const std::string& c : split) {
            const PageOutcome run = RunPage(c, false, Order::kInOrder);
            ASSERT_EQ(run.error, "") << what;
            runs.Add(std::stoi(c), run.points, run.points.back().tally);
        }
        experiment::ThreadRandomState() = start;
        const PageOutcome one = RunPage(std::to_string(count), false, Order::kInOrder);

        const report::ChartCurve& total = runs.Total();
        EXPECT_EQ(total.count, count) << what;
        ASSERT_FALSE(total.points.empty()) << what;
        EXPECT_LE(total.points.size(), one.points.size()) << what;
        EXPECT_EQ(total.points.front(), one.points.front()) << what;
        EXPECT_EQ(total.points.back(), one.points.back()) << what;
        for (std::size_t i = 0; i < total.points.size(); ++i) {
            const ChartPoint& p = total.points[i];
            if (i > 0) {
                EXPECT_LT(total.points[i - 1].trials, p.trials) << what << ", point " << i;
            }
            experiment::RandomState state = start;
            EXPECT_EQ(p.tally, experiment::CountTrials(p.trials, state, 1)) << what << ", point " << i;
        }
        // The runs shown are the last ones, each with its own points.
        const std::size_t shown = std::min(split.size(), report::ChartRuns::kShownRuns);
        ASSERT_EQ(runs.Runs().size(), shown) << what;
        for (std::size_t i = 0; i < shown; ++i) {
            EXPECT_EQ(runs.Runs()[i].count, std::stoi(split[split.size() - shown + i])) << what << ", run " << i;
        }
    }
}

// A total that one more run would bring past the largest count stays as it
// was; the run is shown all the same.
TEST(ChartTest, TotalStopsBeforeTheLargestCount)
{
    const ChartPoint points[] = {{7, {1, 1, 1, 0}}, {kLargest - 5, {20, 18, 15, 3}}};
    const ChartPoint more[] = {{3, {1, 0, 0, 0}}, {10, {2, 1, 1, 0}}};
    report::ChartRuns runs;
    runs.Add(kLargest - 5, points, points[1].tally);
    const report::ChartCurve before = runs.Total();
    runs.Add(10, more, more[1].tally);
    EXPECT_EQ(runs.Total(), before);
    EXPECT_EQ(runs.Runs().back().count, 10);
    const ChartPoint last[] = {{3, {1, 0, 0, 0}}, {5, {2, 1, 1, 0}}};
    runs.Add(5, last, last[1].tally);
    EXPECT_EQ(runs.Total().count, kLargest);
    EXPECT_EQ(runs.Total().points.back(), (ChartPoint{kLargest, {22, 19, 16, 3}}));
}

// The zoomed axis: 73/82 with two standard errors of the run's five-heads
// trials either side, at least a thousandth, taking in the run's end, a
// twentieth of its span more either side, within 0..1.
TEST(ChartTest, ZoomedAxisSpansTwoStandardErrorsAboutTheLimitAndTheRunsEnd)
{
    struct Case {
        std::int32_t fiveHeads;
        double frequency;
        FrequencyRange expected;
    };
    const Case cases[] = {
        {1323, 0.8949, {0.871337, 0.909150}},       // the end within the band
        {1000, 0.85, {0.846999, 0.913014}},         // the end below it
        {40, 0.9, {0.781511, 0.998977}},
        {1, 1.0, {0.202556, 1.0}},                  // clamped at the top
        {5, 0.0, {0.0, 1.0}},                       // at both ends
        {275000000, 0.890291, {0.889144, 0.891344}},  // the least span
    };
    for (const Case& c : cases) {
        const FrequencyRange range = ZoomedFrequencies(c.fiveHeads, c.frequency);
        EXPECT_NEAR(range.low, c.expected.low, 1e-6) << "five heads " << c.fiveHeads << ", frequency " << c.frequency;
        EXPECT_NEAR(range.high, c.expected.high, 1e-6) << "five heads " << c.fiveHeads << ", frequency " << c.frequency;
    }
}

// The markup's legend names the runs shown by their counts, the newest
// first, and its frame carries the zoomed range unless the whole axis is
// asked for; its size is the view's in CSS pixels, and so is its text.
TEST(ChartTest, MarkupNamesTheLastRunsAndIsDrawnForTheView)
{
    report::ChartRuns runs;
    for (const std::int32_t count : {100, 200, 300, 400, 500, 600}) {
        const ChartPoint points[] = {{3, {1, 1, 1, 0}}, {count, {count / 8, count / 9, count / 10, 0}}};
        runs.Add(count, points, points[1].tally);
    }
    const ChartView views[] = {{320, 16, false}, {1366, 24, true}, {100, 4, false}};
    for (const ChartView& view : views) {
        const std::string what = "width " + std::to_string(view.width);
        const std::string markup = ChartMarkup(runs, view, ",");
        const ChartView drawn = view.Clamped();
        EXPECT_NE(markup.find("width=\"" + report::At(drawn.width) + "\""), std::string::npos) << what;
        EXPECT_NE(markup.find("font-size=\"" + report::At(drawn.fontSize) + "\""), std::string::npos) << what;
        std::vector<std::string> named;
        const std::regex entry("<text [^>]*class=\"legend-run\">([^<]*)</text>");
        for (auto m = std::sregex_iterator(markup.begin(), markup.end(), entry); m != std::sregex_iterator(); ++m) {
            named.push_back((*m)[1]);
        }
        EXPECT_EQ(named, (std::vector<std::string>{"600", "500", "400", "300", "200"})) << what;
        EXPECT_NE(markup.find(">alle zusammen 2100</text>"), std::string::npos) << what;
        // What a screen reader hears: the newest run's result against the limit.
        EXPECT_NE(markup.find("<title id=\"ChartTitle\">Häufigkeit von sechsmal Kopf unter den Ziehungen mit "
                              "fünfmal Kopf, gegen die Anzahl Ziehungen: Anzahl Ziehungen 600, Häufigkeit 66/75 ≈ "
                              "0,8800, gegen 73/82 ≈ 0,8902.</title>"),
                  std::string::npos)
            << what;
        const FrequencyRange range = view.wholeAxis ? FrequencyRange{} : ZoomedFrequencies(75, 66.0 / 75);
        EXPECT_NEAR(Attribute(markup, "ChartFrame", "data-low"), range.low, 1e-9) << what;
        EXPECT_NEAR(Attribute(markup, "ChartFrame", "data-high"), range.high, 1e-9) << what;
    }
}

TEST(ChartTest, LimitAndTableRowsAreWrittenWithTheSeparator)
{
    EXPECT_EQ(ChartLimitText(","), "73/82 ≈ 0,8902");
    EXPECT_EQ(ChartLimitText("."), "73/82 ≈ 0.8902");
    const ChartPoint points[] = {{6, {1, 0, 0, 0}}, {10000, {1323, 1184, 1038, 146}}, {kLargest, {4, 3, 2, 1}}};
    EXPECT_EQ(ChartTableText(points, ","), "6\t1\t0\t0\n10000\t1323\t1184\t0,894935752078609\n2147483647\t4\t3\t0,75\n");
}

TEST(ChartTest, ExplanationWorksOut73Over82AndTheRunsDistanceInStandardErrors)
{
    const std::string derivation =
        "Warum 73/82?\n"
        "Im Beutel liegen 10 Münzen: eine Doppelkopf-Münze, die bei jedem Wurf Kopf zeigt, und 9 normale Münzen. "
        "Jede wird mit der Wahrscheinlichkeit 1/10 gezogen.\n"
        "Eine normale Münze zeigt mit der Wahrscheinlichkeit 1/2 Kopf, fünfmal hintereinander also mit (1/2)⁵ = "
        "1/32 und sechsmal mit (1/2)⁶ = 1/64. Die Doppelkopf-Münze zeigt beides sicher, mit der Wahrscheinlichkeit "
        "1.\n"
        "Fünfmal Kopf hat eine Ziehung also mit der Wahrscheinlichkeit 1/10 · 1 + 9/10 · 1/32 = 32/320 + 9/320 = "
        "41/320, sechsmal Kopf mit 1/10 · 1 + 9/10 · 1/64 = 64/640 + 9/640 = 73/640.\n"
        "Von den Ziehungen mit fünfmal Kopf kommen 32/320 : 41/320 = 32/41 ≈ 78\u00A0% von der Doppelkopf-Münze: "
        "Fünfmal Kopf macht es wahrscheinlich, dass sie gezogen wurde.\n"
        "Nach fünfmal Kopf kommt deshalb nicht mit der Wahrscheinlichkeit 1/2 nochmals Kopf, sondern mit 73/640 : "
        "41/320 = 73/82 ≈ 0,8902.\n";
    struct Case {
        experiment::ExperimentTally tally;
        std::string run;  // the last paragraph
    };
    const Case cases[] = {
        {{1323, 1184, 1038, 146},
         "In diesem Versuch hatten 1323 Ziehungen fünfmal Kopf, 1184 davon auch ein sechstes Mal: Die Häufigkeit ist "
         "1184/1323 ≈ 0,8949. Bei 1323 Ziehungen mit fünfmal Kopf weicht sie zufällig von 73/82 ab, typisch um einen "
         "Standardfehler √(p · (1 − p) / 1323) ≈ 0,0086 mit p = 73/82. Sie liegt 0,0047 über 73/82, das sind 0,55 "
         "Standardfehler. Abweichungen von weniger als 2 Standardfehlern sind gewöhnlicher Zufall.\n"},
        {{82, 73, 70, 3},
         "In diesem Versuch hatten 82 Ziehungen fünfmal Kopf, 73 davon auch ein sechstes Mal: Die Häufigkeit ist "
         "73/82 ≈ 0,8902. Bei 82 Ziehungen mit fünfmal Kopf weicht sie zufällig von 73/82 ab, typisch um einen "
         "Standardfehler √(p · (1 − p) / 82) ≈ 0,0345 mit p = 73/82. Sie trifft 73/82 genau.\n"},
        {{1000, 850, 800, 50},
         "In diesem Versuch hatten 1000 Ziehungen fünfmal Kopf, 850 davon auch ein sechstes Mal: Die Häufigkeit ist "
         "850/1000 ≈ 0,8500. Bei 1000 Ziehungen mit fünfmal Kopf weicht sie zufällig von 73/82 ab, typisch um einen "
         "Standardfehler √(p · (1 − p) / 1000) ≈ 0,0099 mit p = 73/82. Sie liegt 0,0402 unter 73/82, das sind 4,07 "
         "Standardfehler. Abweichungen von 3 Standardfehlern und mehr kommen nur in etwa 3 von 1000 Versuchen vor.\n"},
        {{275000000, 244830000, 24000000, 220830000},
         "In diesem Versuch hatten 275000000 Ziehungen fünfmal Kopf, 244830000 davon auch ein sechstes Mal: Die "
         "Häufigkeit ist 244830000/275000000 ≈ 0,890291. Bei 275000000 Ziehungen mit fünfmal Kopf weicht sie "
         "zufällig von 73/82 ab, typisch um einen Standardfehler √(p · (1 − p) / 275000000) ≈ 0,000019 mit p = "
         "73/82. Sie liegt 0,000047 über 73/82, das sind 2,49 Standardfehler. Abweichungen von 2 Standardfehlern "
         "und mehr kommen nur in etwa 1 von 20 Versuchen vor.\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(report::ExplanationText(c.tally, ","), derivation + c.run) << "five heads " << c.tally.FiveHeads;
    }
}

}  // namespace
}  // namespace web
