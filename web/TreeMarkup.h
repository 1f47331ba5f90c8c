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

// The page's SVG element Tree, then the two chances after five heads as
// paragraphs. The tree stands stacked, from the root down, each level
// indented: a box for each branch, TreeBranch0 .. TreeBranch8 in the order
// of a walk from the root, with its label, "<trials> im Versuch" and
// "erwartet <expected>", joined to the box before it by a line from under
// that box, with the branch's chance given that one above its own box. Its
// size is in ems, so that its text is the size of the text around it; every
// box is as wide as its longest line needs. Its title, for screen readers,
// says the run's result against both chances after five heads. The
// paragraphs TreeAfterFive0 and TreeAfterFive1 say "P(Doppelkopf-Münze |
// fünfmal Kopf) = 32/41 ≈ 0,7805" and "P(Kopf | fünfmal Kopf) = 73/82 ≈
// 0,8902", each beside the run's frequency.
// Every id starts with `idPrefix`, so that a second tree on the page (the
// class's: "ClassTree", "ClassTreeBranch0") has ids of its own.
[[nodiscard]] std::string TreeMarkup(const report::ProbabilityTree& tree, std::string_view decimalSeparator,
                                     std::string_view idPrefix = {});

// The rows of the tree's two tables, a line each, ended by "\n", its cells
// separated by tabs. First one row for each branch: its path from the root
// (labels joined by " › "), its chance given the branch before it (as on
// its line in the tree), its chance from the root, the trials expected and
// the run's trials on it. Then an empty line and the two chances after five
// heads: the condition, the chance as a fraction with its value, and the
// run's frequency as a fraction of its trials with its value.
[[nodiscard]] std::string TreeTableText(const report::ProbabilityTree& tree, std::string_view decimalSeparator);

}  // namespace web
