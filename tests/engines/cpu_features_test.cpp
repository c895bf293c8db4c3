// Feature detection from CPUID values, fed from tables of made-up
// processors: leaf 1's features need leaf 1 only, leaf 7's need leaf 7, and
// the vector features need the system to save their registers.
#include "engines/cpu_features.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace ondrix {
namespace {

constexpr std::uint32_t Bits(std::initializer_list<int> bits) {
  std::uint32_t value = 0;
  for (int n : bits) value |= std::uint32_t(1) << n;
  return value;
}

// Leaf 1 ECX: PCLMULQDQ 1, SSSE3 9, SSE4.1 19, OSXSAVE 27, AVX 28.
constexpr std::uint32_t kLeaf1All = Bits({1, 9, 19, 27, 28});
// Leaf 7 EBX: BMI1 3, AVX2 5, BMI2 8, AVX-512F 16, SHA 29, AVX-512BW 30,
// AVX-512VL 31; ECX: VPCLMULQDQ 10.
constexpr std::uint32_t kLeaf7bAll = Bits({3, 5, 8, 16, 29, 30, 31});
constexpr std::uint32_t kLeaf7cAll = Bits({10});
constexpr std::uint64_t kXcr0Zmm = 0xE7;  // x87, SSE, AVX, opmask, ZMM

std::string Flags(const CpuFeatures& f) {
  std::string s;
  const std::pair<bool, const char*> all[] = {
      {f.ssse3, "ssse3"}, {f.sse41, "sse41"}, {f.pclmul, "pclmul"}, {f.sha, "sha"},
      {f.avx2, "avx2"},   {f.bmi1, "bmi1"},   {f.bmi2, "bmi2"},     {f.avx512, "avx512"},
      {f.vpclmul, "vpclmul"}};
  for (const auto& [on, name] : all)
    if (on) s += std::string(s.empty() ? "" : " ") + name;
  return s;
}

TEST(CpuFeatures, EachFeatureNeedsItsLeafAndTheSavedRegisters) {
  struct Case {
    const char* processor;
    CpuidValues values;
    const char* flags;
  } const cases[] = {
      {"no leaf beyond 0", {0, kLeaf1All, kLeaf7bAll, kLeaf7cAll, kXcr0Zmm}, ""},
      // Highest leaf below 7: leaf 1 still counts, leaf 7's values (what
      // such a processor answers for a leaf it lacks) do not.
      {"highest leaf 1", {1, kLeaf1All, kLeaf7bAll, kLeaf7cAll, kXcr0Zmm}, "ssse3 sse41 pclmul"},
      {"highest leaf 6", {6, Bits({1, 9}), kLeaf7bAll, kLeaf7cAll, 0}, "ssse3 pclmul"},
      {"everything", {7, kLeaf1All, kLeaf7bAll, kLeaf7cAll, kXcr0Zmm},
       "ssse3 sse41 pclmul sha avx2 bmi1 bmi2 avx512 vpclmul"},
      // The system saves no AVX state, or does not enable XGETBV at all.
      {"AVX state not saved", {7, kLeaf1All, kLeaf7bAll, kLeaf7cAll, 0x3},
       "ssse3 sse41 pclmul sha bmi1 bmi2"},
      {"no OSXSAVE", {7, kLeaf1All & ~Bits({27}), kLeaf7bAll, kLeaf7cAll, kXcr0Zmm},
       "ssse3 sse41 pclmul sha bmi1 bmi2"},
      // YMM saved but not the ZMM state: AVX2 and VPCLMULQDQ, no AVX-512.
      {"no ZMM state", {7, kLeaf1All, kLeaf7bAll, kLeaf7cAll, 0x7},
       "ssse3 sse41 pclmul sha avx2 bmi1 bmi2 vpclmul"},
      // SHA needs SSSE3 and SSE4.1 beside it; VPCLMULQDQ needs PCLMULQDQ.
      {"SHA and VPCLMUL alone", {7, Bits({27, 28}), Bits({29}), kLeaf7cAll, kXcr0Zmm}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Flags(FeaturesFromCpuid(c.values)), c.flags) << c.processor;
  }
}

}  // namespace
}  // namespace ondrix
