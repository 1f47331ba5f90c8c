// The explanation's paragraph on the run, for every count of trials with
// five heads: the count's word in the singular or the plural, and the
// standard error only where there are enough trials to judge by it.

#include "report/Explanation.h"

#include <gtest/gtest.h>

#include <string>

namespace report {
namespace {

// The last paragraph of `text`, the one on the run.
std::string RunParagraph(const std::string& text)
{
    // The text ends with a line break, so the search starts one character before it; from the last
    // character it would find that final break and leave an empty paragraph. For "A\nB\n" it
    // starts at index 2, finds the break at 1 and the result is "B\n".
    const std::size_t start = text.rfind('\n', text.size() - 2);
    // Without an earlier break, start is npos, npos + 1 wraps to 0 and the whole text comes back.
    return text.substr(start + 1);
}

// The rows 29 and 30 stand on both sides of the threshold. For 30, 27/30 − 73/82 ≈ 0.0098, the
// standard error is ≈ 0.0571, and their quotient gives the 0.17 in the text. The last row uses
// 2^31 − 1 trials, where four decimals would show both the difference and the standard error as
// zero, so more are expected.
TEST(ExplanationTest, RunParagraphNamesTheCountInItsNumberAndJudgesOnlyFromThirtyTrials)
{
    struct Case {
        experiment::ExperimentTally tally;
        std::string run;
    };
    const Case cases[] = {
        {{0, 0, 0, 0},
         "In diesem Versuch hatten 0 Ziehungen fünfmal Kopf: Es gibt noch keine Häufigkeit, die sich mit 73/82 "
         "vergleichen ließe.\n"},
        {{1, 1, 1, 0},
         "In diesem Versuch hatte 1 Ziehung fünfmal Kopf, 1 davon auch ein sechstes Mal: Die Häufigkeit ist 1/1 ≈ "
         "1,0000. Für ein Urteil, ob sie zufällig von 73/82 abweicht, ist der Versuch zu klein: Dazu braucht es "
         "mindestens 30 Ziehungen mit fünfmal Kopf.\n"},
        {{2, 1, 0, 1},
         "In diesem Versuch hatten 2 Ziehungen fünfmal Kopf, 1 davon auch ein sechstes Mal: Die Häufigkeit ist 1/2 ≈ "
         "0,5000. Für ein Urteil, ob sie zufällig von 73/82 abweicht, ist der Versuch zu klein: Dazu braucht es "
         "mindestens 30 Ziehungen mit fünfmal Kopf.\n"},
        {{29, 26, 23, 3},
         "In diesem Versuch hatten 29 Ziehungen fünfmal Kopf, 26 davon auch ein sechstes Mal: Die Häufigkeit ist "
         "26/29 ≈ 0,8966. Für ein Urteil, ob sie zufällig von 73/82 abweicht, ist der Versuch zu klein: Dazu braucht "
         "es mindestens 30 Ziehungen mit fünfmal Kopf.\n"},
        {{30, 27, 24, 3},
         "In diesem Versuch hatten 30 Ziehungen fünfmal Kopf, 27 davon auch ein sechstes Mal: Die Häufigkeit ist "
         "27/30 ≈ 0,9000. Bei 30 Ziehungen mit fünfmal Kopf weicht sie zufällig von 73/82 ab, typisch um einen "
         "Standardfehler √(p · (1 − p) / 30) ≈ 0,0571 mit p = 73/82. Sie liegt 0,0098 über 73/82, das sind 0,17 "
         "Standardfehler. Abweichungen von weniger als 2 Standardfehlern sind gewöhnlicher Zufall.\n"},
        {{2147483647, 1911784000, 209510000, 1702274000},
         "In diesem Versuch hatten 2147483647 Ziehungen fünfmal Kopf, 1911784000 davon auch ein sechstes Mal: Die "
         "Häufigkeit ist 1911784000/2147483647 ≈ 0,8902438. Bei 2147483647 Ziehungen mit fünfmal Kopf weicht sie "
         "zufällig von 73/82 ab, typisch um einen Standardfehler √(p · (1 − p) / 2147483647) ≈ 0,0000067 mit p = "
         "73/82. Sie liegt 0,0000001 unter 73/82, das sind 0,02 Standardfehler. Abweichungen von weniger als 2 "
         "Standardfehlern sind gewöhnlicher Zufall.\n"},
    };
    for (const Case& c : cases) {
        // The five-heads counts differ from row to row, so the count alone tells which row failed.
        EXPECT_EQ(RunParagraph(ExplanationText(c.tally, ",")), c.run) << "five heads " << c.tally.FiveHeads;
    }
}

}  // namespace
}  // namespace report
