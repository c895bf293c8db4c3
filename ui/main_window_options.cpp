// The option entries of the menus: the one click that every option row runs
// (flip or move the tick, apply, write the key group), and the appearance
// options they govern (colours, transparency, caption bar, stay on top, bold
// font, letter case, tray icon, priority class, DPI scaling), plus the
// critical-error box.
#include <chrono>
#include <string>

#include "settings/settings_file.h"
#include "ui/main_window.h"

namespace ondrix::ui {
namespace {

using G = SettingsGroup;

constexpr wchar_t kCriticalErrorTitle[] = L"Ondrix - critical error";

}  // namespace

// ---- the click of an option row ----------------------------------------------------

void MainWindow::RunEntry(const MenuEntry& entry) {
  using Action = MenuEntry::Action;
  MenuItem& item = this->*entry.item;
  switch (entry.action) {
    case Action::Command:
      if (entry.click != nullptr) (this->*entry.click)();
      return;
    case Action::Toggle:
      item.Toggle();
      break;
    case Action::Choose:
      for (const MenuEntry& other : OptionsMenuTable()) {
        if (other.kind == MenuEntry::Item && other.radio_group == entry.radio_group) {
          (this->*other.item).SetChecked(false);
        }
      }
      if (entry.applies == MenuEntry::Applies::OnceStored && !SettingsFileWritable()) return;
      item.SetChecked(true);
      break;
  }
  // The priority class and the scaling take effect only once stored: a
  // restart or the next start must find what this run uses.
  if (entry.applies == MenuEntry::Applies::OnceStored) {
    if (SaveSettingGroup(entry.group) && entry.apply != nullptr) (this->*entry.apply)();
    return;
  }
  // The whole change stands before the write, so a write that fails leaves
  // no half-applied option behind.
  if (entry.apply != nullptr) (this->*entry.apply)();
  SaveSettingGroup(entry.group);
}

const MenuEntry* MainWindow::OptionRow(const MenuItem& item) const {
  for (const MenuEntry& entry : OptionsMenuTable()) {
    if (entry.item != nullptr && &(this->*entry.item) == &item) return &entry;
  }
  return nullptr;
}

void MainWindow::ClickOption(MenuItem& item) {
  if (const MenuEntry* entry = OptionRow(item)) RunEntry(*entry);
}

// ---- boxes -------------------------------------------------------------------

// Every modal box lifts the stay-on-top state so it cannot hide behind the
// window, and restores it afterwards.
int MainWindow::ShowMessage(std::wstring_view text, std::wstring_view title, win::MessageIcon icon,
                            win::MessageButtons buttons) {
  return WithStayOnTopLifted([&] { return desktop_.ShowMessage(Hwnd(), text, title, icon, buttons); });
}

void MainWindow::ShowCriticalError(std::wstring_view message) {
  std::wstring text =
      L"Oooooppppsss, something went wrong and critical error occured.\r\nHere is error message: \r\r\n";
  text += message;
  text += L"\r\r\nTry to resolve this problem youself or contact me for help.";
  ShowMessage(text, kCriticalErrorTitle, win::MessageIcon::Error, win::MessageButtons::Ok);
}

// ---- stay on top ---------------------------------------------------------------

void MainWindow::SetTopmost(int flag) {
  const bool topmost = flag == 1 && stay_on_top_item_.Checked();
  ::SetWindowPos(Hwnd(), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void MainWindow::ApplyStayOnTop() { SetTopmost(1); }

// ---- caption bar -------------------------------------------------------------------

void MainWindow::ApplyCaptionBarChoice() {
  if (caption_bar_item_.Checked()) {
    const int h = type_list_.ClientHeight() + Geometry.caption_bar_height + 12;
    Constraints.MinHeight = h;
    Constraints.MaxHeight = h;
    const RECT rc = FormRect();
    SetFormBounds(rc.left, rc.top, rc.right - rc.left, h);
    SetCaptionBar(true);
  } else {
    SetCaptionBar(false);
  }
  ApplyCurrentLayout();
}

// ---- colours -----------------------------------------------------------------------

void MainWindow::ApplyColors() {
  Surface().SetColor(ColorRefFor(Appearance.background_color, COLOR_BTNFACE));
  for (win::Control* field :
       std::initializer_list<win::Control*>{&checksum_field_, &expected_field_, &type_list_}) {
    field->SetColor(ColorRefFor(Appearance.edit_color, COLOR_WINDOW));
    field->SetFontColor(ColorRefFor(Appearance.edit_font_color, COLOR_WINDOWTEXT));
  }
  file_name_label_.Invalidate();
  ::RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

namespace {

// The colour dialog works on plain RGB; system colours open as their colour.
COLORREF DialogColor(Color value, int fallback) { return ColorRefFor(value, fallback); }

}  // namespace

// The colour dialog opens on `dialog_color` (`system_colour` stands for a
// system colour there); a colour picked becomes the one in use and the
// dialog's next start, is applied and its key group written.
void MainWindow::ChooseColour(Color& in_use, Color& dialog_color, int system_colour, SettingsGroup group) {
  const auto chosen = WithStayOnTopLifted(
      [&] { return desktop_.ColorDialog(Hwnd(), DialogColor(dialog_color, system_colour), true); });
  if (!chosen) return;
  in_use = dialog_color = *chosen;
  ApplyColors();
  SaveSettingGroup(group);
}

void MainWindow::ChooseBackgroundColour() {
  ChooseColour(Appearance.background_color, Appearance.background_dialog_color, COLOR_BTNFACE,
               G::Color_for_background);
}

void MainWindow::ChooseFieldColour() {
  ChooseColour(Appearance.edit_color, Appearance.field_dialog_color, COLOR_WINDOW,
               G::Color_for_edit_controls);
}

void MainWindow::ChooseFieldTextColour() {
  ChooseColour(Appearance.edit_font_color, Appearance.field_text_dialog_color, COLOR_WINDOWTEXT,
               G::Color_for_fonts_in_edit_controls);
}

void MainWindow::RestoreDefaultColours() {
  Appearance.edit_color = Appearance.field_dialog_color = kClWindow;
  Appearance.background_color = Appearance.background_dialog_color = kClBtnFace;
  Appearance.edit_font_color = Appearance.field_text_dialog_color = kClWindowText;
  ApplyColors();
  SaveSettingGroup(G::Color_for_background);
  SaveSettingGroup(G::Color_for_edit_controls);
  SaveSettingGroup(G::Color_for_fonts_in_edit_controls);
}

// ---- transparency ------------------------------------------------------------------

void MainWindow::SetAlphaBlend(bool blend, std::uint8_t alpha) {
  LONG ex = ::GetWindowLongW(Hwnd(), GWL_EXSTYLE);
  if (blend) {
    ::SetWindowLongW(Hwnd(), GWL_EXSTYLE, ex | WS_EX_LAYERED);
    ::SetLayeredWindowAttributes(Hwnd(), 0, alpha, LWA_ALPHA);
  } else if (ex & WS_EX_LAYERED) {
    ::SetWindowLongW(Hwnd(), GWL_EXSTYLE, ex & ~WS_EX_LAYERED);
    ::RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  Appearance.alpha_blend = blend;
}

// The marked level's value; while none is marked (a hand-edited value), the
// value loaded at start.
int MainWindow::OpacityValue() const {
  return TransparencyValueToStore(
      [this](std::int32_t value) { return ChoiceTicked(SettingKey::Transparency_value, value); },
      Appearance.stored_transparency_value);
}

void MainWindow::ApplyOpacityRule() {
  const Opacity o = OpacityFor(OpacityValue(), opacity_mini_only_item_.Checked(), Geometry.mini_mode == 1);
  SetAlphaBlend(o.blend, o.alpha);
}

// A level chosen by hand is the value in use from now on.
void MainWindow::ApplyTransparencyChoice() {
  Appearance.stored_transparency_value = OpacityValue();
  ApplyOpacityRule();
}

// ---- text of the checksum fields -----------------------------------------------------

void MainWindow::ApplyBoldFont() {
  checksum_field_.SetBold(bold_font_item_.Checked());
  expected_field_.SetBold(bold_font_item_.Checked());
}

void MainWindow::ApplyUppercase() {
  const win::CharCase char_case = uppercase_item_.Checked() ? win::CharCase::Upper : win::CharCase::Lower;
  checksum_field_.SetCharCase(char_case);
  expected_field_.SetCharCase(char_case);
}

void MainWindow::ApplyUppercaseChoice() {
  ApplyUppercase();
  // Both tips show their field's text in its new letter case.
  SetBalloonTip(checksum_field_, 0, L"", checksum_field_.Text());
  SetBalloonTip(expected_field_, 0, L"", expected_field_.Text());
}

// ---- history file ----------------------------------------------------------------------

// The history's sub-options only mean something while the history is kept.
void MainWindow::ApplyHistoryChoice() {
  history_full_path_item_.SetEnabled(history_item_.Checked());
  history_asterisk_item_.SetEnabled(history_item_.Checked());
}

// ---- process priority --------------------------------------------------------------------

void MainWindow::ApplyProcessPriority() {
  for (const MenuEntry& row : OptionsMenuTable()) {
    if (row.key == SettingKey::ApplicationThreadLevel && (this->*row.item).Checked()) {
      ::SetPriorityClass(::GetCurrentProcess(), static_cast<DWORD>(row.value));
    }
  }
}

// ---- DPI scaling -----------------------------------------------------------------------------

// The new value is stored already: a restart reads it.
void MainWindow::OfferRestartForScaling() {
  const int answer = WithStayOnTopLifted([&] {
    return desktop_.ShowMessage(
        Hwnd(), L"This change requires application to be restarted  \r\r\nRestart application now ?",
        L"Applying changes", win::MessageIcon::Information, win::MessageButtons::YesNo);
  });
  if (answer != IDYES) return;
  // A fresh start without the file argument of this one.
  desktop_.Start(win::StartRequest{.verb = L"OPEN", .file = desktop_.ProgramPath(), .show = SW_SHOWNORMAL});
  TerminateNow();
}

// ---- notification area -------------------------------------------------------------------------

void MainWindow::HideToTray() {
  tray_icon_.SetTip(WindowTitle());
  tray_icon_.Show();
  ::ShowWindow(Hwnd(), SW_HIDE);
}

void MainWindow::ShowFromTray() {
  ::ShowWindow(Hwnd(), SW_SHOW);
  ::SetForegroundWindow(Hwnd());
}

void MainWindow::TrayIconClick() {
  if (::IsWindowVisible(Hwnd())) {
    ::ShowWindow(Hwnd(), SW_HIDE);
  } else {
    ShowFromTray();
  }
}

void MainWindow::OnTrayShow() { ShowFromTray(); }

void MainWindow::OnTrayExit() { TerminateNow(); }

std::wstring MainWindow::WindowTitle() const {
  const int length = ::GetWindowTextLengthW(Hwnd());
  std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
  title.resize(static_cast<std::size_t>(::GetWindowTextW(Hwnd(), title.data(), length + 1)));
  return title;
}

// With hide-to-tray the window only hides: the program, and a calculation
// it runs, go on. Otherwise a running calculation is stopped and the window
// goes at once; a worker stuck in a read that no cancel reaches gets a
// moment to return, then the process ends without it.
void MainWindow::OnClose() {
  if (hide_to_tray_item_.Checked()) {
    HideToTray();
    return;
  }
  StopCalculationForClose();
  constexpr auto kWorkerGrace = std::chrono::milliseconds(2000);
  ::ShowWindow(Hwnd(), SW_HIDE);
  if (!Job.WaitForStoppedWorkers(kWorkerGrace)) TerminateNow();
  ::DestroyWindow(Hwnd());
}

}  // namespace ondrix::ui
