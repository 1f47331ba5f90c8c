// The trial automaton on hand-made codes: chunks read from every phase, and
// blocks whose trials cross chunks, segments and blocks, against the
// expected counts and against a reading draw by draw.

#include "TestSeed.h"
#include "experiment/bulk/BlockCodes.h"
#include "experiment/bulk/DrawCoding.h"
#include "experiment/bulk/FillChoice.h"
#include "experiment/RandomState.h"
#include "experiment/bulk/TrialAutomaton.h"
#include "experiment/TrialRule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace experiment {

std::ostream& operator<<(std::ostream& out, const Counts& c)
{
    return out << "{trials " << c.fields[kTrials] << ", five heads " << c.fields[kFiveHeads] << ", six heads normal "
               << c.fields[kSixHeadsNormal] << ", double-headed " << c.fields[kDoubleHeaded] << "}";
}

namespace {

Counts MakeCounts(std::int64_t trials, std::int64_t fiveHeads, std::int64_t sixHeadsNormal, std::int64_t doubleHeaded)
{
    return {{trials, fiveHeads, sixHeadsNormal, doubleHeaded}};
}

// A draw as a code keeps it. kDoubleHeaded (even, 5 divides: digit 0) is the
// double-headed coin at a coin draw and tails at a throw; kHeads (odd) is a
// normal coin at a coin draw and heads at a throw.
struct Draw {
    bool heads;
    bool fiveDivides;
};
constexpr Draw kDoubleHeaded{false, true};
constexpr Draw kHeads{true, false};

// A block of draws, each kDoubleHeaded unless set otherwise: read from any
// phase, every draw after the first ends a trial.
class Block {
public:
    Block() { Set(0, std::vector<Draw>(kBlockDraws, kDoubleHeaded)); }
    explicit Block(const BlockCodes& codes) { std::memcpy(codes_, codes, sizeof codes_); }

    // Sets the draws from block draw `first` on (0..kBlockDraws - 1; draw d
    // lies in segment d / kSegmentDraws).
    void Set(std::uint64_t first, const std::vector<Draw>& draws)
    {
        for (std::uint64_t d = first; const Draw& draw : draws) {
            const auto lane = static_cast<int>(d / kSegmentDraws);
            const auto inSegment = static_cast<int>(d % kSegmentDraws);
            std::uint64_t& word = codes_[inSegment / kWordDraws][lane];
            const int bit = CodeBit(inSegment % kWordDraws);
            word &= ~(std::uint64_t{1} << bit | std::uint64_t{1} << (bit + kFiveDividesShift));
            word |= std::uint64_t{draw.heads} << bit | std::uint64_t{draw.fiveDivides} << (bit + kFiveDividesShift);
            ++d;
        }
    }

    [[nodiscard]] const BlockCodes& Codes() const noexcept { return codes_; }

private:
    alignas(kCacheLine) BlockCodes codes_{};
};

std::vector<Draw> Repeated(Draw draw, int n) { return std::vector<Draw>(static_cast<std::size_t>(n), draw); }

// The block read draw by draw in order, from `start`, until `trials` trials
// have ended or the block is done.
struct Reading {
    Counts counts;
    TrialPhase end = kCoinDraw;
    std::uint64_t draws = 0;
};

Reading ReadDrawByDraw(const BlockCodes& codes, TrialPhase start, std::int64_t trials = -1)
{
    Reading reading{.counts = {}, .end = start};
    for (int lane = 0; lane < kLanes; ++lane) {
        for (int chunk = 0; chunk < kSegmentChunks; ++chunk) {
            const unsigned code = ChunkCode(codes, lane, chunk);
            for (int j = 0; j < kChunkDraws; ++j) {
                if (reading.counts.fields[kTrials] == trials) return reading;
                const TrialStep t =
                    StepCoded(reading.end, ((code >> j) & 1) != 0, ((code >> (kFiveDividesShift + j)) & 1) != 0);
                reading.counts.Add(Packed(t));
                reading.end = t.next;
                ++reading.draws;
            }
        }
    }
    return reading;
}

TEST(TrialAutomatonTest, AChunkFromEachPhase)
{
    // Bits 0..3: heads of draws 0..3; bits 4..7: 5 divides them.
    struct Case {
        unsigned code;
        TrialPhase start;
        Counts expected;
        TrialPhase end;
    };
    const Case cases[] = {
        {0x00, kCoinDraw, MakeCounts(2, 0, 0, 0), kCoinDraw},  // normal coin (digit 2, 4, 6, 8), tails, twice
        {0xF0, kCoinDraw, MakeCounts(4, 4, 0, 4), kCoinDraw},  // digit 0 four times
        {0x11, kCoinDraw, MakeCounts(2, 0, 0, 0), kCoinDraw},  // odd and 5 divides: digit 5, a normal coin
        {0x0F, kCoinDraw, MakeCounts(0, 0, 0, 0), 4},          // normal coin, three heads
        {0x0F, 3, MakeCounts(1, 1, 1, 0), kCoinDraw},          // throws 3 to 6 heads
        {0x0F, 6, MakeCounts(1, 0, 1, 0), 3},                  // the sixth heads, a new coin, two heads
        {0x00, 5, MakeCounts(2, 0, 0, 0), 1},                  // the fifth throw tails
        {0x0E, 5, MakeCounts(1, 0, 0, 0), 3},
        {0xF1, 5, MakeCounts(3, 3, 0, 2), kCoinDraw},          // at a throw, 5 divides means nothing
        {0xF0, 6, MakeCounts(4, 3, 0, 3), kCoinDraw},          // tails at the sixth throw
        {0xFF, 1, MakeCounts(0, 0, 0, 0), 5},
        {0xFF, 2, MakeCounts(0, 1, 0, 0), 6},
    };
    for (const Case& c : cases) {
        const std::uint64_t entry = ChunkEntry(c.code, c.start);
        const std::string what = "code " + std::to_string(c.code) + " from phase " + std::to_string(c.start);
        Counts counts;
        counts.Add(entry);
        EXPECT_EQ(counts, c.expected) << what;
        EXPECT_EQ(PhaseOf(entry), c.end) << what;
    }
}

// A block whose trials all end within it, read from `start`.
struct BlockCase {
    std::string name;
    TrialPhase start;
    std::vector<std::pair<std::uint64_t, std::vector<Draw>>> draws;
    std::optional<Counts> expected;  // else only as draw by draw
    TrialPhase end;
};

std::vector<BlockCase> BlockCases()
{
    // One trial of seven draws with six heads, the rest double-headed.
    const Counts oneSixHeadsTrial = MakeCounts(32762, 32762, 1, 32761);
    std::vector<BlockCase> cases{
        {"double-headed only", kCoinDraw, {}, MakeCounts(32768, 32768, 0, 32768), kCoinDraw},
        {"six heads across chunks 0 to 2", kCoinDraw, {{2, Repeated(kHeads, 7)}}, oneSixHeadsTrial, kCoinDraw},
        {"a trial open at the block's end", kCoinDraw, {{kBlockDraws - 3, Repeated(kHeads, 3)}},
         MakeCounts(32765, 32765, 0, 32765), 3},
        {"every segment ending at throw 6", kCoinDraw, {}, {}, 6},
    };
    // The last case: each segment ends with a normal coin and five heads, so
    // that every segment but the first begins at the sixth throw, tails.
    BlockCase& each = cases.back();
    for (int lane = 0; lane < kLanes; ++lane) {
        each.draws.push_back({std::uint64_t{kSegmentDraws} * (lane + 1) - 6, Repeated(kHeads, 6)});
    }
    const std::int64_t doubleHeaded = kLanes * (kSegmentDraws - 6) - (kLanes - 1);
    each.expected = MakeCounts(doubleHeaded + kLanes - 1, doubleHeaded + kLanes, 0, doubleHeaded);
    for (TrialPhase k = 1; k <= kLastThrow; ++k) {
        // Segment 0 ends with a normal coin and k - 1 heads; segment 1, read
        // from a guessed coin draw, truly begins at throw k.
        cases.push_back({"a trial across segments 0 and 1, entered at throw " + std::to_string(k), kCoinDraw,
                         {{kSegmentDraws - k, Repeated(kHeads, k)}, {kSegmentDraws, Repeated(kHeads, 7 - k)}},
                         oneSixHeadsTrial, kCoinDraw});
        // The block truly begins at throw k, its trial begun in the block
        // before; the fifth heads is this block's unless k is 6.
        const std::int64_t doubleHeaded = 32761 + k;
        cases.push_back({"a trial across two blocks, entered at throw " + std::to_string(k), k,
                         {{0, Repeated(kHeads, 7 - k)}},
                         MakeCounts(doubleHeaded + 1, doubleHeaded + (k <= kFifthThrow ? 1 : 0), 1, doubleHeaded),
                         kCoinDraw});
        // Segment 1 all heads: its true reading and the guessed one run a
        // trial of seven draws each, k apart, and never meet within it.
        cases.push_back({"readings that do not meet within segment 1, entered at throw " + std::to_string(k),
                         kCoinDraw,
                         {{kSegmentDraws - k, Repeated(kHeads, k)}, {kSegmentDraws, Repeated(kHeads, kSegmentDraws)}},
                         std::nullopt, kCoinDraw});
        // Segment 1 begins with nine heads: the readings run apart until the
        // draw after them ends both trials, so they meet in chunk 2, past
        // the chunks that every segment reads both ways.
        cases.push_back({"readings that meet in chunk 2 of segment 1, entered at throw " + std::to_string(k),
                         kCoinDraw,
                         {{kSegmentDraws - k, Repeated(kHeads, k)}, {kSegmentDraws, Repeated(kHeads, 9)}},
                         std::nullopt, kCoinDraw});
    }
    return cases;
}

Block BuildBlock(const BlockCase& c)
{
    Block block;
    for (const auto& [first, draws] : c.draws) block.Set(first, draws);
    return block;
}

TEST(TrialAutomatonTest, HandMadeBlocksFromEveryGuessedStart)
{
    for (const BlockCase& c : BlockCases()) {
        const Block block = BuildBlock(c);
        const Reading byDraw = ReadDrawByDraw(block.Codes(), c.start);
        if (c.expected) {
            EXPECT_EQ(byDraw.counts, *c.expected) << c.name << ", draw by draw";
            EXPECT_EQ(byDraw.end, c.end) << c.name << ", draw by draw";
        }
        Counts counts;
        const TrialPhase end = ReadBlock(block.Codes(), c.start, counts);
        EXPECT_EQ(counts, byDraw.counts) << c.name;
        EXPECT_EQ(end, byDraw.end) << c.name;
    }
}

TEST(TrialAutomatonTest, ReadingUpToATrialEndsAtItsDraw)
{
    struct Case {
        std::string name;
        BlockCase block;
        std::int64_t trials;
        Counts expected;
        std::uint64_t draws;
    };
    const BlockCase plain{"double-headed only", kCoinDraw, {}, {}, kCoinDraw};
    const BlockCase acrossSegments{"", kCoinDraw, {{kSegmentDraws - 3, Repeated(kHeads, 3)}, {kSegmentDraws, Repeated(kHeads, 4)}}, {}, kCoinDraw};
    const BlockCase enteredAtSixthThrow{"", 6, {{0, Repeated(kHeads, 1)}}, {}, kCoinDraw};
    const Case cases[] = {
        {"the first draw", plain, 1, MakeCounts(1, 1, 0, 1), 1},
        {"a chunk's last draw", plain, 4, MakeCounts(4, 4, 0, 4), 4},
        {"the next chunk's first draw", plain, 5, MakeCounts(5, 5, 0, 5), 5},
        {"a segment's last draw", plain, kSegmentDraws, MakeCounts(512, 512, 0, 512), kSegmentDraws},
        {"the next segment's first draw", plain, kSegmentDraws + 1, MakeCounts(513, 513, 0, 513), kSegmentDraws + 1},
        {"the block's last draw", plain, kBlockDraws, MakeCounts(32768, 32768, 0, 32768), kBlockDraws},
        {"a trial that ends in segment 1", acrossSegments, kSegmentDraws - 2, MakeCounts(510, 510, 1, 509),
         kSegmentDraws + 4},
        {"the trial before it", acrossSegments, kSegmentDraws - 3, MakeCounts(509, 509, 0, 509), kSegmentDraws - 3},
        {"a trial begun in the block before", enteredAtSixthThrow, 1, MakeCounts(1, 0, 1, 0), 1},
    };
    for (const Case& c : cases) {
        const Block block = BuildBlock(c.block);
        Counts counts;
        EXPECT_EQ(ReadTrials(block.Codes(), c.block.start, c.trials, counts), c.draws) << c.name;
        EXPECT_EQ(counts, c.expected) << c.name;
        const Reading byDraw = ReadDrawByDraw(block.Codes(), c.block.start, c.trials);
        EXPECT_EQ(byDraw.counts, c.expected) << c.name << ", draw by draw";
        EXPECT_EQ(byDraw.draws, c.draws) << c.name << ", draw by draw";
    }
}

TEST(TrialAutomatonTest, DrawnAndRandomBlocksFromEveryPhase)
{
    std::mt19937_64 random(kTestSeed);
    std::vector<Block> blocks(4);
    // Two blocks of the generator's draws, two of random codes.
    for (int b = 0; b < 2; ++b) {
        alignas(kCacheLine) DrawLanes lanes;
        for (std::uint64_t& lane : lanes) lane = Doubled(random());
        alignas(kCacheLine) BlockCodes codes;
        ChooseFillCodes(DrawInstructions::kPlainCpp)(lanes, codes);
        blocks[b] = Block(codes);
    }
    for (int b = 2; b < 4; ++b) {
        for (std::uint64_t d = 0; d < kBlockDraws; ++d) {
            const std::uint64_t bits = random();
            blocks[b].Set(d, {{(bits & 1) != 0, (bits & 6) == 0}});
        }
    }
    // Every block holds at least this many trials.
    std::uniform_int_distribution<std::int64_t> anyTrials(1, kBlockDraws / kMostTrialDraws);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        for (TrialPhase start = kCoinDraw; start <= kLastThrow; ++start) {
            const std::string what = "block " + std::to_string(b) + " from phase " + std::to_string(start);
            const Reading byDraw = ReadDrawByDraw(blocks[b].Codes(), start);
            Counts counts;
            EXPECT_EQ(ReadBlock(blocks[b].Codes(), start, counts), byDraw.end) << what;
            EXPECT_EQ(counts, byDraw.counts) << what;

            const std::int64_t trials = anyTrials(random);
            const Reading part = ReadDrawByDraw(blocks[b].Codes(), start, trials);
            Counts partCounts;
            EXPECT_EQ(ReadTrials(blocks[b].Codes(), start, trials, partCounts), part.draws) << what << ", " << trials;
            EXPECT_EQ(partCounts, part.counts) << what << ", " << trials << " trials";
        }
    }
}

}  // namespace
}  // namespace experiment
