#include "web/ChartText.h"

#include "experiment/Chance.h"
#include "platform/rtl/NumberText.h"
#include "report/GermanTexts.h"
#include "report/TextParts.h"

#include <cmath>
#include <cstdint>

namespace web {

namespace {

using experiment::Value;
using report::Append;
using report::At;
using report::Escaped;
using report::Filled;
using report::Frequency;

constexpr experiment::Chance kSixAfterFive = experiment::kSixAfterFive;
constexpr const report::ChartTexts& kTexts = report::kGerman.Chart;

// The plot area in the chart's coordinates: frequency 1 at the top, 0 at the
// bottom; room on the left for the frequencies, below for the trials and on
// both for the axis titles.
constexpr double kLeft = 56;
constexpr double kRight = kChartWidth - 24;
constexpr double kTop = 12;
constexpr double kBottom = kChartHeight - 56;
constexpr double kTickLength = 4;
constexpr double kMinorTickLength = 2;
constexpr double kLabelGap = 14;
constexpr double kTitleGap = 40;
constexpr double kLimitLabelRise = 5;
constexpr double kLastPointRadius = 3;
// Grid lines of the frequency every fifth.
constexpr int kFrequencySteps = 5;
// The powers of ten that a count of 32 bits reaches.
constexpr int kMostDecades = 9;

double FrequencyY(double frequency)
{
    return kBottom - (kBottom - kTop) * frequency;
}

// The trials axis: log scale from the first point's trials to the last's; a
// single point stands in the middle.
class TrialsAxis {
public:
    TrialsAxis(std::int32_t first, std::int32_t last) noexcept
        : low_(std::log(static_cast<double>(first))), span_(std::log(static_cast<double>(last)) - low_)
    {
    }

    [[nodiscard]] double X(double trials) const noexcept
    {
        const double share = span_ > 0 ? (std::log(trials) - low_) / span_ : 0.5;
        return kLeft + (kRight - kLeft) * share;
    }

private:
    double low_;
    double span_;
};

// 10^e as the text table says it: "1000", "10 000", "1 Mio.", "1 Mrd.".
std::string DecadeText(int e)
{
    constexpr int kThousand = 3;
    constexpr int kGrouped = 4;
    constexpr int kMillion = 6;
    constexpr int kBillion = 9;
    const auto one = [](int zeros) { return "1" + std::string(static_cast<std::size_t>(zeros), '0'); };
    if (e < kGrouped) return one(e);
    if (e < kMillion) return Filled(kTexts.Thousands, {one(e - kThousand)});
    if (e < kBillion) return Filled(kTexts.Millions, {one(e - kMillion)});
    return Filled(kTexts.Billions, {one(e - kBillion)});
}

void AppendLine(std::string& out, double x1, double y1, double x2, double y2)
{
    Append(out, {"<line x1=\"", At(x1), "\" y1=\"", At(y1), "\" x2=\"", At(x2), "\" y2=\"", At(y2), "\"/>"});
}

void AppendLabel(std::string& out, double x, double y, std::string_view anchor, std::string_view text)
{
    Append(out, {"<text x=\"", At(x), "\" y=\"", At(y), "\" text-anchor=\"", anchor, "\">", Escaped(text), "</text>"});
}

}  // namespace

std::string ChartLimitText(std::string_view decimalSeparator)
{
    return experiment::ChanceValueText(kSixAfterFive, decimalSeparator);
}

std::string ChartMarkup(std::span<const report::ChartPoint> points, std::string_view decimalSeparator)
{
    const TrialsAxis axis(points.front().trials, points.back().trials);
    std::string grid;
    std::string ticks;
    std::string labels;

    for (int k = 0; k <= kFrequencySteps; ++k) {
        const double y = FrequencyY(static_cast<double>(k) / kFrequencySteps);
        AppendLine(grid, kLeft, y, kRight, y);
        AppendLine(ticks, kLeft - kTickLength, y, kLeft, y);
        AppendLabel(labels, kLeft - kTickLength - 2, y + 4, "end",
                    rtl::FloatToStr(static_cast<long double>(k) / kFrequencySteps, decimalSeparator));
    }

    // Powers of ten labelled, 2 and 5 times them marked; where the range
    // holds no power of ten, its ends are labelled instead.
    bool decades = false;
    for (int e = 0; e <= kMostDecades; ++e) {
        const double decade = std::pow(10.0, e);
        for (const double mark : {decade, 2 * decade, 5 * decade}) {
            if (mark < points.front().trials || mark > points.back().trials) continue;
            const double x = axis.X(mark);
            if (mark != decade) {
                AppendLine(ticks, x, kBottom, x, kBottom + kMinorTickLength);
                continue;
            }
            decades = true;
            AppendLine(grid, x, kTop, x, kBottom);
            AppendLine(ticks, x, kBottom, x, kBottom + kTickLength);
            AppendLabel(labels, x, kBottom + kLabelGap, "middle", DecadeText(e));
        }
    }
    if (!decades) {
        for (const report::ChartPoint* end : {&points.front(), &points.back()}) {
            const double x = axis.X(end->trials);
            AppendLine(ticks, x, kBottom, x, kBottom + kTickLength);
            AppendLabel(labels, x, kBottom + kLabelGap, "middle", rtl::IntToStr(end->trials));
        }
    }

    std::string curve;
    for (const report::ChartPoint& p : points) {
        Append(curve, {curve.empty() ? "" : " ", At(axis.X(p.trials)), ",", At(FrequencyY(Frequency(p.tally)))});
    }
    const double limitY = FrequencyY(Value(kSixAfterFive));
    const report::ChartPoint& last = points.back();
    const std::string width = rtl::IntToStr(kChartWidth);
    const std::string height = rtl::IntToStr(kChartHeight);
    // What a screen reader hears: the axes, then the run's result against
    // the value it approaches.
    const std::string title =
        Filled(kTexts.Title, {rtl::IntToStr(last.trials),
                              report::FrequencyText(last.tally.SixHeads, last.tally.FiveHeads, decimalSeparator),
                              ChartLimitText(decimalSeparator)});

    std::string markup;
    Append(markup, {"<svg id=\"Chart\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ", width, " ", height,
                    "\" width=\"", width, "\" height=\"", height,
                    "\" role=\"img\" aria-labelledby=\"ChartTitle\"><title id=\"ChartTitle\">", title,
                    "</title>"});
    Append(markup, {"<g class=\"grid\">", grid, "</g>"});
    Append(markup, {"<rect id=\"ChartFrame\" class=\"frame\" x=\"", At(kLeft), "\" y=\"", At(kTop), "\" width=\"",
                    At(kRight - kLeft), "\" height=\"", At(kBottom - kTop), "\"/>"});
    Append(markup, {"<g class=\"ticks\">", ticks, "</g><g class=\"labels\">", labels, "</g>"});
    AppendLabel(markup, (kLeft + kRight) / 2, kBottom + kTitleGap, "middle", kTexts.TrialsAxis);
    Append(markup, {"<text x=\"0\" y=\"0\" text-anchor=\"middle\" transform=\"translate(", At(kLeft - kTitleGap),
                    " ", At((kTop + kBottom) / 2), ") rotate(-90)\">", kTexts.FrequencyAxis, "</text>"});
    Append(markup, {"<line id=\"ChartLimit\" class=\"limit\" x1=\"", At(kLeft), "\" y1=\"", At(limitY), "\" x2=\"",
                    At(kRight), "\" y2=\"", At(limitY), "\"/>"});
    Append(markup, {"<text id=\"ChartLimitLabel\" class=\"limit-label\" x=\"", At(kRight - 2 * kLastPointRadius - 2),
                    "\" y=\"", At(limitY - kLimitLabelRise), "\" text-anchor=\"end\">",
                    Escaped(ChartLimitText(decimalSeparator)), "</text>"});
    Append(markup, {"<polyline id=\"ChartCurve\" class=\"curve\" points=\"", curve, "\"/>"});
    Append(markup, {"<circle id=\"ChartLast\" class=\"last\" cx=\"", At(axis.X(last.trials)), "\" cy=\"",
                    At(FrequencyY(Frequency(last.tally))), "\" r=\"", At(kLastPointRadius), "\"/></svg>"});
    return markup;
}

std::string ChartTableText(std::span<const report::ChartPoint> points, std::string_view decimalSeparator)
{
    std::string text;
    for (const report::ChartPoint& p : points) {
        Append(text, {rtl::IntToStr(p.trials), "\t", rtl::IntToStr(p.tally.FiveHeads), "\t",
                      rtl::IntToStr(p.tally.SixHeads), "\t", experiment::QuotientText(p.tally, decimalSeparator), "\n"});
    }
    return text;
}

}  // namespace web
