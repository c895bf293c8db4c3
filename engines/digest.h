// TDigest: the base every digest engine derives from. Reading a file into
// an engine, with progress and abort, is its base TStreamReader
// (engines/stream_reader.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engines/engine_impl.h"
#include "engines/stream_reader.h"

namespace ondrix {

struct ChecksumTypeInfo;

// Raised by an engine that is fed or finished before BeginDigest.
class EDigest : public std::runtime_error {
 public:
  EDigest() : std::runtime_error("Hash not initialized") {}
};

// Two known answers an engine checks itself against.
struct SelfCheckVectors {
  std::string_view text1, hex1;
  std::string_view text2, hex2;
};

class TDigest : public TStreamReader {
 public:
  TDigest() = default;
  TDigest(const TDigest&) = delete;
  TDigest& operator=(const TDigest&) = delete;
  virtual ~TDigest() = default;

  // Identity, read from the type catalogue row the engine was made for.
  virtual int TypeId() const;
  virtual std::string Algorithm() const;
  virtual int HashSize() const;
  // Digests the engine's two fixed texts on a fresh instance and compares
  // them with the stored answers.
  virtual bool RunSelfCheck() const;

  virtual void BeginDigest() {}
  // Writes exactly HashSize()/8 bytes to `digest`.
  virtual void EndDigest(std::uint8_t* digest) { (void)digest; }
  virtual void WipeState() {}
  void AddData(const void* buffer, std::int64_t size) override {
    (void)buffer;
    (void)size;
  }

  // The implementation this engine computes on ("portable", "shani", …),
  // fixed when it was made.
  virtual std::string_view EngineImplName() const { return kPortableImpl; }
  // Adds a row for every implementation this engine type has, under `key`.
  virtual void AppendImpls(std::vector<EngineImplRow>& rows, std::string_view key) const {
    rows.push_back({key, kPortableImpl, true});
  }

  void AddText(std::string_view text) { AddData(text.data(), std::int64_t(text.size())); }

  std::uint8_t HashReady = 0;

 protected:
  TDigest(const ChecksumTypeInfo* type, const SelfCheckVectors* self_check)
      : type_(type), self_check_(self_check) {}

 private:
  const ChecksumTypeInfo* type_ = nullptr;
  const SelfCheckVectors* self_check_ = nullptr;
};

// Two hexadecimal digits per byte, high nibble first, upper-case letters.
std::string DigestToHex(const std::uint8_t* digest, std::size_t n);

}  // namespace ondrix
