#include "web/TreeMarkup.h"

#include "experiment/Chance.h"
#include "platform/rtl/NumberText.h"
#include "report/GermanTexts.h"
#include "report/TextParts.h"

#include <array>
#include <vector>

namespace web {

namespace {

using report::Append;
using report::At;
using report::Filled;
using report::ProbabilityTree;
using report::TreeBranch;

// The boxes in the tree's coordinates: one column for each level, one row
// for each branch that ends the tree, a branch before others in the middle
// of theirs.
constexpr double kMargin = 8;
constexpr double kColumn = 184;
constexpr double kBoxWidth = 140;
constexpr double kBoxHeight = 50;
constexpr double kRow = 64;
constexpr double kTextInset = 6;
constexpr double kLineHeight = 14;
constexpr double kFirstBaseline = 15;
constexpr double kChanceRise = 4;
constexpr double kConclusionTop = 4 * kRow + kMargin + 16;
constexpr double kConclusionGap = 20;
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

// The rows of the branches' boxes: each branch that ends the tree has its
// own, in the order of a walk from the root; the others stand in the middle
// of their children.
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
        if (children[i].empty()) {
            rows[i] = next++;
            return;
        }
        for (const std::size_t c : children[i]) self(self, c);
        rows[i] = (rows[children[i].front()] + rows[children[i].back()]) / 2;
    };
    place(place, 0);
    return rows;
}

}  // namespace

std::string TreeMarkup(const ProbabilityTree& tree, std::string_view decimalSeparator)
{
    const auto& branches = tree.Branches();
    const auto rows = Rows(tree);
    const auto left = [&](std::size_t i) { return kMargin + kColumn * branches[i].Level; };
    const auto top = [&](std::size_t i) { return kMargin + kRow * rows[i]; };
    const auto afterFive = AfterFiveHeads(tree);

    std::string title = Filled(kTexts.Title, {Count(branches[0].Trials), rtl::IntToStr(tree.Tally().FiveHeads),
                                              Count(branches[kDoubleHeadedBranch].Trials)});
    for (const AfterFive& a : afterFive) Append(title, {" ", AfterFiveText(a, tree, decimalSeparator), "."});

    const std::string width = rtl::IntToStr(kTreeWidth);
    const std::string height = rtl::IntToStr(kTreeHeight);
    std::string markup;
    Append(markup, {"<svg id=\"Tree\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ", width, " ", height,
                    "\" width=\"", width, "\" height=\"", height,
                    "\" role=\"img\" aria-labelledby=\"TreeTitle\"><title id=\"TreeTitle\">", title, "</title>"});
    for (std::size_t i = 0; i < branches.size(); ++i) {
        const TreeBranch& b = branches[i];
        const double x = left(i);
        const double y = top(i);
        if (b.Parent >= 0) {
            const auto p = static_cast<std::size_t>(b.Parent);
            const double x1 = left(p) + kBoxWidth;
            const double y1 = top(p) + kBoxHeight / 2;
            const double y2 = y + kBoxHeight / 2;
            Append(markup, {"<line class=\"edge\" x1=\"", At(x1), "\" y1=\"", At(y1), "\" x2=\"", At(x), "\" y2=\"",
                            At(y2), "\"/><text class=\"chance\" x=\"", At((x1 + x) / 2), "\" y=\"",
                            At((y1 + y2) / 2 - kChanceRise), "\" text-anchor=\"middle\">",
                            experiment::ChanceText(b.Step), "</text>"});
        }
        const std::string index = rtl::IntToStr(static_cast<std::int32_t>(i));
        Append(markup, {"<g id=\"TreeBranch", index, "\" class=\"branch\"><rect x=\"", At(x), "\" y=\"", At(y),
                        "\" width=\"", At(kBoxWidth), "\" height=\"", At(kBoxHeight), "\"/><text x=\"",
                        At(x + kTextInset), "\" y=\"", At(y + kFirstBaseline), "\" class=\"label\">", b.Label,
                        "</text><text x=\"", At(x + kTextInset), "\" y=\"", At(y + kFirstBaseline + kLineHeight),
                        "\" class=\"trials\">", Filled(kTexts.Trials, {Count(b.Trials)}), "</text><text x=\"",
                        At(x + kTextInset), "\" y=\"", At(y + kFirstBaseline + 2 * kLineHeight),
                        "\" class=\"expected\">", Filled(kTexts.Expected, {Expected(tree, i, decimalSeparator)}),
                        "</text></g>"});
    }
    for (std::size_t k = 0; k < afterFive.size(); ++k) {
        const AfterFive& a = afterFive[k];
        Append(markup, {"<text id=\"TreeAfterFive", rtl::IntToStr(static_cast<std::int32_t>(k)),
                        "\" class=\"after-five\" x=\"", At(kMargin), "\" y=\"",
                        At(kConclusionTop + kConclusionGap * static_cast<double>(k)), "\">",
                        AfterFiveText(a, tree, decimalSeparator), "</text>"});
    }
    markup += "</svg>";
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
        Append(text, {path, "\t", experiment::ChanceText(branches[i].Path), "\t", Count(branches[i].Trials), "\t",
                      Expected(tree, i, decimalSeparator), "\n"});
    }
    for (const AfterFive& a : AfterFiveHeads(tree)) {
        Append(text, {a.condition, "\t", experiment::ChanceValueText(a.chance, decimalSeparator), "\t",
                      rtl::IntToStr(a.trials), "\t",
                      report::FrequencyText(a.trials, tree.Tally().FiveHeads, decimalSeparator), "\n"});
    }
    return text;
}

}  // namespace web
