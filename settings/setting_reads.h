// Reading a key with its table default: the Win32 side hands over what the
// INI functions found, these turn it into the key's typed value. No file
// access here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "settings/settings_keys.h"
#include "settings/settings_values.h"

namespace ondrix {

// A key's stored text as the INI reader found it: nothing when the key is
// absent. A key present with an empty value is an empty text.
using StoredText = std::optional<std::string>;

// Typed reads with the key table's default. Each throws std::logic_error when
// the key is of another type or has no text default (Width, Left, Top and
// UpdateCount take the computed-default overload of IntSetting).
bool BoolSetting(SettingKey key, const StoredText& stored);
std::int32_t IntSetting(SettingKey key, const StoredText& stored);
std::int32_t IntSetting(SettingKey key, const StoredText& stored, std::int32_t computed_default);
// Verbatim when present, even when empty; the default only when absent.
std::string StringSetting(SettingKey key, const StoredText& stored);
Color ColorSetting(SettingKey key, const StoredText& stored);
// A text that is no date reads as the default date.
Date DateSetting(SettingKey key, const StoredText& stored);

}  // namespace ondrix
