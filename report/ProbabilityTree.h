#pragma once

#include "experiment/Chance.h"
#include "experiment/ExperimentTally.h"

#include <array>
#include <cstdint>
#include <string_view>

// The probability tree of a trial, with the trials of one run on its
// branches: first the coin, then five heads, then the sixth throw. Each
// branch carries its chance given the branch before it, its chance from the
// root, the run's trials that took it and the trials that the chances expect
// of the run. Everything comes from the run's count and tally, by the rule
// of a trial: a trial with the double-headed coin always has six heads, so
// the double-headed trials are SixHeadsDoubleHeaded; the normal ones with
// five heads are FiveHeads - SixHeadsDoubleHeaded, those with six
// SixHeadsNormal.

namespace report {

struct TreeBranch {
    std::string_view Label;  // as the tree shows it, from the text table (GermanTexts.h)
    int Parent = -1;         // the index of the branch before it, -1 for the root
    int Level = 0;           // 0 the root, 1 the coin, 2 five heads, 3 the sixth throw
    experiment::Chance Step;             // the chance given the branch before it
    experiment::Chance Path;             // the chance from the root: the product of the steps
    std::int64_t Trials = 0; // the run's trials on the branch
};

class ProbabilityTree {
public:
    // The root, the two coins, five heads or not for each, the sixth throw
    // after five heads: kBranches branches, each after its parent.
    static constexpr std::size_t kBranches = 9;

    // The tree of a run of `count` trials (1 or more) that left `tally`.
    ProbabilityTree(std::int32_t count, const experiment::ExperimentTally& tally) noexcept;

    [[nodiscard]] const std::array<TreeBranch, kBranches>& Branches() const noexcept { return branches_; }

    // The trials that the chances expect of branch `index`: the run's count
    // times its Path, as the numerator over Path.Den.
    [[nodiscard]] std::int64_t ExpectedNumerator(std::size_t index) const noexcept;

    // The run's count and its trials with five heads, with the double-headed
    // coin among them, with six heads: the conditional frequencies that
    // approach kDoubleHeadedAfterFive and kSixAfterFive.
    [[nodiscard]] std::int32_t Count() const noexcept { return count_; }
    [[nodiscard]] const experiment::ExperimentTally& Tally() const noexcept { return tally_; }

private:
    std::int32_t count_;
    experiment::ExperimentTally tally_;
    std::array<TreeBranch, kBranches> branches_;
};

}  // namespace report
