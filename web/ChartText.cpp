#include "web/ChartText.h"

#include "experiment/Chance.h"
#include "platform/rtl/NumberText.h"
#include "report/ClassPool.h"
#include "report/GermanTexts.h"
#include "report/TextParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace web {

namespace {

using experiment::Value;
using report::Append;
using report::At;
using report::ChartCurve;
using report::Escaped;
using report::Filled;
using report::Frequency;

constexpr experiment::Chance kSixAfterFive = experiment::kSixAfterFive;
constexpr const report::ChartTexts& kTexts = report::kGerman.Chart;
constexpr const report::PoolTexts& kPoolTexts = report::kGerman.Pool;

// The view's bounds: narrower than a small phone's screen or text smaller
// than the least a browser shows leaves no room to draw.
constexpr double kLeastWidth = 240;
constexpr double kLargestWidth = 8000;
constexpr double kLeastFont = 8;
constexpr double kLargestFont = 96;

// Lengths in the page's text size (em): the chart is laid out around its
// texts, whose width is estimated at kCharacter per character, a digit of
// the usual sans-serif fonts and a little more.
constexpr double kCharacter = 0.66;
constexpr double kLine = 1.5;
constexpr double kPad = 0.4;
constexpr double kTickLength = 0.3;
constexpr double kSwatch = 2.2;        // a legend entry's sample of its line
constexpr double kEntryGap = 1;        // between legend entries
constexpr double kRightRoom = 1.6;     // half a trials label beyond the plot
constexpr double kLeastPlotHeight = 9;
constexpr double kLargestPlotHeight = 24;
constexpr double kPlotRatio = 0.55;    // plot height by plot width between those
constexpr double kFrequencyTickRoom = 1.8;  // plot height per frequency tick at the least
constexpr double kLastPointRadius = 0.25;
// The share of the zoomed axis's span added at either end.
constexpr double kZoomMargin = 0.05;
// The standard errors either side of 73/82 on the zoomed axis: a run's last
// frequency lies within two of them in 19 of 20 runs, so the band shows
// where the run was to be expected, and a run outside it stands out.
constexpr double kBandErrors = 2;
// The class's chart: its trials axis reaches this factor beyond the fewest
// and the most trials with five heads, so that no point sits on its edge;
// the funnel is drawn through so many points, evenly spaced on that axis.
constexpr double kClassAxisSpread = 1.5;
constexpr int kFunnelPoints = 64;
constexpr double kFilePointRadius = 0.3;
constexpr double kClassPointRadius = 0.45;
// The powers of ten that a count of 32 bits reaches.
constexpr int kMostDecades = 9;
constexpr int kMostDecimals = 4;
// The decimals of the frequency range that the plot area carries for a
// reader of the markup: finer than a hundredth of a pixel on any screen.
constexpr int kRangeDecimals = 9;

// A frequency axis's tick step: 1, 2 or 5 times 10^-decimals.
struct Step {
    int units;
    int decimals;
};

// The smallest step of at least `span` / `most` (most 2 or more), no finer
// than 10^-kMostDecimals.
Step TickStep(double span, int most)
{
    for (int decimals = kMostDecimals; decimals >= 0; --decimals) {
        for (const int units : {1, 2, 5}) {
            if (units * std::pow(10.0, -decimals) * most >= span) return {units, decimals};
        }
    }
    return {1, 0};
}

// The trials axis: log scale from `first` to `last` trials across the plot;
// a single trial number stands in the middle.
class TrialsAxis {
public:
    TrialsAxis(double first, double last, double left, double right) noexcept
        : low_(std::log(first)), span_(std::log(last) - low_),
          left_(left), right_(right)
    {
    }

    [[nodiscard]] double X(double trials) const noexcept
    {
        const double share = span_ > 0 ? (std::log(trials) - low_) / span_ : 0.5;
        return left_ + (right_ - left_) * share;
    }

private:
    double low_;
    double span_;
    double left_;
    double right_;
};

// The frequency axis: `range` from the plot's bottom to its top.
class FrequencyAxis {
public:
    FrequencyAxis(FrequencyRange range, double top, double bottom) noexcept
        : range_(range), top_(top), bottom_(bottom)
    {
    }

    [[nodiscard]] double Y(double frequency) const noexcept
    {
        return bottom_ - (bottom_ - top_) * (frequency - range_.low) / (range_.high - range_.low);
    }

private:
    FrequencyRange range_;
    double top_;
    double bottom_;
};

// 10^e as the text table says it: "1000", "10 000", "1 Mio.", "1 Mrd.".
std::string DecadeText(int e)
{
    constexpr int kThousand = 3;
    constexpr int kGrouped = 4;
    constexpr int kMillion = 6;
    constexpr int kBillion = 9;
    const auto one = [](int zeros) {
        std::string text(static_cast<std::size_t>(zeros) + 1, '0');
        text.front() = '1';
        return text;
    };
    if (e < kGrouped) return one(e);
    if (e < kMillion) return Filled(kTexts.Thousands, {one(e - kThousand)});
    if (e < kBillion) return Filled(kTexts.Millions, {one(e - kMillion)});
    return Filled(kTexts.Billions, {one(e - kBillion)});
}

// The estimated width of `text` in em: its characters, not its bytes.
double TextWidth(std::string_view text)
{
    std::size_t characters = 0;
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return kCharacter * static_cast<double>(characters);
}

void AppendLine(std::string& out, double x1, double y1, double x2, double y2)
{
    Append(out, {"<line x1=\"", At(x1), "\" y1=\"", At(y1), "\" x2=\"", At(x2), "\" y2=\"", At(y2), "\"/>"});
}

void AppendLabel(std::string& out, double x, double y, std::string_view anchor, std::string_view text)
{
    Append(out, {"<text x=\"", At(x), "\" y=\"", At(y), "\" text-anchor=\"", anchor, "\">", Escaped(text), "</text>"});
}

// A legend entry: the curve's class, its text, and the id and class of the
// text.
struct Entry {
    std::string curveClass;
    std::string text;
    std::string_view textAttributes;
};

// The chart's marks beside its curves: grid lines, ticks and their labels.
struct Marks {
    std::string grid;
    std::string ticks;
    std::string labels;
};

// The legend: `label`, then `entries` flowing in rows across `width`.
// Returns the baseline of its last row.
double AppendLegend(std::string& legend, std::string_view label, const std::vector<Entry>& entries, double width,
                    double em)
{
    double x = kPad * em;
    double row = kLine * em;
    AppendLabel(legend, x, row, "start", label);
    x += TextWidth(label) * em + kPad * em;
    for (const Entry& e : entries) {
        const double entryWidth = (kSwatch + kPad + TextWidth(e.text)) * em;
        if (x > kPad * em && x + entryWidth > width) {
            x = kPad * em;
            row += kLine * em;
        }
        const double mid = row - 0.35 * em;
        Append(legend, {"<g class=\"entry ", e.curveClass, "\">"});
        AppendLine(legend, x, mid, x + kSwatch * em, mid);
        Append(legend, {"<text x=\"", At(x + (kSwatch + kPad) * em), "\" y=\"", At(row), "\"", e.textAttributes, ">",
                        Escaped(e.text), "</text></g>"});
        x += entryWidth + kEntryGap * em;
    }
    return row;
}

// The plot area of a chart whose legend ends at `legendRow`: its edges on
// whole pixels, so that the markup carries them exactly, with room for the
// frequency labels at its left and the trials labels and the axis's title
// under it; and the height of the whole chart.
struct Plot {
    double top;
    double left;
    double right;
    double bottom;
    double height;
};

Plot PlotUnder(double legendRow, const ChartView& view)
{
    const double em = view.fontSize;
    const double top = std::round(legendRow + kLine * em);
    const double labelWidth = TextWidth("0,0000") * em;
    const double left = std::round((kPad + kLine + kTickLength + kPad) * em + labelWidth);
    const double right = std::round(view.width - kRightRoom * em);
    const double plotHeight =
        std::round(std::clamp(kPlotRatio * (right - left), kLeastPlotHeight * em, kLargestPlotHeight * em));
    const double bottom = top + plotHeight;
    return {top, left, right, bottom, bottom + (kTickLength + 2 * kLine + kPad) * em};
}

// The frequency axis's grid lines, ticks and labels on the left edge of a
// plot from `left` to `right`, as many as `plotHeight` has room for.
void AppendFrequencyMarks(Marks& marks, FrequencyRange range, const FrequencyAxis& frequencies, double left,
                          double right, double plotHeight, double em, std::string_view decimalSeparator)
{
    const Step step = TickStep(range.high - range.low,
                               std::max(2, static_cast<int>(plotHeight / (kFrequencyTickRoom * em))));
    const double unit = step.units * std::pow(10.0, -step.decimals);
    for (auto k = static_cast<std::int64_t>(std::ceil(range.low / unit - 1e-9));
         static_cast<double>(k) * unit <= range.high + 1e-9; ++k) {
        const double f = static_cast<double>(k) * unit;
        const double y = frequencies.Y(f);
        AppendLine(marks.grid, left, y, right, y);
        AppendLine(marks.ticks, left - kTickLength * em, y, left, y);
        AppendLabel(marks.labels, left - (kTickLength + kPad / 2) * em, y + 0.35 * em, "end",
                    rtl::FixedToStr(f, step.decimals, decimalSeparator));
    }
}

// The trials axis's grid lines, ticks and labels under a plot from `top`
// to `bottom` whose trials run from `first` to `most` (1 or more).
void AppendTrialsMarks(Marks& marks, const TrialsAxis& trials, double first, double most, double top, double bottom,
                       double em)
{
    // Powers of ten marked, 2 and 5 times them too; every so many labelled,
    // so that their labels keep apart; where the range holds no power of
    // ten, its ends are labelled instead.
    const double decadeWidth = trials.X(10.0 * first) - trials.X(first);
    const double widest = TextWidth(DecadeText(kMostDecades - 1)) * em + kEntryGap * em;
    const int stride = decadeWidth > 0 ? std::max(1, static_cast<int>(std::ceil(widest / decadeWidth))) : 1;
    const double below = bottom + (kTickLength + kLine) * em - 0.3 * em;
    bool decades = false;
    for (int e = 0; e <= kMostDecades; ++e) {
        const double decade = std::pow(10.0, e);
        for (const double mark : {decade, 2 * decade, 5 * decade}) {
            if (mark < first || mark > most) continue;
            const double mx = trials.X(mark);
            if (mark != decade) {
                AppendLine(marks.ticks, mx, bottom, mx, bottom + kTickLength * em / 2);
                continue;
            }
            decades = true;
            AppendLine(marks.grid, mx, top, mx, bottom);
            AppendLine(marks.ticks, mx, bottom, mx, bottom + kTickLength * em);
            if (e % stride == 0) AppendLabel(marks.labels, mx, below, "middle", DecadeText(e));
        }
    }
    if (!decades) {
        for (const double end : {first, most}) {
            const double ex = trials.X(end);
            AppendLine(marks.ticks, ex, bottom, ex, bottom + kTickLength * em);
            AppendLabel(marks.labels, ex, below, "middle", rtl::IntToStr(static_cast<std::int32_t>(std::lround(end))));
        }
    }
}

}  // namespace

ChartView ChartView::Clamped() const noexcept
{
    const ChartView defaults;
    ChartView v = *this;
    v.width = std::isnan(width) ? defaults.width : std::clamp(width, kLeastWidth, kLargestWidth);
    v.fontSize = std::isnan(fontSize) ? defaults.fontSize : std::clamp(fontSize, kLeastFont, kLargestFont);
    return v;
}

FrequencyRange ZoomedFrequencies(std::int32_t fiveHeads, double frequency) noexcept
{
    const double limit = Value(kSixAfterFive);
    const double half = std::max(kBandErrors * report::StandardError(std::max(fiveHeads, 1)), kLeastHalfSpan);
    const double low = std::min(limit - half, frequency);
    const double high = std::max(limit + half, frequency);
    const double margin = kZoomMargin * (high - low);
    return {std::max(low - margin, 0.0), std::min(high + margin, 1.0)};
}

std::string ChartLimitText(std::string_view decimalSeparator)
{
    return experiment::ChanceValueText(kSixAfterFive, decimalSeparator);
}

std::string ChartMarkup(const report::ChartRuns& runs, const ChartView& shown, std::string_view decimalSeparator)
{
    const ChartView view = shown.Clamped();
    const double em = view.fontSize;
    const std::deque<ChartCurve>& curves = runs.Runs();
    const ChartCurve& newest = curves.back();
    const ChartCurve& total = runs.Total();
    const report::ChartPoint& last = newest.points.back();
    const std::string limitText = ChartLimitText(decimalSeparator);

    // The legend: the runs, newest first, then the total and the limit,
    // flowing in rows across the width.
    std::vector<Entry> entries;
    for (std::size_t age = 0; age < curves.size(); ++age) {
        entries.push_back({"run" + std::to_string(age), rtl::IntToStr(curves[curves.size() - 1 - age].count),
                           " class=\"legend-run\""});
    }
    if (!total.points.empty()) {
        entries.push_back({"total", Filled(kTexts.TotalLegend, {rtl::IntToStr(total.count)}), " id=\"ChartTotalLabel\""});
    }
    entries.push_back({"limit", limitText, " id=\"ChartLimitLabel\""});
    std::string legend;
    const double row = AppendLegend(legend, kTexts.Legend, entries, view.width, em);

    // The frequency axis and its labels, which set the plot's left edge.
    const FrequencyRange range =
        view.wholeAxis ? FrequencyRange{} : ZoomedFrequencies(last.tally.FiveHeads, Frequency(last.tally));
    const auto [top, left, right, bottom, height] = PlotUnder(row, view);
    const double plotHeight = bottom - top;
    const FrequencyAxis frequencies(range, top, bottom);

    Marks marks;
    AppendFrequencyMarks(marks, range, frequencies, left, right, plotHeight, em, decimalSeparator);

    // The trials axis: from the first point of any curve to the total's
    // trials, or the newest run's without a total.
    std::int32_t first = last.trials;
    for (const ChartCurve& c : curves) first = std::min(first, c.points.front().trials);
    if (!total.points.empty()) first = std::min(first, total.points.front().trials);
    std::int32_t most = total.points.empty() ? 0 : total.count;
    for (const ChartCurve& c : curves) most = std::max(most, c.points.back().trials);
    const TrialsAxis trials(first, most, left, right);

    AppendTrialsMarks(marks, trials, first, most, top, bottom, em);

    const auto points = [&](const ChartCurve& c) {
        std::string list;
        for (const report::ChartPoint& p : c.points) {
            Append(list, {list.empty() ? "" : " ", At(trials.X(p.trials)), ",", At(frequencies.Y(Frequency(p.tally)))});
        }
        return list;
    };
    std::string lines;
    for (std::size_t age = curves.size() - 1; age > 0; --age) {
        Append(lines, {"<polyline class=\"curve run", std::to_string(age), "\" points=\"",
                       points(curves[curves.size() - 1 - age]), "\"/>"});
    }
    if (!total.points.empty()) {
        Append(lines, {"<polyline id=\"ChartTotal\" class=\"curve total\" points=\"", points(total), "\"/>"});
    }
    Append(lines, {"<polyline id=\"ChartCurve\" class=\"curve run0\" points=\"", points(newest), "\"/>"});
    Append(lines, {"<circle id=\"ChartLast\" class=\"last\" cx=\"", At(trials.X(last.trials)), "\" cy=\"",
                   At(frequencies.Y(Frequency(last.tally))), "\" r=\"", At(kLastPointRadius * em), "\"/>"});

    const double limitY = frequencies.Y(Value(kSixAfterFive));
    const std::string width = At(view.width);
    const std::string tall = At(height);
    // What a screen reader hears: the axes, then the newest run's result
    // against the value it approaches.
    const std::string title =
        Filled(kTexts.Title, {rtl::IntToStr(last.trials),
                              report::FrequencyText(last.tally.SixHeads, last.tally.FiveHeads, decimalSeparator),
                              limitText});

    std::string markup;
    Append(markup, {"<svg id=\"Chart\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ", width, " ", tall,
                    "\" width=\"", width, "\" height=\"", tall, "\" font-size=\"", At(em),
                    "\" role=\"img\" aria-labelledby=\"ChartTitle\"><title id=\"ChartTitle\">", title, "</title>"});
    Append(markup, {"<defs><clipPath id=\"ChartClip\"><rect x=\"", At(left), "\" y=\"", At(top), "\" width=\"",
                    At(right - left), "\" height=\"", At(bottom - top), "\"/></clipPath></defs>"});
    Append(markup, {"<rect class=\"back\" width=\"100%\" height=\"100%\"/>"});
    Append(markup, {"<g class=\"grid\">", marks.grid, "</g>"});
    Append(markup, {"<rect id=\"ChartFrame\" class=\"frame\" x=\"", At(left), "\" y=\"", At(top), "\" width=\"",
                    At(right - left), "\" height=\"", At(bottom - top), "\" data-low=\"", rtl::FixedToStr(range.low, kRangeDecimals, "."),
                    "\" data-high=\"", rtl::FixedToStr(range.high, kRangeDecimals, "."), "\"/>"});
    Append(markup, {"<g class=\"ticks\">", marks.ticks, "</g><g class=\"labels\">", marks.labels, "</g>"});
    AppendLabel(markup, (left + right) / 2, height - kPad * em, "middle", kTexts.TrialsAxis);
    Append(markup, {"<text x=\"0\" y=\"0\" text-anchor=\"middle\" transform=\"translate(", At((kPad + 1) * em), " ",
                    At((top + bottom) / 2), ") rotate(-90)\">", kTexts.FrequencyAxis, "</text>"});
    Append(markup, {"<g id=\"ChartLegend\" class=\"legend\">", legend, "</g>"});
    Append(markup, {"<g clip-path=\"url(#ChartClip)\"><line id=\"ChartLimit\" class=\"limit\" x1=\"", At(left),
                    "\" y1=\"", At(limitY), "\" x2=\"", At(right), "\" y2=\"", At(limitY), "\"/>", lines,
                    "</g></svg>"});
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

std::string ClassChartMarkup(const report::ClassPool& pool, const ChartView& shown, std::string_view decimalSeparator)
{
    const ChartView view = shown.Clamped();
    const double em = view.fontSize;
    const std::string limitText = ChartLimitText(decimalSeparator);
    const double limit = Value(kSixAfterFive);

    // The rows that count and had a trial with five heads; the class's.
    std::vector<const report::PoolRow*> files;
    for (const report::PoolRow& row : pool.Rows()) {
        if (!row.CopyOf && row.Tally.FiveHeads > 0) files.push_back(&row);
    }
    const experiment::ExperimentTally& whole = pool.Tally();
    double fewest = whole.FiveHeads;
    for (const report::PoolRow* row : files) fewest = std::min(fewest, static_cast<double>(row->Tally.FiveHeads));
    const double first = fewest / kClassAxisSpread;
    const double most = whole.FiveHeads * kClassAxisSpread;

    const std::vector<Entry> entries{
        {"file", std::string(kPoolTexts.FileLegend), ""},
        {"class", std::string(kPoolTexts.ClassLegend), ""},
        {"funnel", std::string(kPoolTexts.FunnelLegend), ""},
        {"limit", limitText, " id=\"ClassChartLimitLabel\""},
    };
    std::string legend;
    const double row = AppendLegend(legend, kPoolTexts.Legend, entries, view.width, em);

    // The frequency axis: the funnel where it is widest, at the axis's left
    // end, and every point.
    const double half = kBandErrors * report::StandardError(std::max(1, static_cast<std::int32_t>(first)));
    double low = limit - half;
    double high = limit + half;
    for (const report::PoolRow* r : files) {
        low = std::min(low, Frequency(r->Tally));
        high = std::max(high, Frequency(r->Tally));
    }
    const double margin = kZoomMargin * (high - low);
    const FrequencyRange range{std::max(low - margin, 0.0), std::min(high + margin, 1.0)};

    const auto [top, left, right, bottom, height] = PlotUnder(row, view);
    const double plotHeight = bottom - top;
    const FrequencyAxis frequencies(range, top, bottom);
    const TrialsAxis trials(first, most, left, right);

    Marks marks;
    AppendFrequencyMarks(marks, range, frequencies, left, right, plotHeight, em, decimalSeparator);
    AppendTrialsMarks(marks, trials, first, most, top, bottom, em);

    // The funnel: its upper edge from left to right, its lower one back.
    std::string funnel;
    for (const double side : {1.0, -1.0}) {
        for (int i = 0; i <= kFunnelPoints; ++i) {
            const int k = side > 0 ? i : kFunnelPoints - i;
            const double fiveHeads = first * std::pow(most / first, static_cast<double>(k) / kFunnelPoints);
            const double error = report::StandardError(std::max(1, static_cast<std::int32_t>(fiveHeads)));
            Append(funnel, {funnel.empty() ? "" : " ", At(trials.X(fiveHeads)), ",",
                            At(frequencies.Y(limit + side * kBandErrors * error))});
        }
    }
    std::string points;
    for (const report::PoolRow* r : files) {
        const double f = Frequency(r->Tally);
        Append(points, {"<circle class=\"file\" cx=\"", At(trials.X(r->Tally.FiveHeads)), "\" cy=\"",
                        At(frequencies.Y(f)), "\" r=\"", At(kFilePointRadius * em), "\"><title>", Escaped(r->Name),
                        ": ", report::FrequencyText(r->Tally.SixHeads, r->Tally.FiveHeads, decimalSeparator),
                        "</title></circle>"});
    }
    const std::string classFrequency = report::FrequencyText(whole.SixHeads, whole.FiveHeads, decimalSeparator);
    Append(points, {"<circle id=\"ClassChartClass\" class=\"class\" cx=\"", At(trials.X(whole.FiveHeads)),
                    "\" cy=\"", At(frequencies.Y(Frequency(whole))), "\" r=\"", At(kClassPointRadius * em),
                    "\"/>"});

    const double limitY = frequencies.Y(limit);
    const std::string width = At(view.width);
    const std::string tall = At(height);
    const std::string title =
        Filled(kPoolTexts.ChartTitle, {limitText, rtl::UIntToStr(files.size()), classFrequency,
                                       rtl::IntToStr(whole.FiveHeads)});

    std::string markup;
    Append(markup, {"<svg id=\"ClassChart\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ", width, " ", tall,
                    "\" width=\"", width, "\" height=\"", tall, "\" font-size=\"", At(em),
                    "\" role=\"img\" aria-labelledby=\"ClassChartTitle\"><title id=\"ClassChartTitle\">",
                    Escaped(title), "</title>"});
    Append(markup, {"<defs><clipPath id=\"ClassChartClip\"><rect x=\"", At(left), "\" y=\"", At(top),
                    "\" width=\"", At(right - left), "\" height=\"", At(bottom - top), "\"/></clipPath></defs>"});
    Append(markup, {"<rect class=\"back\" width=\"100%\" height=\"100%\"/>"});
    Append(markup, {"<g class=\"grid\">", marks.grid, "</g>"});
    Append(markup, {"<g clip-path=\"url(#ClassChartClip)\"><polygon id=\"ClassChartFunnel\" class=\"funnel\" "
                    "points=\"", funnel, "\"/></g>"});
    Append(markup, {"<rect id=\"ClassChartFrame\" class=\"frame\" x=\"", At(left), "\" y=\"", At(top),
                    "\" width=\"", At(right - left), "\" height=\"", At(bottom - top), "\" data-low=\"",
                    rtl::FixedToStr(range.low, kRangeDecimals, "."), "\" data-high=\"",
                    rtl::FixedToStr(range.high, kRangeDecimals, "."), "\"/>"});
    Append(markup, {"<g class=\"ticks\">", marks.ticks, "</g><g class=\"labels\">", marks.labels, "</g>"});
    AppendLabel(markup, (left + right) / 2, height - kPad * em, "middle", kPoolTexts.FiveHeadsAxis);
    Append(markup, {"<text x=\"0\" y=\"0\" text-anchor=\"middle\" transform=\"translate(", At((kPad + 1) * em), " ",
                    At((top + bottom) / 2), ") rotate(-90)\">", kTexts.FrequencyAxis, "</text>"});
    Append(markup, {"<g id=\"ClassChartLegend\" class=\"legend\">", legend, "</g>"});
    Append(markup, {"<g clip-path=\"url(#ClassChartClip)\"><line id=\"ClassChartLimit\" class=\"limit\" x1=\"",
                    At(left), "\" y1=\"", At(limitY), "\" x2=\"", At(right), "\" y2=\"", At(limitY), "\"/>", points,
                    "</g></svg>"});
    return markup;
}

}  // namespace web
