// The name on a result line of ondrix-sum --check, for any bytes: it holds
// no byte a terminal acts on (C0 controls, DEL, C1 controls, stray bytes
// that read as C1 in an 8-bit terminal); a name that needs none of that is
// shown as it is; an escaped one starts with a backslash and its escapes
// undo to the name, so no two names look alike. Messages on standard error
// hold no raw C0 control either.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "sum/check_list.h"
#include "sum/message_quote.h"

namespace {

// The escapes of a result line undone; nothing for a malformed one.
std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    const char c = text[i];
    switch (c) {
      case '\\': out += '\\'; continue;
      case 'n': out += '\n'; continue;
      case 'r': out += '\r'; continue;
      case 't': out += '\t'; continue;
      case 'a': out += '\a'; continue;
      case 'b': out += '\b'; continue;
      case 'v': out += '\v'; continue;
      case 'f': out += '\f'; continue;
      default: break;
    }
    if (i + 2 >= text.size() || c < '0' || c > '3') return std::nullopt;
    int value = 0;
    for (std::size_t k = i; k < i + 3; ++k) {
      if (text[k] < '0' || text[k] > '7') return std::nullopt;
      value = value * 8 + (text[k] - '0');
    }
    out += char(value);
    i += 2;
  }
  return out;
}

bool IsC1(std::string_view text, std::size_t at) {
  return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() &&
         static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
         static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  const std::string shown = ondrix::NameForResultLine(name);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const auto c = static_cast<unsigned char>(shown[i]);
    FUZZ_CHECK(c >= 0x20 && c != 0x7F);
    FUZZ_CHECK(!IsC1(shown, i));
  }
  // A byte 0x80 to 0x9F is shown raw only inside well-formed UTF-8 of a code
  // point past U+009F.
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const auto c = static_cast<unsigned char>(shown[i]);
    if (c < 0x80 || c > 0x9F) continue;
    std::size_t start = i;
    while (start > 0 && i - start < 3 && (static_cast<unsigned char>(shown[start]) & 0xC0) == 0x80)
      --start;
    const auto lead = static_cast<unsigned char>(shown[start]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    FUZZ_CHECK(length > 1 && start + length > i && start + length <= shown.size());
    FUZZ_CHECK(ondrix::IsUtf8(std::string_view(shown).substr(start, length)));
  }
  if (shown != name) {
    FUZZ_CHECK(!shown.empty() && shown[0] == '\\');
    const std::optional<std::string> back = Unescape(std::string_view(shown).substr(1));
    FUZZ_CHECK(back && *back == name);
  }
  const std::string quoted = ondrix::QuoteNameForMessage(name);
  for (const char ch : quoted) {
    const auto c = static_cast<unsigned char>(ch);
    FUZZ_CHECK(c >= 0x20 && c != 0x7F);
  }
  return 0;
}
