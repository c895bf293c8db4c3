// RIPEMD-160 (Dobbertin, Bosselaers, Preneel, 1996; ISO/IEC 10118-3).
#include "engines/block_digest.h"
#include "engines/checksum_types.h"
#include "engines/engines.h"
#include "engines/md32_layout.h"
#include "engines/ripemd_common.h"

namespace ondrix {
namespace {

// Five rounds of 16 steps per line use every row of kShiftByWord and every kLeftConstant.
constexpr int kRounds = 5;

// floor(2^30 × cbrt(n)) for n = 2, 3, 5, 7, and none in the last round.
constexpr std::uint32_t kRightConstant[kRounds] = {0x50A28BE6u, 0x5C4DD124u, 0x6D703EF3u,
                                                   0x7A6D76E9u, 0x00000000u};

// The first four words equal RIPEMD-128's; the fifth gives the fifth working word that each step
// adds after rotating.
constexpr std::uint32_t kInitial[5] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u,
                                       0xC3D2E1F0u};

constexpr SelfCheckVectors kSelfCheck = {
    "a", "0bdc9d2d256b3ee9daae347be6f4dc835a467ffe",
    "abcdefghijklmnopqrstuvwxyz", "f71c27109c692c1b56bbdceb5b9d2865b3708dbc"};

using Lines = ripemd::Lines<5, kRounds, kRightConstant>;

struct Ripemd160Block : Md32Layout<5, Endian::kLittle> {
  static void Compress(Word* h, const std::uint8_t* p) {
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = load32_le(p + 4 * i);

    // Both lines start from the same five chaining values and then run independently.
    std::uint32_t l[5] = {h[0], h[1], h[2], h[3], h[4]};
    std::uint32_t r[5] = {h[0], h[1], h[2], h[3], h[4]};
    Lines::Run(l, r, x);
    const std::uint32_t al = l[0], bl = l[1], cl = l[2], dl = l[3], el = l[4];
    const std::uint32_t ar = r[0], br = r[1], cr = r[2], dr = r[3], er = r[4];

    // Each new h[i] is old h[i+1] + l[i+2] + r[i+3], indices mod 5. For example, the new h[4] is
    // h[0] + bl + cr. t keeps the new h[0] aside until old h[0] has been read for h[4].
    const std::uint32_t t = h[1] + cl + dr;
    h[1] = h[2] + dl + er;
    h[2] = h[3] + el + ar;
    h[3] = h[4] + al + br;
    h[4] = h[0] + bl + cr;
    h[0] = t;
  }
};

class TDigest_ripemd160 final : public TBlockDigest<Ripemd160Block> {
 public:
  // 20 bytes, five 32-bit chaining words written little-endian.
  TDigest_ripemd160()
      : TBlockDigest(&TypeInfo(ChecksumType::RIPEMD160), &kSelfCheck, kInitial, 20) {}
};

}  // namespace

std::unique_ptr<TDigest> Create_ripemd160() { return std::make_unique<TDigest_ripemd160>(); }

}  // namespace ondrix
