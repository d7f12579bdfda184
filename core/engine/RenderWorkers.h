#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace vemo {

/// A fixed pool of threads that help the render thread with the lanes of a block. The render
/// thread announces each round of work with `wake` and goes on with the work itself: it never
/// waits for a worker to come. Each worker, once awake, calls the pool's work function once per
/// round it sees (a worker that comes late may find nothing left to do, or skip a round), then
/// spins a short while for the next round and finally sleeps on a futex until woken, or until
/// shortly before the next render call is expected, which it then waits for awake.
///
/// Threads are made by the constructor and joined by the destructor (main thread). Nothing a
/// worker does between rounds allocates, locks or logs.
class RenderWorkers {
public:
    /// Runs one round on a worker: `worker` is 1 ... size() (0 is the render thread).
    using Work = void (*)(void* context, std::size_t worker);

    /// Starts `count` workers that run `work(context, ...)` for every round.
    RenderWorkers(std::size_t count, Work work, void* context);
    ~RenderWorkers();
    RenderWorkers(const RenderWorkers&) = delete;
    RenderWorkers& operator=(const RenderWorkers&) = delete;

    std::size_t size() const { return threads.size(); }

    /// Render thread: a new round is ready, in render call `call` (a number that counts the
    /// render calls). Wakes the sleeping workers (one system call when any sleeps, none
    /// otherwise); the spinning ones see the round at once. Never waits.
    ///
    /// The first round of a call right after one that had rounds tells the workers when the
    /// next call is likely to come (a host calls at a steady pace): they sleep until shortly
    /// before it and wait for it awake, instead of being woken when it has come, which takes
    /// the system a good part of a block.
    void wake(uint64_t call);

    /// The number of render threads to use by default when the process may keep `cpus` CPUs
    /// busy (usableCPUs): the render thread and min(4, cpus - 1) workers.
    static std::size_t defaultRenderThreads(std::size_t cpus);
    /// Render threads for a setting (command line or environment): a whole number from 1 to
    /// maxRenderThreads, or 0 when the text is not one.
    static std::size_t parseRenderThreads(const char* text);
    static constexpr std::size_t maxRenderThreads = 16;

private:
    void run(std::size_t index);
    /// Render thread: when it runs under a real-time policy, the workers take the same one, so
    /// that no ordinary thread preempts a worker holding a lane the render thread waits for.
    void followSchedulingOfCaller();

    /// Worker: takes the scheduling the render thread last published, if it changed.
    void followScheduling(int& appliedPolicy, int& appliedPriority);

    Work work;
    void* context;
    std::vector<std::thread> threads;
    std::atomic<uint64_t> round{0};
    /// The render thread's scheduling policy and priority, for the workers to take.
    std::atomic<int> wantedPolicy{-1};
    std::atomic<int> wantedPriority{0};
    /// The futex word the sleeping workers wait on: changes with every wake that finds sleepers.
    std::atomic<uint32_t> wakeWord{0};
    std::atomic<int> sleepers{0};
    std::atomic<bool> stopping{false};
    /// When the next render call is likely to come (steady clock, ns), 0 when unknown.
    std::atomic<int64_t> expectedCall{0};
    /// The render thread whose scheduling the workers follow; render thread only.
    unsigned long followedThread = 0;
    /// The last render call with rounds and when its first round came; render thread only.
    uint64_t lastCall = 0;
    int64_t lastCallTime = 0;
};

} // namespace vemo
