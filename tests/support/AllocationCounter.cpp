#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_THREAD__)
#define VEMO_COUNT_BY_SANITIZER_HOOK 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VEMO_COUNT_BY_SANITIZER_HOOK 1
#endif
#endif

#ifdef VEMO_COUNT_BY_SANITIZER_HOOK
// gcc ships no header for the sanitizers' allocator interface.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*,
                                                                            std::size_t),
                                                         void (*freeHook)(const volatile void*));
#endif

namespace {

thread_local bool counting = false;
thread_local std::size_t allocations = 0;
// While a counter of every thread is open: its count (each thread adds to it).
std::atomic<bool> countingEverywhere{false};
std::atomic<std::size_t> allocationsEverywhere{0};
// VEMO_ABORT_ON_COUNTED_ALLOCATION=1 stops at the first counted allocation, for a debugger.
const bool abortOnCounted = std::getenv("VEMO_ABORT_ON_COUNTED_ALLOCATION") != nullptr;

void count() {
    if (countingEverywhere.load(std::memory_order_relaxed)) {
        allocationsEverywhere.fetch_add(1, std::memory_order_relaxed);
        if (abortOnCounted) std::abort();
    }
    if (!counting) return;
    ++allocations;
    if (abortOnCounted) std::abort();
}

#ifdef VEMO_COUNT_BY_SANITIZER_HOOK

// Under ThreadSanitizer the global operators stay the sanitizer's own: a replacement would be
// instrumented code freeing, on Qt's threads, what Qt allocated elsewhere under locks the
// sanitizer cannot see, and the reports would name our operator rather than Qt. Its allocator
// reports every allocation to a hook instead, which counts the same thing and malloc besides.
[[gnu::no_sanitize("thread")]] void countedAllocation(const volatile void*, std::size_t) {
    count();
}

[[maybe_unused]] const bool hookInstalled =
    __sanitizer_install_malloc_and_free_hooks(countedAllocation, nullptr) != 0;

} // namespace

#else

void* allocate(std::size_t size) {
    count();
    if (size == 0) size = 1;
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    count();
    const auto a = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return allocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return allocateAligned(size, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

#endif

namespace vemo::test {

AllocationCounter::AllocationCounter(Threads threads) : everyThread(threads == Threads::all) {
    if (everyThread) {
        allocationsEverywhere.store(0);
        countingEverywhere.store(true);
        return;
    }
    allocations = 0;
    counting = true;
}

AllocationCounter::~AllocationCounter() {
    if (everyThread)
        countingEverywhere.store(false);
    else
        counting = false;
}

std::size_t AllocationCounter::count() const {
    return everyThread ? allocationsEverywhere.load() : allocations;
}

} // namespace vemo::test
