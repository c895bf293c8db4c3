/*
 * Defines the key table and the group table declared in settings_keys.h, with lookups by enum
 * value and by name. Each key row gives the stored name, type, default kind and default text. Each
 * group row points at a constexpr list of GroupKey entries, which fixes writing order and marks
 * optional keys, and also says whether the writability gate applies and which attribute step
 * follows the write. Lookups by enum index the arrays directly, so each row must sit at the
 * position of its enum value. Name lookup scans the keys linearly with ASCII-only case folding.
 */
#include "settings/settings_keys.h"

#include <stdexcept>

namespace ondrix {
namespace {

using K = SettingKey;
using T = SettingType;
using D = DefaultKind;
using sv = std::string_view;

// KeyInfo indexes this array by the enum's numeric value and never compares the row's key field,
// so rows must follow SettingKey's declaration order exactly. To add a key, add the enumerator,
// raise kSettingKeyCount and insert the row at the same position; an initializer list that is too
// short still compiles and leaves value-initialised rows at the end. Caption_bar_visible is typed
// Integer, so BoolSetting throws for it. Width, Left, Top and UpdateCount have empty default texts
// and must go through the computed-default IntSetting.
const std::array<SettingKeyInfo, kSettingKeyCount> kKeys = {{
    {K::Caption_bar_visible, "Caption_bar_visible", T::Integer, D::Text, "1"},
    {K::Hide_to_tray_on_close, "Hide_to_tray_on_close", T::Boolean, D::Text, "0"},
    {K::DisableFormScaling, "DisableFormScaling", T::Boolean, D::Text, "0"},
    {K::ShowFilenameOnTitleBar, "ShowFilenameOnTitleBar", T::Boolean, D::Text, "1"},
    {K::SavePosition, "SavePosition", T::Boolean, D::Text, "0"},
    {K::SaveWidth, "SaveWidth", T::Boolean, D::Text, "0"},
    {K::SaveStyle, "SaveStyle", T::Boolean, D::Text, "0"},
    {K::Width, "Width", T::Integer, D::NormalMinWidth, ""},
    {K::Left, "Left", T::Integer, D::CentredLeft, ""},
    {K::Top, "Top", T::Integer, D::CentredTop, ""},
    {K::Miniform, "Miniform", T::Integer, D::Text, "-1"},
    {K::Transparency_value, "Transparency_value", T::Integer, D::Text, "255"},
    {K::Transparency_Only_For_Miniform, "Transparency_Only_For_Miniform", T::Integer, D::Text, "1"},
    {K::AutoPasteChecksumFromClipboard, "AutoPasteChecksumFromClipboard", T::Boolean, D::Text, "0"},
    {K::SaveLastChecksumType, "SaveLastChecksumType", T::Boolean, D::Text, "0"},
    {K::DefaultChecksum, "DefaultChecksum", T::String, D::Text, "MD5"},
    {K::EscapeClosesApplication, "EscapeClosesApplication", T::Boolean, D::Text, "0"},
    {K::StayOnTop, "StayOnTop", T::Boolean, D::Text, "1"},
    {K::ShowUppercaseChecksum, "ShowUppercaseChecksum", T::Boolean, D::Text, "0"},
    {K::AutocalculateWhenChecksumTypeChanged, "AutocalculateWhenChecksumTypeChanged", T::Boolean,
     D::Text, "1"},
    {K::AutocalculateWhenFileDropped, "AutocalculateWhenFileDropped", T::Boolean, D::Text, "1"},
    {K::FlashWindowWhenCompleted, "FlashWindowWhenCompleted", T::Boolean, D::Text, "0"},
    {K::ShellIntegration, "ShellIntegration", T::Boolean, D::Text, "0"},
    {K::ShellDefaultAction, "ShellDefaultAction", T::String, D::Text, "MD5"},
    {K::SnapToEdge, "SnapToEdge", T::Boolean, D::Text, "1"},
    {K::UseBoldFont, "UseBoldFont", T::Boolean, D::Text, "0"},
    {K::LogToFile, "LogToFile", T::Boolean, D::Text, "0"},
    {K::SaveFullPathInLogFile, "SaveFullPathInLogFile", T::Boolean, D::Text, "0"},
    {K::AddAsterixToLogFile, "AddAsterixToLogFile", T::Boolean, D::Text, "1"},
    {K::AddAsterixWhenSavedToFile, "AddAsterixWhenSavedToFile", T::Boolean, D::Text, "1"},
    {K::FullPathInSaveToFile, "FullPathInSaveToFile", T::Boolean, D::Text, "0"},
    {K::MakeIniFileHidden, "MakeIniFileHidden", T::Boolean, D::Text, "0"},
    {K::MakeIniFileSystem, "MakeIniFileSystem", T::Boolean, D::Text, "0"},
    {K::MakeHistoryFileHidden, "MakeHistoryFileHidden", T::Boolean, D::Text, "0"},
    {K::MakeHistoryFileSystem, "MakeHistoryFileSystem", T::Boolean, D::Text, "0"},
    {K::EnableOldVersionWarning, "EnableOldVersionWarning", T::Boolean, D::Text, "1"},
    {K::DisplayTimeElapsedOnStatusBar, "DisplayTimeElapsedOnStatusBar", T::Boolean, D::Text, "0"},
    {K::CheckForUpdate, "CheckForUpdate", T::Boolean, D::Text, "1"},
    {K::LastUpdateCheck, "LastUpdateCheck", T::Date, D::Text, "2009-01-01"},
    {K::Color_for_background, "Color_for_background", T::Colour, D::Text, "clbtnface"},
    {K::Color_for_edit_controls, "Color_for_edit_controls", T::Colour, D::Text, "clwindow"},
    {K::Color_for_fonts_in_edit_controls, "Color_for_fonts_in_edit_controls", T::Colour, D::Text,
     "clWindowText"},
    {K::SetFocusWhenFileDroppedOnForm, "SetFocusWhenFileDroppedOnForm", T::Boolean, D::Text, "0"},
    {K::ApplicationThreadLevel, "ApplicationThreadLevel", T::Integer, D::Text, "32"},
    {K::UpdateCount, "UpdateCount", T::Integer, D::None, ""},
    {K::Param1, "Param1", T::Integer, D::Text, "1"},
    {K::Param2, "Param2", T::Integer, D::Text, "0"},
    {K::Context_Menu_Last_Used_Checksum_Type, "Context_Menu_Last_Used_Checksum_Type", T::String,
     D::Text, "MD5"},
}};

using G = SettingsGroup;
using A = AfterGroupWrite;

// Keys of each group in writing order; `true` marks a key written only when
// the writer supplies it.
#define ONDRIX_GROUP_KEYS(var, ...) constexpr GroupKey var[] = {__VA_ARGS__};
// Each use declares a constexpr array with static storage, which the group table below holds as a
// span. gShell writes ShellDefaultAction before ShellIntegration, against key-table order.
// gRecordUpdateCheck repeats CheckForUpdate, so two groups write that key. Both gDonation keys are
// optional, so a save of that group may write neither of them. In the group table every group
// except Caption_bar_visible is gated, and only the two attribute groups have an after-write step.
ONDRIX_GROUP_KEYS(gCaption, {K::Caption_bar_visible, false})
ONDRIX_GROUP_KEYS(gHideToTray, {K::Hide_to_tray_on_close, false})
ONDRIX_GROUP_KEYS(gDisableScaling, {K::DisableFormScaling, false})
ONDRIX_GROUP_KEYS(gShowFilename, {K::ShowFilenameOnTitleBar, false})
ONDRIX_GROUP_KEYS(gSavePosition, {K::SavePosition, false}, {K::Left, true}, {K::Top, true})
ONDRIX_GROUP_KEYS(gSaveWidth, {K::SaveWidth, false}, {K::Width, true})
ONDRIX_GROUP_KEYS(gSaveStyle, {K::SaveStyle, false}, {K::Miniform, true})
ONDRIX_GROUP_KEYS(gTransparency, {K::Transparency_value, false},
                  {K::Transparency_Only_For_Miniform, false})
ONDRIX_GROUP_KEYS(gAutoPaste, {K::AutoPasteChecksumFromClipboard, false})
ONDRIX_GROUP_KEYS(gSaveLastType, {K::SaveLastChecksumType, false}, {K::DefaultChecksum, true})
ONDRIX_GROUP_KEYS(gEscCloses, {K::EscapeClosesApplication, false})
ONDRIX_GROUP_KEYS(gStayOnTop, {K::StayOnTop, false})
ONDRIX_GROUP_KEYS(gUppercase, {K::ShowUppercaseChecksum, false})
ONDRIX_GROUP_KEYS(gAutocalcType, {K::AutocalculateWhenChecksumTypeChanged, false})
ONDRIX_GROUP_KEYS(gAutocalcDrop, {K::AutocalculateWhenFileDropped, false})
ONDRIX_GROUP_KEYS(gFlash, {K::FlashWindowWhenCompleted, false})
ONDRIX_GROUP_KEYS(gShell, {K::ShellDefaultAction, false}, {K::ShellIntegration, false})
ONDRIX_GROUP_KEYS(gSnap, {K::SnapToEdge, false})
ONDRIX_GROUP_KEYS(gBold, {K::UseBoldFont, false})
ONDRIX_GROUP_KEYS(gLog, {K::LogToFile, false}, {K::SaveFullPathInLogFile, false},
                  {K::AddAsterixToLogFile, false})
ONDRIX_GROUP_KEYS(gSaveAsterix, {K::AddAsterixWhenSavedToFile, false})
ONDRIX_GROUP_KEYS(gSaveFullPath, {K::FullPathInSaveToFile, false})
ONDRIX_GROUP_KEYS(gIniAttributes, {K::MakeIniFileHidden, false}, {K::MakeIniFileSystem, false})
ONDRIX_GROUP_KEYS(gHistoryAttributes, {K::MakeHistoryFileHidden, false},
                  {K::MakeHistoryFileSystem, false})
ONDRIX_GROUP_KEYS(gOldVersion, {K::EnableOldVersionWarning, false})
ONDRIX_GROUP_KEYS(gTimeElapsed, {K::DisplayTimeElapsedOnStatusBar, false})
ONDRIX_GROUP_KEYS(gCheckForUpdate, {K::CheckForUpdate, false})
ONDRIX_GROUP_KEYS(gRecordUpdateCheck, {K::CheckForUpdate, false}, {K::LastUpdateCheck, false},
                  {K::UpdateCount, true})
ONDRIX_GROUP_KEYS(gColorBackground, {K::Color_for_background, false})
ONDRIX_GROUP_KEYS(gColorEdit, {K::Color_for_edit_controls, false})
ONDRIX_GROUP_KEYS(gColorText, {K::Color_for_fonts_in_edit_controls, false})
ONDRIX_GROUP_KEYS(gSetFocus, {K::SetFocusWhenFileDroppedOnForm, false})
ONDRIX_GROUP_KEYS(gPriority, {K::ApplicationThreadLevel, false})
ONDRIX_GROUP_KEYS(gDonation, {K::Param1, true}, {K::Param2, true})
ONDRIX_GROUP_KEYS(gChooser, {K::Context_Menu_Last_Used_Checksum_Type, false})
#undef ONDRIX_GROUP_KEYS

const std::array<SettingsGroupInfo, kSettingsGroupCount> kGroups = {{
    {G::Caption_bar_visible, gCaption, false, A::Nothing},
    {G::Hide_to_tray_on_close, gHideToTray, true, A::Nothing},
    {G::DisableFormScaling, gDisableScaling, true, A::Nothing},
    {G::ShowFilenameOnTitleBar, gShowFilename, true, A::Nothing},
    {G::SavePosition, gSavePosition, true, A::Nothing},
    {G::SaveWidth, gSaveWidth, true, A::Nothing},
    {G::SaveStyle, gSaveStyle, true, A::Nothing},
    {G::Transparency_value, gTransparency, true, A::Nothing},
    {G::AutoPasteChecksumFromClipboard, gAutoPaste, true, A::Nothing},
    {G::SaveLastChecksumType, gSaveLastType, true, A::Nothing},
    {G::EscapeClosesApplication, gEscCloses, true, A::Nothing},
    {G::StayOnTop, gStayOnTop, true, A::Nothing},
    {G::ShowUppercaseChecksum, gUppercase, true, A::Nothing},
    {G::AutocalculateWhenChecksumTypeChanged, gAutocalcType, true, A::Nothing},
    {G::AutocalculateWhenFileDropped, gAutocalcDrop, true, A::Nothing},
    {G::FlashWindowWhenCompleted, gFlash, true, A::Nothing},
    {G::ShellDefaultAction, gShell, true, A::Nothing},
    {G::SnapToEdge, gSnap, true, A::Nothing},
    {G::UseBoldFont, gBold, true, A::Nothing},
    {G::LogToFile, gLog, true, A::Nothing},
    {G::AddAsterixWhenSavedToFile, gSaveAsterix, true, A::Nothing},
    {G::FullPathInSaveToFile, gSaveFullPath, true, A::Nothing},
    {G::MakeIniFileHidden, gIniAttributes, true, A::SettingsFileAttributes},
    {G::MakeHistoryFileHidden, gHistoryAttributes, true, A::HistoryFileAttributes},
    {G::EnableOldVersionWarning, gOldVersion, true, A::Nothing},
    {G::DisplayTimeElapsedOnStatusBar, gTimeElapsed, true, A::Nothing},
    {G::CheckForUpdate, gCheckForUpdate, true, A::Nothing},
    {G::RecordUpdateCheck, gRecordUpdateCheck, true, A::Nothing},
    {G::Color_for_background, gColorBackground, true, A::Nothing},
    {G::Color_for_edit_controls, gColorEdit, true, A::Nothing},
    {G::Color_for_fonts_in_edit_controls, gColorText, true, A::Nothing},
    {G::SetFocusWhenFileDroppedOnForm, gSetFocus, true, A::Nothing},
    {G::ApplicationThreadLevel, gPriority, true, A::Nothing},
    {G::Param1, gDonation, true, A::Nothing},
    {G::Context_Menu_Last_Used_Checksum_Type, gChooser, true, A::Nothing},
}};

// Folds ASCII A to Z only; every other byte, UTF-8 bytes included, must match exactly.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(sv a, sv b) {
  // The length test comes first, so "Width" never matches "Widths", while "savewidth" matches
  // "SaveWidth".
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

}  // namespace

// Returns the table itself, in SettingKey order, so callers can walk all keys in the order the
// window's loader reads them.
const std::array<SettingKeyInfo, kSettingKeyCount>& SettingKeys() { return kKeys; }

const SettingKeyInfo& KeyInfo(SettingKey key) {
  // A SettingKey cast from an integer outside the table throws std::out_of_range instead of
  // reading past the array; a value in range is not checked against its row's key field.
  const auto index = std::size_t(key);
  if (index >= kKeys.size()) throw std::out_of_range("unknown settings key");
  return kKeys[index];
}

const SettingKeyInfo* FindSettingKey(std::string_view name) {
  // The first row in table order wins, and an unknown name gives nullptr, which callers must test
  // before using the result.
  for (const auto& row : kKeys)
    if (EqualsIgnoringCase(row.name, name)) return &row;
  return nullptr;
}

const std::array<SettingsGroupInfo, kSettingsGroupCount>& SettingsGroups() { return kGroups; }

const SettingsGroupInfo& GroupInfo(SettingsGroup group) {
  // The same indexing rule as KeyInfo applies, so kGroups rows must follow SettingsGroup order,
  // with RecordUpdateCheck right after CheckForUpdate.
  const auto index = std::size_t(group);
  if (index >= kGroups.size()) throw std::out_of_range("unknown settings group");
  return kGroups[index];
}

}  // namespace ondrix
