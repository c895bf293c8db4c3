// Planning the writes of a key group: which keys, under which names, in
// which order. No file access here: the Win32 side writes what the plan
// lists.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_keys.h"

namespace ondrix {

// The texts a writer supplies for a group, by key.
using GroupTexts = std::map<SettingKey, std::string>;

struct KeyWrite {
  std::string_view name;
  std::string text;
  friend bool operator==(const KeyWrite&, const KeyWrite&) = default;
};

// The writes of one group in the group's order. Optional keys without a text
// are left out; a missing required key or a key of another group is a
// programming error (std::logic_error), caught before anything is written.
std::vector<KeyWrite> PlanGroupWrite(SettingsGroup group, const GroupTexts& texts);

}  // namespace ondrix
