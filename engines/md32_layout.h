// The block layout MD4, MD5, RIPEMD-128/160, SHA-1 and SHA-256 share: 32-bit
// chaining words, 64-byte blocks, padding that starts with 0x80 and a tail of
// the 64-bit bit count in the last eight bytes. Only the number of chaining
// words and the byte order of the count and of the digest differ. An
// engine's traits (engines/block_digest.h) derive from it and add their block
// function, and their implementations where they have more than one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engines/byte_order.h"

namespace ondrix {

// The byte order of the bit count in the tail and of the chaining words in
// the digest.
enum class Endian { kLittle, kBig };

template <std::size_t ChainWords, Endian Order>
struct Md32Layout {
  using Word = std::uint32_t;
  static constexpr std::size_t kBlockBytes = 64;
  static constexpr std::size_t kChainWords = ChainWords;
  static constexpr std::uint8_t kPadByte = 0x80;
  static constexpr std::size_t kTailOffset = 56;
  static constexpr bool kBigEndianOutput = Order == Endian::kBig;

  // The bit count modulo 2^64: the low half of the 128-bit counter.
  static void WriteTail(std::uint8_t* block, std::uint64_t, std::uint64_t bits_lo) {
    if constexpr (kBigEndianOutput)
      store64_be(block + kTailOffset, bits_lo);
    else
      store64_le(block + kTailOffset, bits_lo);
  }
};

}  // namespace ondrix
