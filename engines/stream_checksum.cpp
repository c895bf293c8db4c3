#include "engines/stream_checksum.h"

#include <memory>
#include <vector>

#include "engines/crc32.h"

namespace ondrix {
namespace {

constexpr std::size_t kLargestDigestBytes = 64;  // SHA-512

std::string LowerHex(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'F') c = char(c - 'A' + 'a');
  return text;
}

// Eight digits always: a CRC of 0 is a checksum like any other.
std::string Crc32Text(std::uint32_t crc) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(8, '0');
  for (int i = 7; i >= 0; --i, crc >>= 4) text[std::size_t(i)] = kDigits[crc & 15];
  return text;
}

// Feeds the engine until the stream ends; false when a read failed.
bool HashToTheEnd(TDigest& engine, IByteStream& stream) {
  std::vector<std::uint8_t> block(TDigest::kReadBlockSize);
  try {
    for (ByteSpan got; (got = stream.ReadSpan(block.data(), block.size())).size != 0;)
      engine.AddData(got.data, std::int64_t(got.size));
  } catch (const EStreamError& e) {
    engine.ReadError = e.what();
    return false;
  }
  return true;
}

bool StopRequested(const ChecksumWatch& watch) { return watch.stop && watch.stop->load(); }

StreamChecksum SizeChanged() { return {false, false, true, std::string(kSizeChangedText)}; }

// True when the stream, `read` bytes after `start`, no longer ends there: it
// ended early or was cut or extended while it was read. A stream of unknown
// size (a pipe) ends where its data ends.
bool EndMoved(IByteStream& stream, std::int64_t start, std::int64_t read) {
  const std::int64_t size = stream.Size();
  return size >= 0 && size != start + read;
}

StreamChecksum CrcChecksum(IByteStream& stream, const ChecksumWatch& watch) {
  std::atomic<std::int64_t> own_counter{0};
  std::atomic<std::int64_t>& counter = watch.crc_bytes_read ? *watch.crc_bytes_read : own_counter;
  std::uint32_t value = 0;
  bool end_moved = false;
  try {
    const std::int64_t start = stream.Position();
    const std::int64_t counted = counter.load();
    value = CrcOfStream(stream, counter, watch.stop);
    if (!StopRequested(watch)) end_moved = EndMoved(stream, start, counter.load() - counted);
  } catch (const EStreamError& e) {
    // A stop may have cancelled the read: that is no read error.
    if (StopRequested(watch)) return {false, true, {}};
    return {false, false, false, e.what()};
  }
  if (StopRequested(watch)) return {false, true, {}};
  // CrcOfStream stops at the first empty read: short of the size, that is a
  // file cut while it was read, and the CRC is of part of it.
  if (end_moved) return SizeChanged();
  return {true, false, false, Crc32Text(value)};
}

StreamChecksum DigestChecksum(const ChecksumTypeInfo& type, IByteStream& stream,
                              const ChecksumWatch& watch) {
  std::unique_ptr<TDigest> own_engine;
  TDigest* engine = watch.engine;
  if (!engine) {
    own_engine = type.create_engine();
    engine = own_engine.get();
  }
  std::int64_t total = 0;
  std::int64_t start = 0;
  try {
    total = stream.Size();
    start = stream.Position();
  } catch (const EStreamError& e) {
    return {false, false, false, e.what()};
  }
  const std::int64_t hashed_before = engine->BytesHashed.load();
  engine->BeginDigest();
  if (total < 0) {
    // A pipe: its length is known once it ends.
    if (!HashToTheEnd(*engine, stream)) return {false, false, false, engine->ReadError};
  } else {
    engine->HashStream(stream, total - start);
  }
  if (engine->WasAborted.load() || StopRequested(watch)) return {false, true, {}};
  // A read that failed part-way leaves a digest of part of the file, which
  // must never be taken for the file's checksum.
  if (engine->ReadFailed.load(std::memory_order_acquire))
    return {false, false, false, engine->ReadError};
  if (total >= 0) {
    // HashStream asks for the size it was given, not for the end: a stream
    // that ended before it was fed short, and one that was cut and
    // extended again, or grew, is no longer the stream that was hashed.
    const std::int64_t hashed = engine->BytesHashed.load() - hashed_before;
    try {
      if (hashed != total - start || EndMoved(stream, start, hashed)) return SizeChanged();
    } catch (const EStreamError& e) {
      return {false, false, false, e.what()};
    }
  }
  std::uint8_t digest[kLargestDigestBytes];
  engine->EndDigest(digest);
  return {true, false, false, LowerHex(DigestToHex(digest, std::size_t(type.digest_bytes)))};
}

}  // namespace

StreamChecksum ChecksumOfStream(const ChecksumTypeInfo& type, IByteStream& stream,
                                const ChecksumWatch& watch) {
  if (type.IsCrc()) return CrcChecksum(stream, watch);
  return DigestChecksum(type, stream, watch);
}

}  // namespace ondrix
