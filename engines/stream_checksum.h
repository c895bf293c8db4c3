// The checksum of a stream, the one routine the window's worker and the
// console tool both run: the type's engine (or CRC-32) over the stream, with
// a progress counter and a stop flag for a caller on another thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "engines/byte_stream.h"
#include "engines/checksum_types.h"
#include "engines/digest.h"

namespace ondrix {

// What a caller on another thread watches and steers. Every member may be
// left empty.
struct ChecksumWatch {
  // CRC-32 adds each read's byte count here (a digest engine counts in its
  // own BytesHashed).
  std::atomic<std::int64_t>* crc_bytes_read = nullptr;
  // Once set, no further block is read; the outcome is `stopped`.
  const std::atomic<bool>* stop = nullptr;
  // The engine a digest type runs on, made and kept by the caller so it can
  // watch BytesHashed and set AbortRequested; one is made for the call when
  // null. Ignored for CRC-32.
  TDigest* engine = nullptr;
};

// The reason given when the stream ended before the size it reported, or
// its size changed while it was read.
inline constexpr std::string_view kSizeChangedText = "file changed its size while it was read";

struct StreamChecksum {
  bool ok = false;            // `text` is the checksum, in lower case
  bool stopped = false;       // ended by the stop flag or the engine's abort; no text
  bool size_changed = false;  // no checksum: `text` is kSizeChangedText
  std::string text;           // the checksum, or the reason a read failed
};

// Digest types hash the stream from its position up to the end it reports
// at the start (a stream whose size is unknown, a pipe with a negative
// Size(), up to the end of its data). CRC-32 reads to the end, asking the
// size anew before each block, so a file that grows while it is read is read
// whole. Either way the outcome is a checksum of the whole stream or none: a
// stream that ends before its size, or (digest types) whose size differs
// once it has been read, gives size_changed; a failed read gives the stream's
// reason. Errors other than stream errors leave the routine.
StreamChecksum ChecksumOfStream(const ChecksumTypeInfo& type, IByteStream& stream,
                                const ChecksumWatch& watch = {});

}  // namespace ondrix
