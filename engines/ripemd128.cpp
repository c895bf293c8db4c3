// RIPEMD-128 (Dobbertin, Bosselaers, Preneel, 1996).
#include "engines/block_digest.h"
#include "engines/checksum_types.h"
#include "engines/engines.h"
#include "engines/md32_layout.h"
#include "engines/ripemd_common.h"

#include <utility>

namespace ondrix {
namespace {

using ripemd::Line;

constexpr int kRounds = 4;

// floor(2^30 × cbrt(n)) for n = 2, 3, 5, and none in the last round.
constexpr std::uint32_t kRightConstant[kRounds] = {0x50A28BE6u, 0x5C4DD124u, 0x6D703EF3u,
                                                   0x00000000u};

constexpr std::uint32_t kInitial[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};

constexpr SelfCheckVectors kSelfCheck = {
    "a", "86be7afa339d0fc7cfc785e72f578d33",
    "abcdefghijklmnopqrstuvwxyz", "fd2aa607f71dc8f510714922b371834e"};

// Step i of round R on one line: a = (a + f(b, c, d) + x + k) <<< s. The four
// words then change roles, which the callers express by rotating the
// arguments; sixteen steps bring them back to where the round began.
template <Line L, int R, int I>
[[gnu::always_inline]] inline void Step(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                 const std::uint32_t (&x)[16]) {
  constexpr int f = ripemd::FunctionOf(L, R, kRounds);
  constexpr int w = ripemd::WordOf(L, R, I);
  constexpr int s = ripemd::ShiftOf(L, R, I);
  constexpr std::uint32_t k = L == Line::kLeft ? ripemd::kLeftConstant[R] : kRightConstant[R];
  // The words off the critical path (a, the message word, the constant)
  // first; the new b of the step before joins last.
  a = rotl32<s>(ripemd::AddF<f>(a + x[w] + k, b, c, d));
}

// Step t (0..63) of one line on its four words: step t gives word
// (j - t) mod 4 the role of the j-th argument.
template <Line L, int t>
[[gnu::always_inline]] inline void StepOf(std::uint32_t (&s)[4], const std::uint32_t (&x)[16]) {
  constexpr int r = t % 4;
  Step<L, t / 16, t % 16>(s[(4 - r) % 4], s[(5 - r) % 4], s[(6 - r) % 4], s[(7 - r) % 4], x);
}

// The two lines step by step side by side: they are independent, so the
// processor works on both at once instead of waiting on one chain.
template <int... t>
[[gnu::always_inline]] inline void BothLines(std::uint32_t (&left)[4], std::uint32_t (&right)[4],
                                             const std::uint32_t (&x)[16],
                                             std::integer_sequence<int, t...>) {
  ((StepOf<Line::kLeft, t>(left, x), StepOf<Line::kRight, t>(right, x)), ...);
}

struct Ripemd128Block : Md32Layout<4, Endian::kLittle> {
  static void Compress(Word* h, const std::uint8_t* p) {
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = load32_le(p + 4 * i);

    std::uint32_t l[4] = {h[0], h[1], h[2], h[3]};
    std::uint32_t r[4] = {h[0], h[1], h[2], h[3]};
    BothLines(l, r, x, std::make_integer_sequence<int, 64>());
    const std::uint32_t al = l[0], bl = l[1], cl = l[2], dl = l[3];
    const std::uint32_t ar = r[0], br = r[1], cr = r[2], dr = r[3];

    const std::uint32_t t = h[1] + cl + dr;
    h[1] = h[2] + dl + ar;
    h[2] = h[3] + al + br;
    h[3] = h[0] + bl + cr;
    h[0] = t;
  }
};

class TDigest_ripemd128 final : public TBlockDigest<Ripemd128Block> {
 public:
  TDigest_ripemd128()
      : TBlockDigest(&TypeInfo(ChecksumType::RIPEMD128), &kSelfCheck, kInitial, 16) {}
};

}  // namespace

std::unique_ptr<TDigest> Create_ripemd128() { return std::make_unique<TDigest_ripemd128>(); }

}  // namespace ondrix
