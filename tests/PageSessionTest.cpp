// The page's core as its entry points see it, driven as web/worker.js
// drives it: the order of the calls and what each returns, the progress
// bar's share, the memo's count of UTF-16 units, the decimal separator, the
// generator's state text and the texts a run leaves.

#include "web/PageSession.h"

#include "experiment/bulk/BulkCount.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/MemoCapacity.h"
#include "web/PageBoundary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace web {
namespace {

constexpr std::int32_t kFailed = static_cast<std::int32_t>(StepResult::kFailed);
constexpr std::int32_t kDone = static_cast<std::int32_t>(StepResult::kDone);
constexpr std::int32_t kListed = static_cast<std::int32_t>(StepResult::kListed);
constexpr std::int32_t kRound = static_cast<std::int32_t>(StepResult::kRound);

// The UTF-16 units of a text in the basic plane: one for each code point.
std::size_t CodePoints(std::string_view text)
{
    std::size_t n = 0;
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The script's side of the boundary (web/core.js) on one session; each test
// starts it as a runner starts, from the start-up seed, and leaves the
// separator as it found it.
class PageSessionTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.Start(Put(""))); }
    void TearDown() override { rtl::FormatSettings.DecimalSeparator = separator_; }

    // Writes `bytes` into the input; their length.
    std::int32_t Put(std::string_view bytes)
    {
        const auto length = static_cast<std::int32_t>(bytes.size());
        if (length > 0) std::memcpy(session.Input(length), bytes.data(), bytes.size());
        else session.Input(0);
        return length;
    }

    template <typename Data>
    std::int32_t PutData(const Data& data)
    {
        return Put({reinterpret_cast<const char*>(&data), sizeof data});
    }

    std::string Take(TakeKind kind)
    {
        const std::optional<std::string_view> text = session.Take(static_cast<std::int32_t>(kind));
        EXPECT_TRUE(text.has_value()) << "kind " << static_cast<int>(kind);
        return text ? std::string(*text) : std::string();
    }

    std::int32_t BeginRun(std::string_view countText, bool listed, double memoCharacters = 0, int readers = 1)
    {
        return session.BeginRun(Put(countText), listed, memoCharacters, readers);
    }

    // Reads each stretch of the round and delivers its reading, in order:
    // the last delivery's result, after 0 for every one before it.
    std::int32_t DeliverRound()
    {
        const std::optional<std::span<const experiment::Stretch>> round = session.Round();
        if (!round) {
            PutData(experiment::StretchReading{});
            return session.Deliver(0);
        }
        const std::vector<experiment::Stretch> stretches(round->begin(), round->end());
        std::int32_t joined = 0;
        for (std::size_t i = 0; i < stretches.size(); ++i) {
            EXPECT_EQ(joined, 0) << "stretch " << i;
            PutData(stretches[i]);
            const experiment::StretchReading* reading = session.ReadStretch();
            if (reading == nullptr) {
                ADD_FAILURE() << "no reading of stretch " << i;
                return kOutOfOrder;
            }
            PutData(*reading);
            joined = session.Deliver(static_cast<std::int32_t>(i));
        }
        return joined;
    }

    // Steps to the end of the run that began, as the runner does, each
    // share of the progress taken: the last step's result.
    std::int32_t Finish(std::vector<double>* shares = nullptr)
    {
        std::int32_t result = session.Step();
        while (result == kListed || result == kRound) {
            if (result == kRound) {
                EXPECT_EQ(DeliverRound(), 1);
            }
            if (shares != nullptr) shares->push_back(session.Progress());
            result = session.Step();
        }
        return result;
    }

    PageSession session;

private:
    std::string separator_ = rtl::FormatSettings.DecimalSeparator;
};

// Each call in the orders the script may make them, and out of order.
TEST_F(PageSessionTest, EachCallTakesTheRunToItsNextStateOrIsRefusedOutOfOrder)
{
    enum class Call {
        kBeginListed,     // BeginRun of `countText`, listed
        kBeginUnlisted,   // BeginRun of `countText`, unlisted
        kStep,
        kHasRound,        // 1 when Round() gives the stretches, else 0
        kDeliverRound,    // DeliverRound()
        kDeliverOutside,  // a reading delivered for the index one past the round
        kDeliverNothing,  // Deliver(0) with an empty input
        kReadStretch,     // 1 when ReadStretch() reads a stretch of the most blocks and refuses one of
                          // a block more and an input of another length, else 0
        kFinish,          // Finish()
        kAbandon,         // AbandonRun()
    };
    struct Step {
        Call call;
        std::int32_t expected;
        std::string_view countText = {};
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"no run", {{Call::kStep, kOutOfOrder}, {Call::kHasRound, 0}, {Call::kDeliverRound, kOutOfOrder},
                    {Call::kDeliverNothing, kOutOfOrder}, {Call::kReadStretch, 1}, {Call::kAbandon, kOutOfOrder}}},
        {"no integer", {{Call::kBeginUnlisted, kFailed, "abc"}, {Call::kStep, kOutOfOrder}, {Call::kHasRound, 0}}},
        {"listed", {{Call::kBeginListed, kListed, "100"}, {Call::kStep, kListed}, {Call::kHasRound, 0},
                    {Call::kDeliverRound, kOutOfOrder}, {Call::kStep, kDone}, {Call::kStep, kOutOfOrder}}},
        {"listed over two steps", {{Call::kBeginListed, kListed, "4097"}, {Call::kStep, kListed},
                                   {Call::kStep, kListed}, {Call::kStep, kDone}}},
        {"count of 0, unlisted: no trial reached five heads", {{Call::kBeginUnlisted, kListed, "0"},
                                                               {Call::kStep, kFailed}, {Call::kStep, kOutOfOrder}}},
        {"count of 0, listed", {{Call::kBeginListed, kListed, "0"}, {Call::kStep, kFailed}}},
        {"negative count", {{Call::kBeginListed, kListed, "-5"}, {Call::kStep, kFailed}}},
        {"rounds", {{Call::kBeginUnlisted, kListed, "3000000"}, {Call::kStep, kRound}, {Call::kHasRound, 1},
                    {Call::kStep, kOutOfOrder}, {Call::kDeliverOutside, kOutOfOrder},
                    {Call::kDeliverNothing, kOutOfOrder}, {Call::kReadStretch, 1}, {Call::kDeliverRound, 1},
                    {Call::kHasRound, 0}, {Call::kDeliverRound, kOutOfOrder}, {Call::kFinish, kDone},
                    {Call::kStep, kOutOfOrder}}},
        {"a run going is dropped", {{Call::kBeginUnlisted, kListed, "3000000"}, {Call::kStep, kRound},
                                    {Call::kBeginListed, kListed, "10"}, {Call::kHasRound, 0},
                                    {Call::kStep, kListed}, {Call::kStep, kDone}}},
        {"a failed begin drops the run going", {{Call::kBeginListed, kListed, "10"}, {Call::kBeginListed, kFailed, ""},
                                                {Call::kStep, kOutOfOrder}}},
        {"a run abandoned", {{Call::kBeginUnlisted, kListed, "3000000"}, {Call::kStep, kRound},
                             {Call::kAbandon, 1}, {Call::kHasRound, 0}, {Call::kDeliverRound, kOutOfOrder},
                             {Call::kStep, kOutOfOrder}, {Call::kAbandon, kOutOfOrder},
                             {Call::kBeginListed, kListed, "10"}, {Call::kFinish, kDone}}},
        {"runs over abandoned", {{Call::kBeginListed, kListed, "10"}, {Call::kFinish, kDone}, {Call::kAbandon, 1},
                                 {Call::kAbandon, kOutOfOrder}, {Call::kBeginListed, kFailed, "abc"},
                                 {Call::kAbandon, 1}, {Call::kStep, kOutOfOrder}}},
        {"runs one after the other", {{Call::kBeginListed, kListed, "0"}, {Call::kFinish, kFailed},
                                      {Call::kBeginUnlisted, kListed, "1000"}, {Call::kFinish, kDone}}},
    };
    for (const Case& c : cases) {
        session = PageSession();
        ASSERT_TRUE(session.Start(Put("")));
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            std::int32_t result = 0;
            switch (s.call) {
            case Call::kBeginListed: result = BeginRun(s.countText, true); break;
            case Call::kBeginUnlisted: result = BeginRun(s.countText, false); break;
            case Call::kStep: result = session.Step(); break;
            case Call::kHasRound: result = session.Round().has_value() ? 1 : 0; break;
            case Call::kDeliverRound: result = DeliverRound(); break;
            case Call::kDeliverOutside:
                PutData(experiment::StretchReading{});
                result = session.Deliver(static_cast<std::int32_t>(session.Round().value().size()));
                break;
            case Call::kDeliverNothing:
                Put("");
                result = session.Deliver(0);
                break;
            case Call::kReadStretch: {
                constexpr std::uint64_t kMost = experiment::StretchRounds::kMostStretchBlocks;
                PutData(experiment::Stretch{.start = 1, .blocks = kMost});
                const bool read = session.ReadStretch() != nullptr;
                PutData(experiment::Stretch{.start = 1, .blocks = kMost + 1});
                const bool tooLong = session.ReadStretch() == nullptr;
                Put("1");
                const bool otherLength = session.ReadStretch() == nullptr;
                result = read && tooLong && otherLength ? 1 : 0;
                break;
            }
            case Call::kFinish: result = Finish(); break;
            case Call::kAbandon: result = session.AbandonRun(); break;
            }
            EXPECT_EQ(result, s.expected) << c.name << ", call " << i;
        }
    }
}

// The progress bar's share is a number in 0..1 from the begin to the end,
// and 1 where nothing is left to do: without a run, for a count text that
// is no integer, and for a count of 0 or less, which is done at once.
TEST_F(PageSessionTest, ProgressIsAShareFromNoneToAll)
{
    EXPECT_EQ(session.Progress(), 1.0) << "without a run";
    struct Case {
        std::string_view countText;
        bool listed;
        double atBegin;
    };
    const Case cases[] = {
        {"0", false, 1.0},       {"0", true, 1.0},    {"-5", false, 1.0}, {"-2147483648", true, 1.0},
        {"abc", false, 1.0},     {"10", true, 0.0},   {"5000", true, 0.0}, {"1000", false, 0.0},
        {"3000000", false, 0.0},
    };
    for (const Case& c : cases) {
        std::ostringstream what;
        what << "count text '" << c.countText << "', listed " << c.listed;
        BeginRun(c.countText, c.listed);
        EXPECT_EQ(session.Progress(), c.atBegin) << what.str();
        std::vector<double> shares;
        Finish(&shares);
        double before = c.atBegin;
        for (const double share : shares) {
            EXPECT_FALSE(std::isnan(share)) << what.str();
            EXPECT_GE(share, before) << what.str();
            EXPECT_LE(share, 1.0) << what.str();
            before = share;
        }
        EXPECT_EQ(session.Progress(), 1.0) << what.str() << ", at the end";
    }
}

// The memo counts its characters as the page's text area does, in UTF-16
// units: a separator beyond the basic plane such as U+1F600 takes two. The
// lines that just fit are all taken; one unit less room refuses the last,
// and the end says so after the last line.
TEST_F(PageSessionTest, TheMemoCountsACharacterBeyondTheBasicPlaneAsTwoUnits)
{
    struct Case {
        std::string_view separator;
        std::size_t unitsBeyondCodePoints;  // of the one separator in the lines
    };
    const Case cases[] = {
        {".", 0},
        {"\xD9\xAB", 0},          // U+066B ARABIC DECIMAL SEPARATOR, two bytes
        {"\xE2\x80\xA4", 0},      // U+2024 ONE DOT LEADER, three bytes
        {"\xF0\x9F\x98\x80", 1},  // U+1F600, four bytes, a surrogate pair
    };
    for (const Case& c : cases) {
        const std::string what = "separator '" + std::string(c.separator) + "'";
        ASSERT_TRUE(session.Start(Put("")));
        session.SetDecimalSeparator(Put(c.separator));
        ASSERT_EQ(BeginRun("1000", false), kListed) << what;
        ASSERT_EQ(Finish(), kDone) << what;
        const std::string lines = Take(TakeKind::kLines);
        const std::string last = lines.substr(lines.rfind('\n', lines.size() - 2) + 1, std::string::npos);
        ASSERT_NE(last.find(c.separator), std::string::npos) << what << ": " << last;
        ASSERT_EQ(last.find(c.separator), last.rfind(c.separator)) << what << ": " << last;
        ASSERT_EQ(lines.find(c.separator), lines.size() - last.size() + last.find(c.separator)) << what;
        const std::size_t units = CodePoints(lines) + c.unitsBeyondCodePoints;

        for (const std::size_t room : {units, units - 1}) {
            ASSERT_TRUE(session.Start(Put("")));
            session.SetDecimalSeparator(Put(c.separator));
            ASSERT_EQ(BeginRun("1000", false, static_cast<double>(rtl::kMemoCapacity - room)), kListed) << what;
            ASSERT_EQ(Finish(), kDone) << what;
            const bool fits = room == units;
            EXPECT_EQ(Take(TakeKind::kLines), fits ? lines : lines.substr(0, lines.size() - last.size()))
                << what << ", room " << room;
            const std::string refusal = fits ? "" : "Text exceeds memo capacity.";
            EXPECT_EQ(Take(TakeKind::kError), refusal) << what << ", room " << room;
            const std::string lastLine = last.substr(0, last.size() - 1);
            EXPECT_EQ(Take(TakeKind::kAnnouncement), fits ? lastLine : lastLine + " " + refusal)
                << what << ", room " << room;
        }
    }
}

// The decimal symbol of the browser's language is the separator when it is
// one character, a code point of one to four bytes; anything else gives ".".
TEST_F(PageSessionTest, OneCharacterIsTheSeparatorAndAnythingElseGivesAFullStop)
{
    struct Case {
        std::string input;
        std::int32_t bytes;
        std::string separator;
    };
    const Case cases[] = {
        {",", 1, ","},
        {"", 0, "."},
        {"\xD9\xAB", 2, "\xD9\xAB"},
        {"\xE2\x80\xA4", 3, "\xE2\x80\xA4"},
        {"\xF0\x9F\x98\x80", 4, "\xF0\x9F\x98\x80"},
        {",,", 2, "."},
        {"\xF0\x9F\x98\x80,", 5, "."},
        {",,", 1, ","},       // the bytes that the call names
        {",", 7, ","},        // no more than the input
        {",", -1, "."},       // a negative length names none
    };
    for (const Case& c : cases) {
        session.SetDecimalSeparator(Put(","));
        session.SetDecimalSeparator(Put("\xF0\x9F\x98\x80"));
        Put(c.input);
        session.SetDecimalSeparator(c.bytes);
        EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, c.separator) << "input '" << c.input << "', " << c.bytes;
    }
    ASSERT_TRUE(session.Start(Put("")));
    EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, ".") << "after a start";
}

// The state text that Take(kState) gives starts the generator there again;
// any other text but the empty one is refused, and the generator then
// starts from the start-up seed as for the empty one.
TEST_F(PageSessionTest, TheStateTextStartsTheGeneratorAgain)
{
    const std::string startup = Take(TakeKind::kState);
    ASSERT_EQ(BeginRun("1000", false), kListed);
    ASSERT_EQ(Finish(), kDone);
    const std::string after = Take(TakeKind::kState);
    ASSERT_NE(after, startup);
    const std::string upper = [&] {
        std::string text = after;
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }();
    struct Case {
        std::string state;
        bool taken;
        std::string expected;
    };
    const Case cases[] = {
        {"", true, startup},
        {after, true, after},
        {upper, true, after},
        {startup, true, startup},
        {after.substr(1), false, startup},
        {after + "0", false, startup},
        {"0123456789abcdeg", false, startup},
        {"-123456789abcdef", false, startup},
        {" 123456789abcdef", false, startup},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(session.Start(Put("")));
        BeginRun("1000", false);
        Finish();
        EXPECT_EQ(session.Start(Put(c.state)), c.taken) << "state text '" << c.state << "'";
        EXPECT_EQ(Take(TakeKind::kState), c.expected) << "state text '" << c.state << "'";
        EXPECT_EQ(Take(TakeKind::kState).size(), 16U);
    }
}

// A run abandoned in the middle, listed or unlisted with a round handed out
// (none of it delivered, or some), or at its end, puts the generator back
// where it began and leaves nothing: the chart's runs stay as they were,
// and the next run is the one that the state before would have drawn.
TEST_F(PageSessionTest, AnAbandonedRunPutsTheGeneratorBackAndLeavesTheChartAsItWas)
{
    ASSERT_EQ(BeginRun("1000", false), kListed);
    ASSERT_EQ(Finish(), kDone);
    const std::string state = Take(TakeKind::kState);
    const std::string chart = Take(TakeKind::kChartMarkup);
    ASSERT_EQ(BeginRun("20", true), kListed);
    ASSERT_EQ(Finish(), kDone);
    const std::string nextLines = Take(TakeKind::kLines);
    const std::string nextRecord = Take(TakeKind::kRecord);
    const std::string nextChart = Take(TakeKind::kChartMarkup);

    struct Case {
        std::string_view count;
        bool listed;
        bool oneDelivered;  // the first stretch of the round delivered before
        bool finished = false;  // the run taken to its end before
    };
    const Case cases[] = {
        {"10000", true, false},
        {"3000000", false, false},
        {"3000000", false, true},
        {"3000000", false, false, true},
        {"10000", true, false, true},
    };
    for (const Case& c : cases) {
        std::ostringstream name;
        name << "count " << c.count << (c.listed ? ", listed" : ", unlisted") << (c.oneDelivered ? ", one delivered" : "")
             << (c.finished ? ", finished" : "");
        session = PageSession();
        ASSERT_TRUE(session.Start(Put("")));
        ASSERT_EQ(BeginRun("1000", false), kListed);
        ASSERT_EQ(Finish(), kDone);
        ASSERT_EQ(BeginRun(c.count, c.listed), kListed);
        ASSERT_EQ(session.Step(), c.listed ? kListed : kRound) << name.str();
        if (c.oneDelivered) {
            PutData(session.Round().value().front());
            PutData(*session.ReadStretch());
            ASSERT_EQ(session.Deliver(0), 0) << name.str();
        }
        if (c.finished) {
            if (!c.listed) ASSERT_EQ(DeliverRound(), 1) << name.str();
            ASSERT_EQ(Finish(), kDone) << name.str();
        }
        EXPECT_EQ(session.AbandonRun(), 1) << name.str();
        EXPECT_EQ(Take(TakeKind::kState), state) << name.str();
        EXPECT_EQ(Take(TakeKind::kChartMarkup), chart) << name.str();
        for (const TakeKind kind : {TakeKind::kLines, TakeKind::kRecord, TakeKind::kAnnouncement, TakeKind::kError,
                                    TakeKind::kChartTable, TakeKind::kTreeMarkup}) {
            EXPECT_EQ(Take(kind), "") << name.str() << ", kind " << static_cast<int>(kind);
        }
        ASSERT_EQ(BeginRun("20", true), kListed);
        ASSERT_EQ(Finish(), kDone);
        EXPECT_EQ(Take(TakeKind::kLines), nextLines) << name.str();
        EXPECT_EQ(Take(TakeKind::kRecord), nextRecord) << name.str();
        EXPECT_EQ(Take(TakeKind::kChartMarkup), nextChart) << name.str();
    }
}

// The chart's markup shows the runs that ended with their evaluation, drawn
// for the view last set: none before the first, none while a run goes on,
// and a run that fails leaves it as it was.
TEST_F(PageSessionTest, ChartShowsTheRunsSoFarForTheViewSet)
{
    EXPECT_EQ(Take(TakeKind::kChartMarkup), "");
    for (const std::string_view count : {"1000", "2000"}) {
        ASSERT_EQ(BeginRun(count, false), kListed);
        ASSERT_EQ(Finish(), kDone);
    }
    const std::string drawn = Take(TakeKind::kChartMarkup);
    EXPECT_NE(drawn.find(">2000</text>"), std::string::npos);
    EXPECT_NE(drawn.find(">1000</text>"), std::string::npos);
    EXPECT_NE(drawn.find(">alle zusammen 3000</text>"), std::string::npos);

    struct Case {
        double width;
        double fontSize;
        bool wholeAxis;
        std::string_view size;  // the svg's attributes of them
    };
    const Case cases[] = {
        {320, 16, false, "width=\"320.0\""},
        {1366.5, 24, true, "width=\"1366.5\""},
        {std::nan(""), std::nan(""), false, "font-size=\"16.0\""},
        {1, 1000, false, "width=\"240.0\""},
    };
    for (const Case& c : cases) {
        session.SetChartView(c.width, c.fontSize, c.wholeAxis);
        const std::string markup = Take(TakeKind::kChartMarkup);
        EXPECT_NE(markup.find(c.size), std::string::npos) << "width " << c.width << ": " << markup.substr(0, 200);
        EXPECT_EQ(markup.find("data-high=\"1.000000000\"") != std::string::npos, c.wholeAxis) << "width " << c.width;
    }
    session.SetChartView(320, 16, false);
    const std::string before = Take(TakeKind::kChartMarkup);
    ASSERT_EQ(BeginRun("5000", true), kListed);
    EXPECT_EQ(Take(TakeKind::kChartMarkup), "");
    for (const std::string_view count : {"abc", "0"}) {
        BeginRun(count, false);
        Finish();
        EXPECT_EQ(Take(TakeKind::kChartMarkup), before) << "count " << count;
    }
}

// What a run leaves for the page: the lines once, the chart and the tree
// only after the evaluation, the record and the announcement once the run
// is over, the error box text of a failure.
TEST_F(PageSessionTest, ARunLeavesItsTextsOnceItIsOver)
{
    struct Case {
        std::string_view countText;
        bool listed;
        std::int32_t end;
        std::string error;
        std::string record;  // "" for a run that ends with its evaluation
    };
    const Case cases[] = {
        {"abc", false, kFailed, "'abc' is not a valid integer value.",
         "abc,,,,,,'abc' is not a valid integer value.,1\n"},
        {"", true, kFailed, "'' is not a valid integer value.", ",,,,,,'' is not a valid integer value.,1\n"},
        {"0", false, kFailed, "Invalid floating point operation.", "0,0,0,0,0,,Invalid floating point operation.,1\n"},
        {"-5", true, kFailed, "Invalid floating point operation.", "-5,0,0,0,0,,Invalid floating point operation.,1\n"},
        {"1000", false, kDone, "", ""},
        {"5000", true, kDone, "", ""},
    };
    for (const Case& c : cases) {
        std::ostringstream what;
        what << "count text '" << c.countText << "', listed " << c.listed;
        const std::int32_t begun = BeginRun(c.countText, c.listed);
        if (begun == kListed) {
            EXPECT_EQ(Take(TakeKind::kRecord), "") << what.str() << ": no record while the run goes on";
            EXPECT_EQ(Take(TakeKind::kAnnouncement), "") << what.str();
        }
        std::string lines;
        std::int32_t result = begun;
        while (result == kListed || result == kRound) {
            if (result == kRound) {
                EXPECT_EQ(DeliverRound(), 1);
            }
            EXPECT_EQ(Take(TakeKind::kChartMarkup), "") << what.str();
            EXPECT_EQ(Take(TakeKind::kTreeMarkup), "") << what.str();
            lines += Take(TakeKind::kLines);
            result = session.Step();
        }
        EXPECT_EQ(result, c.end) << what.str();
        lines += Take(TakeKind::kLines);
        EXPECT_EQ(Take(TakeKind::kLines), "") << what.str() << ": each line once";
        EXPECT_EQ(Take(TakeKind::kError), c.error) << what.str();
        const std::string record = Take(TakeKind::kRecord);
        const bool evaluated = c.end == kDone;
        for (const TakeKind kind : {TakeKind::kChartMarkup, TakeKind::kChartTable, TakeKind::kExplanation,
                                    TakeKind::kTreeMarkup, TakeKind::kTreeTable}) {
            EXPECT_EQ(Take(kind).empty(), !evaluated) << what.str() << ", kind " << static_cast<int>(kind);
        }
        if (!evaluated) {
            EXPECT_EQ(record, c.record) << what.str();
            EXPECT_EQ(Take(TakeKind::kAnnouncement), c.error) << what.str();
            continue;
        }
        // The record of the count, and the quotient of the last line with
        // "." as its separator.
        const std::string last = lines.substr(lines.rfind('\n', lines.size() - 2) + 1);
        EXPECT_EQ(Take(TakeKind::kAnnouncement) + "\n", last) << what.str();
        const std::string quotient = last.substr(last.rfind(':') + 1, last.size() - last.rfind(':') - 2);
        EXPECT_EQ(record.substr(0, c.countText.size() + 1), std::string(c.countText) + ",") << what.str();
        EXPECT_EQ(record.substr(record.size() - quotient.size() - 4), quotient + ",,1\n") << what.str();
    }
}

TEST_F(PageSessionTest, TheTextsOfNoRunAndTheKindsThatAreNone)
{
    EXPECT_EQ(Take(TakeKind::kLines), "");
    EXPECT_EQ(Take(TakeKind::kError), "");
    EXPECT_EQ(Take(TakeKind::kRecord), "") << "no run begun";
    EXPECT_EQ(Take(TakeKind::kAnnouncement), "");
    EXPECT_EQ(Take(TakeKind::kCsvHeader),
              "count,five_heads,six_heads,six_heads_double_headed,six_heads_normal,quotient,error,seed\n");
    const std::string widest = Take(TakeKind::kWidestTrialLines);
    EXPECT_EQ(std::count(widest.begin(), widest.end(), '\n'), 2) << widest;
    EXPECT_NE(widest.find("2147483647"), std::string::npos) << widest;
    for (const std::int32_t kind : {-1, static_cast<std::int32_t>(TakeKind::kCount), 1000}) {
        EXPECT_FALSE(session.Take(kind).has_value()) << "kind " << kind;
    }
}

}  // namespace
}  // namespace web
