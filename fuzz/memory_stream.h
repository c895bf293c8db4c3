// An in-memory file for the fuzz targets that run the list checker: it hands
// its bytes out in pieces of the sizes it is given, the way a pipe or a slow
// disk does, so that every line can straddle a read.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engines/byte_stream.h"

namespace ondrix::fuzz {

class MemoryStream final : public IByteStream {
 public:
  // `pieces`: the most each read hands out, in turn and then again from the
  // first; empty: everything that was asked for.
  explicit MemoryStream(std::string_view bytes, std::vector<std::size_t> pieces = {})
      : bytes_(bytes), pieces_(std::move(pieces)) {}
  std::int64_t Size() override { return std::int64_t(bytes_.size()); }
  std::int64_t Position() override { return std::int64_t(next_); }
  std::size_t Read(void* buffer, std::size_t count) override {
    std::size_t n = std::min(count, bytes_.size() - next_);
    if (!pieces_.empty()) n = std::min(n, pieces_[reads_++ % pieces_.size()]);
    std::memcpy(buffer, bytes_.data() + next_, n);
    next_ += n;
    return n;
  }

 private:
  std::string bytes_;
  std::vector<std::size_t> pieces_;
  std::size_t next_ = 0;
  std::size_t reads_ = 0;
};

// True when `out` holds only whole lines free of bytes a terminal acts on.
inline bool OnlyPlainLines(std::string_view out) {
  for (const char ch : out) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
  }
  return out.empty() || out.back() == '\n';
}

}  // namespace ondrix::fuzz
