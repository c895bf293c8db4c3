// The shared checksum routine on streams that change under it: one that ends
// before its size, one that grows while it is read, and a real file cut
// while it is read. A checksum is of the whole stream or there is none.
#include "engines/stream_checksum.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engines/file_stream.h"
#include "tests/engines/engine_test_support.h"

namespace ondrix::test {
namespace {

namespace fs = std::filesystem;

TEST(StreamChecksum, AStreamEndingBeforeItsSizeGivesNoChecksum) {
  const auto data = PatternBytes(3 * 8192 + 5);
  for (const ChecksumTypeInfo& type : ChecksumTypes()) {
    SCOPED_TRACE(std::string(type.key));
    // As long as its size says: the checksum of all of it.
    ScriptedStream whole(data);
    const StreamChecksum complete = ChecksumOfStream(type, whole);
    EXPECT_TRUE(complete.ok);
    EXPECT_FALSE(complete.size_changed);
    EXPECT_EQ(complete.text, HexOf(type.key, data));

    // The same bytes from a stream that says it holds more, in its last
    // block or blocks beyond it.
    for (const std::int64_t claimed : {std::int64_t(data.size()) + 1, std::int64_t(6 * 8192)}) {
      ScriptedStream short_stream(data);
      short_stream.claimed_size = claimed;
      const StreamChecksum cut = ChecksumOfStream(type, short_stream);
      EXPECT_FALSE(cut.ok) << claimed;
      EXPECT_FALSE(cut.stopped);
      EXPECT_TRUE(cut.size_changed);
      EXPECT_EQ(cut.text, kSizeChangedText) << "no checksum of the part that was read";
    }
  }
}

// Digest types hash the size the stream has at the start: bytes that arrive
// after it would be left out, so there is no checksum. CRC-32 reads to the
// new end and gives the checksum of every byte.
TEST(StreamChecksum, AStreamGrowingWhileItIsReadIsHashedWholeOrNotAtAll) {
  for (const char* key : {"md5", "sha256", "sha512", "crc32"}) {
    SCOPED_TRACE(key);
    ScriptedStream stream(PatternBytes(2 * 8192 + 100));
    stream.grow_by = 300;
    const StreamChecksum result = ChecksumOfStream(Info(key), stream);
    ASSERT_EQ(stream.data().size(), std::size_t(2 * 8192 + 400)) << "the stream grew";
    if (Info(key).IsCrc()) {
      EXPECT_TRUE(result.ok);
      EXPECT_EQ(result.text, HexOf(key, stream.data()));
    } else {
      EXPECT_FALSE(result.ok);
      EXPECT_TRUE(result.size_changed);
      EXPECT_EQ(result.text, kSizeChangedText);
    }
  }
}

// A file on disk cut to a few bytes after its first read: the read-ahead
// still holds its first piece, then the reads find the end.
TEST(StreamChecksum, AFileTruncatedWhileItIsReadGivesNoChecksum) {
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const fs::path path = fs::temp_directory_path() / ("ondrix-cut-" + std::to_string(stamp) + ".bin");
  const auto content = PatternBytes(std::size_t(1) << 20);
  for (const char* key : {"md5", "sha256", "crc32"}) {
    SCOPED_TRACE(key);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(content.data()), std::streamsize(content.size()));
    auto file = std::make_unique<FileStream>(path);
    ASSERT_TRUE(file->IsOpen()) << file->ErrorText();
    ScriptedStream stream(std::move(file), [&](int n) {
      if (n == 2) fs::resize_file(path, 10000);
    });
    const StreamChecksum result = ChecksumOfStream(Info(key), stream);
    EXPECT_GE(stream.reads, 2) << "the file was cut while it was read";
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.size_changed);
    EXPECT_EQ(result.text, kSizeChangedText);
  }
  std::error_code ignored;
  fs::remove(path, ignored);
}

}  // namespace
}  // namespace ondrix::test
