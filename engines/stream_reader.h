// The block-wise stream reader every digest engine has: it feeds a file into
// the engine in 8192-byte reads while it counts progress for another thread
// and listens for an abort. TDigest (engines/digest.h) derives from it; the
// bytes it reads go to the engine's AddData.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engines/byte_stream.h"

namespace ondrix {

class TStreamReader {
 public:
  static constexpr std::size_t kReadBlockSize = 8192;

  TStreamReader(const TStreamReader&) = delete;
  TStreamReader& operator=(const TStreamReader&) = delete;

  // Feeds `size` bytes of `stream` from its current position, in 8192-byte
  // reads. The number of reads follows `size`, not the end of the stream.
  // A failed read is absorbed: from then on nothing more is fed, and
  // ReadFailed/ReadError tell the caller so that a partial digest is never
  // taken for the file's checksum.
  void HashStream(IByteStream& stream, std::int64_t size);

  // Where the read bytes go: the engine's own AddData.
  virtual void AddData(const void* buffer, std::int64_t size) = 0;

  // Written by the worker once per block, read by the progress monitor.
  std::atomic<std::int64_t> BytesHashed{0};
  std::atomic<std::uint8_t> AbortRequested{0};
  std::atomic<std::uint8_t> WasAborted{0};
  std::atomic<std::uint8_t> ReadFailed{0};
  std::string ReadError;  // the stream's reason; valid once ReadFailed is 1

 protected:
  TStreamReader() = default;
  ~TStreamReader() = default;
};

}  // namespace ondrix
