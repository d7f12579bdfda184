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

void pause() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

#if defined(__linux__)
void futexWait(std::atomic<uint32_t>& word, uint32_t expected) {
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT_PRIVATE, expected, nullptr,
            nullptr, 0);
}
void futexWakeAll(std::atomic<uint32_t>& word) {
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr,
            nullptr, 0);
}
#else
void futexWait(std::atomic<uint32_t>& word, uint32_t expected) {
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

void RenderWorkers::wake() {
    followSchedulingOfCaller();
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
            const auto deadline = std::chrono::steady_clock::now() + spinTime;
            for (int n = 1;; ++n) {
                pause();
                r = round.load(std::memory_order_acquire);
                if (r != seen || stopping.load(std::memory_order_relaxed)) break;
                if (n % 64 == 0 && std::chrono::steady_clock::now() > deadline) break;
            }
            if (r == seen && !stopping.load(std::memory_order_relaxed)) {
                const uint32_t word = wakeWord.load(std::memory_order_seq_cst);
                sleepers.fetch_add(1, std::memory_order_seq_cst);
                if (round.load(std::memory_order_seq_cst) == seen &&
                    !stopping.load(std::memory_order_seq_cst))
                    futexWait(wakeWord, word);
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

std::size_t RenderWorkers::defaultRenderThreads(unsigned cores) {
    const unsigned workers = cores > 1 ? std::min(4u, cores - 1) : 0u;
    return 1 + workers;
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
