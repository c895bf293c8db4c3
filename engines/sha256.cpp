// SHA-256 (FIPS 180-2).
#include "engines/block_digest.h"
#include "engines/checksum_types.h"
#include "engines/engines.h"
#include "engines/md32_layout.h"
#include "engines/x86_impls.h"
#include "engines/sha2_rounds.h"

namespace ondrix {
namespace {

#include "engines/tables/sha2_constants.inc"

// Known answers for a one-block and a two-block message: the 56-byte text plus the 0x80 pad byte
// and the 8-byte bit count needs 65 bytes, more than one 64-byte block.
constexpr SelfCheckVectors kSelfCheck = {
    "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
    "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
    "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"};

// What sha2::Rounds reads: the word type, the 64 round constants, and the amounts of the Sigma and
// sigma functions; in kSmall0 and kSmall1 the last amount is a right shift, not a rotation.
struct Sha256Params {
  using Word = std::uint32_t;
  static constexpr const std::uint32_t (&kK)[64] = kSha256K;
  static constexpr int kBig0[3] = {2, 13, 22};
  static constexpr int kBig1[3] = {6, 11, 25};
  static constexpr int kSmall0[3] = {7, 18, 3};
  static constexpr int kSmall1[3] = {17, 19, 10};
};

// Eight big-endian 32-bit chain words from Md32Layout; the SHA-extension entry exists only when
// ONDRIX_X86_IMPLS is set and is listed ahead of the portable one.
struct Sha256Block : Md32Layout<8, Endian::kBig> {
  static std::span<const EngineImpl<CompressBlocksFn<Word>>> Impls() {
    static constexpr EngineImpl<CompressBlocksFn<Word>> kImpls[] = {
#if ONDRIX_X86_IMPLS
        {"shani", [](const CpuFeatures& c) { return c.sha; }, &Sha256CompressShaNi},
#endif
        {kPortableImpl, AlwaysUsable, &CompressEach<Word, kBlockBytes, &Compress>}};
    return kImpls;
  }

  static void Compress(Word* h, const std::uint8_t* p) {
    sha2::Rounds<Sha256Params>::Compress(h, p, std::make_integer_sequence<int, 8>());
  }
};

class TDigest_sha256 final : public TBlockDigest<Sha256Block> {
 public:
  // Output is all eight chain words, 32 bytes, starting from kSha256Initial in the shared
  // constants table.
  TDigest_sha256()
      : TBlockDigest(&TypeInfo(ChecksumType::SHA256), &kSelfCheck, kSha256Initial, 32) {}
};

}  // namespace

// Each call builds a new engine, owned by the caller.
std::unique_ptr<TDigest> Create_sha256() { return std::make_unique<TDigest_sha256>(); }

}  // namespace ondrix
