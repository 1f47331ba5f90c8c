/*
 * Lays out the outcomes of a trial as a flat array of branches linked by parent index, and fills
 * in chances and trial counts. The trial counts are all derived from the count and the tally, so
 * siblings add up to their parent.
 */
#include "report/ProbabilityTree.h"

#include "report/GermanTexts.h"

namespace report {

using experiment::Chance;
using experiment::ExperimentTally;
using experiment::kCertain;
using experiment::kDoubleHeadedChance;
using experiment::kFiveHeadsNormalChance;
using experiment::kHeadsChance;
using experiment::kNormalChance;

namespace {

constexpr Chance kTailsChance = kCertain - kHeadsChance;

}  // namespace

ProbabilityTree::ProbabilityTree(std::int32_t count, const ExperimentTally& tally) noexcept
    : count_(count), tally_(tally)
{
    const std::int64_t doubleHeaded = tally.SixHeadsDoubleHeaded;
    const std::int64_t normalFive = std::int64_t{tally.FiveHeads} - doubleHeaded;
    const std::int64_t normalSix = tally.SixHeadsNormal;
    const TreeTexts& t = kGerman.Tree;
    // With count 100, FiveHeads 12, SixHeadsDoubleHeaded 10 and SixHeadsNormal 1, normalFive is 2,
    // the normal coin has 90 trials, 88 of them without five heads, and one sixth throw is tails.
    branches_ = {{
        {t.AllTrials, -1, 0, kCertain, kCertain, count},
        {t.DoubleHeaded, 0, 1, kDoubleHeadedChance, {}, doubleHeaded},
        {t.Normal, 0, 1, kNormalChance, {}, count - doubleHeaded},
        {t.FiveHeads, 1, 2, kCertain, {}, doubleHeaded},
        {t.FiveHeads, 2, 2, kFiveHeadsNormalChance, {}, normalFive},
        {t.NotFiveHeads, 2, 2, kCertain - kFiveHeadsNormalChance, {}, count - doubleHeaded - normalFive},
        {t.SixthHeads, 3, 3, kCertain, {}, doubleHeaded},
        {t.SixthHeads, 4, 3, kHeadsChance, {}, normalSix},
        {t.SixthTails, 4, 3, kTailsChance, {}, normalFive - normalSix},
    }};
    // One pass is enough because each parent stands before its children, so its Path is already
    // final; reordering the table would break this.
    for (TreeBranch& b : branches_) {
        if (b.Parent >= 0) b.Path = branches_[static_cast<std::size_t>(b.Parent)].Path * b.Step;
    }
}

std::int64_t ProbabilityTree::ExpectedNumerator(std::size_t index) const noexcept
{
    return count_ * branches_[index].Path.Num;
}

}  // namespace report
