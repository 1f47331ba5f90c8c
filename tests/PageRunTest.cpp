// The browser page's run in steps against RunCoinExperiment: for the same
// start state, the same lines, error and state afterwards, whatever order
// the stretches' readings come back in and whatever capacity the memo has.

#include "web/PageRun.h"

#include "experiment/CoinExperiment.h"
#include "experiment/RandomState.h"
#include "experiment/ShowTrialQuery.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/MemoCapacity.h"
#include "platform/rtl/TStringList.h"
#include "report/LineReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace web {
namespace {

// Everything a run leaves behind: the memo's text, the error, the state.
struct Outcome {
    std::string text;
    std::string error;
    experiment::RandomState state;

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << o.text.size() << " characters ending '" << o.text.substr(o.text.size() - std::min<std::size_t>(o.text.size(), 60))
               << "', error '" << o.error << "', state " << std::hex << o.state.Low << ":" << o.state.High << std::dec;
}

// The order in which the page's workers hand the readings of a round back.
enum class Order { kInOrder, kReversed, kOddFirst };

std::vector<std::size_t> DeliveryOrder(std::size_t stretches, Order order)
{
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < stretches; ++i) indices.push_back(i);
    if (order == Order::kReversed) std::reverse(indices.begin(), indices.end());
    if (order == Order::kOddFirst) std::stable_partition(indices.begin(), indices.end(), [](std::size_t i) { return i % 2 == 1; });
    return indices;
}

// The page's run: steps until it ends, each round's readings delivered in
// `order`, one of them twice.
Outcome PageOutcome(const std::string& countText, bool listed, Order order, std::size_t memoCharacters = 0)
{
    MemoText lines(memoCharacters);
    Outcome outcome;
    try {
        PageRun run(countText, listed, lines);
        for (StepResult result = run.Step(); result != StepResult::kDone; result = run.Step()) {
            if (result != StepResult::kRound) continue;
            bool joined = false;
            for (const std::size_t i : DeliveryOrder(run.Round().size(), order)) {
                EXPECT_FALSE(joined) << "count text " << countText;
                const experiment::StretchReading reading = ReadStretch(run.Round()[i]);
                joined = run.Deliver(i, reading);
                EXPECT_EQ(run.Deliver(i, reading), joined) << "count text " << countText;
            }
            EXPECT_TRUE(joined) << "count text " << countText;
        }
    } catch (const rtl::Exception& e) {
        outcome.error = e.Message();
    }
    outcome.text = lines.Take();
    outcome.state = experiment::ThreadRandomState();
    return outcome;
}

// A line list with room for `room` characters, each line break counting as
// one, which raises the memo's error when a line does not fit; the report's
// characters are all in the basic plane, one UTF-16 unit each.
class BoundedLines : public rtl::TStringList {
public:
    explicit BoundedLines(std::size_t room) : room_(room) {}
    void Add(const std::string& line) override
    {
        std::size_t characters = 1;
        for (const char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (characters > room_) throw rtl::EInvalidOperation("Text exceeds memo capacity");
        room_ -= characters;
        TStringList::Add(line);
    }

private:
    std::size_t room_;
};

// The window's run, on the same line list rules.
Outcome WindowOutcome(const std::string& countText, bool listed, std::size_t room = rtl::kMemoCapacity)
{
    BoundedLines lines(room);
    report::LineReport report(lines);
    Outcome outcome;
    try {
        experiment::RunCoinExperiment(countText, experiment::ShowTrialQuery::Fixed(listed), report);
    } catch (const rtl::Exception& e) {
        outcome.error = e.Message();
    }
    for (const std::string& line : lines.Lines()) outcome.text += line + "\n";
    outcome.state = experiment::ThreadRandomState();
    return outcome;
}

struct Case {
    std::string countText;
    bool listed;
};

// Counts at the edges of a listing step and of a round, failures, and
// unlisted runs over several rounds.
const Case kCases[] = {
    {"10", true},          {"0", false},         {"0", true},          {"-5", false},
    {"abc", false},        {"", true},           {"5", true},          {"1", true},
    {"4095", true},        {"4096", true},       {"4097", true},       {"20000", true},
    {"10000", false},      {"$10", false},       {"524288", false},    {"524289", false},
    {"524290", false},     {"3000000", false},   {"40000000", false},  {"2147483648", false},
};

TEST(PageRunTest, StepsEqualTheWindowsRunInEveryDeliveryOrder)
{
    rtl::FormatSettings.DecimalSeparator = ",";
    for (const Order order : {Order::kInOrder, Order::kReversed, Order::kOddFirst}) {
        experiment::SeedRandom(experiment::kStartupSeed);
        experiment::RandomState start = experiment::ThreadRandomState();
        for (const Case& c : kCases) {
            experiment::ThreadRandomState() = start;
            const Outcome expected = WindowOutcome(c.countText, c.listed);
            experiment::ThreadRandomState() = start;
            EXPECT_EQ(PageOutcome(c.countText, c.listed, order), expected)
                << "count text '" << c.countText << "', listed " << c.listed << ", order " << static_cast<int>(order);
            // The next case goes on from this one's state, as runs do.
            start = expected.state;
        }
    }
}

// A full memo refuses the line that does not fit and every line after it;
// the run goes on to its end without an error, with the tally and the
// generator's state of a run into a memo with room.
TEST(PageRunTest, AFullMemoRefusesTheLinesThatDoNotFitAndTheRunGoesOn)
{
    struct Room {
        std::string countText;
        bool listed;
        std::size_t room;
    };
    const Room rooms[] = {{"10", true, 0},   {"10", true, 54},       {"10", true, 55},  {"5000", true, 200000},
                          {"10", true, 1000}, {"10000", false, 30}, {"0", false, 10}, {"10000", false, 1000}};
    for (const Room& r : rooms) {
        const std::string what = "count text '" + r.countText + "', room " + std::to_string(r.room);
        experiment::SeedRandom(experiment::kStartupSeed);
        const Outcome whole = WindowOutcome(r.countText, r.listed);
        experiment::SeedRandom(experiment::kStartupSeed);
        MemoText lines(rtl::kMemoCapacity - r.room);
        PageRun run(r.countText, r.listed, lines);
        std::string error;
        try {
            while (run.Step() != StepResult::kDone) {
                for (std::size_t i = 0; i < run.Round().size(); ++i) {
                    static_cast<void>(run.Deliver(i, ReadStretch(run.Round()[i])));
                }
            }
        } catch (const rtl::Exception& e) {
            error = e.Message();
        }
        EXPECT_EQ(error, whole.error) << what;
        // The whole lines that fit, in order, and nothing after the first
        // that did not.
        std::string fitting;
        std::size_t used = 0;
        for (std::size_t start = 0; start < whole.text.size();) {
            const std::size_t end = whole.text.find('\n', start) + 1;
            std::size_t characters = 0;
            for (std::size_t i = start; i < end; ++i) {
                characters += (static_cast<unsigned char>(whole.text[i]) & 0xC0) != 0x80;
            }
            if (used + characters > r.room) break;
            used += characters;
            fitting += whole.text.substr(start, end - start);
            start = end;
        }
        EXPECT_EQ(lines.Take(), fitting) << what;
        EXPECT_EQ(lines.Refused(), fitting != whole.text) << what;
        EXPECT_EQ(experiment::ThreadRandomState(), whole.state) << what;
    }
}

TEST(PageRunTest, ProgressGoesFromNoneToAll)
{
    MemoText lines(0);
    experiment::SeedRandom(experiment::kStartupSeed);
    PageRun run("3000000", false, lines);
    EXPECT_EQ(run.Progress(), 0.0);
    ASSERT_EQ(run.Step(), StepResult::kRound);
    for (std::size_t i = 0; i < run.Round().size(); ++i) {
        const double before = run.Progress();
        static_cast<void>(run.Deliver(i, ReadStretch(run.Round()[i])));
        EXPECT_GT(run.Progress(), before) << "stretch " << i;
        EXPECT_LT(run.Progress(), 1.0) << "stretch " << i;
    }
    while (run.Step() != StepResult::kDone) {
        for (std::size_t i = 0; i < run.Round().size(); ++i) static_cast<void>(run.Deliver(i, ReadStretch(run.Round()[i])));
    }
    EXPECT_EQ(run.Progress(), 1.0);
}

}  // namespace
}  // namespace web
