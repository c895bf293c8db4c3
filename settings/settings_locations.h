// Where the settings and history files live: beside the program, under its
// name. Path text only, no file access.
#pragma once

#include <string>
#include <string_view>

namespace ondrix {

// The program's own path with its extension replaced: ".ini" for the
// settings file, ".txt" for the history file. A name without extension gets
// one appended; a dot in a folder name is not an extension.
std::wstring SettingsPathFor(std::wstring_view exe_path);
std::wstring HistoryPathFor(std::wstring_view exe_path);
std::wstring ChangeExtension(std::wstring_view path, std::wstring_view extension);

}  // namespace ondrix
