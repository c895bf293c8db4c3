/*
 * Reports a digest's type details from its type record (-1 or empty text when it has none), checks
 * an engine against two known text-and-hex pairs, and turns digest bytes into uppercase hex.
 */
#include "engines/digest.h"

#include <vector>

#include "engines/checksum_types.h"

namespace ondrix {

int TDigest::TypeId() const { return type_ ? type_->type_id : -1; }
std::string TDigest::Algorithm() const { return type_ ? std::string(type_->algorithm) : std::string(); }
int TDigest::HashSize() const { return type_ ? type_->hash_size : -1; }

bool TDigest::RunSelfCheck() const {
  if (!type_ || !self_check_ || !type_->create_engine) return false;
  auto check = [&](std::string_view text, std::string_view hex) {
    // Each check hashes on a fresh engine from the type's factory, so this object's own state is
    // left as it was.
    auto engine = type_->create_engine();
    std::vector<std::uint8_t> digest(std::size_t(type_->digest_bytes));
    engine->BeginDigest();
    engine->AddText(text);
    engine->EndDigest(digest.data());
    std::string got = DigestToHex(digest.data(), digest.size());
    if (got.size() != hex.size()) return false;
    for (std::size_t i = 0; i < got.size(); ++i) {
      char want = hex[i];
      // Expected hex may be lowercase while DigestToHex writes uppercase, so a to f are raised
      // before comparing.
      if (want >= 'a' && want <= 'f') want = char(want - 'a' + 'A');
      if (got[i] != want) return false;
    }
    return true;
  };
  return check(self_check_->text1, self_check_->hex1) && check(self_check_->text2, self_check_->hex2);
}

// Two characters per byte, high nibble first: bytes 0x0F, 0xA0 give "0FA0".
std::string DigestToHex(const std::uint8_t* digest, std::size_t n) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(2 * n, '0');
  for (std::size_t i = 0; i < n; ++i) {
    text[2 * i] = kDigits[digest[i] >> 4];
    text[2 * i + 1] = kDigits[digest[i] & 15];
  }
  return text;
}

}  // namespace ondrix
