// The instruction sets the x86 implementations (engines/x86_impls.h) are
// compiled for. The build targets the baseline processor; each function of
// an implementation carries the attribute of its set, so one binary holds
// them all and the engines call one only where HostCpu() reports the set.
//
// A function is inlined only into callers whose set includes its own, so an
// implementation gives its helpers the same mark.
#pragma once

// SHA-1 and SHA-256 on the SHA extensions (engines/sha_ni.cpp).
#define ONDRIX_TARGET_SHA __attribute__((target("sha,sse4.1,ssse3")))

// CRC-32 folding, 16 bytes per register (engines/crc32_clmul.cpp).
#define ONDRIX_TARGET_CLMUL __attribute__((target("pclmul,sse4.1")))
// The same, 64 bytes per register.
#define ONDRIX_TARGET_AVX512_CLMUL \
  __attribute__((target("avx512f,avx512bw,avx512vl,vpclmulqdq,pclmul,sse4.1")))

// SHA-512's scalar rounds with rorx (engines/sha512.cpp).
#define ONDRIX_TARGET_BMI2 __attribute__((target("bmi2")))

// SHA-512 with the message schedule on vector registers
// (engines/sha512_vector.cpp): every function between a push and the pop
// gets the set, as the rounds come from an include file shared by both.
// clang ignores GCC's target pragma; its own pragma does the same.
#if defined(__clang__)
#define ONDRIX_TARGET_PUSH_AVX2 \
  _Pragma("clang attribute push(__attribute__((target(\"avx2,bmi2\"))), apply_to = function)")
#define ONDRIX_TARGET_PUSH_AVX512                                                       \
  _Pragma("clang attribute push(__attribute__((target(\"avx512f,avx512vl,avx2,bmi2\"))), \
          apply_to = function)")
#define ONDRIX_TARGET_POP _Pragma("clang attribute pop")
#else
#define ONDRIX_TARGET_PUSH_AVX2 _Pragma("GCC push_options") _Pragma("GCC target(\"avx2,bmi2\")")
#define ONDRIX_TARGET_PUSH_AVX512 \
  _Pragma("GCC push_options") _Pragma("GCC target(\"avx512f,avx512vl,avx2,bmi2\")")
#define ONDRIX_TARGET_POP _Pragma("GCC pop_options")
#endif
