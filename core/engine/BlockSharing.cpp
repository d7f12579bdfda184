#include "core/engine/BlockSharing.h"

#include <algorithm>
#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace vemo {

uint64_t BlockSharing::now() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#elif defined(__aarch64__)
    uint64_t ticks;
    asm volatile("mrs %0, cntvct_el0" : "=r"(ticks));
    return ticks;
#else
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

void BlockSharing::Costs::add(double wall, double work) {
    walls[std::size_t(next)] = wall;
    works[std::size_t(next)] = work;
    next = (next + 1) % window;
    count = std::min(count + 1, window);
}

void BlockSharing::Costs::keepLatest(int latest) {
    const int n = std::min(latest, count);
    std::array<double, window> keptWalls{}, keptWorks{};
    for (int i = 0; i < n; ++i) {
        const auto from = std::size_t((next - n + i + window) % window);
        keptWalls[std::size_t(i)] = walls[from];
        keptWorks[std::size_t(i)] = works[from];
    }
    walls = keptWalls;
    works = keptWorks;
    count = n;
    next = n % window;
}

double BlockSharing::Costs::median(const std::array<double, window>& values) const {
    if (count == 0) return 0.0;
    std::array<double, window> sorted = values;
    const auto middle = sorted.begin() + count / 2;
    std::nth_element(sorted.begin(), middle, sorted.begin() + count);
    return *middle;
}

void BlockSharing::reset() {
    sharing = false;
    probing = false;
    trialDone = 0;
    untilTrial = interval = firstInterval;
    drifted = 0;
    for (Costs& c : costs) c.clear();
    chosenWork = 0.0;
    lostAtWork = 0.0;
    lostTrials = 0;
    sinceTrial = 0;
}

void BlockSharing::measured(int frames, uint64_t ticks, uint64_t workTicks) {
    if (frames <= 0) return;
    const double wall = static_cast<double>(ticks) / frames;
    const double work = static_cast<double>(workTicks) / frames;
    if (probing) {
        Costs& trial = costs[sharing ? 0 : 1];
        if (++trialDone > trialWarmUp) trial.add(wall, work);
        if (trial.count == trialBlocks) endTrial();
        return;
    }
    Costs& mine = costs[sharing ? 1 : 0];
    mine.add(wall, work);
    const bool away = chosenWork > 0.0 && (work > chosenWork * drift || work * drift < chosenWork);
    drifted = away ? drifted + 1 : 0;
    if (drifted >= driftBlocks) {
        // The way costs what the blocks since the change cost, not what came before them.
        mine.keepLatest(driftBlocks);
        interval = firstInterval;
        untilTrial = 0;
    }
    if (sinceTrial < lostInterval) ++sinceTrial;
    if (untilTrial > 0) --untilTrial;
    if (untilTrial != 0 || mine.count < driftBlocks) return;
    if (!sharing && lostAtWork > 0.0 && sinceTrial < lostInterval &&
        mine.median(mine.works) < lostAtWork * regrowth) {
        // Sharing lost at this much work or more: look again later.
        untilTrial = interval;
        return;
    }
    beginTrial();
}

void BlockSharing::beginTrial() {
    probing = true;
    trialDone = 0;
    sinceTrial = 0;
    drifted = 0;
    costs[sharing ? 0 : 1].clear();
}

void BlockSharing::endTrial() {
    probing = false;
    const Costs& kept = costs[sharing ? 1 : 0];
    const Costs& tried = costs[sharing ? 0 : 1];
    const double alone = costs[0].median(costs[0].walls);
    const double shared = costs[1].median(costs[1].walls);
    // What sharing saves of rendering alone (nothing of blocks that cost nothing).
    const double saving = alone > 0.0 ? 1.0 - shared / alone : 0.0;
    const bool share = saving >= (sharing ? gainToKeepSharing : gainToShare);
    if (share != sharing) {
        sharing = share;
        chosenWork = tried.median(tried.works);
        interval = firstInterval;
    } else {
        chosenWork = kept.median(kept.works);
        interval = std::min(interval * 2, longestInterval);
    }
    // Sharing lost for sure only where it cost more than rendering alone, twice in a row: a
    // saving short of the gain asked may be noise over a real one, and a single trial may have
    // found the workers asleep.
    lostTrials = !share && saving < 0.0 ? lostTrials + 1 : 0;
    lostAtWork = lostTrials >= 2 ? costs[0].median(costs[0].works) : 0.0;
    untilTrial = interval;
}

} // namespace vemo
