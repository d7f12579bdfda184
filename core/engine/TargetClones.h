#pragma once

// VEMO_AVX_CLONES marks a hot loop to be compiled three times, plain, with AVX and with AVX2,
// the copy chosen when the program loads; the binary still runs on any x86-64. No copy contracts
// to fused multiply-adds (the core is built with -ffp-contract=off), so all give the same bits.
//
// The loader runs the chooser before a sanitizer's runtime is up, and an instrumented chooser
// crashes there, so sanitizer builds keep the plain copy only.
#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define VEMO_AVX_CLONES [[gnu::target_clones("avx2", "avx", "default")]]
#else
#define VEMO_AVX_CLONES
#endif
