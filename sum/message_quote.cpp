#include "sum/message_quote.h"

#include "sum/check_list.h"

namespace ondrix {
namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Characters that never need quoting. Bytes of multi-byte characters count
// as printable text.
bool IsPlain(unsigned char c, bool first) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  if (c >= 0x80) return true;
  switch (c) {
    case '%': case '+': case ',': case '-': case '.': case '/': case ']': case '_':
    case '{': case '}': case '@':
      return true;
    case '#': case '~':
      return !first;  // special only where a word starts
    default:
      return false;
  }
}

// A character that needs quoting but reads the same inside double quotes.
bool IsSafeInDoubleQuotes(unsigned char c, bool first) {
  return IsPlain(c, false) || c == ' ' || c == '\'' || (first && (c == '#' || c == '~'));
}

std::string ControlEscape(unsigned char c) {
  switch (c) {
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    case '\v': return "\\v";
    default: {
      std::string octal = "\\000";
      octal[1] = char('0' + ((c >> 6) & 7));
      octal[2] = char('0' + ((c >> 3) & 7));
      octal[3] = char('0' + (c & 7));
      return octal;
    }
  }
}

// The bytes of one character where `name` holds well-formed UTF-8 at `at`,
// else one byte.
std::size_t TerminalCharLength(std::string_view name, std::size_t at) {
  const auto c = static_cast<unsigned char>(name[at]);
  const std::size_t length = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  if (length == 1 || at + length > name.size()) return 1;
  return IsUtf8(name.substr(at, length)) ? length : 1;
}

// A character a terminal may act on instead of showing: C0 controls, DEL,
// the C1 controls U+0080 to U+009F (a CSI among them starts an escape
// sequence just as ESC [ does), and a stray byte in that range, which a
// terminal that is not in UTF-8 reads as one of them.
bool IsTerminalControl(std::string_view character) {
  const auto first = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return IsControl(first) || (first >= 0x80 && first <= 0x9F);
  return first == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F;
}

}  // namespace

std::string QuoteNameForMessage(std::string_view name) {
  if (name.empty()) return "''";
  bool plain = true, double_quotes_do = true, has_control = false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (!IsPlain(c, i == 0)) plain = false;
    if (IsControl(c)) has_control = true;
    if (!IsSafeInDoubleQuotes(c, i == 0)) double_quotes_do = false;
  }
  if (plain) return std::string(name);
  if (double_quotes_do && name.find('\'') != std::string_view::npos && !has_control) {
    std::string quoted(1, '"');
    quoted += name;
    quoted += '"';
    return quoted;
  }

  std::string quoted = "'";
  bool open = true;
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsControl(c)) {
      if (open) quoted += '\'';
      open = false;
      quoted += "$'" + ControlEscape(c) + "'";
      continue;
    }
    if (!open) quoted += '\'';
    open = true;
    if (ch == '\'') quoted += "'\\''";
    else quoted += ch;
  }
  if (open) quoted += '\'';
  return quoted;
}

std::string NameForResultLine(std::string_view name) {
  bool needs_escape = false;
  for (std::size_t i = 0; i < name.size() && !needs_escape;) {
    const std::size_t length = TerminalCharLength(name, i);
    needs_escape = IsTerminalControl(name.substr(i, length));
    i += length;
  }
  if (!needs_escape) return std::string(name);
  std::string line = "\\";
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t length = TerminalCharLength(name, i);
    const std::string_view character = name.substr(i, length);
    i += length;
    if (character == "\\") line += "\\\\";
    else if (!IsTerminalControl(character)) line += character;
    else
      for (const char c : character) line += ControlEscape(static_cast<unsigned char>(c));
  }
  return line;
}

}  // namespace ondrix
