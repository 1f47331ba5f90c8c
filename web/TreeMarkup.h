#pragma once

#include "report/ProbabilityTree.h"

#include <string>
#include <string_view>

// The texts of the page's probability tree, composed from a run's tree
// (report/ProbabilityTree.h) in the words of the text table
// (report/GermanTexts.h): the tree as SVG markup and its branches as table
// rows. Numbers are written with `decimalSeparator` wherever the reader sees
// them; expected trials to one decimal, rounded halves up, exact. Neither
// depends on the format settings or the thread. The run must have had a
// trial with five heads.

namespace web {

// The page's SVG element Tree (viewBox kTreeWidth x kTreeHeight): a box for
// each branch, TreeBranch0 .. TreeBranch8 in the tree's order, with its label,
// "<trials> im Versuch" and "erwartet <expected>", joined to the box before it by a
// line labelled with the branch's chance given that one; under it the two
// chances after five heads, "P(Doppelkopf-Münze | fünfmal Kopf) = 32/41 ≈
// 0,7805" and "P(Kopf | fünfmal Kopf) = 73/82 ≈ 0,8902", each beside the
// run's frequency (TreeAfterFive0, TreeAfterFive1). Its title, for screen
// readers, says the run's result against both.
[[nodiscard]] std::string TreeMarkup(const report::ProbabilityTree& tree, std::string_view decimalSeparator);

inline constexpr int kTreeWidth = 700;
inline constexpr int kTreeHeight = 320;

// One line for each branch, ended by "\n": its path from the root (labels
// joined by " › "), its chance from the root, the run's trials on it and the
// trials expected, separated by tabs; then the two chances after five heads
// as lines of the same columns: the condition, the chance, the run's trials
// and its frequency.
[[nodiscard]] std::string TreeTableText(const report::ProbabilityTree& tree, std::string_view decimalSeparator);

}  // namespace web
