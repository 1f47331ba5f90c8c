#pragma once

#include "experiment/CoinExperiment.h"
#include "report/ChartPoints.h"

#include <span>
#include <string>
#include <string_view>

// The texts of the page's chart, composed from a run's points in the words
// of the text table (report/GermanTexts.h): the chart itself as SVG markup,
// its points as table rows and the value that the frequency approaches.
// Numbers are written with `decimalSeparator` wherever the reader sees them.
// None of them depends on the format settings or the thread.

namespace web {

// The page's SVG element Chart (viewBox kChartWidth x kChartHeight, titled
// for screen readers with its axes and the last point's frequency, to four
// decimals, against ChartLimitText()): the frequency SixHeads / FiveHeads of each point against
// its trials on a log scale from the first point to the last, as the
// polyline ChartCurve with the circle ChartLast on the last point, inside
// the plot area ChartFrame (the rectangle whose top is 1 and bottom 0); the
// line ChartLimit at ChartLimitText() with that text as ChartLimitLabel;
// grid, ticks and the axes "Anzahl Ziehungen" and "Häufigkeit". `points`
// must not be empty and each must have five heads.
[[nodiscard]] std::string ChartMarkup(std::span<const report::ChartPoint> points, std::string_view decimalSeparator);

inline constexpr int kChartWidth = 586;
inline constexpr int kChartHeight = 300;

// "73/82 ≈ 0,8902": the chance of a sixth heads after five heads as a
// reduced fraction, worked out from the rule of a trial, and its value to
// four decimals.
[[nodiscard]] std::string ChartLimitText(std::string_view decimalSeparator);

// One line for each point, ended by "\n": its trials, FiveHeads, SixHeads
// and QuotientText, separated by tabs.
[[nodiscard]] std::string ChartTableText(std::span<const report::ChartPoint> points, std::string_view decimalSeparator);

}  // namespace web
