#include "core/engine/RenderWorkers.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>

#if defined(__linux__)
#include <linux/futex.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace vemo {

namespace {

/// How long a worker looks for the next round before it sleeps: long enough to bridge the gap
/// between two blocks of one render call, short next to the gap between render calls.
constexpr std::chrono::microseconds spinTime{50};
/// How long before an expected render call a sleeping worker wakes by itself: more than the
/// system usually takes to get a sleeping thread running again.
constexpr std::chrono::microseconds earlyWake{200};
/// How long after an expected render call a worker still waits for it awake.
constexpr std::chrono::microseconds lateCall{200};
/// Gaps between render calls the workers expect the next one after: a host's buffers from 16
/// frames at high rates to 8192 frames at low ones.
constexpr std::chrono::microseconds shortestCallGap{100};
constexpr std::chrono::milliseconds longestCallGap{200};

int64_t nanosecondsNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void pause() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

#if defined(__linux__)
/// Sleeps while `word` holds `expected`, at most `timeout` ns when positive.
void futexWait(std::atomic<uint32_t>& word, uint32_t expected, int64_t timeout = 0) {
    timespec limit{};
    limit.tv_sec = static_cast<time_t>(timeout / 1000000000);
    limit.tv_nsec = static_cast<long>(timeout % 1000000000);
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT_PRIVATE, expected,
            timeout > 0 ? &limit : nullptr, nullptr, 0);
}
void futexWakeAll(std::atomic<uint32_t>& word) {
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr,
            nullptr, 0);
}
#else
void futexWait(std::atomic<uint32_t>& word, uint32_t expected, int64_t = 0) {
    word.wait(expected, std::memory_order_acquire);
}
void futexWakeAll(std::atomic<uint32_t>& word) {
    word.notify_all();
}
#endif

} // namespace

RenderWorkers::RenderWorkers(std::size_t count, Work work, void* context)
    : work(work), context(context) {
    threads.reserve(count);
    for (std::size_t i = 0; i < count; ++i) threads.emplace_back([this, i] { run(i + 1); });
}

RenderWorkers::~RenderWorkers() {
    stopping.store(true, std::memory_order_seq_cst);
    wakeWord.fetch_add(1, std::memory_order_seq_cst);
    futexWakeAll(wakeWord);
    for (std::thread& t : threads) t.join();
}

void RenderWorkers::wake(uint64_t call) {
    followSchedulingOfCaller();
    if (call != lastCall) {
        const int64_t now = nanosecondsNow();
        const int64_t gap = now - lastCallTime;
        const bool steady = call == lastCall + 1 &&
                            gap >= std::chrono::nanoseconds(shortestCallGap).count() &&
                            gap <= std::chrono::nanoseconds(longestCallGap).count();
        expectedCall.store(steady ? now + gap : 0, std::memory_order_relaxed);
        lastCall = call;
        lastCallTime = now;
    }
    round.fetch_add(1, std::memory_order_seq_cst);
    // A worker announces itself before it checks the round one last time and sleeps: either it
    // sees this round, or this sees it and wakes it.
    if (sleepers.load(std::memory_order_seq_cst) > 0) {
        wakeWord.fetch_add(1, std::memory_order_seq_cst);
        futexWakeAll(wakeWord);
    }
}

void RenderWorkers::run(std::size_t index) {
    int appliedPolicy = -1;
    int appliedPriority = 0;
    // Rounds count from 0 when the pool is made, before any wake.
    uint64_t seen = 0;
    for (;;) {
        uint64_t r = round.load(std::memory_order_acquire);
        if (r == seen && !stopping.load(std::memory_order_acquire)) {
            // Spin a while, or, around the time a render call is expected, until a while after.
            const int64_t now = nanosecondsNow();
            const int64_t expected = expectedCall.load(std::memory_order_relaxed);
            const int64_t early = std::chrono::nanoseconds(earlyWake).count();
            int64_t deadline = now + std::chrono::nanoseconds(spinTime).count();
            if (expected != 0 && now >= expected - early)
                deadline =
                    std::max(deadline, expected + std::chrono::nanoseconds(lateCall).count());
            for (int n = 1;; ++n) {
                pause();
                r = round.load(std::memory_order_acquire);
                if (r != seen || stopping.load(std::memory_order_relaxed)) break;
                if (n % 64 == 0 && nanosecondsNow() > deadline) break;
                // Under real-time scheduling a thread of the same priority that waits for this
                // core (the render thread itself, woken by the host) cannot take it from a
                // spinning worker: let it run now and then.
                if (n % 1024 == 0) std::this_thread::yield();
            }
            if (r == seen && !stopping.load(std::memory_order_relaxed)) {
                // Sleep until woken, or until shortly before the next call is expected.
                const int64_t later = expectedCall.load(std::memory_order_relaxed) - early;
                const int64_t timeout = later - nanosecondsNow();
                const uint32_t word = wakeWord.load(std::memory_order_seq_cst);
                sleepers.fetch_add(1, std::memory_order_seq_cst);
                if (round.load(std::memory_order_seq_cst) == seen &&
                    !stopping.load(std::memory_order_seq_cst))
                    futexWait(wakeWord, word, timeout > 0 ? timeout : 0);
                sleepers.fetch_sub(1, std::memory_order_seq_cst);
                continue;
            }
        }
        if (stopping.load(std::memory_order_acquire)) return;
        seen = r;
        followScheduling(appliedPolicy, appliedPriority);
        work(context, index);
    }
}

void RenderWorkers::followSchedulingOfCaller() {
#if defined(__linux__)
    // The render thread's identity costs nothing to read; its policy is asked for (two system
    // calls, no lock) only when a new render thread calls, once per start of the audio output.
    const unsigned long self = pthread_self();
    if (self == followedThread) return;
    followedThread = self;
    const int policy = sched_getscheduler(0);
    sched_param param{};
    if (policy < 0 || sched_getparam(0, &param) != 0) return;
    wantedPriority.store(param.sched_priority, std::memory_order_relaxed);
    wantedPolicy.store(policy, std::memory_order_release);
#endif
}

void RenderWorkers::followScheduling(int& appliedPolicy, int& appliedPriority) {
#if defined(__linux__)
    const int policy = wantedPolicy.load(std::memory_order_acquire);
    const int priority = wantedPriority.load(std::memory_order_relaxed);
    if (policy < 0 || (policy == appliedPolicy && priority == appliedPriority)) return;
    appliedPolicy = policy;
    appliedPriority = priority;
    sched_param param{};
    param.sched_priority = priority;
    // Without the right to take a real-time policy the worker keeps its ordinary scheduling.
    sched_setscheduler(0, policy, &param);
#else
    (void)appliedPolicy;
    (void)appliedPriority;
#endif
}

std::size_t RenderWorkers::defaultRenderThreads(std::size_t cpus) {
    return 1 + (cpus > 1 ? std::min<std::size_t>(4, cpus - 1) : 0);
}

std::size_t RenderWorkers::parseRenderThreads(const char* text) {
    if (text == nullptr || *text == '\0') return 0;
    std::size_t value = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return 0;
        value = value * 10 + static_cast<std::size_t>(*c - '0');
        if (value > maxRenderThreads) return 0;
    }
    return value;
}

} // namespace vemo
