/*
 * Replaces a path's final extension, and in that way derives the settings and history paths from
 * the program's path.
 */
#include "settings/settings_locations.h"

namespace ondrix {

std::wstring ChangeExtension(std::wstring_view path, std::wstring_view extension) {
  const auto last_separator = path.find_last_of(L"\\/:");
  const auto dot = path.find_last_of(L'.');
  // A dot before the last \, / or : belongs to a folder or drive part, so C:\a.b\prog becomes
  // C:\a.b\prog.ini.
  const bool has_extension =
      dot != std::wstring_view::npos && (last_separator == std::wstring_view::npos || dot > last_separator);
  std::wstring result(has_extension ? path.substr(0, dot) : path);
  result += extension;
  return result;
}

std::wstring SettingsPathFor(std::wstring_view exe_path) { return ChangeExtension(exe_path, L".ini"); }

std::wstring HistoryPathFor(std::wstring_view exe_path) { return ChangeExtension(exe_path, L".txt"); }

}  // namespace ondrix
