// Keyboard and mouse commands of the main window: the key handler that sees
// every key press before the focused control, the Ctrl table, dragging the
// window from almost anywhere, the menus on the right button, the help menu.
#include <array>

#include "text/product_text.h"
#include "settings/ini_file.h"
#include "win/long_path.h"
#include "ui/main_window.h"
#include "ui/help_text.h"
#include "verify/notepad_report.h"
#include "win/error_guard.h"

namespace ondrix::ui {
namespace {

struct CtrlKey {
  WORD key;
  void (*action)(MainWindow&);
  // Takes the computed checksum: refused until an aborted job is finished.
  bool needs_result = false;
};

// Ctrl + letter, whatever Shift or Alt say; only while no calculation runs.
const auto kCtrlTable = std::to_array<CtrlKey>({
    {'S', [](MainWindow& f) { f.save_file_button_.Click(); }, true},
    {'O', [](MainWindow& f) { f.open_file_button_.Click(); }},
    {'U',
     [](MainWindow& f) {
       f.ClickOption(f.uppercase_item_);
       f.SetStatusText(f.uppercase_item_.Checked() ? L"Enabled uppercase checksums"
                                                   : L"Disabled uppercase checksums");
     }},
    {'T',
     [](MainWindow& f) {
       f.ClickOption(f.stay_on_top_item_);
       f.SetStatusText(f.stay_on_top_item_.Checked() ? L"Enabled always-on-top" : L"Disabled always-on-top");
     }},
    {'H', [](MainWindow& f) { f.ViewHistory(); }},
    {'Q', [](MainWindow& f) { f.TerminateNow(); }},
    {'P',
     [](MainWindow& f) {
       if (win::FileExists(f.SelectedFile.path)) f.ShowFileProperties();
     }},
    {'R', [](MainWindow& f) { f.CopyRowKey(); }, true},
    {'I', [](MainWindow& f) { f.ShowDetailsInNotepad(); }, true},
    {'B', [](MainWindow& f) { f.copy_details_button_.Click(); }, true},
    {'C', [](MainWindow& f) { f.CopyChecksumKey(); }, true},
    {'V', [](MainWindow& f) { f.PasteChecksumKey(); }},
    {'G',
     [](MainWindow& f) {
       if (!win::FileExists(f.SelectedFile.path)) return;
       f.LocateInExplorer();
       f.SetStatusText(L"File located in Explorer");
     }},
});

}  // namespace

// Takes the character the key press produced out of the queue, so that no
// character reaches the focused control and no beep sounds.
void MainWindow::RemovePendingChar() {
  MSG msg{};
  while (::PeekMessageW(&msg, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE)) {
  }
}

bool MainWindow::FormKeyDown(WORD key, bool ctrl) {
  bool handled = false;
  // Enter and Esc never reach a control as a character (no beep).
  if (key == VK_RETURN || key == VK_ESCAPE) RemovePendingChar();
  // F10: the options menu near the window's top-right corner, wherever the mouse is.
  if (key == VK_F10) {
    RemovePendingChar();
    const RECT rc = FormRect();
    OpenOptionsMenuAt(POINT{rc.left + (rc.right - rc.left) - 40, rc.top + 40});
    handled = true;
  }
  // F3: the caption bar.
  if (key == VK_F3) {
    RemovePendingChar();
    ClickOption(caption_bar_item_);
    handled = true;
  }
  // F2: the other layout.
  if (key == VK_F2) {
    RemovePendingChar();
    if (Geometry.mini_mode == 1) {
      ShowMore();
    } else {
      ShowLess();
    }
    handled = true;
  }
  // Then the first of these that matches, and only that one: Esc closes or
  // aborts, Ctrl + letter, F1, F5.
  if (key == VK_ESCAPE && Calc.idle == 1 && escape_closes_item_.Checked()) {
    CloseByUser();
    return true;
  }
  if (key == VK_ESCAPE && Calc.idle == 0) {
    AbortCalculation();
    return true;
  }
  if (ctrl && Calc.running == 0) {
    for (const CtrlKey& entry : kCtrlTable) {
      if (entry.key == key) {
        // After Esc the job runs on until the next tick finishes it: the
        // field still holds the previous checksum, the type is the new one's.
        if (entry.needs_result && progress_timer_.Enabled()) return handled;
        RemovePendingChar();
        entry.action(*this);
        return true;
      }
    }
    return handled;
  }
  if (key == VK_F1) {
    RemovePendingChar();
    ShowAbout();
    return true;
  }
  if (key == VK_F5 && Calc.running == 0) {
    RemovePendingChar();
    calculate_button_.Click();
    return true;
  }
  return handled;
}

bool MainWindow::PreviewKeyMessage(MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  if (msg.hwnd != Hwnd() && !::IsChild(Hwnd(), msg.hwnd)) return false;
  // Translated first, so the character it makes can be taken out again.
  ::TranslateMessage(&msg);
  // The loop hands the key here before any window procedure sees it, so this
  // is an entry of its own; a key whose command failed is not passed on.
  bool handled = false;
  if (!win::Guard(
          [&] { handled = FormKeyDown(static_cast<WORD>(msg.wParam), ::GetKeyState(VK_CONTROL) < 0); })) {
    handled = true;
  }
  if (!handled) ::DispatchMessageW(&msg);
  return true;
}

void MainWindow::SetStatusText(std::wstring_view text) { status_bar_.SetPanelText(0, text); }

void MainWindow::OpenOptionsMenuAt(POINT screen) { options_menu_.TrackAt(Hwnd(), screen); }

void MainWindow::OpenHelpMenuAt(POINT screen) { help_menu_.TrackAt(Hwnd(), screen); }

namespace {

POINT MenuPointAtMouse() {
  POINT at{};
  ::GetCursorPos(&at);
  at.x -= 5;
  return at;
}

}  // namespace

void MainWindow::OnHelpButton() { OpenHelpMenuAt(MenuPointAtMouse()); }

void MainWindow::OnOptionsButton() { OpenOptionsMenuAt(MenuPointAtMouse()); }

// The window follows the mouse as if its caption bar were dragged; the end
// of the move arrives as WM_EXITSIZEMOVE and saves position and width.
void MainWindow::StartWindowDrag() {
  ::ReleaseCapture();
  ::SendMessageW(Hwnd(), WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
}

void MainWindow::WireMouse() {
  enum class Right { Menu, Nothing, MenuInMiniMode };
  auto wire = [this](win::Control& control, bool drag, Right right) {
    control.OnMouseDown = [this, drag, right](win::MouseButton button, POINT) {
      if (button == win::MouseButton::Left && drag) {
        StartWindowDrag();
      } else if (button == win::MouseButton::Right &&
                 (right == Right::Menu || (right == Right::MenuInMiniMode && Geometry.mini_mode == 1))) {
        OpenOptionsMenuAt(MenuPointAtMouse());
      }
    };
  };
  for (win::Control* c : std::initializer_list<win::Control*>{
           &top_bar_, &work_area_, &caption_column_, &file_row_, &checksum_cell_, &expected_cell_,
           &compare_row_, &type_row_, &type_list_cell_, &bottom_spacer_, &mini_bar_, &file_name_caption_,
           &type_caption_, &size_caption_, &file_size_label_, &compare_caption_, &drop_hint_label_}) {
    wire(*c, true, Right::Menu);
  }
  wire(checksum_caption_, true, Right::Nothing);
  wire(status_bar_, true, Right::Nothing);
  for (win::Panel* cell : {&mini_cell1_, &mini_cell2_, &mini_cell3_, &mini_cell_right_}) {
    wire(*cell, true, Right::MenuInMiniMode);
  }
  // Buttons keep their own click on the left button.
  for (win::FlatButton* b :
       {&help_button_, &options_button_, &show_less_button_, &show_more_button_, &open_file_button_,
        &save_file_button_, &copy_checksum_button_, &copy_details_button_, &calculate_button_, &paste_button_,
        &cancel_glyph_button_, &match_indicator_, &mismatch_indicator_, &length_differs_indicator_}) {
    wire(*b, false, Right::Menu);
  }
  file_name_caption_.OnClick = [this] { FlashTaskbar(); };
}

void MainWindow::ShowKeyboardShortcuts() {
  ShowMessage(KeyboardShortcutsText(), kApplicationTitle, win::MessageIcon::Information);
}

// Esc with the close option: hidden first, then closed through the close
// handling (which may hide to the tray instead).
void MainWindow::CloseByUser() {
  ::ShowWindow(Hwnd(), SW_HIDE);
  ::SendMessageW(Hwnd(), WM_CLOSE, 0, 0);
}

// Ctrl+Q, the tray's "Exit" and the close's grace: the process ends at once,
// no close handling. No destructor runs on that path, so the report files
// left for the end are deleted first.
void MainWindow::TerminateNow() {
  DeleteTempFilesAtExit();
  desktop_.EndProcess(0);
}

}  // namespace ondrix::ui
