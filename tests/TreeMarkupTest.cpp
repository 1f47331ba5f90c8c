// The page's probability tree as markup and as table rows, from the tree of
// a run: every branch with its counts and chances, boxes that fit the tree
// and do not overlap, lines that join each box to the one before it.

#include "web/TreeMarkup.h"

#include "report/ProbabilityTree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <regex>
#include <string>
#include <vector>

namespace web {
namespace {

// The first run of 10000 from the start.
const experiment::ExperimentTally kTally{.FiveHeads = 1323, .SixHeads = 1184, .SixHeadsDoubleHeaded = 1038,
                                         .SixHeadsNormal = 146};

struct Box {
    double x, y, width, height;
};

std::vector<Box> Boxes(const std::string& markup)
{
    std::vector<Box> boxes;
    const std::regex rect(R"re(<g id="TreeBranch\d" class="branch"><rect x="([\d.]+)" y="([\d.]+)" width="([\d.]+)" height="([\d.]+)"/>)re");
    for (auto m = std::sregex_iterator(markup.begin(), markup.end(), rect); m != std::sregex_iterator(); ++m) {
        boxes.push_back({std::stod((*m)[1]), std::stod((*m)[2]), std::stod((*m)[3]), std::stod((*m)[4])});
    }
    return boxes;
}

TEST(TreeMarkupTest, TableRowsHoldEveryBranchAndTheChancesAfterFiveHeads)
{
    const report::ProbabilityTree tree(10000, kTally);
    EXPECT_EQ(TreeTableText(tree, ","),
              "alle Ziehungen\t1\t1\t10000,0\t10000\n"
              "Doppelkopf-Münze\t1/10\t1/10\t1000,0\t1038\n"
              "normale Münze\t9/10\t9/10\t9000,0\t8962\n"
              "Doppelkopf-Münze › fünfmal Kopf\t1\t1/10\t1000,0\t1038\n"
              "normale Münze › fünfmal Kopf\t1/32\t9/320\t281,3\t285\n"
              "normale Münze › nicht fünfmal Kopf\t31/32\t279/320\t8718,8\t8677\n"
              "Doppelkopf-Münze › fünfmal Kopf › 6. Wurf Kopf\t1\t1/10\t1000,0\t1038\n"
              "normale Münze › fünfmal Kopf › 6. Wurf Kopf\t1/2\t9/640\t140,6\t146\n"
              "normale Münze › fünfmal Kopf › 6. Wurf Zahl\t1/2\t9/640\t140,6\t139\n"
              "\n"
              "P(Doppelkopf-Münze | fünfmal Kopf)\t32/41 ≈ 0,7805\t1038/1323 ≈ 0,7846\n"
              "P(Kopf | fünfmal Kopf)\t73/82 ≈ 0,8902\t1184/1323 ≈ 0,8949\n");
}

TEST(TreeMarkupTest, MarkupShowsEveryBranchWithItsCountsAndChance)
{
    const report::ProbabilityTree tree(10000, kTally);
    const std::string markup = TreeMarkup(tree, ",");
    struct Shown {
        const char* branch;
        const char* label;
        const char* trials;
        const char* expected;
    };
    const Shown shown[] = {
        {"0", "alle Ziehungen", "10000", "10000,0"},   {"1", "Doppelkopf-Münze", "1038", "1000,0"},
        {"2", "normale Münze", "8962", "9000,0"},      {"3", "fünfmal Kopf", "1038", "1000,0"},
        {"4", "fünfmal Kopf", "285", "281,3"},         {"5", "nicht fünfmal Kopf", "8677", "8718,8"},
        {"6", "6. Wurf Kopf", "1038", "1000,0"},       {"7", "6. Wurf Kopf", "146", "140,6"},
        {"8", "6. Wurf Zahl", "139", "140,6"},
    };
    for (const Shown& s : shown) {
        const std::regex group(std::string("<g id=\"TreeBranch") + s.branch + "\" class=\"branch\">.*?<text[^>]*>" +
                               s.label + "</text><text[^>]*>" + s.trials + " im Versuch</text><text[^>]*>erwartet " +
                               s.expected + "</text></g>");
        EXPECT_TRUE(std::regex_search(markup, group)) << "branch " << s.branch;
    }
    // The chance of each branch given the one before, on the line to it.
    std::vector<std::string> chances;
    const std::regex chance(R"(<text class="chance"[^>]*>([^<]*)</text>)");
    for (auto m = std::sregex_iterator(markup.begin(), markup.end(), chance); m != std::sregex_iterator(); ++m) {
        chances.push_back((*m)[1]);
    }
    EXPECT_EQ(chances, (std::vector<std::string>{"1/10", "9/10", "1", "1/32", "31/32", "1", "1/2", "1/2"}));
    // The chances after five heads, under the tree.
    EXPECT_NE(markup.find("</svg><p id=\"TreeAfterFive0\" class=\"after-five\">P(Doppelkopf-Münze | fünfmal Kopf) = "
                          "32/41 ≈ 0,7805, Häufigkeit im Versuch 1038/1323 ≈ 0,7846</p><p id=\"TreeAfterFive1\" "
                          "class=\"after-five\">P(Kopf | fünfmal Kopf) = 73/82 ≈ 0,8902, Häufigkeit im Versuch "
                          "1184/1323 ≈ 0,8949</p>"),
              std::string::npos);
    // What a screen reader hears: the result against both chances.
    EXPECT_NE(markup.find("<title id=\"TreeTitle\">Wahrscheinlichkeitsbaum dieses Versuchs: Anzahl Ziehungen "
                          "10000, davon mit fünfmal Kopf 1323, davon mit der Doppelkopf-Münze 1038. P(Doppelkopf-Münze | "
                          "fünfmal Kopf) = 32/41 ≈ 0,7805, Häufigkeit im Versuch 1038/1323 ≈ 0,7846. P(Kopf | "
                          "fünfmal Kopf) = 73/82 ≈ 0,8902, Häufigkeit im Versuch 1184/1323 ≈ 0,8949.</title>"),
              std::string::npos);
}

// Boxes inside the tree, none over another, one under the other in the
// order of a walk from the root, each level indented as much; each line runs
// from under the box before down and across into the left edge of its own,
// with the branch's chance above its box, right of the line; the picture is
// as many ems as it has 16 units; the separator goes only where a reader
// sees numbers.
TEST(TreeMarkupTest, BoxesStackInTheTreeAndLinesJoinThem)
{
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    const experiment::ExperimentTally largest{.FiveHeads = 275000000, .SixHeads = 244900000,
                                              .SixHeadsDoubleHeaded = 214700000, .SixHeadsNormal = 30200000};
    const std::size_t kWalk[] = {0, 1, 3, 6, 2, 4, 7, 8, 5};
    for (const auto& [count, tally] : {std::pair{10000, kTally}, std::pair{kLargest, largest}}) {
        const report::ProbabilityTree tree(count, tally);
        const std::string markup = TreeMarkup(tree, "·");
        std::smatch size;
        ASSERT_TRUE(std::regex_search(markup, size, std::regex(R"re(^<svg id="Tree" [^>]*viewBox="0 0 ([\d.]+) ([\d.]+)" width="([\d.]+)em" height="([\d.]+)em")re")))
            << "count " << count;
        const double width = std::stod(size[1]);
        const double height = std::stod(size[2]);
        EXPECT_DOUBLE_EQ(std::stod(size[3]), width / 16) << "count " << count;
        EXPECT_DOUBLE_EQ(std::stod(size[4]), height / 16) << "count " << count;
        const std::vector<Box> boxes = Boxes(markup);
        ASSERT_EQ(boxes.size(), report::ProbabilityTree::kBranches) << "count " << count;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Box& b = boxes[i];
            EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.width <= width && b.y + b.height <= height)
                << "branch " << i;
            for (std::size_t j = 0; j < i; ++j) {
                const Box& o = boxes[j];
                const bool apart = b.x >= o.x + o.width || o.x >= b.x + b.width || b.y >= o.y + o.height ||
                                   o.y >= b.y + b.height;
                EXPECT_TRUE(apart) << "branches " << j << " and " << i;
            }
            const int level = tree.Branches()[i].Level;
            EXPECT_DOUBLE_EQ(b.x, boxes[0].x + (boxes[1].x - boxes[0].x) * level) << "branch " << i;
        }
        for (std::size_t k = 1; k < std::size(kWalk); ++k) {
            EXPECT_GT(boxes[kWalk[k]].y, boxes[kWalk[k - 1]].y + boxes[kWalk[k - 1]].height) << "walk step " << k;
        }
        const std::regex edge(
            R"re(<path class="edge" d="M([\d.]+) ([\d.]+)V([\d.]+)H([\d.]+)"/><text class="chance" x="([\d.]+)" y="([\d.]+)">)re");
        std::size_t child = 1;
        for (auto m = std::sregex_iterator(markup.begin(), markup.end(), edge); m != std::sregex_iterator();
             ++m, ++child) {
            const Box& to = boxes[child];
            const Box& from = boxes[static_cast<std::size_t>(tree.Branches()[child].Parent)];
            const double trunk = std::stod((*m)[1]);
            EXPECT_TRUE(trunk > from.x && trunk < to.x) << "line to " << child;
            EXPECT_DOUBLE_EQ(std::stod((*m)[2]), from.y + from.height) << "line to " << child;
            EXPECT_DOUBLE_EQ(std::stod((*m)[3]), to.y + to.height / 2) << "line to " << child;
            EXPECT_DOUBLE_EQ(std::stod((*m)[4]), to.x) << "line to " << child;
            const double chanceX = std::stod((*m)[5]);
            const double chanceY = std::stod((*m)[6]);
            EXPECT_TRUE(chanceX > trunk && chanceY < to.y && chanceY > to.y - 16) << "chance of " << child;
        }
        EXPECT_EQ(child, report::ProbabilityTree::kBranches) << "count " << count;
        EXPECT_FALSE(std::regex_search(markup, std::regex("=\"[^\"]*·"))) << "count " << count;
        EXPECT_NE(markup.find(">erwartet " + std::to_string(count) + "·0<"), std::string::npos) << "count " << count;
    }
}

}  // namespace
}  // namespace web
