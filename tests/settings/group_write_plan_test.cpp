// The write plan of a key group: the group's order, optional keys left out,
// and every malformed write refused before anything is written.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "settings/group_write_plan.h"
#include "settings/settings_keys.h"

namespace ondrix {
namespace {

using K = SettingKey;
using G = SettingsGroup;

// PlanGroupWrite is expected to return the writes in the group's own order, whatever order the
// caller passes them in. It may leave out optional keys, and it throws std::logic_error for a
// malformed request instead of returning part of a plan.
TEST(GroupWritePlan, GroupWritesFollowTheGroupOrderAndSkipOnlyOptionalKeys) {
  // Each write is flattened to "name=text", so a whole plan, order included, is compared in one
  // EXPECT_EQ.
  const auto names = [](const std::vector<KeyWrite>& plan) {
    std::vector<std::string> out;
    for (const auto& w : plan) out.push_back(std::string(w.name) + "=" + w.text);
    return out;
  };
  using V = std::vector<std::string>;
  // The keys go in as Top, SavePosition, Left and come out as SavePosition, Left, Top, so the
  // group's order wins.
  EXPECT_EQ(names(PlanGroupWrite(G::SavePosition, {{K::Top, "20"}, {K::SavePosition, "1"},
                                                    {K::Left, "-8"}})),
            (V{"SavePosition=1", "Left=-8", "Top=20"}));
  // Left and Top are optional in this group: SavePosition alone makes a plan of one write.
  EXPECT_EQ(names(PlanGroupWrite(G::SavePosition, {{K::SavePosition, "0"}})), (V{"SavePosition=0"}));
  // An empty text is still planned as a write ("ShellDefaultAction="), not dropped.
  EXPECT_EQ(names(PlanGroupWrite(G::ShellDefaultAction,
                                 {{K::ShellIntegration, "1"}, {K::ShellDefaultAction, ""}})),
            (V{"ShellDefaultAction=", "ShellIntegration=1"}));
  EXPECT_EQ(names(PlanGroupWrite(G::RecordUpdateCheck, {{K::UpdateCount, "1"},
                                                         {K::LastUpdateCheck, "2025-01-03"},
                                                         {K::CheckForUpdate, "1"}})),
            (V{"CheckForUpdate=1", "LastUpdateCheck=2025-01-03", "UpdateCount=1"}));
  // The Param1 group accepts a request that holds only Param2.
  EXPECT_EQ(names(PlanGroupWrite(G::Param1, {{K::Param2, "1"}})), (V{"Param2=1"}));
  EXPECT_EQ(names(PlanGroupWrite(G::LogToFile, {{K::AddAsterixToLogFile, "1"},
                                                {K::LogToFile, "1"},
                                                {K::SaveFullPathInLogFile, "0"}})),
            (V{"LogToFile=1", "SaveFullPathInLogFile=0", "AddAsterixToLogFile=1"}));

  // A required key missing, a foreign key, or nothing at all: refused before
  // anything could be written.
  EXPECT_THROW(PlanGroupWrite(G::SavePosition, {{K::Left, "1"}}), std::logic_error);
  // Transparency_value alone is refused, so this group needs another key with it. The file test
  // writes it together with Transparency_Only_For_Miniform.
  EXPECT_THROW(PlanGroupWrite(G::Transparency_value, {{K::Transparency_value, "125"}}),
               std::logic_error);
  // SnapToEdge is not in the StayOnTop group, so the whole request is refused, not just that key.
  EXPECT_THROW(PlanGroupWrite(G::StayOnTop, {{K::StayOnTop, "1"}, {K::SnapToEdge, "1"}}),
               std::logic_error);
  // An empty request is refused.
  EXPECT_THROW(PlanGroupWrite(G::Param1, {}), std::logic_error);
}

}  // namespace
}  // namespace ondrix
