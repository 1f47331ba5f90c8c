#pragma once

#include "experiment/TrialRule.h"

#include <array>
#include <string_view>

// The shape of a text table: every text in one language that a run's lines,
// its explanation, its probability tree, its chart and the page's own
// messages show. GermanTexts.h holds the table that the program shows; a
// second language is a second table of this shape. A pattern holds "{n}"
// where Filled (TextParts.h) puts its value n; each pattern below says what
// its values are. The labels of the form (ui/Form.ui) and of the page's
// controls (web/muenzexperiment.html) stay in those descriptions.

namespace report {

// The lines that report a run, in the window's memo, the page's and on the
// command line.
struct LineTexts {
    // The line of a trial, composed for each listed trial from these parts
    // in this order: TrialNumber, the trial's number, TrialDigit, the coin
    // digit, then DoubleHeadedTail for the double-headed coin, or
    // NormalTails[heads] for a normal coin that showed `heads` heads in a
    // row (0..kThrows) and then tails, where it did.
    std::string_view TrialNumber;
    std::string_view TrialDigit;
    std::string_view DoubleHeadedTail;
    std::array<std::string_view, experiment::kThrows + 1> NormalTails;
    // The evaluation lines after an empty one. Count: {0} the count.
    // FiveHeads: {0} FiveHeads. SixHeads: {0} SixHeads, {1}
    // SixHeadsDoubleHeaded, {2} SixHeadsNormal. Frequency: {0} the quotient
    // text.
    std::string_view Count;
    std::string_view FiveHeads;
    std::string_view SixHeads;
    std::string_view Frequency;
};

// The paragraphs of the explanation (Explanation.h), each a line.
struct ExplanationTexts {
    // {0} the chance of a sixth heads after five.
    std::string_view Heading;
    // {0} the coins in the bag, {1} the normal ones among them, {2} the
    // chance that a coin is drawn.
    std::string_view Coins;
    // {0} a normal coin's chance of heads, {1} the superscript of five, {2}
    // its chance of five heads, {3} the superscript of six, {4} its chance
    // of six heads.
    std::string_view Throws;
    // The chances of five and of six heads, summed over both coins: {0} the
    // chance of drawing the double-headed coin, {1} of drawing a normal one;
    // {2} a normal coin's chance of five heads, {3} the double-headed
    // coin's part and {4} the normal coins' part on the common denominator,
    // {5} their sum; {6} to {9} the same for six heads.
    std::string_view Sums;
    // {0} the double-headed coin's part of five heads, {1} the chance of
    // five heads, {2} their quotient, {3} that quotient in whole percent.
    std::string_view DoubleHeadedShare;
    // {0} a normal coin's chance of heads, {1} the chance of six heads, {2}
    // of five heads, {3} their quotient with its value.
    std::string_view SixthHeads;
    // The run's paragraph, its sentences joined by a blank. First the
    // trials with five heads: RunNone where there were none ({0} their
    // count, {1} the chance of a sixth heads after five), else RunOne for
    // one and Run for more, {0} the trials with five heads, {1} those with
    // six, {2} their frequency. Then, from kFewestForStandardError such
    // trials on, StandardError ({0} the trials with five heads, {1} the
    // chance of a sixth heads after five, {2} the standard error), and Hit
    // where the frequency is that chance ({0} the chance), else Above or
    // Below ({0} the distance, {1} the chance, {2} the distance in standard
    // errors) and the verdict on the distance in standard errors: BelowTwo,
    // FromTwo or FromThree. Below that count TooFew instead ({0} the chance,
    // {1} kFewestForStandardError).
    std::string_view RunNone;
    std::string_view RunOne;
    std::string_view Run;
    std::string_view StandardError;
    std::string_view TooFew;
    std::string_view Hit;
    std::string_view Above;
    std::string_view Below;
    std::string_view BelowTwo;
    std::string_view FromTwo;
    std::string_view FromThree;
};

// The probability tree (ProbabilityTree.h) and the page's markup of it.
struct TreeTexts {
    // The labels of the branches.
    std::string_view AllTrials;
    std::string_view DoubleHeaded;
    std::string_view Normal;
    std::string_view FiveHeads;
    std::string_view NotFiveHeads;
    std::string_view SixthHeads;
    std::string_view SixthTails;
    // The two chances after five heads, as conditions.
    std::string_view DoubleHeadedAfterFive;
    std::string_view HeadsAfterFive;
    // The tree's title: {0} the run's trials, {1} those with five heads, {2}
    // the double-headed coin's among them.
    std::string_view Title;
    // A chance after five heads beside the run's frequency: {0} the
    // condition, {1} the chance with its value, {2} the run's frequency.
    std::string_view AfterFive;
    // A branch's box: {0} the run's trials on it; {0} the trials expected.
    std::string_view Trials;
    std::string_view Expected;
};

// The page's chart of the frequency against the trials.
struct ChartTexts {
    // The chart's title: {0} the run's trials, {1} its frequency, {2} the
    // chance that the frequency approaches.
    std::string_view Title;
    std::string_view TrialsAxis;
    std::string_view FrequencyAxis;
    // The powers of ten on the trials axis from 10^4: {0} the number of
    // thousands (10, 100), of millions (1, 10, 100), of billions (1).
    std::string_view Thousands;
    std::string_view Millions;
    std::string_view Billions;
    // The legend before its entries, each run named by its count; the
    // total's entry: {0} the trials of all runs.
    std::string_view Legend;
    std::string_view TotalLegend;
    // The control that shows the frequency axis from 0 to 1 instead of
    // zoomed to the data.
    std::string_view WholeAxis;
};

// What the page says on its own, and the names of the files it saves.
struct PageTexts {
    // A run ended by the loss of its worker.
    std::string_view RunnerLost;
    // A run stopped by the user, which leaves nothing.
    std::string_view RunStopped;
    // The memo copied to the clipboard, or not; selected whole; emptied.
    std::string_view MemoCopied;
    std::string_view MemoNotCopied;
    std::string_view MemoSelected;
    std::string_view MemoEmptied;
    // The files of the memo, the runs' csv records, the chart, the tree.
    std::string_view MemoFile;
    std::string_view RecordsFile;
    std::string_view ChartFile;
    std::string_view TreeFile;
    // The switch to the projector's view: large type, high contrast.
    std::string_view ProjectorView;
    // From which start value the next run draws: StartFresh when it draws
    // the first numbers of the start value's sequence, else StartGoesOn; {0}
    // the start value.
    std::string_view StartFresh;
    std::string_view StartGoesOn;
    // A start value's text that is none: {0} the text, {1} the largest start
    // value.
    std::string_view NoStartValue;
    // A setting of the page's address that is ignored: {0} the key, {1} the
    // text it gives; for the count {2} the largest count, for the start
    // value {2} the largest start value.
    std::string_view LinkCount;
    std::string_view LinkListed;
    std::string_view LinkStartValue;
    // The button that shares the link of the current settings, and its box:
    // its title, what a screen reader calls the link's QR code, the link
    // copied to the clipboard or not (then it stands selected in the box),
    // in place of the code a link too long for one, the box's close button.
    std::string_view ShareLink;
    std::string_view ShareTitle;
    std::string_view ShareCode;
    std::string_view LinkCopied;
    std::string_view LinkNotCopied;
    std::string_view LinkTooLong;
    std::string_view ShareClose;
};

// The class's pooled runs (ClassPool.h) and why a file handed in is left
// out. A message starts with InFile ({0} the file's name) or, for a fault
// on a line, AtLine ({0} the name, {1} the line), then one of the faults.
struct PoolTexts {
    std::string_view InFile;
    std::string_view AtLine;
    // {0} the largest size in MiB.
    std::string_view TooLarge;
    std::string_view Empty;
    std::string_view Header;
    std::string_view UnclosedQuote;
    // {0} the fields the line has, {1} the fields a record has.
    std::string_view FieldCount;
    // {0} the field that is no start value, or no count.
    std::string_view NoStartValue;
    std::string_view NoCount;
    std::string_view Contradiction;
    std::string_view MissingQuotient;
    // {0} the quotient field.
    std::string_view WrongQuotient;
    std::string_view TooManyTrials;
    std::string_view TooManyInClass;
    // What a pick or a drop of files says: FileRead for one file read,
    // else FilesRead ({0} the files read, copies among them), then LeftOut
    // ({0} the files left out).
    std::string_view FileRead;
    std::string_view FilesRead;
    std::string_view LeftOut;
    // A copy's note: {0} the file it repeats.
    std::string_view CopyOf;
    // The row of the class's totals.
    std::string_view ClassTotal;
    // The class's frequency: {0} as a fraction of its trials with its value,
    // {1} two standard errors, {2} the chance of a sixth heads after five;
    // then Within where 73/82 lies less than two standard errors from it,
    // else Beyond (each {0} that chance). NoFiveHeads while the class has no trial with five heads.
    std::string_view Pooled;
    std::string_view Within;
    std::string_view Beyond;
    std::string_view NoFiveHeads;
    // The class's chart: its title ({0} the chance of a sixth heads after
    // five, {1} the files drawn, {2} the class's frequency, {3} its trials
    // with five heads), its trials axis, its legend and the legend's
    // entries.
    std::string_view ChartTitle;
    std::string_view FiveHeadsAxis;
    std::string_view Legend;
    std::string_view FileLegend;
    std::string_view ClassLegend;
    std::string_view FunnelLegend;
    // The file of the pooled table; what the class's part says once it is
    // emptied, and in a browser that starts no worker to read the files.
    std::string_view PoolFile;
    std::string_view Emptied;
    std::string_view WithoutWorker;
};

struct Texts {
    LineTexts Lines;
    ExplanationTexts Explanation;
    TreeTexts Tree;
    ChartTexts Chart;
    PageTexts Page;
    PoolTexts Pool;
};

}  // namespace report
