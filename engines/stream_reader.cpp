#include "engines/stream_reader.h"

namespace ondrix {

void TStreamReader::HashStream(IByteStream& stream, std::int64_t size) {
  std::uint8_t buffer[kReadBlockSize];
  const std::int64_t blocks = size / std::int64_t(kReadBlockSize);
  const std::int64_t tail = size % std::int64_t(kReadBlockSize);
  bool failed = false;

  // Once a read has failed nothing more is read or fed: the engine never
  // sees a hole in the file, and a failing disk is not asked again for every
  // remaining block (each of which may take the system seconds to refuse).
  auto read_and_feed = [&](std::size_t want) {
    if (failed) return;
    ByteSpan got{};
    try {
      got = stream.ReadSpan(buffer, want);
    } catch (const EStreamError& e) {
      ReadError = e.what();
      ReadFailed.store(1, std::memory_order_release);
      failed = true;
      return;
    }
    AddData(got.data, std::int64_t(got.size));
    BytesHashed.store(BytesHashed.load(std::memory_order_relaxed) + std::int64_t(got.size),
                      std::memory_order_relaxed);
  };

  for (std::int64_t i = 0; i < blocks; ++i) {
    if (AbortRequested.load(std::memory_order_acquire)) {
      WasAborted.store(1, std::memory_order_release);
      break;
    }
    read_and_feed(kReadBlockSize);
  }
  if (AbortRequested.load(std::memory_order_acquire)) return;
  if (tail == 0) return;
  read_and_feed(std::size_t(tail));
}

}  // namespace ondrix
