// The probability tree of a run: the chances on its branches and the run's
// trials on them, from the count and the tally of runs of the program.

#include "report/ProbabilityTree.h"

#include "experiment/CoinExperiment.h"
#include "experiment/RandomState.h"
#include "experiment/RunReceiver.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace experiment {
namespace {

using report::ProbabilityTree;
using report::TreeBranch;

TEST(ProbabilityTreeTest, BranchesCarryTheChancesAndTheRunsTrials)
{
    // The first run of 10000 from the start: 1323 five heads, 1184 six, 1038
    // of them with the double-headed coin, 146 with a normal one.
    const ExperimentTally tally{.FiveHeads = 1323, .SixHeads = 1184, .SixHeadsDoubleHeaded = 1038, .SixHeadsNormal = 146};
    const ProbabilityTree tree(10000, tally);
    struct Expected {
        std::string label;
        int parent;
        int level;
        Chance step;
        Chance path;
        std::int64_t trials;
        std::int64_t expectedNumerator;  // over path.Den
    };
    const Expected expected[] = {
        {"alle Ziehungen", -1, 0, {1, 1}, {1, 1}, 10000, 10000},
        {"Doppelkopf-Münze", 0, 1, {1, 10}, {1, 10}, 1038, 10000},
        {"normale Münze", 0, 1, {9, 10}, {9, 10}, 8962, 90000},
        {"fünfmal Kopf", 1, 2, {1, 1}, {1, 10}, 1038, 10000},
        {"fünfmal Kopf", 2, 2, {1, 32}, {9, 320}, 285, 90000},
        {"nicht fünfmal Kopf", 2, 2, {31, 32}, {279, 320}, 8677, 2790000},
        {"6. Wurf Kopf", 3, 3, {1, 1}, {1, 10}, 1038, 10000},
        {"6. Wurf Kopf", 4, 3, {1, 2}, {9, 640}, 146, 90000},
        {"6. Wurf Zahl", 4, 3, {1, 2}, {9, 640}, 139, 90000},
    };
    ASSERT_EQ(std::size(expected), ProbabilityTree::kBranches);
    for (std::size_t i = 0; i < ProbabilityTree::kBranches; ++i) {
        const TreeBranch& b = tree.Branches()[i];
        const Expected& e = expected[i];
        EXPECT_EQ(std::string(b.Label), e.label) << "branch " << i;
        EXPECT_EQ(b.Parent, e.parent) << "branch " << i;
        EXPECT_EQ(b.Level, e.level) << "branch " << i;
        EXPECT_EQ(b.Step, e.step) << "branch " << i;
        EXPECT_EQ(b.Path, e.path) << "branch " << i;
        EXPECT_EQ(b.Trials, e.trials) << "branch " << i;
        EXPECT_EQ(tree.ExpectedNumerator(i), e.expectedNumerator) << "branch " << i;
    }
}

// Keeps the count, the listed trials and the tally of a run.
struct Kept final : RunReceiver {
    void Counted(std::int32_t c) override { count = c; }
    void Listed(const ListedTrial& trial) override { trials.push_back(trial); }
    void Tallied(const ExperimentTally& t) override { tally = t; }
    [[nodiscard]] std::string_view DecimalSeparator() const override { return "."; }
    void Ended(std::string_view) override {}

    std::int32_t count = 0;
    std::vector<ListedTrial> trials;
    ExperimentTally tally;
};

// For runs of the program from a fixed state, every branch holds the trials
// that took it, counted from the listed trials one by one; the children of
// a branch share out its trials; the chances of its children add up to 1.
TEST(ProbabilityTreeTest, BranchesHoldTheTrialsThatTookThem)
{
    SeedRandom(kStartupSeed);
    for (const char* countText : {"1", "40", "10000", "100000"}) {
        Kept run;
        try {
            RunCoinExperiment(countText, ShowTrialQuery::Fixed(true), run);
        } catch (const rtl::EInvalidOp&) {
            // A run without five heads ends after its tally.
        }
        std::int64_t doubleHeaded = 0;
        std::int64_t normalFive = 0;
        std::int64_t normalSix = 0;
        for (const ListedTrial& t : run.trials) {
            if (t.Digit == kDoubleHeadedDigit) ++doubleHeaded;
            else if (t.Heads >= kFifthThrow) ++(t.Heads == kThrows ? normalSix : normalFive);
        }
        const std::int64_t counted[] = {run.count, doubleHeaded, run.count - doubleHeaded, doubleHeaded,
                                        normalFive + normalSix, run.count - doubleHeaded - normalFive - normalSix,
                                        doubleHeaded, normalSix, normalFive};
        const ProbabilityTree tree(run.count, run.tally);
        std::vector<std::int64_t> childTrials(ProbabilityTree::kBranches, 0);
        std::vector<Chance> childChances(ProbabilityTree::kBranches, Chance{0, 1});
        for (std::size_t i = 0; i < ProbabilityTree::kBranches; ++i) {
            const TreeBranch& b = tree.Branches()[i];
            EXPECT_EQ(b.Trials, counted[i]) << "count " << countText << ", branch " << i;
            if (b.Parent < 0) continue;
            const auto parent = static_cast<std::size_t>(b.Parent);
            EXPECT_LT(parent, i) << "branch " << i;
            EXPECT_EQ(b.Level, tree.Branches()[parent].Level + 1) << "branch " << i;
            childTrials[parent] += b.Trials;
            childChances[parent] = childChances[parent] + b.Step;
        }
        for (std::size_t i = 0; i < ProbabilityTree::kBranches; ++i) {
            if (childTrials[i] == 0 && childChances[i] == Chance{0, 1}) continue;
            EXPECT_EQ(childTrials[i], tree.Branches()[i].Trials) << "count " << countText << ", children of " << i;
            EXPECT_EQ(childChances[i], kCertain) << "children of " << i;
        }
    }
}

}  // namespace
}  // namespace experiment
