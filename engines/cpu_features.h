// What the processor and the operating system offer the engines: read with
// CPUID and XGETBV once, at first use.
#pragma once

#include <cstdint>

namespace ondrix {

struct CpuFeatures {
  bool ssse3 = false;
  bool sse41 = false;
  bool pclmul = false;
  bool sha = false;     // SHA-1 and SHA-256 instructions
  bool avx2 = false;    // with the YMM state saved by the system
  bool bmi1 = false;   // bextr, andn
  bool bmi2 = false;
  bool avx512 = false;  // F, BW and VL, with the ZMM state saved by the system
  bool vpclmul = false; // carry-less multiply on YMM/ZMM registers
};

// What the detection reads of the processor: the highest standard CPUID
// leaf, the registers of leaves 1 and 7 that carry features, and XCR0 (read
// only when leaf 1 reports OSXSAVE). A leaf above the highest is not read:
// the processor would answer with another leaf's values.
struct CpuidValues {
  std::uint32_t highest_leaf = 0;
  std::uint32_t leaf1_c = 0;
  std::uint32_t leaf7_b = 0;
  std::uint32_t leaf7_c = 0;
  std::uint64_t xcr0 = 0;
};

// The features those values report; HostCpu feeds it the host's values.
CpuFeatures FeaturesFromCpuid(const CpuidValues& values);

// The host's features; the same object on every call.
const CpuFeatures& HostCpu();

}  // namespace ondrix
