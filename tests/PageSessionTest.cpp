// The page's core as its entry points see it, driven as web/worker.js
// drives it: the order of the calls and what each returns, the progress
// bar's share, the memo's count of UTF-16 units, the decimal separator, the
// generator's state text, the start value and the settings of the page's
// address, and the texts a run leaves.

#include "web/PageSession.h"

#include "experiment/bulk/BulkCount.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/MemoCapacity.h"
#include "web/PageBoundary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cmath>
#include <cstdio>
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

// The state text of the generator as SeedRandom(startValue) leaves it:
// Low := startValue, High := 0, then one 32-bit step of Low.
std::string SeededStateText(std::uint32_t startValue)
{
    const std::uint32_t low = startValue * 0x015A4E35U + 1U;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, std::uint64_t{low});
    return std::string(hex) + ":" + std::to_string(startValue);
}

// The start value that a csv record names: its last field.
std::string RecordStartValue(const std::string& record)
{
    const std::size_t comma = record.rfind(',');
    return comma == std::string::npos ? std::string() : record.substr(comma + 1, record.size() - comma - 2);
}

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

// The state text that Take(kState) gives starts the generator there again,
// with the start value of its sequence; any other text but the empty one is
// refused, and the generator then starts from the start-up seed as for the
// empty one.
TEST_F(PageSessionTest, TheStateTextStartsTheGeneratorAgain)
{
    const std::string startup = Take(TakeKind::kState);
    EXPECT_EQ(startup, SeededStateText(1));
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
    ASSERT_EQ(after.substr(16), ":1");
    const std::string word = after.substr(0, 16);
    const Case cases[] = {
        {"", true, startup},
        {after, true, after},
        {upper, true, after},
        {startup, true, startup},
        {word + ":0", true, word + ":0"},
        {word + ":7", true, word + ":7"},
        {word + ":4294967295", true, word + ":4294967295"},
        {word + ":007", true, word + ":7"},
        {after.substr(1), false, startup},
        {word, false, startup},
        {word + ":", false, startup},
        {word + ":4294967296", false, startup},
        {word + ":-1", false, startup},
        {word + ": 7", false, startup},
        {word + ":7 ", false, startup},
        {word + ":+7", false, startup},
        {word + "0:1", false, startup},
        {"0123456789abcdeg:1", false, startup},
        {"-123456789abcdef:1", false, startup},
        {" 123456789abcdef:1", false, startup},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(session.Start(Put("")));
        BeginRun("1000", false);
        Finish();
        EXPECT_EQ(session.Start(Put(c.state)), c.taken) << "state text '" << c.state << "'";
        EXPECT_EQ(Take(TakeKind::kState), c.expected) << "state text '" << c.state << "'";
        // The next run's record names the start value that came with the state.
        ASSERT_EQ(BeginRun("100", false), kListed);
        Finish();
        EXPECT_EQ(RecordStartValue(Take(TakeKind::kRecord)), c.expected.substr(17)) << "state text '" << c.state << "'";
    }
}

// Restart takes a start value's text as the command line's --seed does: the
// generator from SeedRandom of it, and the records of the runs after it
// naming it; any other text changes nothing and leaves a note that names it
// and the range.
TEST_F(PageSessionTest, RestartStartsTheSequenceFromTheStartValueOfItsText)
{
    struct Case {
        std::string text;
        std::optional<std::uint32_t> startValue;  // nothing: refused
    };
    const Case cases[] = {
        {"0", 0},
        {"1", 1},
        {"7", 7},
        {"2147483648", 2147483648U},
        {"4294967295", 4294967295U},
        {"007", 7},
        {" 7\t", 7},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"4294967296", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"7 7", std::nullopt},
        {"sieben", std::nullopt},
        {std::string(40, 'x'), std::nullopt},
        {"\xE2\x80\x9E" "7" "\xE2\x80\x9C", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string what = "start value text '" + c.text + "'";
        session = PageSession();
        ASSERT_TRUE(session.Start(Put("")));
        ASSERT_EQ(BeginRun("1000", false), kListed);
        ASSERT_EQ(Finish(), kDone);
        const std::string before = Take(TakeKind::kState);
        EXPECT_EQ(session.Restart(Put(c.text)), c.startValue ? 1 : 0) << what;
        EXPECT_EQ(Take(TakeKind::kState), c.startValue ? SeededStateText(*c.startValue) : before) << what;
        EXPECT_EQ(Take(TakeKind::kSettingsNote),
                  c.startValue ? ""
                               : "„" + c.text +
                                     "“ ist kein Startwert: Ein Startwert ist eine ganze Zahl von 0 bis 4294967295. "
                                     "Der Zufallsgenerator zieht weiter wie bisher.")
            << what;
        // The runs after it name the start value of their sequence, a
        // failed one too.
        for (const std::string_view count : {"20", "abc"}) {
            BeginRun(count, false);
            Finish();
            EXPECT_EQ(RecordStartValue(Take(TakeKind::kRecord)), std::to_string(c.startValue.value_or(1)))
                << what << ", count " << count;
        }
    }
}

// A restart keeps the chart's runs, is refused while a run goes on, and
// leaves the run before it over for good: it can no longer be dropped,
// which would put the generator back behind the restart.
TEST_F(PageSessionTest, RestartKeepsTheChartAndEndsTheRunBefore)
{
    ASSERT_EQ(BeginRun("1000", false), kListed);
    ASSERT_EQ(Finish(), kDone);
    const std::string chart = Take(TakeKind::kChartMarkup);
    ASSERT_EQ(BeginRun("10000", true), kListed);
    ASSERT_EQ(session.Step(), kListed);
    const std::string going = Take(TakeKind::kState);
    EXPECT_EQ(session.Restart(Put("7")), kOutOfOrder);
    EXPECT_EQ(session.ReadLink(-1, -1, Put("7")), kOutOfOrder);
    EXPECT_EQ(Take(TakeKind::kState), going);
    ASSERT_EQ(Finish(), kDone);
    const std::string twoRuns = Take(TakeKind::kChartMarkup);
    ASSERT_NE(twoRuns, chart);
    ASSERT_EQ(session.Restart(Put("7")), 1);
    EXPECT_EQ(Take(TakeKind::kChartMarkup), twoRuns);
    EXPECT_EQ(session.AbandonRun(), kOutOfOrder);
    EXPECT_EQ(Take(TakeKind::kState), SeededStateText(7));
    EXPECT_EQ(Take(TakeKind::kRecord), "") << "the run before has handed over its record";
    ASSERT_EQ(BeginRun("1000", false), kListed);
    ASSERT_EQ(Finish(), kDone);
    EXPECT_NE(Take(TakeKind::kChartMarkup).find(">alle zusammen 12000</text>"), std::string::npos);
}

// The status line of the start value: the first numbers of its sequence
// until a run draws, then the sequence going on; a run that draws nothing,
// and one dropped, leave the generator where it was.
TEST_F(PageSessionTest, TheStartStatusSaysFromWhichStartValueTheNextRunDraws)
{
    const auto fresh = [](std::string_view k) {
        return "Der nächste Versuch zieht vom Startwert " + std::string(k) + " an, vom Anfang seiner Folge.";
    };
    const auto goesOn = [](std::string_view k) {
        return "Der nächste Versuch zieht weiter in der Folge des Startwerts " + std::string(k) + ".";
    };
    enum class Call { kRun, kFailedRun, kRunOfNone, kAbandon, kRestart7, kRestartRefused, kStartAgain };
    struct Case {
        Call call;
        std::string status;
    };
    const Case cases[] = {
        {Call::kFailedRun, fresh("1")},  {Call::kRunOfNone, fresh("1")},    {Call::kRun, goesOn("1")},
        {Call::kAbandon, fresh("1")},    {Call::kRun, goesOn("1")},         {Call::kRestartRefused, goesOn("1")},
        {Call::kRestart7, fresh("7")},   {Call::kRun, goesOn("7")},         {Call::kStartAgain, goesOn("7")},
        {Call::kRestart7, fresh("7")},   {Call::kStartAgain, fresh("7")},
    };
    EXPECT_EQ(Take(TakeKind::kStartStatus), fresh("1")) << "at the start";
    int step = 0;
    for (const Case& c : cases) {
        switch (c.call) {
        case Call::kRun: BeginRun("100", false); Finish(); break;
        case Call::kFailedRun: BeginRun("abc", false); Finish(); break;
        case Call::kRunOfNone: BeginRun("-5", false); Finish(); break;
        case Call::kAbandon: session.AbandonRun(); break;
        case Call::kRestart7: session.Restart(Put("7")); break;
        case Call::kRestartRefused: session.Restart(Put("x")); break;
        case Call::kStartAgain: {
            const std::string state = Take(TakeKind::kState);
            session = PageSession();
            ASSERT_TRUE(session.Start(Put(state)));
            break;
        }
        }
        EXPECT_EQ(Take(TakeKind::kStartStatus), c.status) << "step " << ++step;
    }
}

// The settings of the page's address: each taken where it is a plain count,
// 0 or 1, a start value; a key left out is no fault, and each other text is
// named in the note, in the order of the keys.
TEST_F(PageSessionTest, TheAddressSetsUpTheRunsWithTheSettingsItGivesRight)
{
    constexpr auto kCount = static_cast<std::int32_t>(LinkTaken::kCount);
    constexpr auto kTicked = static_cast<std::int32_t>(LinkTaken::kListed);
    constexpr auto kUnticked = static_cast<std::int32_t>(LinkTaken::kUnlisted);
    constexpr auto kStart = static_cast<std::int32_t>(LinkTaken::kStartValue);
    const auto countNote = [](std::string_view t) {
        return "anzahl=„" + std::string(t) + "“ in der Adresse ist keine Anzahl von 0 bis 2147483647 und bleibt "
               "unbeachtet.";
    };
    const auto listedNote = [](std::string_view t) {
        return "liste=„" + std::string(t) + "“ in der Adresse ist weder 0 noch 1 und bleibt unbeachtet.";
    };
    const auto startNote = [](std::string_view t) {
        return "startwert=„" + std::string(t) + "“ in der Adresse ist kein Startwert von 0 bis 4294967295 und bleibt "
               "unbeachtet.";
    };
    const std::string umlauts40 = [] {
        std::string text;
        for (int i = 0; i < 40; ++i) text += "ä";
        return text;
    }();
    using Text = std::optional<std::string>;
    struct Case {
        Text count;
        Text listed;
        Text startValue;
        std::int32_t taken;
        std::string note;
        std::uint32_t sequence;  // the start value of the sequence afterwards
    };
    const Case cases[] = {
        {{}, {}, {}, 0, "", 1},
        {"10000", "1", "7", kCount | kTicked | kStart, "", 7},
        {"0", "0", "0", kCount | kUnticked | kStart, "", 0},
        {"2147483647", {}, "4294967295", kCount | kStart, "", 4294967295U},
        {"007", {}, " 42 ", kCount | kStart, "", 42},
        {{}, "1", {}, kTicked, "", 1},
        {"2147483648", {}, {}, 0, countNote("2147483648"), 1},
        {"00000000001", {}, {}, 0, countNote("00000000001"), 1},
        {"", {}, {}, 0, countNote(""), 1},
        {" 10", {}, {}, 0, countNote(" 10"), 1},
        {"-5", {}, {}, 0, countNote("-5"), 1},
        {"+5", {}, {}, 0, countNote("+5"), 1},
        {"$10", {}, {}, 0, countNote("$10"), 1},
        {"1e3", {}, {}, 0, countNote("1e3"), 1},
        {"10 000", {}, {}, 0, countNote("10 000"), 1},
        {{}, "true", {}, 0, listedNote("true"), 1},
        {{}, "", {}, 0, listedNote(""), 1},
        {{}, "01", {}, 0, listedNote("01"), 1},
        {{}, " 1", {}, 0, listedNote(" 1"), 1},
        {{}, {}, "4294967296", 0, startNote("4294967296"), 1},
        {{}, {}, "-1", 0, startNote("-1"), 1},
        {{}, {}, "", 0, startNote(""), 1},
        {"zehn", "ja", "Null", 0, countNote("zehn") + " " + listedNote("ja") + " " + startNote("Null"), 1},
        {"<b>5</b>", "1", "9", kTicked | kStart, countNote("<b>5</b>"), 9},
        // A long text is quoted by its first 40 characters, whole ones.
        {std::string(41, '7'), {}, {}, 0, countNote(std::string(40, '7') + "…"), 1},
        {{}, umlauts40 + "ö", {}, 0, listedNote(umlauts40 + "…"), 1},
        {{}, {}, umlauts40, 0, startNote(umlauts40), 1},
    };
    for (const Case& c : cases) {
        std::ostringstream what;
        for (const Text& t : {c.count, c.listed, c.startValue}) what << (t ? "'" + *t + "' " : "none ");
        session = PageSession();
        ASSERT_TRUE(session.Start(Put("")));
        const std::string input = c.count.value_or("") + c.listed.value_or("") + c.startValue.value_or("");
        Put(input);
        const auto length = [](const Text& t) { return t ? static_cast<std::int32_t>(t->size()) : -1; };
        EXPECT_EQ(session.ReadLink(length(c.count), length(c.listed), length(c.startValue)), c.taken) << what.str();
        EXPECT_EQ(Take(TakeKind::kSettingsNote), c.note) << what.str();
        EXPECT_EQ(Take(TakeKind::kState), SeededStateText(c.sequence)) << what.str();
    }
    // A long text is quoted by its first 40 characters.
    EXPECT_EQ(session.Restart(Put(std::string(1 << 20, '9'))), 0);
    EXPECT_EQ(Take(TakeKind::kSettingsNote), "„" + std::string(40, '9') + "…“ ist kein Startwert: Ein Startwert ist "
              "eine ganze Zahl von 0 bis 4294967295. Der Zufallsgenerator zieht weiter wie bisher.");

    // A length past the input takes what is left of it.
    Put("1017");
    EXPECT_EQ(session.ReadLink(2, 1, 9), kCount | kTicked | kStart);
    EXPECT_EQ(Take(TakeKind::kState), SeededStateText(7));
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
