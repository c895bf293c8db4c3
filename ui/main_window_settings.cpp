// Reading the settings file once at creation, and writing one key group from
// the window's current state whenever an option changes.
#include <climits>
#include <cstdint>
#include <stdexcept>

#include "engines/checksum_types.h"
#include "settings/settings_file.h"
#include "ui/main_window.h"

namespace ondrix::ui {

using K = SettingKey;

// Every tick comes first, straight from its row; nothing reads a tick before
// the step that applies it. Then the steps run in this order: each reads its
// keys with the table's defaults and applies them before the next one, so a
// later step sees the window the earlier ones made.
void MainWindow::LoadSettings() {
  LoadTicks();
  LoadCaptionBar();
  LoadScreenScale();
  LoadGeometry();
  LoadLayout();
  LoadTransparency();
  LoadLastChecksumType();
  LoadStayOnTop();
  LoadShellIntegration();
  ApplyBoldFont();
  ApplyHistoryChoice();
  LoadUpdateCheck();
  LoadColours();
  LoadPriority();
}

// ---- ticks from their rows ---------------------------------------------------------

bool MainWindow::StoredValueTicks(const MenuEntry& row) const {
  const SettingKey key = *row.key;
  switch (row.mirror) {
    case MenuEntry::Mirror::OnOff:
      return ini_.ReadBool(key);
    case MenuEntry::Mirror::One:
      return ini_.ReadInt(key) == 1;
    case MenuEntry::Mirror::Choice:
      if (KeyInfo(key).type == SettingType::String) {
        // The default action, whose empty value means no calculation.
        const DefaultActionItem* action = DefaultActionItemFor(ini_.ReadString(key));
        return action != nullptr && action->stored_text == row.text;
      }
      return ini_.ReadInt(key) == row.value;
    case MenuEntry::Mirror::None:
      break;
  }
  return false;
}

void MainWindow::LoadTicks() {
  for (const MenuEntry& row : OptionsMenuTable()) {
    if (row.key) (this->*row.item).SetChecked(StoredValueTicks(row));
  }
}

// ---- the steps -------------------------------------------------------------------------

// The caption bar as ticked: shown only for exactly 1.
void MainWindow::LoadCaptionBar() { SetCaptionBar(caption_bar_item_.Checked()); }

// The widgets' design sizes, at 96 DPI when form scaling is off; the screen's
// scale and the normal layout's width.
void MainWindow::LoadScreenScale() {
  ApplyDesignSizes();
  const int ppi = static_cast<int>(Dpi());
  Geometry.dpi_scale = DpiScaleFor(ppi);
  Geometry.normal_min_width = NormalMinWidthFor(ppi);
}

// Width, Left and Top: applied whenever present; the autosave options only govern writing.
// A coordinate left to its default is centred again once the layout has
// given the window its real size: the design height is not the one shown.
void MainWindow::LoadGeometry() {
  RECT rc = FormRect();
  const int width = ini_.ReadInt(K::Width, Geometry.normal_min_width);
  ::SetWindowPos(Hwnd(), nullptr, 0, 0, width, rc.bottom - rc.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  constexpr std::int32_t kUnset = INT32_MIN;
  const std::int32_t left = ini_.ReadInt(K::Left, kUnset);
  const std::int32_t top = ini_.ReadInt(K::Top, kUnset);
  centre_left_pending_ = left == kUnset;
  centre_top_pending_ = top == kUnset;
  rc = FormRect();
  ::SetWindowPos(Hwnd(), nullptr, centre_left_pending_ ? rc.left : left, centre_top_pending_ ? rc.top : top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  CentreWhereDefaulted();
}

// The layout: normal, mini bar, or none for another stored value.
void MainWindow::LoadLayout() {
  top_bar_.SetConstraints(win::SizeConstraints{.MaxHeight = TopBarMaxHeightFor(static_cast<int>(Dpi()))});
  const std::int32_t miniform = ini_.ReadInt(K::Miniform);
  if (miniform == -1 || miniform == 0) {
    Geometry.mini_mode = 0;
    ApplyNormalMode();
  } else if (miniform == 1) {
    Geometry.mini_mode = 1;
    ApplyMiniMode();
  }
  // With no layout applied here the first show builds one and centres.
  if (miniform >= -1 && miniform <= 1) {
    CentreWhereDefaulted();
    centre_left_pending_ = centre_top_pending_ = false;
  }
}

// The value stored, which a hand-edited value (no level ticked) keeps in use.
// The opacity by the rule of every later switch, so a stored value whose
// alpha is 0 is drawn opaque here too instead of invisible and click-through.
void MainWindow::LoadTransparency() {
  const std::int32_t transparency = ini_.ReadInt(K::Transparency_value);
  Appearance.stored_transparency_value = transparency;
  const Opacity opacity = OpacityFor(transparency, opacity_mini_only_item_.Checked(), Geometry.mini_mode == 1);
  SetAlphaBlend(opacity.blend, opacity.alpha);
}

// The last used checksum type: a stored type is shown without starting a calculation.
void MainWindow::LoadLastChecksumType() {
  if (!save_last_type_item_.Checked()) return;
  const std::string name = ini_.ReadString(K::DefaultChecksum);
  if (const ChecksumTypeInfo* type = name.empty() ? nullptr : FindTypeByDisplayName(name)) {
    Selector(type->selector)->SetChecked(true);
    type_list_.SetItemIndex(type->combo_index);
  }
}

// Stay on top: topmost first, then as stored. The letter case follows.
void MainWindow::LoadStayOnTop() {
  stay_on_top_item_.SetChecked(true);
  ApplyStayOnTop();
  stay_on_top_item_.SetChecked(ini_.ReadBool(K::StayOnTop));
  ApplyStayOnTop();
  ApplyUppercase();
}

// A verb found registered ticks the shell integration whatever is stored.
void MainWindow::LoadShellIntegration() {
  if (VerifyShellVerb()) shell_verb_item_.SetChecked(true);
}

// The scheduled update check: a week or more since the last check, in either direction, arms it.
void MainWindow::LoadUpdateCheck() {
  if (update_check_item_.Checked()) {
    const SYSTEMTIME now = desktop_.LocalTime();
    const Date today{now.wYear, now.wMonth, now.wDay};
    update_delay_timer_.SetEnabled(DaysBetween(ini_.ReadDate(K::LastUpdateCheck), today) >= 7);
  } else {
    update_delay_timer_.SetEnabled(false);
  }
}

// The colours, also as the colour dialogs' first choice.
void MainWindow::LoadColours() {
  Appearance.background_color = Appearance.background_dialog_color = ini_.ReadColor(K::Color_for_background);
  Appearance.edit_color = Appearance.field_dialog_color = ini_.ReadColor(K::Color_for_edit_controls);
  Appearance.edit_font_color = Appearance.field_text_dialog_color = ini_.ReadColor(K::Color_for_fonts_in_edit_controls);
  ApplyColors();
}

// The priority class: with no item matching, the class requested at start stays.
void MainWindow::LoadPriority() { ApplyProcessPriority(); }

// ---- writing ------------------------------------------------------------------------------

// The texts of a group as the window holds them now, in the group's order.
GroupTexts MainWindow::GroupValues(SettingsGroup group) const {
  GroupTexts texts;
  for (const GroupKey& entry : GroupInfo(group).keys) {
    std::optional<std::string> text = TickText(entry.key);
    if (!text) text = StateText(entry.key);
    if (text) texts.emplace(entry.key, std::move(*text));
  }
  return texts;
}

bool MainWindow::ChoiceTicked(SettingKey key, std::int32_t value) const {
  for (const MenuEntry& row : OptionsMenuTable()) {
    if (row.key == key && row.mirror == MenuEntry::Mirror::Choice && row.value == value &&
        (this->*row.item).Checked()) {
      return true;
    }
  }
  return false;
}

bool MainWindow::ChoiceTicked(SettingKey key, std::string_view text) const {
  for (const MenuEntry& row : OptionsMenuTable()) {
    if (row.key == key && row.mirror == MenuEntry::Mirror::Choice && row.text == text &&
        (this->*row.item).Checked()) {
      return true;
    }
  }
  return false;
}

// A key that option rows mirror: an on/off row writes its tick; a radio group
// writes its ticked choice, by the rule of its key when none or several are
// ticked. Nothing for a key no row mirrors.
std::optional<std::string> MainWindow::TickText(SettingKey key) const {
  const MenuEntry* mirroring = nullptr;
  for (const MenuEntry& row : OptionsMenuTable()) {
    if (row.key == key) {
      mirroring = &row;
      break;
    }
  }
  if (mirroring == nullptr) return std::nullopt;
  if (mirroring->mirror != MenuEntry::Mirror::Choice) return WriteBool((this->*mirroring->item).Checked());
  const auto ticked = [this, key](std::int32_t value) { return ChoiceTicked(key, value); };
  switch (key) {
    case K::Transparency_value:
      return WriteInt(TransparencyValueToStore(ticked, Appearance.stored_transparency_value));
    case K::ApplicationThreadLevel:
      return WriteInt(PriorityValueToStore(ticked));
    case K::ShellDefaultAction:
      return std::string(
          DefaultActionTextToStore([this, key](std::string_view text) { return ChoiceTicked(key, text); }));
    default:
      throw std::logic_error("no rule stores the choices of " + std::string(KeyInfo(key).name));
  }
}

// A key that mirrors the window's state rather than a tick: geometry, mode,
// the checksum type, the update check's date, the colours. Nothing for an
// optional key left out this time.
std::optional<std::string> MainWindow::StateText(SettingKey key) const {
  const RECT rc = FormRect();
  switch (key) {
    case K::Left:
      if (!save_position_item_.Checked()) return std::nullopt;
      return WriteInt(rc.left);
    case K::Top:
      if (!save_position_item_.Checked()) return std::nullopt;
      return WriteInt(rc.top);
    case K::Width:
      if (!save_width_item_.Checked()) return std::nullopt;
      return WriteInt(rc.right - rc.left);
    case K::Miniform:
      if (!save_mode_item_.Checked()) return std::nullopt;
      return WriteInt(Geometry.mini_mode == 1 ? 1 : 0);
    case K::DefaultChecksum:
      if (!save_last_type_item_.Checked()) return std::nullopt;
      return WideToUtf8(type_list_.ItemText(type_list_.ItemIndex()));
    case K::LastUpdateCheck: {
      const SYSTEMTIME now = desktop_.LocalTime();
      return FormatDate(Date{now.wYear, now.wMonth, now.wDay});
    }
    case K::UpdateCount:
      return std::nullopt;  // only the update check asks for it
    case K::Color_for_background:
      return ColorToText(Appearance.background_color);
    case K::Color_for_edit_controls:
      return ColorToText(Appearance.edit_color);
    case K::Color_for_fonts_in_edit_controls:
      return ColorToText(Appearance.edit_font_color);
    default:
      throw std::logic_error("the window does not hold the value of " + std::string(KeyInfo(key).name));
  }
}

// A write that fails after the gate passed throws ESettingsWrite; it ends
// the command that asked for the write and reaches the critical-error box at
// the event's boundary.
bool MainWindow::SaveSettingGroup(SettingsGroup group) {
  return ondrix::SaveSettingGroup(ini_, group, GroupValues(group));
}

bool MainWindow::SettingsFileWritable() const { return SettingsWritable(ini_.Path()); }

}  // namespace ondrix::ui
