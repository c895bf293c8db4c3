// RIPEMD-128 (Dobbertin, Bosselaers, Preneel, 1996).
#include "engines/block_digest.h"
#include "engines/checksum_types.h"
#include "engines/engines.h"
#include "engines/md32_layout.h"
#include "engines/ripemd_common.h"

namespace ondrix {
namespace {

// Four rounds of 16 steps per line. This also sets the length of kRightConstant and the step count
// of Lines, 64 per line.
constexpr int kRounds = 4;

// floor(2^30 × cbrt(n)) for n = 2, 3, 5, and none in the last round.
constexpr std::uint32_t kRightConstant[kRounds] = {0x50A28BE6u, 0x5C4DD124u, 0x6D703EF3u,
                                                   0x00000000u};

constexpr std::uint32_t kInitial[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};

constexpr SelfCheckVectors kSelfCheck = {
    "a", "86be7afa339d0fc7cfc785e72f578d33",
    "abcdefghijklmnopqrstuvwxyz", "fd2aa607f71dc8f510714922b371834e"};

using Lines = ripemd::Lines<4, kRounds, kRightConstant>;

struct Ripemd128Block : Md32Layout<4, Endian::kLittle> {
  static void Compress(Word* h, const std::uint8_t* p) {
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = load32_le(p + 4 * i);

    // Both lines start from the same chaining values and then run independently.
    std::uint32_t l[4] = {h[0], h[1], h[2], h[3]};
    std::uint32_t r[4] = {h[0], h[1], h[2], h[3]};
    Lines::Run(l, r, x);
    const std::uint32_t al = l[0], bl = l[1], cl = l[2], dl = l[3];
    const std::uint32_t ar = r[0], br = r[1], cr = r[2], dr = r[3];

    // Each new h[i] is old h[i+1] + l[i+2] + r[i+3], indices mod 4. For example, the new h[3] is
    // h[0] + bl + cr. t keeps the new h[0] aside because old h[0] is still read for h[3].
    const std::uint32_t t = h[1] + cl + dr;
    h[1] = h[2] + dl + ar;
    h[2] = h[3] + al + br;
    h[3] = h[0] + bl + cr;
    h[0] = t;
  }
};

class TDigest_ripemd128 final : public TBlockDigest<Ripemd128Block> {
 public:
  // 16 bytes, four 32-bit chaining words written little-endian as Md32Layout<4, Endian::kLittle>
  // sets.
  TDigest_ripemd128()
      : TBlockDigest(&TypeInfo(ChecksumType::RIPEMD128), &kSelfCheck, kInitial, 16) {}
};

}  // namespace

std::unique_ptr<TDigest> Create_ripemd128() { return std::make_unique<TDigest_ripemd128>(); }

}  // namespace ondrix
