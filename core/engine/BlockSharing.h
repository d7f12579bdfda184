#pragma once

#include <array>
#include <cstdint>

namespace vemo {

/// Decides, block after block, whether the render thread hands a block's tasks to the workers or
/// renders them alone: whichever took less time per frame lately, a near tie going to the render
/// thread alone. Handing over costs (waking
/// workers, lane state moving between caches, waiting for the last task), so a plan of a few
/// cheap lanes renders faster alone, and one of many heavy lanes faster shared; what pays also
/// moves with the notes held, the machine's load and the threads' scheduling. So the render
/// thread times each block it renders (a cycle counter, no system call), keeps to the way that
/// costs less, and now and then tries the other for a few blocks: soon after a plan changes or
/// the cost moves, seldom while it stays put. Where the block goes never changes what it renders.
///
/// Render thread only; plain state, no allocation.
class BlockSharing {
public:
    /// Ticks of a clock that costs a few cycles to read and never enters the system (the time
    /// stamp counter on x86, the virtual counter on ARM): only ratios of its readings matter.
    static uint64_t now();

    /// Whether the next block is to be shared.
    bool share() const { return sharing != probing; }
    /// What the block just rendered, shared or not as share() said, took for `frames` frames:
    /// `ticks` on the render thread from start to end, and `workTicks` summed over its tasks on
    /// whichever threads rendered them (the same as `ticks` when rendered alone). Blocks under a
    /// minimum length are neither shared nor measured.
    void measured(int frames, uint64_t ticks, uint64_t workTicks);
    /// A new plan: nothing measured holds any more. Starts alone.
    void reset();

    /// Blocks of the way taken whose median cost stands for it.
    static constexpr int window = 8;
    /// A trial of the other way: blocks not measured first (workers woken from sleep, lane state
    /// on its way to their caches), then blocks measured.
    static constexpr int trialWarmUp = 2;
    static constexpr int trialBlocks = 4;
    /// Blocks between trials: the first after a change, doubled after every trial that keeps
    /// the way, up to the last.
    static constexpr uint32_t firstInterval = 16;
    static constexpr uint32_t longestInterval = 1024;
    /// Once sharing has cost more than rendering alone (in two trials in a row), no trial comes
    /// while the tasks' work stays below `regrowth` times what it was then, but one every
    /// `lostInterval` blocks: a few light lanes would otherwise pay a trial's hand-overs (and
    /// noise's false wins) again and again.
    static constexpr double regrowth = 1.5;
    static constexpr uint32_t lostInterval = 8192;
    /// What sharing must save of rendering alone, at least, to be taken, and then to be kept:
    /// the workers' time is not free (a tie goes to the render thread alone), and noise must not
    /// toggle the way.
    static constexpr double gainToShare = 0.15;
    static constexpr double gainToKeepSharing = 0.10;
    /// Blocks in a row whose tasks took more than `drift` times, or less than 1 / `drift` of,
    /// what they took when the way was chosen: the work changed (notes came or went), time for
    /// a trial. (What a shared block takes from start to end hides much of such a change behind
    /// the cost of handing over.)
    static constexpr double drift = 2.0;
    static constexpr int driftBlocks = 3;

private:
    /// The latest blocks of one way, ticks per frame: from start to end, and of their tasks.
    struct Costs {
        std::array<double, window> walls{};
        std::array<double, window> works{};
        int count = 0;
        int next = 0;
        void clear() { count = next = 0; }
        void add(double wall, double work);
        /// Forgets all but the latest `latest` blocks.
        void keepLatest(int latest);
        double median(const std::array<double, window>& values) const;
    };
    void beginTrial();
    /// Compares the way tried with the way taken, and takes the better.
    void endTrial();

    bool sharing = false;
    /// A trial of the other way is under way, `trialDone` blocks into it.
    bool probing = false;
    int trialDone = 0;
    uint32_t untilTrial = firstInterval;
    uint32_t interval = firstInterval;
    int drifted = 0;
    /// Per way: 0 alone, 1 shared.
    std::array<Costs, 2> costs;
    /// What the tasks of the way taken took when it was chosen or kept (0 before any trial).
    double chosenWork = 0.0;
    /// What the tasks took, rendered alone, when sharing last cost more than that in two trials
    /// in a row (0: it did not at the latest trials).
    double lostAtWork = 0.0;
    int lostTrials = 0;
    /// Blocks measured since the latest trial began (counted up to lostInterval).
    uint32_t sinceTrial = 0;
};

} // namespace vemo
