#include "web/TreeMarkup.h"

#include "experiment/Chance.h"
#include "platform/rtl/NumberText.h"
#include "report/GermanTexts.h"
#include "report/TextParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace web {

namespace {

using report::Append;
using report::At;
using report::Filled;
using report::ProbabilityTree;
using report::TreeBranch;

// The tree's coordinates, drawn for a font of kFontSize units: the picture
// is as many ems wide and high as it has kFontSize units, so that its text
// is the size of the text around it, whatever that is. The tree stands
// stacked: a box under the other in the order of a walk from the root, each
// level indented by kIndent, a branch's line down from under the box before
// it and across into its own box, the branch's chance above its box, right
// of that line. So it is narrow enough for a phone held upright.
constexpr double kFontSize = 16;
constexpr double kMargin = 4;
constexpr double kIndent = 26;
constexpr double kTrunk = 10;       // the line down, right of the left edge of the box before
constexpr double kChanceGap = 22;   // above a box, for its branch's chance
constexpr double kChanceInset = 4;  // the chance, right of the line down
constexpr double kChanceRise = 6;   // its baseline above the box
constexpr double kTextInset = 6;
constexpr double kTextTop = 19;     // the first baseline below the top of a box
constexpr double kLineHeight = 20;
constexpr int kBoxLines = 3;
constexpr double kBoxHeight = kTextTop + (kBoxLines - 1) * kLineHeight + 9;
// A character's width in ems, at least that of the widest digit of the
// page's font (DejaVu Sans, 0.636 em), so that an estimate from the count
// of characters is never short of a line of the box.
constexpr double kCharWidth = 0.64;
constexpr int kExpectedDecimals = 1;
constexpr std::size_t kDoubleHeadedBranch = 1;

constexpr std::string_view kPathSeparator = " › ";

constexpr const report::TreeTexts& kTexts = report::kGerman.Tree;

std::string Count(std::int64_t n)
{
    return rtl::IntToStr(static_cast<std::int32_t>(n));
}

std::string Expected(const ProbabilityTree& tree, std::size_t i, std::string_view separator)
{
    return experiment::DecimalText(tree.ExpectedNumerator(i), tree.Branches()[i].Path.Den, kExpectedDecimals,
                                   separator);
}

// The two chances after five heads: what they say, the chance, the run's
// trials that meet it and the frequency among the trials with five heads.
struct AfterFive {
    std::string_view condition;
    experiment::Chance chance;
    std::int32_t trials;
};

std::array<AfterFive, 2> AfterFiveHeads(const ProbabilityTree& tree)
{
    return {{
        {kTexts.DoubleHeadedAfterFive, experiment::kDoubleHeadedAfterFive, tree.Tally().SixHeadsDoubleHeaded},
        {kTexts.HeadsAfterFive, experiment::kSixAfterFive, tree.Tally().SixHeads},
    }};
}

// "P(Kopf | fünfmal Kopf) = 73/82 ≈ 0,8902, im Versuch 1184/1323 ≈ 0,8949".
std::string AfterFiveText(const AfterFive& a, const ProbabilityTree& tree, std::string_view separator)
{
    return Filled(kTexts.AfterFive, {a.condition, experiment::ChanceValueText(a.chance, separator),
                                     report::FrequencyText(a.trials, tree.Tally().FiveHeads, separator)});
}

// The row of each branch's box: the branches in the order of a walk from
// the root, each before the branches after it.
std::array<double, ProbabilityTree::kBranches> Rows(const ProbabilityTree& tree)
{
    const auto& branches = tree.Branches();
    std::array<std::vector<std::size_t>, ProbabilityTree::kBranches> children;
    for (std::size_t i = 1; i < branches.size(); ++i) {
        children[static_cast<std::size_t>(branches[i].Parent)].push_back(i);
    }
    std::array<double, ProbabilityTree::kBranches> rows{};
    double next = 0;
    const auto place = [&](const auto& self, std::size_t i) -> void {
        rows[i] = next++;
        for (const std::size_t c : children[i]) self(self, c);
    };
    place(place, 0);
    return rows;
}

// The width in the tree's units that `text` takes at most.
double TextWidth(std::string_view text)
{
    const auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    const auto characters = text.size() - static_cast<std::size_t>(std::count_if(text.begin(), text.end(), continuation));
    return static_cast<double>(characters) * kCharWidth * kFontSize;
}

// A number of the tree's units in ems, for the picture's size.
std::string Ems(double units)
{
    return At(units / kFontSize) + "em";
}

}  // namespace

std::string TreeMarkup(const ProbabilityTree& tree, std::string_view decimalSeparator, std::string_view idPrefix)
{
    const auto& branches = tree.Branches();
    const auto rows = Rows(tree);
    const auto afterFive = AfterFiveHeads(tree);

    std::array<std::array<std::string, kBoxLines>, ProbabilityTree::kBranches> lines;
    double boxWidth = 0;
    for (std::size_t i = 0; i < branches.size(); ++i) {
        lines[i] = {std::string(branches[i].Label), Filled(kTexts.Trials, {Count(branches[i].Trials)}),
                    Filled(kTexts.Expected, {Expected(tree, i, decimalSeparator)})};
        for (const std::string& line : lines[i]) boxWidth = std::max(boxWidth, TextWidth(line) + 2 * kTextInset);
    }
    const auto left = [&](std::size_t i) { return kMargin + kIndent * branches[i].Level; };
    const auto top = [&](std::size_t i) { return kMargin + (kBoxHeight + kChanceGap) * rows[i]; };
    int deepest = 0;
    for (const TreeBranch& b : branches) deepest = std::max(deepest, b.Level);
    // Whole ems, so that a unit is a sixteenth of the text's em exactly.
    const auto wholeEms = [](double units) { return std::ceil(units / kFontSize) * kFontSize; };
    const double width = wholeEms(2 * kMargin + kIndent * deepest + boxWidth);
    const double height =
        wholeEms(2 * kMargin + kBoxHeight + (kBoxHeight + kChanceGap) * (ProbabilityTree::kBranches - 1));

    std::string title = Filled(kTexts.Title, {Count(branches[0].Trials), rtl::IntToStr(tree.Tally().FiveHeads),
                                              Count(branches[kDoubleHeadedBranch].Trials)});
    for (const AfterFive& a : afterFive) Append(title, {" ", AfterFiveText(a, tree, decimalSeparator), "."});

    std::string markup;
    Append(markup, {"<svg id=\"", idPrefix, "Tree\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ", At(width), " ",
                    At(height), "\" width=\"", Ems(width), "\" height=\"", Ems(height), "\" role=\"img\" aria-labelledby=\"",
                    idPrefix, "TreeTitle\"><title id=\"", idPrefix, "TreeTitle\">", title,
                    "</title><g font-size=\"", At(kFontSize), "\">"});
    for (std::size_t i = 0; i < branches.size(); ++i) {
        const TreeBranch& b = branches[i];
        const double x = left(i);
        const double y = top(i);
        if (b.Parent >= 0) {
            const auto p = static_cast<std::size_t>(b.Parent);
            const double trunk = left(p) + kTrunk;
            Append(markup, {"<path class=\"edge\" d=\"M", At(trunk), " ", At(top(p) + kBoxHeight), "V",
                            At(y + kBoxHeight / 2), "H", At(x), "\"/><text class=\"chance\" x=\"",
                            At(trunk + kChanceInset), "\" y=\"", At(y - kChanceRise), "\">",
                            experiment::ChanceText(b.Step), "</text>"});
        }
        Append(markup, {"<g id=\"", idPrefix, "TreeBranch", rtl::IntToStr(static_cast<std::int32_t>(i)),
                        "\" class=\"branch\"><rect x=\"", At(x), "\" y=\"", At(y), "\" width=\"", At(boxWidth),
                        "\" height=\"", At(kBoxHeight), "\"/>"});
        constexpr std::array<std::string_view, kBoxLines> kClasses = {"label", "trials", "expected"};
        for (std::size_t k = 0; k < kBoxLines; ++k) {
            Append(markup, {"<text x=\"", At(x + kTextInset), "\" y=\"",
                            At(y + kTextTop + kLineHeight * static_cast<double>(k)), "\" class=\"", kClasses[k], "\">",
                            lines[i][k], "</text>"});
        }
        markup += "</g>";
    }
    markup += "</g></svg>";
    for (std::size_t k = 0; k < afterFive.size(); ++k) {
        Append(markup, {"<p id=\"", idPrefix, "TreeAfterFive", rtl::IntToStr(static_cast<std::int32_t>(k)),
                        "\" class=\"after-five\">", AfterFiveText(afterFive[k], tree, decimalSeparator), "</p>"});
    }
    return markup;
}

std::string TreeTableText(const ProbabilityTree& tree, std::string_view decimalSeparator)
{
    const auto& branches = tree.Branches();
    std::string text;
    for (std::size_t i = 0; i < branches.size(); ++i) {
        std::string path(branches[i].Label);
        for (int p = branches[i].Parent; p > 0; p = branches[static_cast<std::size_t>(p)].Parent) {
            path = std::string(branches[static_cast<std::size_t>(p)].Label) + std::string(kPathSeparator) + path;
        }
        Append(text, {path, "\t", experiment::ChanceText(branches[i].Step), "\t",
                      experiment::ChanceText(branches[i].Path), "\t", Expected(tree, i, decimalSeparator), "\t",
                      Count(branches[i].Trials), "\n"});
    }
    text += "\n";
    for (const AfterFive& a : AfterFiveHeads(tree)) {
        Append(text, {a.condition, "\t", experiment::ChanceValueText(a.chance, decimalSeparator), "\t",
                      report::FrequencyText(a.trials, tree.Tally().FiveHeads, decimalSeparator), "\n"});
    }
    return text;
}

}  // namespace web
