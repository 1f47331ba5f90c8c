#pragma once

#include "experiment/CoinExperiment.h"
#include "report/ChartPoints.h"
#include "report/ChartRuns.h"
#include "report/ClassPool.h"

#include <span>
#include <string>
#include <string_view>

// The texts of the page's chart, composed from the runs' points in the words
// of the text table (report/GermanTexts.h): the chart itself as SVG markup,
// the last run's points as table rows and the value that the frequency
// approaches. Numbers are written with `decimalSeparator` wherever the
// reader sees them. None of them depends on the format settings or the
// thread.

namespace web {

// How the page shows its chart: the width of its box and the size of the
// page's text in CSS pixels, and whether the frequency axis runs from 0 to 1
// instead of zooming to the data.
struct ChartView {
    double width = 586;
    double fontSize = 16;
    bool wholeAxis = false;

    // The view with a width and a text size that can be drawn: each
    // clamped to its least and largest value, one that is no number taken as
    // the default.
    [[nodiscard]] ChartView Clamped() const noexcept;
};

// The frequencies that a frequency axis runs between.
struct FrequencyRange {
    double low = 0;
    double high = 1;
};

// The zoomed frequency axis for a last run with `fiveHeads` trials of five
// heads (1 or more) that ended at `frequency`: 73/82 with two standard
// errors of a frequency of `fiveHeads` trials either side, at least
// kLeastHalfSpan, widened to take in `frequency`, then by a twentieth of its
// span either side, clamped to 0..1.
[[nodiscard]] FrequencyRange ZoomedFrequencies(std::int32_t fiveHeads, double frequency) noexcept;

// The half span below which the zoomed axis never shrinks: the chart's
// texts show frequencies to four decimals, so a narrower band would show
// differences that no number on the page shows.
inline constexpr double kLeastHalfSpan = 0.001;

// The page's SVG element Chart, `view.width` CSS pixels wide and as many
// user units (so that its texts, of `view.fontSize`, are as large as the
// page's), titled for screen readers with its axes and the newest run's
// last frequency, to four decimals, against ChartLimitText(). Above the
// plot area ChartFrame its legend ChartLegend names each run by its count
// (newest first, each text of class "legend-run"), then the total and the
// limit, whose text is ChartLimitLabel, so that no curve ever runs over it.
// In the plot area, against the trials on a log scale from the first point
// of any curve to the total's count: the runs of `runs` as polylines of
// class "curve run<age>" (age 0 the newest, which is ChartCurve with the
// circle ChartLast on its last point), the total as ChartTotal, and the
// line ChartLimit at 73/82; the frequency from ChartFrame's data-low at its
// bottom to its data-high at its top: 0 and 1 for `view.wholeAxis`, else
// ZoomedFrequencies of the newest run. Grid, ticks and the axes "Anzahl
// Ziehungen" and "Häufigkeit". `runs` must hold a run, and each of its
// curves a point with five heads.
[[nodiscard]] std::string ChartMarkup(const report::ChartRuns& runs, const ChartView& view,
                                      std::string_view decimalSeparator);

// The page's SVG element ClassChart of a class's pooled files (ClassPool.h),
// `view.width` CSS pixels wide with texts of `view.fontSize`, titled for
// screen readers with 73/82, the files drawn and the class's frequency and
// trials with five heads. Above the plot area ClassChartFrame its legend
// ClassChartLegend. In the plot area, against the trials with five heads on
// a log scale from the fewest of a file divided by kClassAxisSpread to the
// class's times it (1.5): the funnel ClassChartFunnel, 73/82 plus and minus
// two standard errors (report::StandardError) of so many trials, the line
// ClassChartLimit at 73/82, a circle of class "file" for each row that
// counts (no copy) and had a trial with five heads, at its frequency, with
// its file's name as its title, and the class's circle ClassChartClass. The
// frequency from ClassChartFrame's data-low to its data-high: the funnel at
// the axis's left end and every file's frequency, then a twentieth of that
// span either side, within 0..1. view.wholeAxis is not used. The pool must
// have a trial with five heads.
[[nodiscard]] std::string ClassChartMarkup(const report::ClassPool& pool, const ChartView& view,
                                           std::string_view decimalSeparator);

// "73/82 ≈ 0,8902": the chance of a sixth heads after five heads as a
// reduced fraction, worked out from the rule of a trial, and its value to
// four decimals.
[[nodiscard]] std::string ChartLimitText(std::string_view decimalSeparator);

// One line for each point, ended by "\n": its trials, FiveHeads, SixHeads
// and QuotientText, separated by tabs.
[[nodiscard]] std::string ChartTableText(std::span<const report::ChartPoint> points, std::string_view decimalSeparator);

}  // namespace web
