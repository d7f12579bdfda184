#pragma once

// VEMO_AVX_CLONES marks a hot loop to be compiled twice, plain and with AVX, the copy chosen when
// the program loads; the binary still runs on any x86-64. Neither copy contracts to fused
// multiply-adds, so both give the same bits.
//
// The loader runs the chooser before a sanitizer's runtime is up, and an instrumented chooser
// crashes there, so sanitizer builds keep the plain copy only.
#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define VEMO_AVX_CLONES [[gnu::target_clones("avx", "default")]]
#else
#define VEMO_AVX_CLONES
#endif
