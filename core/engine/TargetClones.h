#pragma once

// VEMO_AVX_CLONES marks a hot loop to be compiled three times, plain, with AVX and with AVX2,
// the copy chosen when the program loads; the binary still runs on any x86-64. No copy contracts
// to fused multiply-adds (the core is built with -ffp-contract=off), so all give the same bits.
// Only the marked function is cloned: a helper it calls that is not inlined exists once, for plain
// x86-64, so it must not take or return a four-double vector by value (core/engine/FastMath.h).
//
// The build defines VEMO_TARGET_CLONES only where a test program with a cloned member template
// links and runs with the build's own compiler and sanitizers (cmake/TargetClones.cmake); every
// other build keeps the plain copy only.
#if defined(VEMO_TARGET_CLONES) && defined(__x86_64__)
#define VEMO_AVX_CLONES [[gnu::target_clones("avx2", "avx", "default")]]
#else
#define VEMO_AVX_CLONES
#endif
