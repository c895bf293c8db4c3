// The key table, the key groups and the typed reads built on them.
#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <set>
#include <span>
#include <stdexcept>
#include <string>

#include "settings/settings_keys.h"
#include "settings/setting_reads.h"
#include "settings/settings_values.h"

namespace ondrix {
namespace {

using K = SettingKey;
using G = SettingsGroup;

// Row i of the table must hold key i, so the enum value and the row position always agree.
TEST(SettingsKeys, TableIsCompleteAndEveryTextDefaultReadsUnderItsType) {
  const auto& keys = SettingKeys();
  std::set<std::string> lower_names;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto& row = keys[i];
    EXPECT_EQ(std::size_t(row.key), i) << row.name;
    std::string lower(row.name);
    // Each name is lowered and put into a set, which catches two names that differ only in case.
    for (auto& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(lower_names.insert(lower).second) << row.name;  // the file ignores case
    // The lookup must also find the all-lowercase spelling, and it must return the table's own
    // row.
    EXPECT_EQ(FindSettingKey(lower), &row);
    // Rows whose default is worked out at run time, or that have none, carry no text to check.
    if (row.default_kind != DefaultKind::Text) continue;
    switch (row.type) {
      case SettingType::Boolean:
        // A boolean default must be exactly "0" or "1", the two texts WriteBool produces.
        EXPECT_TRUE(row.default_text == "0" || row.default_text == "1") << row.name;
        break;
      case SettingType::Integer:
        // Each text default must pass the same reader as a stored value of its type, so a default
        // can never quietly fall back to something else.
        EXPECT_TRUE(ParseStoredInt(row.default_text).has_value()) << row.name;
        break;
      case SettingType::Colour:
        EXPECT_TRUE(ColorFromName(row.default_text).has_value()) << row.name;
        break;
      case SettingType::Date:
        EXPECT_TRUE(ReadDate(row.default_text).has_value()) << row.name;
        break;
      // Any text is a valid string default.
      case SettingType::String:
        break;
    }
  }
  // The spelling with "Colour" is not a key: the lookup gives nullptr, never a near match.
  EXPECT_EQ(FindSettingKey("Colour_for_background"), nullptr);
}

// These are the values the program starts with when no settings file exists.
TEST(SettingsKeys, NoSettingsFileGivesTheDocumentedFirstStart) {
  // A default-constructed StoredText holds no stored value, so every read below takes the key's
  // default.
  const StoredText absent;
  EXPECT_EQ(IntSetting(K::Caption_bar_visible, absent), 1);
  EXPECT_TRUE(BoolSetting(K::StayOnTop, absent));
  EXPECT_TRUE(BoolSetting(K::SnapToEdge, absent));
  EXPECT_TRUE(BoolSetting(K::AutocalculateWhenChecksumTypeChanged, absent));
  EXPECT_TRUE(BoolSetting(K::AutocalculateWhenFileDropped, absent));
  EXPECT_TRUE(BoolSetting(K::ShowFilenameOnTitleBar, absent));
  EXPECT_TRUE(BoolSetting(K::AddAsterixToLogFile, absent));
  EXPECT_TRUE(BoolSetting(K::AddAsterixWhenSavedToFile, absent));
  EXPECT_TRUE(BoolSetting(K::EnableOldVersionWarning, absent));
  EXPECT_TRUE(BoolSetting(K::CheckForUpdate, absent));
  EXPECT_FALSE(BoolSetting(K::UseBoldFont, absent));
  EXPECT_FALSE(BoolSetting(K::LogToFile, absent));
  EXPECT_EQ(IntSetting(K::ApplicationThreadLevel, absent), 32);
  EXPECT_EQ(IntSetting(K::Transparency_value, absent), 255);
  EXPECT_EQ(IntSetting(K::Transparency_Only_For_Miniform, absent), 1);
  EXPECT_EQ(IntSetting(K::Miniform, absent), -1);
  EXPECT_EQ(IntSetting(K::Param1, absent), 1);
  EXPECT_EQ(IntSetting(K::Param2, absent), 0);
  // Width has no text default. The caller passes the computed one, and NormalMinWidthFor(96) is
  // 415.
  EXPECT_EQ(IntSetting(K::Width, absent, NormalMinWidthFor(96)), 415);
  EXPECT_EQ(StringSetting(K::DefaultChecksum, absent), "MD5");
  EXPECT_EQ(StringSetting(K::ShellDefaultAction, absent), "MD5");
  // The default text "MD5" resolves to the MD5 item of the default-action list.
  EXPECT_EQ(DefaultActionItemFor(StringSetting(K::ShellDefaultAction, absent))->type, ChecksumType::MD5);
  EXPECT_EQ(StringSetting(K::Context_Menu_Last_Used_Checksum_Type, absent), "MD5");
  // The colour defaults are the system-colour constants, not fixed RGB values.
  EXPECT_EQ(ColorSetting(K::Color_for_background, absent), kClBtnFace);
  EXPECT_EQ(ColorSetting(K::Color_for_edit_controls, absent), kClWindow);
  EXPECT_EQ(ColorSetting(K::Color_for_fonts_in_edit_controls, absent), kClWindowText);
  EXPECT_EQ(DateSetting(K::LastUpdateCheck, absent), (Date{2009, 1, 1}));
}

// Stored text replaces the default only when it reads under the key's type. A string takes any
// text that is present, the empty one included.
TEST(SettingsKeys, StoredTextsOverrideDefaultsOnlyWhenTheyReadAsTheirType) {
  // Present but empty: a string is empty, not its default; numbers fall back.
  EXPECT_EQ(StringSetting(K::ShellDefaultAction, StoredText("")), "");
  // An empty ShellDefaultAction maps to the no-calculation item, not to the MD5 default.
  EXPECT_EQ(DefaultActionItemFor(StringSetting(K::ShellDefaultAction, StoredText("")))->stored_text,
            kNoCalculateText);
  // Empty text is no integer, so StayOnTop keeps its default of 1.
  EXPECT_TRUE(BoolSetting(K::StayOnTop, StoredText("")));
  // "true" is no integer, so UseBoldFont keeps its default of 0.
  EXPECT_FALSE(BoolSetting(K::UseBoldFont, StoredText("true")));
  EXPECT_FALSE(BoolSetting(K::StayOnTop, StoredText("0")));
  // Caption_bar_visible is an integer key: 2 is kept as it is, not squeezed to a boolean.
  EXPECT_EQ(IntSetting(K::Caption_bar_visible, StoredText("2")), 2);
  EXPECT_EQ(IntSetting(K::Miniform, StoredText("x")), -1);
  // For a key with a computed default, the third argument is that default. It is used when the
  // text does not parse ("left") or when there is no text at all (nullopt).
  EXPECT_EQ(IntSetting(K::Left, StoredText("-20"), 300), -20);
  EXPECT_EQ(IntSetting(K::Left, StoredText("left"), 300), 300);
  EXPECT_EQ(IntSetting(K::Top, std::nullopt, 150), 150);
  // A "$" colour is taken as the raw 32-bit value.
  EXPECT_EQ(ColorSetting(K::Color_for_background, StoredText("$00C08040")), 0x00C08040u);
  EXPECT_EQ(ColorSetting(K::Color_for_background, StoredText("purple-ish")), kClBtnFace);
  EXPECT_EQ(DateSetting(K::LastUpdateCheck, StoredText("2024-12-27")), (Date{2024, 12, 27}));
  // Only the yyyy-mm-dd form reads, so a dotted date falls back to 2009-01-01.
  EXPECT_EQ(DateSetting(K::LastUpdateCheck, StoredText("27.12.2024")), (Date{2009, 1, 1}));

  // Asking for the wrong type or forgetting a computed default is a bug.
  EXPECT_THROW(BoolSetting(K::Transparency_value, std::nullopt), std::logic_error);
  // Width's default is computed: a read without one throws rather than guessing.
  EXPECT_THROW(IntSetting(K::Width, std::nullopt), std::logic_error);
  // UpdateCount has DefaultKind::None, so a read without a caller-supplied default throws.
  EXPECT_THROW(IntSetting(K::UpdateCount, std::nullopt), std::logic_error);
  EXPECT_THROW(StringSetting(K::LastUpdateCheck, std::nullopt), std::logic_error);
}

// Every key of the settings file, written out here by hand rather than
// taken from the table, so that a misspelt key, a wrong type or a wrong
// default in the table shows: the name in reading order, the type letter and
// the default text (null where it is worked out at run time or never read).
TEST(SettingsKeys, TableHoldsTheKeysOfTheSettingsFile) {
  // The type letter is compared against char(row.type), so the SettingType enum values must be
  // these letters: i, b, s, d and c.
  struct Expected {
    const char* name;
    char type;
    const char* default_text;
  };
  // The colour defaults are compared exactly, mixed case included, even though colour names read
  // without regard to case.
  const Expected expected[] = {
      {"Caption_bar_visible", 'i', "1"},
      {"Hide_to_tray_on_close", 'b', "0"},
      {"DisableFormScaling", 'b', "0"},
      {"ShowFilenameOnTitleBar", 'b', "1"},
      {"SavePosition", 'b', "0"},
      {"SaveWidth", 'b', "0"},
      {"SaveStyle", 'b', "0"},
      {"Width", 'i', nullptr},
      {"Left", 'i', nullptr},
      {"Top", 'i', nullptr},
      {"Miniform", 'i', "-1"},
      {"Transparency_value", 'i', "255"},
      {"Transparency_Only_For_Miniform", 'i', "1"},
      {"AutoPasteChecksumFromClipboard", 'b', "0"},
      {"SaveLastChecksumType", 'b', "0"},
      {"DefaultChecksum", 's', "MD5"},
      {"EscapeClosesApplication", 'b', "0"},
      {"StayOnTop", 'b', "1"},
      {"ShowUppercaseChecksum", 'b', "0"},
      {"AutocalculateWhenChecksumTypeChanged", 'b', "1"},
      {"AutocalculateWhenFileDropped", 'b', "1"},
      {"FlashWindowWhenCompleted", 'b', "0"},
      {"ShellIntegration", 'b', "0"},
      {"ShellDefaultAction", 's', "MD5"},
      {"SnapToEdge", 'b', "1"},
      {"UseBoldFont", 'b', "0"},
      {"LogToFile", 'b', "0"},
      {"SaveFullPathInLogFile", 'b', "0"},
      {"AddAsterixToLogFile", 'b', "1"},
      {"AddAsterixWhenSavedToFile", 'b', "1"},
      {"FullPathInSaveToFile", 'b', "0"},
      {"MakeIniFileHidden", 'b', "0"},
      {"MakeIniFileSystem", 'b', "0"},
      {"MakeHistoryFileHidden", 'b', "0"},
      {"MakeHistoryFileSystem", 'b', "0"},
      {"EnableOldVersionWarning", 'b', "1"},
      {"DisplayTimeElapsedOnStatusBar", 'b', "0"},
      {"CheckForUpdate", 'b', "1"},
      {"LastUpdateCheck", 'd', "2009-01-01"},
      {"Color_for_background", 'c', "clbtnface"},
      {"Color_for_edit_controls", 'c', "clwindow"},
      {"Color_for_fonts_in_edit_controls", 'c', "clWindowText"},
      {"SetFocusWhenFileDroppedOnForm", 'b', "0"},
      {"ApplicationThreadLevel", 'i', "32"},
      {"UpdateCount", 'i', nullptr},
      {"Param1", 'i', "1"},
      {"Param2", 'i', "0"},
      {"Context_Menu_Last_Used_Checksum_Type", 's', "MD5"},
  };
  const auto& keys = SettingKeys();
  // ASSERT rather than EXPECT: with a count mismatch, the loop would index past the end of one of
  // the arrays.
  ASSERT_EQ(keys.size(), std::size(expected));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Expected& e = expected[i];
    const SettingKeyInfo& row = keys[i];
    // Every failure inside the loop is tagged with the key's name.
    SCOPED_TRACE(e.name);
    EXPECT_EQ(row.name, e.name);
    EXPECT_EQ(char(row.type), e.type);
    // A null default only says the kind is not Text. Which kind each of those keys has is pinned
    // further down.
    if (e.default_text) {
      EXPECT_EQ(row.default_kind, DefaultKind::Text);
      EXPECT_EQ(row.default_text, e.default_text);
    } else {
      EXPECT_NE(row.default_kind, DefaultKind::Text);
    }
  }
  // Index 0 is no calculation, 1 is ask, and 2 to 12 are the checksum types, from MD4 to CRC32.
  const auto& actions = DefaultActionItems();  // no calculation, ask, and one per checksum type
  EXPECT_EQ(actions[0].stored_text, "nocalculate");
  EXPECT_EQ(actions[1].stored_text, "ask");
  EXPECT_EQ(actions[2].stored_text, "MD4");
  EXPECT_EQ(actions[12].stored_text, "CRC32");
  EXPECT_EQ(KeyInfo(K::Width).default_kind, DefaultKind::NormalMinWidth);
  EXPECT_EQ(KeyInfo(K::Left).default_kind, DefaultKind::CentredLeft);
  EXPECT_EQ(KeyInfo(K::Top).default_kind, DefaultKind::CentredTop);
  EXPECT_EQ(KeyInfo(K::UpdateCount).default_kind, DefaultKind::None);

}

// Groups are indexed by their enum just as keys are, and together they must write every key.
TEST(SettingsKeys, EveryKeyHasAWriterAndGroupsAreWellFormed) {
  std::set<K> written;
  const auto& groups = SettingsGroups();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const auto& g = groups[i];
    EXPECT_EQ(std::size_t(g.group), i);
    // A group with no keys could never write anything, so this stops the test.
    ASSERT_FALSE(g.keys.empty());
    // Caption_bar_visible is the only ungated group. When the gate is closed, a gated group is
    // skipped without an error.
    EXPECT_EQ(g.gated, g.group != G::Caption_bar_visible);
    for (const auto& gk : g.keys) written.insert(gk.key);
  }
  // The set of keys collected from all groups must equal the key count, so no key is left without
  // a writer.
  EXPECT_EQ(written.size(), kSettingKeyCount);
  EXPECT_EQ(groups.size(), 35u);
}

}  // namespace
}  // namespace ondrix
