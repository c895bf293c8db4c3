/*
 * Turns a group's supplied texts into its key writes in the group's order. Every supplied key is
 * checked for membership before the plan is built, so a stray key throws even when all required
 * keys are present.
 */
#include "settings/group_write_plan.h"

#include <stdexcept>

namespace ondrix {

std::vector<KeyWrite> PlanGroupWrite(SettingsGroup group, const GroupTexts& texts) {
  const auto& info = GroupInfo(group);
  for (const auto& [key, text] : texts) {
    bool member = false;
    for (const auto& gk : info.keys) member = member || gk.key == key;
    if (!member)
      throw std::logic_error("settings key " + std::string(KeyInfo(key).name) +
                             " is not in the group being written");
  }
  std::vector<KeyWrite> plan;
  for (const auto& gk : info.keys) {
    const auto found = texts.find(gk.key);
    if (found == texts.end()) {
      if (gk.optional) continue;
      throw std::logic_error("settings key " + std::string(KeyInfo(gk.key).name) +
                             " missing from its group's write");
    }
    plan.push_back({KeyInfo(gk.key).name, found->second});
  }
  // A group whose keys are all optional, given no texts, throws here rather than returning an
  // empty plan.
  if (plan.empty()) throw std::logic_error("settings group written with no key");
  return plan;
}

}  // namespace ondrix
