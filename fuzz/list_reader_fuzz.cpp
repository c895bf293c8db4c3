// The whole list reader of ondrix-sum --check (line splitting over reads, the
// byte-order mark, overlong lines, names through the ANSI code page, the
// line parser and the result lines) on any list, fed as a stream. The list is
// read twice, once in one piece and once in pieces of fuzzed sizes; both
// runs must print the same bytes, open the same files and agree on the
// result. Result lines never carry a raw control character.
//
// Input: byte 0 the options and the list's type, byte 1 how often the rest
// repeats (its top bit: up to the reader's 256 KiB line limit, so that lines
// beyond the reader's buffer and that limit come from small inputs), bytes
// 2..9 the piece sizes, then the list.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/memory_stream.h"
#include "sum/check_line.h"
#include "sum/check_list.h"

namespace {

// Latin-1 as a stand-in for the ANSI code page; 0x81, unused in Windows'
// Western page, does not convert.
std::optional<std::string> FakeAnsiToUtf8(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0x81) return std::nullopt;
    if (c < 0x80) {
      out += ch;
    } else {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

struct Run {
  bool result;
  std::string out, err;
  std::vector<std::string> opened;
};

Run CheckOnce(std::string_view list, std::vector<std::size_t> pieces,
              const ondrix::CheckOptions& base) {
  Run run;
  ondrix::CheckOptions options = base;
  options.ansi_to_utf8 = FakeAnsiToUtf8;
  // Files whose name has an even length hold "abc"; the others are missing.
  options.open_entry = [&run](const std::filesystem::path& path) {
    run.opened.push_back(path.string());
    ondrix::OpenedEntry entry;
    if (path.string().size() % 2 == 0) {
      entry.stream = std::make_unique<ondrix::fuzz::MemoryStream>("abc");
    } else {
      entry.reason = "No such file or directory";
      entry.missing = true;
    }
    return entry;
  };
  ondrix::fuzz::MemoryStream stream(list, std::move(pieces));
  std::ostringstream out, err;
  run.result = ondrix::CheckListStream(stream, "list", options, nullptr, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 10) return 0;
  const auto& types = ondrix::ChecksumTypes();
  ondrix::CheckOptions options;
  options.type = (data[0] & 0x0F) < types.size() ? &types[data[0] & 0x0F] : nullptr;
  options.quiet = data[0] & 0x10;
  options.warn = data[0] & 0x20;
  options.strict = data[0] & 0x40;
  options.ignore_missing = data[0] & 0x80;
  const std::string_view once(reinterpret_cast<const char*>(data + 10), size - 10);
  if (once.empty()) return 0;
  // A few copies, or (top bit) just enough to pass the line limit, give or
  // take a few copies.
  const bool long_list = data[1] & 0x80;
  std::size_t repeats = 1 + (data[1] & 0x07);
  if (long_list) repeats = ondrix::kMaxListLineBytes / once.size() + (data[1] & 0x07);
  std::vector<std::size_t> pieces;
  for (std::size_t i = 2; i < 10; ++i)
    pieces.push_back((std::size_t(data[i]) * (i % 2 ? 1 : 97) + 1) * (long_list ? 1024 : 1));
  std::string list;
  list.reserve(once.size() * repeats);
  for (std::size_t i = 0; i < repeats; ++i) list += once;

  const Run whole = CheckOnce(list, {}, options);
  const Run pieced = CheckOnce(list, pieces, options);
  FUZZ_CHECK(whole.result == pieced.result);
  FUZZ_CHECK(whole.out == pieced.out);
  FUZZ_CHECK(whole.err == pieced.err);
  FUZZ_CHECK(whole.opened == pieced.opened);
  FUZZ_CHECK(ondrix::fuzz::OnlyPlainLines(whole.out));
  // One result line per file the list names: each one opened, or "-" (no
  // standard input here), which fails without opening.
  std::size_t lines = 0, dashes = 0;
  std::istringstream out(whole.out);
  for (std::string line; std::getline(out, line); ++lines) {
    if (line == "-: FAILED open or read") ++dashes;
  }
  if (!options.quiet && !options.ignore_missing) FUZZ_CHECK(lines == whole.opened.size() + dashes);
  // No line is longer than the reader's limit, so none opens a longer name.
  for (const std::string& name : whole.opened) FUZZ_CHECK(name.size() <= ondrix::kMaxListLineBytes);
  // A list that passes named a file and read it.
  if (whole.result) FUZZ_CHECK(!whole.opened.empty());
  return 0;
}
