#pragma once

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace vemo {

/// Flushes denormal results and inputs to zero for its lifetime and restores the previous
/// floating-point mode when it ends. Wraps each render call: denormals in feedback loops cost
/// hundreds of cycles per operation on x86.
class ScopedFlushDenormals {
public:
    ScopedFlushDenormals() {
#if defined(__x86_64__) || defined(__i386__)
        saved = _mm_getcsr();
        _mm_setcsr(saved | ftzBit | dazBit);
#elif defined(__aarch64__)
        uint64_t fpcr;
        asm volatile("mrs %0, fpcr" : "=r"(fpcr));
        saved = fpcr;
        fpcr |= fzBit;
        asm volatile("msr fpcr, %0" : : "r"(fpcr));
#endif
    }
    ~ScopedFlushDenormals() {
#if defined(__x86_64__) || defined(__i386__)
        _mm_setcsr(static_cast<unsigned>(saved));
#elif defined(__aarch64__)
        uint64_t fpcr = saved;
        asm volatile("msr fpcr, %0" : : "r"(fpcr));
#endif
    }
    ScopedFlushDenormals(const ScopedFlushDenormals&) = delete;
    ScopedFlushDenormals& operator=(const ScopedFlushDenormals&) = delete;

    /// This thread's floating-point control word, for another thread to take over (setMode).
    static uint64_t mode() {
#if defined(__x86_64__) || defined(__i386__)
        return _mm_getcsr();
#elif defined(__aarch64__)
        uint64_t fpcr;
        asm volatile("mrs %0, fpcr" : "=r"(fpcr));
        return fpcr;
#else
        return 0;
#endif
    }
    /// Makes this thread compute in `wanted` (a control word that mode() read).
    static void setMode(uint64_t wanted) {
#if defined(__x86_64__) || defined(__i386__)
        if (_mm_getcsr() != wanted) _mm_setcsr(static_cast<unsigned>(wanted));
#elif defined(__aarch64__)
        if (mode() != wanted) asm volatile("msr fpcr, %0" : : "r"(wanted));
#else
        static_cast<void>(wanted);
#endif
    }

    /// Whether denormal results are flushed to zero right now on this thread.
    static bool isFlushing() {
#if defined(__x86_64__) || defined(__i386__)
        return (_mm_getcsr() & ftzBit) != 0;
#elif defined(__aarch64__)
        uint64_t fpcr;
        asm volatile("mrs %0, fpcr" : "=r"(fpcr));
        return (fpcr & fzBit) != 0;
#else
        return false;
#endif
    }

private:
#if defined(__x86_64__) || defined(__i386__)
    static constexpr unsigned ftzBit = 1u << 15;
    static constexpr unsigned dazBit = 1u << 6;
#elif defined(__aarch64__)
    static constexpr uint64_t fzBit = 1ull << 24;
#endif
    uint64_t saved = 0;
};

} // namespace vemo
