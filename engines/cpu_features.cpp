#include "engines/cpu_features.h"

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
#define ONDRIX_X86 1
#if defined(_MSC_VER)
#include <intrin.h>
#else
#include <cpuid.h>
#endif
#endif

namespace ondrix {
namespace {

constexpr bool Bit(std::uint32_t reg, int n) { return (reg >> n) & 1u; }

#ifdef ONDRIX_X86
struct Regs {
  std::uint32_t a = 0, b = 0, c = 0, d = 0;
};

Regs Cpuid(std::uint32_t leaf, std::uint32_t subleaf = 0) {
  Regs r;
#if defined(_MSC_VER)
  int out[4];
  __cpuidex(out, int(leaf), int(subleaf));
  r = {std::uint32_t(out[0]), std::uint32_t(out[1]), std::uint32_t(out[2]), std::uint32_t(out[3])};
#else
  __cpuid_count(leaf, subleaf, r.a, r.b, r.c, r.d);
#endif
  return r;
}

// The register states the system saves on a thread switch (XCR0). Without
// OSXSAVE nothing beyond SSE may be used.
std::uint64_t SavedStates() {
#if defined(_MSC_VER)
  return _xgetbv(0);
#else
  std::uint32_t lo = 0, hi = 0;
  __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
  return (std::uint64_t(hi) << 32) | lo;
#endif
}

CpuFeatures Detect() {
  CpuidValues v;
  v.highest_leaf = Cpuid(0).a;
  if (v.highest_leaf >= 1) v.leaf1_c = Cpuid(1).c;
  if (v.highest_leaf >= 7) {
    const Regs l7 = Cpuid(7, 0);
    v.leaf7_b = l7.b;
    v.leaf7_c = l7.c;
  }
  // XGETBV is an invalid instruction unless the system has enabled it.
  if (Bit(v.leaf1_c, 27)) v.xcr0 = SavedStates();
  return FeaturesFromCpuid(v);
}
#else
CpuFeatures Detect() { return {}; }
#endif

}  // namespace

// Leaf 1's features need only leaf 1; those of leaf 7 read as absent on a
// processor whose highest leaf is below 7 (the values are 0 there).
CpuFeatures FeaturesFromCpuid(const CpuidValues& v) {
  CpuFeatures f;
  const std::uint32_t l1c = v.highest_leaf >= 1 ? v.leaf1_c : 0;
  const std::uint32_t l7b = v.highest_leaf >= 7 ? v.leaf7_b : 0;
  const std::uint32_t l7c = v.highest_leaf >= 7 ? v.leaf7_c : 0;
  f.ssse3 = Bit(l1c, 9);
  f.sse41 = Bit(l1c, 19);
  f.pclmul = Bit(l1c, 1);
  f.sha = Bit(l7b, 29) && f.sse41 && f.ssse3;
  f.bmi1 = Bit(l7b, 3);
  f.bmi2 = Bit(l7b, 8);
  const std::uint64_t xcr0 = Bit(l1c, 27) ? v.xcr0 : 0;  // OSXSAVE
  const bool ymm_saved = (xcr0 & 0x6) == 0x6;             // SSE and AVX state
  const bool zmm_saved = (xcr0 & 0xE6) == 0xE6;           // plus opmask and ZMM state
  const bool avx = Bit(l1c, 28) && ymm_saved;
  f.avx2 = avx && Bit(l7b, 5);
  f.avx512 = avx && zmm_saved && Bit(l7b, 16) && Bit(l7b, 30) && Bit(l7b, 31);
  f.vpclmul = avx && Bit(l7c, 10) && f.pclmul;
  return f;
}

const CpuFeatures& HostCpu() {
  static const CpuFeatures features = Detect();
  return features;
}

}  // namespace ondrix
