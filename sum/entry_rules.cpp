#include "sum/entry_rules.h"

#include <array>

namespace ondrix {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

// "\\.\..." and "\\?\..." (either slash) reach devices, pipes and volumes
// by their system names; "\??\..." is the kernel's own spelling of them.
bool IsDeviceNamespace(std::string_view name) {
  if (name.size() >= 3 && IsSeparator(name[0]) && IsSeparator(name[1]) &&
      (name[2] == '.' || name[2] == '?') && (name.size() == 3 || IsSeparator(name[3])))
    return true;
  return name.size() >= 4 && IsSeparator(name[0]) && name[1] == '?' && name[2] == '?' &&
         IsSeparator(name[3]);
}

// A last component Windows opens as a device in any folder: "CON",
// "nul.txt", "COM1 .log", "LPT²", "CONIN$".
bool IsDeviceName(std::string_view name) {
  std::size_t start = name.size();
  while (start > 0 && !IsSeparator(name[start - 1])) --start;
  std::string_view base = name.substr(start);
  // A drive letter with no folder: "C:CON".
  if (start == 0 && base.size() >= 2 && base[1] == ':') base.remove_prefix(2);
  base = base.substr(0, base.find_first_of(".:"));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  static constexpr std::array<std::string_view, 7> kWords = {"CON", "PRN", "AUX", "NUL",
                                                             "CONIN$", "CONOUT$", "CLOCK$"};
  for (const std::string_view word : kWords)
    if (SameIgnoringCase(base, word)) return true;
  if (base.size() < 4) return false;
  const std::string_view port = base.substr(0, 3);
  if (!SameIgnoringCase(port, "COM") && !SameIgnoringCase(port, "LPT")) return false;
  const std::string_view number = base.substr(3);
  if (number.size() == 1) return number[0] >= '0' && number[0] <= '9';
  // The superscript digits Windows also reads as port numbers.
  return number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";
}

// The host and share of a network path, upper-cased; nothing for any other.
std::optional<std::string> ShareOf(std::string_view name) {
  if (name.size() < 3 || !IsSeparator(name[0]) || !IsSeparator(name[1]) || IsSeparator(name[2]))
    return std::nullopt;
  std::size_t host_end = 2;
  while (host_end < name.size() && !IsSeparator(name[host_end])) ++host_end;
  std::size_t share_end = host_end < name.size() ? host_end + 1 : host_end;
  while (share_end < name.size() && !IsSeparator(name[share_end])) ++share_end;
  std::string share;
  for (std::size_t i = 2; i < share_end; ++i)
    share += IsSeparator(name[i]) ? '\\' : AsciiUpper(name[i]);
  return share;
}

}  // namespace

std::optional<std::string> RefusedListEntry(std::string_view entry, std::string_view list_name,
                                            bool windows_names) {
  if (!windows_names) return std::nullopt;
  if (IsDeviceNamespace(entry) || IsDeviceName(entry)) return std::string(kNotRegularFile);
  const std::optional<std::string> share = ShareOf(entry);
  if (!share) return std::nullopt;
  const std::optional<std::string> list_share =
      list_name == "-" || IsDeviceNamespace(list_name) ? std::nullopt : ShareOf(list_name);
  if (list_share && *list_share == *share) return std::nullopt;
  return std::string("a network path outside the list's own share");
}

}  // namespace ondrix
