// Whether a block goes to the workers, decided from what blocks cost each way: fed with costs
// made up per block (ticks per frame), the choice must follow the cheaper way, find it again
// soon when the work changes, try the other way seldom while nothing changes, and not toggle on
// noise or on a preempted block.

#include "core/engine/BlockSharing.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace vemo::test {
namespace {

constexpr int blockFrames = 64;

/// What went which way.
struct Blocks {
    int shared = 0;
    /// Block number of the latest block of each way, -1 for none.
    int lastShared = -1;
    int lastAlone = -1;
};

/// Ticks of a block at `perFrame` ticks per frame.
uint64_t ticks(double perFrame) {
    return uint64_t(perFrame * blockFrames);
}
/// What the tasks of a shared block take, against the same tasks rendered alone (lane state
/// that moved to another core's cache).
constexpr double sharedWork = 1.1;

/// Blocks `from` ... `to` - 1 rendered through the gauge: each block's cost per frame comes
/// from `cost` (shared or not, block number), the work of its tasks from its cost alone.
Blocks run(BlockSharing& gauge, int from, int to, const std::function<double(bool, int)>& cost) {
    Blocks r;
    for (int block = from; block < to; ++block) {
        const bool shared = gauge.share();
        r.shared += shared ? 1 : 0;
        (shared ? r.lastShared : r.lastAlone) = block;
        gauge.measured(blockFrames, ticks(cost(shared, block)),
                       shared ? ticks(sharedWork * cost(false, block)) : ticks(cost(false, block)));
    }
    return r;
}

/// The way taken after `warm` blocks, judged by the blocks from then on: shared in `sharedMin`
/// ... `sharedMax` of them.
TEST(BlockSharingTest, TheCheaperWayIsTakenAndTheOtherTriedSeldom) {
    struct Case {
        const char* what;
        double alone, shared;
        double sharedMin, sharedMax; // fractions of 20000 blocks after the first 200
    };
    const Case cases[] = {
        {"two cheap lanes: sharing 35 % dearer", 100, 135, 0.0, 0.01},
        {"sharing twice as dear", 100, 200, 0.0, 0.01},
        {"many heavy lanes: sharing three times cheaper", 300, 100, 0.99, 1.0},
        {"sharing 20 % cheaper", 120, 100, 0.99, 1.0},
        {"a tie", 100, 100, 0.0, 0.01},
        {"sharing cheaper, but by less than the workers' time is worth", 100, 90, 0.0, 0.01},
        {"blocks that cost nothing", 0, 0, 0.0, 0.01},
    };
    for (const Case& c : cases) {
        BlockSharing gauge;
        const auto cost = [&](bool shared, int) { return shared ? c.shared : c.alone; };
        run(gauge, 0, 200, cost);
        const Blocks r = run(gauge, 200, 20200, cost);
        EXPECT_GE(r.shared, int(c.sharedMin * 20000)) << c.what;
        EXPECT_LE(r.shared, int(c.sharedMax * 20000)) << c.what;
    }
}

// Notes come (the lanes' work grows tenfold, and sharing starts to pay) and go again: the gauge
// follows within a few blocks each time, not at its next routine trial.
TEST(BlockSharingTest, WhenTheWorkChangesTheCheaperWayIsFoundWithinAFewBlocks) {
    BlockSharing gauge;
    const auto idle = [](bool shared, int) { return shared ? 30.0 : 10.0; };
    const auto playing = [](bool shared, int) { return shared ? 40.0 : 100.0; };
    run(gauge, 0, 5000, idle);
    EXPECT_FALSE(gauge.share());
    Blocks r = run(gauge, 5000, 5016, playing);
    EXPECT_TRUE(gauge.share());
    EXPECT_LE(r.lastAlone, 5000 + 12) << "shared from then on";
    run(gauge, 5016, 10000, playing);
    EXPECT_TRUE(gauge.share());
    r = run(gauge, 10000, 10016, idle);
    EXPECT_FALSE(gauge.share());
    EXPECT_LE(r.lastShared, 10000 + 12);
}

// Costs that scatter by ±20 % from block to block, with a block now and then that took ten
// times as long (the thread was preempted): the way is kept, and the cheaper one still found.
TEST(BlockSharingTest, NoiseAndPreemptedBlocksDoNotToggleTheWay) {
    for (const bool sharingPays : {false, true}) {
        BlockSharing gauge;
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> scatter(0.8, 1.2);
        std::uniform_int_distribution<int> spike(0, 99);
        const auto cost = [&](bool shared, int) {
            const double base = shared == sharingPays ? 100.0 : 125.0;
            return base * scatter(rng) * (spike(rng) == 0 ? 10.0 : 1.0);
        };
        run(gauge, 0, 500, cost);
        int changes = 0;
        bool way = gauge.share();
        int shared = 0;
        for (int block = 500; block < 20500; ++block) {
            const bool now = gauge.share();
            shared += now ? 1 : 0;
            changes += now != way ? 1 : 0;
            way = now;
            const double alone = cost(false, block);
            gauge.measured(blockFrames, ticks(now ? cost(true, block) : alone),
                           ticks(now ? sharedWork * alone : alone));
        }
        SCOPED_TRACE(sharingPays ? "sharing pays" : "sharing costs");
        // Each trial changes the way twice (there and back).
        EXPECT_LE(changes, 100);
        if (sharingPays)
            EXPECT_GT(shared, 19000);
        else
            EXPECT_LT(shared, 1000);
    }
}

// Two light lanes whose sharing costs more, block after block for minutes: once sharing has
// lost, it is not tried again every thousand blocks (each trial hands over blocks and may win by
// noise), only after a long while, or as soon as the work grows by half, which here makes
// sharing pay.
TEST(BlockSharingTest, AfterSharingLostOnlyMoreWorkOrALongWhileBringsATrial) {
    BlockSharing gauge;
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> scatter(0.95, 1.05);
    const auto light = [&](bool shared, int) { return (shared ? 135.0 : 100.0) * scatter(rng); };
    run(gauge, 0, 500, light);
    ASSERT_FALSE(gauge.share());
    const int blocks = 100000;
    const Blocks r = run(gauge, 500, 500 + blocks, light);
    const int trials = blocks / int(BlockSharing::lostInterval) + 1;
    EXPECT_LE(r.shared, trials * (BlockSharing::trialWarmUp + BlockSharing::trialBlocks));

    // 1.7 times the work, short of a drift: found at the next look, within the longest interval.
    const auto grown = [&](bool shared, int) { return (shared ? 100.0 : 170.0) * scatter(rng); };
    const int grownFrom = 500 + blocks;
    EXPECT_GT(run(gauge, grownFrom, grownFrom + 1100, grown).shared, 0);
    EXPECT_GT(run(gauge, grownFrom + 1100, grownFrom + 2100, grown).shared, 950);
}

// Sharing that saves 12 % is not begun for, but kept once begun; below 10 % it ends.
TEST(BlockSharingTest, SharingIsKeptWhileItSavesALittleLessThanItTookToBegin) {
    const auto saving = [](double fraction) {
        return [fraction](bool shared, int) { return shared ? 100.0 * (1.0 - fraction) : 100.0; };
    };
    BlockSharing fresh;
    run(fresh, 0, 2000, saving(0.12));
    EXPECT_FALSE(fresh.share());

    BlockSharing gauge;
    run(gauge, 0, 2000, saving(0.3));
    ASSERT_TRUE(gauge.share());
    const Blocks kept = run(gauge, 2000, 12000, saving(0.12));
    EXPECT_TRUE(gauge.share());
    EXPECT_GT(kept.shared, 9900);
    run(gauge, 12000, 14000, saving(0.08));
    EXPECT_FALSE(gauge.share());
}

TEST(BlockSharingTest, ANewPlanStartsAloneAndIsMeasuredAfresh) {
    BlockSharing gauge;
    const auto heavy = [](bool shared, int) { return shared ? 50.0 : 200.0; };
    run(gauge, 0, 1000, heavy);
    ASSERT_TRUE(gauge.share());
    gauge.reset();
    EXPECT_FALSE(gauge.share());
    // The new plan's lanes are cheap: it stays alone, whatever the old plan's sharing cost.
    const Blocks r = run(gauge, 0, 1000, [](bool shared, int) { return shared ? 30.0 : 10.0; });
    EXPECT_FALSE(gauge.share());
    EXPECT_LT(r.shared, 50);
}

} // namespace
} // namespace vemo::test
