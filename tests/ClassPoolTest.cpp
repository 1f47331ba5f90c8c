// A class's files of saved runs pooled: files as the program writes them,
// read back to the runs' own totals; the faults of files that are no such
// file, each named with its file and line; copies counted once.

#include "experiment/CoinExperiment.h"
#include "experiment/RandomState.h"
#include "experiment/ShowTrialQuery.h"
#include "report/ClassPool.h"
#include "report/CsvRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace report {
namespace {

// The records of runs of `counts` (each with five heads or more) from
// `startValue`, as the program saves them.
std::string FileOf(std::uint32_t startValue, const std::vector<std::int32_t>& counts)
{
    experiment::SeedRandom(startValue);
    std::string file(kCsvHeader);
    for (const std::int32_t count : counts) {
        const RunOutcome outcome{count, experiment::RunTrials(count, experiment::ShowTrialQuery::Fixed(false), {}), ""};
        file += CsvRecord(std::to_string(count), outcome, startValue);
    }
    return file;
}

// The tally of one run of `count` from `startValue`: what runs whose counts
// sum to it leave together.
experiment::ExperimentTally TallyOf(std::uint32_t startValue, std::int32_t count)
{
    experiment::SeedRandom(startValue);
    return experiment::RunTrials(count, experiment::ShowTrialQuery::Fixed(false), {});
}

TEST(ClassPoolTest, ThirtyPupilsFilesGiveTheTotalsOfTheirRuns)
{
    ClassPool pool;
    experiment::ExperimentTally expected;
    std::int32_t trials = 0;
    for (std::uint32_t pupil = 0; pupil < 30; ++pupil) {
        const std::uint32_t startValue = pupil * 143165576U + 7;  // spread over the 32-bit words
        const std::vector<std::int32_t> counts{1000, 2000 + static_cast<std::int32_t>(pupil), 500};
        std::string file = FileOf(startValue, counts);
        // A run whose count text was no count drew nothing and is passed over.
        file += "abc,,,,,,'abc' is not a valid integer value.," + std::to_string(startValue) + "\n";
        pool.Add("schueler" + std::to_string(pupil) + ".csv", file);

        const std::int32_t sum = 3500 + static_cast<std::int32_t>(pupil);
        const experiment::ExperimentTally whole = TallyOf(startValue, sum);
        const PoolRow& row = pool.Rows().back();
        EXPECT_EQ(row.Tally, whole) << "pupil " << pupil;
        EXPECT_EQ(row.Trials, sum) << "pupil " << pupil;
        EXPECT_EQ(row.Runs, 3) << "pupil " << pupil;
        EXPECT_EQ(row.StartValues, std::vector<std::uint32_t>{startValue}) << "pupil " << pupil;
        EXPECT_FALSE(row.CopyOf) << "pupil " << pupil;
        expected.Add(whole.FiveHeads, whole.SixHeadsNormal, whole.SixHeadsDoubleHeaded);
        trials += sum;
    }
    EXPECT_TRUE(pool.Faults().empty()) << pool.Faults().front();
    EXPECT_EQ(pool.Tally(), expected);
    EXPECT_EQ(pool.Trials(), trials);
    EXPECT_EQ(pool.Runs(), 90);
}

TEST(ClassPoolTest, FilesThatAreNoSavedRunsAreNamedAndLeftOut)
{
    const std::string good = FileOf(7, {1000});
    const std::string header(kCsvHeader);
    const std::string record = good.substr(header.size());  // "1000,...,7\n"
    struct Case {
        std::string name;
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"leer.csv", "", "„leer.csv“: Die Datei ist leer."},
        {"bom.csv", "\xEF\xBB\xBF", "„bom.csv“: Die Datei ist leer."},
        {"gross.csv", header + std::string(kLargestRunsFileBytes, '\n'),
         "„gross.csv“: Die Datei ist größer als 5 MB; gespeicherte Versuche sind viel kleiner."},
        {"memo.txt", "Anzahl Ziehungen: 10000\n",
         "„memo.txt“, Zeile 1: Das sind keine gespeicherten Versuche: Die erste Zeile muss die Spaltennamen der "
         "Datei „Versuche als CSV speichern“ enthalten."},
        {"semikolon.csv", "count;five_heads;six_heads\n",
         "„semikolon.csv“, Zeile 1: Das sind keine gespeicherten Versuche: Die erste Zeile muss die Spaltennamen der "
         "Datei „Versuche als CSV speichern“ enthalten."},
        {"kurz.csv", header + record + "1000,1,1,1,0,1\n",
         "„kurz.csv“, Zeile 3: Die Zeile hat 6 Felder, ein gespeicherter Versuch 8."},
        {"zeichen.csv", header + "10x0,1,1,1,0,1,,7\n", "„zeichen.csv“, Zeile 2: „10x0“ ist keine Anzahl."},
        {"minus.csv", header + "1000,-1,0,0,0,,Invalid floating point operation.,7\n",
         "„minus.csv“, Zeile 2: „-1“ ist keine Anzahl."},
        {"riesig.csv", header + "1000,99999999999,1,1,0,1,,7\n",
         "„riesig.csv“, Zeile 2: „99999999999“ ist keine Anzahl."},
        {"start.csv", header + "1000,1,1,1,0,1,,-7\n", "„start.csv“, Zeile 2: „-7“ ist kein Startwert."},
        {"summe.csv", header + "1000,10,5,3,1,0.5,,7\n", "„summe.csv“, Zeile 2: Die Anzahlen widersprechen sich."},
        {"mehr.csv", header + "1000,10,11,11,0,1.1,,7\n", "„mehr.csv“, Zeile 2: Die Anzahlen widersprechen sich."},
        {"zahl.csv", header + "10,11,1,1,0,0.0909090909090909,,7\n",
         "„zahl.csv“, Zeile 2: Die Anzahlen widersprechen sich."},
        {"quotient.csv", header + "1000,10,5,4,1,0.6,,7\n",
         "„quotient.csv“, Zeile 2: Die Häufigkeit „0.6“ passt nicht zu den Anzahlen."},
        {"ohne.csv", header + "0,0,0,0,0,,,7\n", "„ohne.csv“, Zeile 2: Die Häufigkeit fehlt."},
        {"beides.csv", header + "1000,1,1,1,0,1,Invalid floating point operation.,7\n",
         "„beides.csv“, Zeile 2: Die Häufigkeit „1“ passt nicht zu den Anzahlen."},
        {"offen.csv", header + record + "\"abc,,,,,,x,7\n", "„offen.csv“, Zeile 3: Ein Anführungszeichen wird nicht geschlossen."},
        {"zuviel.csv", header + "2147483647,0,0,0,0,,Invalid floating point operation.,7\n" +
                           "1,0,0,0,0,,Invalid floating point operation.,7\n",
         "„zuviel.csv“, Zeile 3: Die Versuche der Datei haben zusammen mehr als 2147483647 Ziehungen."},
        // A fault after a quoted field that spans lines names the line it is on.
        {"zeilen.csv", header + "\"a\nb\",,,,,,\"'a\nb' is not a valid integer value.\",7\n" + "1,2\n",
         "„zeilen.csv“, Zeile 5: Die Zeile hat 2 Felder, ein gespeicherter Versuch 8."},
        // The name as handed in, made UTF-8.
        {"M\xFCnze.csv", "", "„M\xEF\xBF\xBDnze.csv“: Die Datei ist leer."},
    };
    ClassPool pool;
    pool.Add("gut.csv", good);
    for (const Case& c : cases) pool.Add(c.name, c.bytes);
    ASSERT_EQ(pool.Faults().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(pool.Faults()[i], cases[i].message) << cases[i].name;
    // The good file still counts, alone.
    ASSERT_EQ(pool.Rows().size(), 1U);
    EXPECT_EQ(pool.Tally(), TallyOf(7, 1000));
    EXPECT_EQ(pool.Trials(), 1000);
}

TEST(ClassPoolTest, FilesASpreadsheetSavedAgainAndFilesOfPagesBeforeStartValuesAreRead)
{
    const std::string file = FileOf(1, {1000, 3000});
    std::string crlf = "\xEF\xBB\xBF";
    for (const char c : file) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Without the seed field, and with an empty line at the end.
    std::string old;
    for (std::size_t at = 0, end; (end = file.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = file.substr(at, end - at);
        old += line.substr(0, line.rfind(',')) + "\n";
    }
    old += "\n";
    for (const std::string& bytes : {crlf, old}) {
        ClassPool pool;
        pool.Add("klasse.csv", bytes);
        ASSERT_TRUE(pool.Faults().empty()) << pool.Faults().front();
        EXPECT_EQ(pool.Tally(), TallyOf(1, 4000));
        EXPECT_EQ(pool.Rows().front().StartValues, std::vector<std::uint32_t>{1});
    }
}

TEST(ClassPoolTest, ACopyKeepsItsRowAndCountsOnce)
{
    ClassPool pool;
    pool.Add("anna.csv", FileOf(1, {10000}));
    pool.Add("ben.csv", FileOf(2, {10000}));
    pool.Add("anna-kopie.csv", FileOf(1, {10000}));
    pool.Add("clara.csv", FileOf(1, {10000, 10000}));  // goes on beyond anna's runs: no copy
    ASSERT_EQ(pool.Rows().size(), 4U);
    EXPECT_EQ(pool.Rows()[2].CopyOf, 0U);
    EXPECT_FALSE(pool.Rows()[3].CopyOf);
    EXPECT_EQ(pool.Runs(), 4);
    EXPECT_EQ(pool.Trials(), 40000);
    EXPECT_EQ(pool.Rows()[3].StartValues, std::vector<std::uint32_t>{1});

    // A class over 2147483647 trials leaves out the file that would bring it there.
    ClassPool full;
    const std::string large = std::string(kCsvHeader) + "2147483000,0,0,0,0,,Invalid floating point operation.,3\n";
    full.Add("a.csv", large);
    full.Add("b.csv", FileOf(4, {1000}));
    ASSERT_EQ(full.Faults().size(), 1U);
    EXPECT_EQ(full.Faults().front(), "„b.csv“: Mit dieser Datei hätte die Klasse zusammen mehr als 2147483647 "
                                     "Ziehungen; sie wird nicht mitgezählt.");
    EXPECT_EQ(full.Trials(), 2147483000);
}

}  // namespace
}  // namespace report
