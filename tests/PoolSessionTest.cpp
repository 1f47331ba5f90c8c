// The class's pool as the page's pool worker drives it: files handed over
// in two steps, a file too large refused before its bytes are asked for,
// and the texts the class's part shows, the table as a file, the chart and
// the tree composed from the pool.

#include "experiment/CoinExperiment.h"
#include "experiment/RandomState.h"
#include "experiment/ShowTrialQuery.h"
#include "platform/rtl/FormatSettings.h"
#include "report/CsvRecord.h"
#include "report/PoolCsv.h"
#include "report/RunsFile.h"
#include "web/PageBoundary.h"
#include "web/PoolSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace web {
namespace {

// The records of runs of `counts` from `startValue`, as the program saves
// them.
std::string FileOf(std::uint32_t startValue, const std::vector<std::int32_t>& counts)
{
    // The state is seeded once, before the loop, not once per count, yet each record names
    // `startValue`. The same arguments therefore give the same bytes, which the tests use to make
    // copies.
    experiment::SeedRandom(startValue);
    std::string file(report::kCsvHeader);
    for (const std::int32_t count : counts) {
        const report::RunOutcome outcome{count,
                                         experiment::RunTrials(count, experiment::ShowTrialQuery::Fixed(false), {}), ""};
        file += report::CsvRecord(std::to_string(count), outcome, startValue);
    }
    return file;
}

// Hands the file `name` with `bytes` to `pool` as the pool worker does.
// Whether the pool asked for its bytes.
bool Hand(PoolSession& pool, std::string_view name, std::string_view bytes)
{
    // The name goes into the pool's own buffer first, because `Offer` is told only its length and
    // the file's size.
    std::memcpy(pool.Input(static_cast<std::int32_t>(name.size())), name.data(), name.size());
    char* room = pool.Offer(static_cast<std::int32_t>(name.size()), static_cast<double>(bytes.size()));
    // On a refusal there is no room to copy into, so the helper stops before `Add` and leaves that
    // call to the test.
    if (room == nullptr) return false;
    // An empty file still gets room: `bytes` of size 0 copies nothing, and `Add` follows as for
    // any other file.
    std::memcpy(room, bytes.data(), bytes.size());
    EXPECT_EQ(pool.Add(), 1) << name;
    return true;
}

std::string Taken(PoolSession& pool, PoolTakeKind kind)
{
    // `Take` gives an optional. For a kind it doesn't know, `value()` throws and the test fails
    // instead of comparing an empty text.
    return std::string(pool.Take(static_cast<std::int32_t>(kind)).value());
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    // Only text closed by a line break counts as a line: "a\nb\n" gives two, "a\nb" gives just
    // "a", and an empty text gives none.
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

class PoolSessionTest : public testing::Test {
protected:
    // The separator is global to the program. The comma lets the tests tell shown texts, which
    // follow it, from the table as a file, which keeps the point. `TearDown` puts the point back
    // for tests that run later.
    void SetUp() override { rtl::FormatSettings.DecimalSeparator = ","; }
    void TearDown() override { rtl::FormatSettings.DecimalSeparator = "."; }
};

TEST_F(PoolSessionTest, AFileTooLargeIsRefusedBeforeItsBytesAndNamed)
{
    PoolSession pool;
    pool.Begin();
    const std::string name = "gross.csv";
    std::memcpy(pool.Input(static_cast<std::int32_t>(name.size())), name.data(), name.size());
    struct Case {
        double size;
        bool room;
    };
    // One byte past the largest file, a file of 50 MB and one beyond any size
    // are refused; the largest file gets its room.
    const Case cases[] = {{report::kLargestRunsFileBytes + 1.0, false}, {50.0 * 1024 * 1024, false},
                          {1e30, false},                               {report::kLargestRunsFileBytes, true}};
    // The accepted size comes last, so its offer is the one still open when `Add` is called below.
    // The name written once into the buffer serves all four offers.
    for (const Case& c : cases) {
        EXPECT_EQ(pool.Offer(static_cast<std::int32_t>(name.size()), c.size) != nullptr, c.room) << "size " << c.size;
    }
    EXPECT_EQ(pool.Add(), 1);
    // Three refusals leave a fault each, and the fourth comes from `Add`: nothing was copied into
    // the room, so it holds no saved runs. The assertion stops the test before `Faults()[0]` if
    // the list is short.
    ASSERT_EQ(pool.Pool().Faults().size(), 4U);
    EXPECT_EQ(pool.Pool().Faults()[0], "„gross.csv“: Die Datei ist größer als 5 MB; gespeicherte Versuche sind viel kleiner.");
    EXPECT_EQ(Taken(pool, PoolTakeKind::kStatus), "0 Dateien gelesen, 4 ausgelassen");
    // An add needs an offer of its own; a negative size is none.
    EXPECT_EQ(pool.Add(), kOutOfOrder);
    EXPECT_EQ(pool.Offer(static_cast<std::int32_t>(name.size()), -1), nullptr);
    EXPECT_EQ(pool.Add(), kOutOfOrder);
    // `kCount` is the first number past the valid kinds and -1 the last one before them, so both
    // ends of the range are checked.
    EXPECT_FALSE(pool.Take(static_cast<std::int32_t>(PoolTakeKind::kCount)));
    EXPECT_FALSE(pool.Take(-1));
}

TEST_F(PoolSessionTest, TextsShowEachFileTheClassTotalsAndTheFilesLeftOut)
{
    PoolSession pool;
    pool.Begin();
    // Kept in a variable because the same bytes are handed over twice, under two names, to make
    // the second a copy.
    const std::string anna = FileOf(7, {1000, 3000});
    ASSERT_TRUE(Hand(pool, "anna.csv", anna));
    ASSERT_TRUE(Hand(pool, "ben.csv", FileOf(8, {10000})));
    ASSERT_TRUE(Hand(pool, "anna (1).csv", anna));
    ASSERT_TRUE(Hand(pool, "memo.txt", "Anzahl Ziehungen: 10000\n"));
    // A name is text: a tab or a line break in it keeps the row one line.
    ASSERT_TRUE(Hand(pool, "<img src=x onerror=alert(1)>\t\n.csv", FileOf(9, {500})));
    // The copy counts as read, since it gets a row of its own; only the memo is left out.
    EXPECT_EQ(Taken(pool, PoolTakeKind::kStatus), "4 Dateien gelesen, 1 ausgelassen");

    const report::ClassPool& p = pool.Pool();
    ASSERT_EQ(p.Rows().size(), 4U);
    // Builds the expected line from the row's own tally, so the comparison checks the columns,
    // their order and the note, while the name and the start values are given by hand.
    const auto row = [&](std::size_t i, std::string_view name, std::string_view startValues, std::string_view note) {
        const report::PoolRow& r = p.Rows()[i];
        return std::string(name) + "\t" + std::string(startValues) + "\t" + std::to_string(r.Runs) + "\t" +
               std::to_string(r.Trials) + "\t" + std::to_string(r.Tally.FiveHeads) + "\t" +
               std::to_string(r.Tally.SixHeads) + "\t" + experiment::QuotientText(r.Tally, ",") + "\t" +
               std::string(note);
    };
    const std::vector<std::string> rows = Lines(Taken(pool, PoolTakeKind::kRows));
    const std::vector<std::string> expected = {
        row(0, "anna.csv", "7", ""),
        row(1, "ben.csv", "8", ""),
        row(2, "anna (1).csv", "7", "Kopie von „anna.csv“"),
        row(3, "<img src=x onerror=alert(1)>\xEF\xBF\xBD\xEF\xBF\xBD.csv", "9", ""),
    };
    // The tab and the line break each became U+FFFD, the bytes EF BF BD, while the angle brackets
    // stay as they are, because the rows are plain text and not markup.
    EXPECT_EQ(rows, expected);
    const experiment::ExperimentTally& t = p.Tally();
    // The copy adds nothing to the class: 1000 + 3000 from Anna's file once, then 10000 and 500,
    // make 14500. Counted twice, her file would give 18500.
    EXPECT_EQ(p.Trials(), 4000 + 10000 + 500);
    // The 4 is the number of runs, not of files: two from Anna, one from Ben and one from the last
    // file.
    EXPECT_EQ(Lines(Taken(pool, PoolTakeKind::kTotals)),
              std::vector<std::string>{"Klasse zusammen\t\t4\t14500\t" + std::to_string(t.FiveHeads) + "\t" +
                                       std::to_string(t.SixHeads) + "\t" + experiment::QuotientText(t, ",") + "\t"});
    EXPECT_EQ(Lines(Taken(pool, PoolTakeKind::kFaults)),
              std::vector<std::string>{"„memo.txt“, Zeile 1: Das sind keine gespeicherten Versuche: Die erste Zeile "
                                       "muss die Spaltennamen der Datei „Versuche als CSV speichern“ enthalten."});
    // The frequency depends on the draws, so the pattern fixes only the form: four decimals, a
    // margin below 0,1 and either verdict on the distance. `regex_match` must cover the whole
    // text.
    EXPECT_TRUE(std::regex_match(Taken(pool, PoolTakeKind::kPooled),
                                 std::regex("Die Klasse zusammen: Häufigkeit [0-9]+/[0-9]+ ≈ 0,[0-9]{4} ± 0,0[0-9]{3} "
                                            "\\(zwei Standardfehler\\), gegen 73/82 ≈ 0,8902\\. Der Abstand zu 73/82 "
                                            "≈ 0,8902 ist (kleiner als|zwei Standardfehler oder mehr).*")));

    // The next drop counts from where it starts; an empty pool shows nothing.
    pool.Begin();
    ASSERT_TRUE(Hand(pool, "leer.csv", ""));
    EXPECT_EQ(Taken(pool, PoolTakeKind::kStatus), "0 Dateien gelesen, 1 ausgelassen");
    pool.Clear();
    for (const PoolTakeKind kind : {PoolTakeKind::kRows, PoolTakeKind::kTotals, PoolTakeKind::kFaults,
                                    PoolTakeKind::kPooled, PoolTakeKind::kChartMarkup, PoolTakeKind::kTreeMarkup}) {
        EXPECT_EQ(Taken(pool, kind), "") << static_cast<int>(kind);
    }
    // Unlike the other texts, the file keeps its header and the class's row when the pool is
    // empty. The quotient stays blank, as there are no five heads to divide by.
    EXPECT_EQ(Taken(pool, PoolTakeKind::kCsv), std::string(report::kPoolCsvHeader) + "Klasse zusammen,,0,0,0,0,,\n");
}

TEST_F(PoolSessionTest, PooledTableAsAFileQuotesNamesAndNamesTheFileACopyRepeats)
{
    report::ClassPool pool;
    // The second part's header is cut off, so two runs with different start values form one file
    // under one header. 4294967295 is the largest 32-bit value and would show as -1 if it were
    // treated as signed.
    pool.Add("a,\"b\".csv", FileOf(4294967295U, {100}) + FileOf(0, {200}).substr(report::kCsvHeader.size()));
    pool.Add("kopie.csv", FileOf(4294967295U, {100}) + FileOf(0, {200}).substr(report::kCsvHeader.size()));
    const report::PoolRow& r = pool.Rows()[0];
    // The quotient is expected with a point although the fixture has set the comma, because a
    // comma would split the field in two.
    const std::string counts = std::to_string(r.Tally.FiveHeads) + "," + std::to_string(r.Tally.SixHeads) + "," +
                               experiment::QuotientText(r.Tally, ".");
    // A name with a comma or quotes is put in quotes and its inner quotes are doubled, in
    // `copy_of` as well. The class's row repeats the first file's 2 runs and 300 trials, not 4 and
    // 600.
    EXPECT_EQ(Lines(report::PoolCsv(pool)),
              (std::vector<std::string>{
                  "file,start_values,runs,trials,five_heads,six_heads,quotient,copy_of",
                  "\"a,\"\"b\"\".csv\",4294967295 0,2,300," + counts + ",",
                  "kopie.csv,4294967295 0,2,300," + counts + ",\"a,\"\"b\"\".csv\"",
                  "Klasse zusammen,,2,300," + counts + ",",
              }));
}

TEST_F(PoolSessionTest, ChartDrawsEachFileThatCountsInTheFunnelAndTheClassAndTreeHasIdsOfItsOwn)
{
    PoolSession pool;
    pool.SetChartView(800, 16);
    EXPECT_EQ(Taken(pool, PoolTakeKind::kChartMarkup), "");
    for (std::int32_t pupil = 0; pupil < 5; ++pupil) {
        const auto startValue = static_cast<std::uint32_t>(pupil);
        // Start values 0 to 4 go with 1000 to 5000 trials, so the files differ in size as well as
        // in their draws.
        ASSERT_TRUE(Hand(pool, "p" + std::to_string(pupil) + ".csv", FileOf(startValue, {1000 * (1 + pupil)})));
    }
    // Start value 0 with 1000 trials gives the same bytes as p0.csv, which makes this file a copy.
    ASSERT_TRUE(Hand(pool, "kopie.csv", FileOf(0, {1000})));
    // A run of one trial that ended with an error and no five heads: it can be read but has no
    // frequency to draw.
    ASSERT_TRUE(Hand(pool, "ohne.csv", std::string(report::kCsvHeader) + "1,0,0,0,0,,Invalid floating point operation.,1\n"));
    const report::ClassPool& p = pool.Pool();
    std::size_t drawn = 0;
    double lowest = 1;
    double highest = 0;
    for (const report::PoolRow& r : p.Rows()) {
        // Leaves out what the chart must leave out too, and keeps the division below from dividing
        // by zero.
        if (r.CopyOf || r.Tally.FiveHeads == 0) continue;
        ++drawn;
        const double f = static_cast<double>(r.Tally.SixHeads) / r.Tally.FiveHeads;
        // `lowest` starts at 1 and `highest` at 0, the ends of any frequency, so the first file
        // drawn can set both.
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
    }
    const std::string chart = Taken(pool, PoolTakeKind::kChartMarkup);
    const auto count = [&](const std::string& pattern) {
        const std::regex re(pattern);
        // A default-built iterator marks the end, so the distance is the number of matches. The
        // iterator refers to `chart` and `re`, and both outlive it.
        return std::distance(std::sregex_iterator(chart.begin(), chart.end(), re), std::sregex_iterator());
    };
    EXPECT_EQ(count("<circle class=\"file\""), static_cast<long>(drawn));
    EXPECT_EQ(count("<title>kopie\\.csv"), 0);
    EXPECT_EQ(count("id=\"ClassChartClass\""), 1);
    EXPECT_EQ(count("id=\"ClassChartFunnel\""), 1);
    EXPECT_EQ(count("id=\"ClassChartLimit\""), 1);
    EXPECT_TRUE(chart.starts_with("<svg id=\"ClassChart\"")) << chart.substr(0, 80);
    EXPECT_NE(chart.find("viewBox=\"0 0 800.0 "), std::string::npos);
    EXPECT_NE(chart.find(std::to_string(drawn) + " Dateien, die Klasse zusammen"), std::string::npos);
    // Every file's frequency inside the frequency axis.
    std::smatch range;
    ASSERT_TRUE(std::regex_search(chart, range, std::regex("data-low=\"([0-9.]+)\" data-high=\"([0-9.]+)\"")));
    // The comparison is strict, so no file's mark may lie on the very end of the axis.
    EXPECT_LT(std::stod(range[1]), lowest);
    EXPECT_GT(std::stod(range[2]), highest);
    // The funnel: both edges through as many points, the upper above 73/82.
    std::smatch funnel;
    ASSERT_TRUE(std::regex_search(chart, funnel, std::regex("id=\"ClassChartFunnel\" class=\"funnel\" points=\"([^\"]*)\"")));
    const std::string points = funnel[1];
    // Each point is one "x,y" pair, so commas count points: two edges of 65 points make 130.
    EXPECT_EQ(std::count(points.begin(), points.end(), ','), 2 * 65);

    // The class's tree: every id its own, none of the run's tree.
    const std::string tree = Taken(pool, PoolTakeKind::kTreeMarkup);
    EXPECT_TRUE(tree.starts_with("<svg id=\"ClassTree\"")) << tree.substr(0, 80);
    // The quote before `Tree` is part of the pattern, so `id="ClassTree"` doesn't match it.
    EXPECT_EQ(std::regex_search(tree, std::regex("id=\"Tree")), false);
    // The tree has nine branches, numbered from 0, so 8 is the last.
    EXPECT_NE(tree.find("id=\"ClassTreeBranch8\""), std::string::npos);
    EXPECT_NE(tree.find("aria-labelledby=\"ClassTreeTitle\""), std::string::npos);
    EXPECT_NE(Taken(pool, PoolTakeKind::kTreeTable).find("\n\n"), std::string::npos);
}

}  // namespace
}  // namespace web
