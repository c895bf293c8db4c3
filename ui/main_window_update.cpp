// The update check: the delay after start, the scheduled and the manual
// check, the notice panel shown meanwhile and the date it records.
//
// The check blocks the user's input to the window while it waits, but not
// the window itself: the HTTP requests run on a helper thread while this
// thread goes on painting and answering the system, so the window never
// turns into a "Not responding" ghost.
#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <thread>

#include "settings/settings_file.h"
#include "text/product_text.h"
#include "ui/main_window.h"
#include "update/auto_update.h"
#include "update/notice_texts.h"
#include "win/dpi.h"
#include "win/long_path.h"

namespace ondrix::ui {

namespace {

using G = SettingsGroup;
using K = SettingKey;

bool IsUserInput(UINT msg) {
  return (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) ||
         (msg >= WM_NCMOUSEMOVE && msg <= WM_NCXBUTTONDBLCLK) || msg == WM_DROPFILES;
}

}  // namespace

// ---- the schedule ---------------------------------------------------------------

// Counts down the short delay after start, then hands over to the timer
// that runs the check.
void MainWindow::OnUpdateDelayTick() {
  const std::int32_t before = UpdateCheck.delay_ticks--;
  if (before != 1) return;
  update_delay_timer_.SetEnabled(false);
  UpdateCheck.manual = 0;
  update_timer_.SetEnabled(true);
}

void MainWindow::OnUpdateTimerTick() {
  update_timer_.SetEnabled(false);
  CheckForUpdates();
}

void MainWindow::CheckForUpdatesNow() {
  if (update_check_running_) return;
  UpdateCheck.manual = 1;
  CheckForUpdates();
}

// ---- the check ------------------------------------------------------------------

void MainWindow::CheckForUpdates() {
  if (update_check_running_) return;
  // Without a settings file nothing is checked: the file is made, with
  // today as the last check.
  if (!win::FileExists(ini_.Path())) {
    RecordUpdateCheck(true);
    return;
  }
  if (!SettingsFileWritable()) return;
  // The scheduled check waits until the window has been shown ten times.
  if (UpdateCheck.manual == 0 && ini_.ReadInt(K::Param1) <= 9) return;

  update_check_running_ = true;
  update_delay_timer_.SetEnabled(false);
  ::SetWindowTextW(Hwnd(), std::wstring(kCheckingForUpdatesTitle).c_str());
  ShowUpdatePanel();
  WaitPumpingMessages(1000, nullptr);

  UpdateCheck.failed = 0;
  bool different = false;
  std::wstring new_version_info;
  {
    std::wstring update_url;
    VersionQuad latest;
    std::uint8_t failed = 0;
    const std::string own_version = GetOwnFileVersion(desktop_);
    // The helper thread touches only these locals and the desktop's GET.
    try {
      WaitPumpingMessages(INFINITE, [&] {
        different =
            FetchVersionInfo([this](std::wstring_view url) { return desktop_.HttpGet(url); },
                             kVersionDocumentUrl, own_version, update_url, latest, new_version_info, failed);
      });
    } catch (...) {
      // No helper thread could be started: the window comes back as it was,
      // and the error reaches the critical-error box like any other.
      EndUpdateCheckDisplay();
      throw;
    }
    UpdateCheck.failed = failed;
  }

  EndUpdateCheckDisplay();

  if (UpdateCheck.failed == 1 && UpdateCheck.manual == 1) {
    ShowMessage(kUpdateErrorText, kApplicationTitle, win::MessageIcon::Warning);
  }
  if (different && UpdateCheck.failed == 0) {
    const int answer = ShowMessage(DownloadQuestionText(new_version_info), kApplicationTitle,
                                   win::MessageIcon::Information, win::MessageButtons::YesNo);
    if (answer == IDYES) {
      OpenVendorPage(kDownloadPageUrl);
      // The date is recorded before the program ends.
      RecordUpdateCheck(false);
      TerminateNow();
      return;
    }
  }
  if (!different && UpdateCheck.failed == 0 && UpdateCheck.manual == 1) {
    ShowMessage(kNoNewerVersionText, kApplicationTitle, win::MessageIcon::Information);
  }
  RecordUpdateCheck(false);
}

// The panel, the title and the tray's tip as they were before the check.
void MainWindow::EndUpdateCheckDisplay() {
  HideUpdatePanel();
  ::SetWindowTextW(Hwnd(), kFormTitle);
  tray_icon_.SetTip(kFormTitle);
  update_check_running_ = false;
}

void MainWindow::RecordUpdateCheck(bool with_count) {
  GroupTexts texts = GroupValues(G::RecordUpdateCheck);
  if (with_count) texts.emplace(K::UpdateCount, "1");
  ondrix::SaveSettingGroup(ini_, G::RecordUpdateCheck, texts);
}

void MainWindow::OpenVendorPage(std::wstring_view url) {
  desktop_.Start(
      win::StartRequest{.verb = L"open", .file = std::wstring(url), .show = SW_SHOWNORMAL, .owner = Hwnd()});
}

// ---- waiting without freezing ------------------------------------------------------

void MainWindow::WaitPumpingMessages(DWORD ms, const std::function<void()>& work) {
  win::UniqueHandle done(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::thread helper;
  if (work) {
    helper = StartHelperThread([&work, event = done.Get()] {
      work();
      ::SetEvent(event);
    });
  }
  // Input to the window is blocked; painting, timers and the system's
  // messages go on.
  const bool was_enabled = ::IsWindowEnabled(Hwnd()) != FALSE;
  ::EnableWindow(Hwnd(), FALSE);
  const ULONGLONG start = ::GetTickCount64();
  std::optional<int> quit_code;
  for (;;) {
    DWORD wait = INFINITE;
    if (!work) {
      const ULONGLONG elapsed = ::GetTickCount64() - start;
      if (elapsed >= ms) break;
      wait = static_cast<DWORD>(ms - elapsed);
    }
    HANDLE handle = done.Get();
    const DWORD woke = ::MsgWaitForMultipleObjectsEx(work ? 1 : 0, work ? &handle : nullptr, wait,
                                                     QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (work && woke == WAIT_OBJECT_0) break;
    MSG msg;
    while (!quit_code && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quit_code = static_cast<int>(msg.wParam);
        break;
      }
      if (IsUserInput(msg.message)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
  if (helper.joinable()) helper.join();
  ::EnableWindow(Hwnd(), was_enabled ? TRUE : FALSE);
  // A request to end the program is handed back to the main loop.
  if (quit_code) ::PostQuitMessage(*quit_code);
}

// ---- the notice panel ----------------------------------------------------------------

void MainWindow::LayoutUpdatePanel() {
  // Bold title centred on one line, the animation, the note centred and
  // wrapped; sized for the DPI the window is scaled to.
  update_title_font_ = win::CreateFontVariant(Surface().Font(), true);
  update_title_label_.SetFont(update_title_font_.Get());
  for (win::Label* label : {&update_title_label_, &update_text_label_}) {
    const LONG_PTR style = ::GetWindowLongPtrW(label->Hwnd(), GWL_STYLE);
    ::SetWindowLongPtrW(label->Hwnd(), GWL_STYLE, (style & ~LONG_PTR{SS_TYPEMASK}) | SS_CENTER);
  }
  if (!update_animation_.HasWindow()) update_animation_.Create(update_panel_);
  win::AlignBatch batch(update_panel_);
  const int line = win::FontLineHeight(update_title_font_.Get());
  update_title_label_.SetAlign(win::alTop);
  update_title_label_.SetAlignWithMargins(true);
  update_title_label_.SetMargins(win::Margins{Px(8), Px(10), Px(8), Px(4)});
  update_title_label_.SetHeight(line);
  update_animation_.SetAlign(win::alTop);
  update_animation_.SetAlignWithMargins(true);
  update_animation_.SetMargins(win::Margins{Px(40), Px(4), Px(40), Px(4)});
  update_animation_.SetHeight(Px(16));
  update_text_label_.SetAlign(win::alClient);
  update_text_label_.SetAlignWithMargins(true);
  update_text_label_.SetMargins(win::Margins{Px(12), Px(6), Px(12), Px(4)});
}

// The panel fills the window in front of everything while the check runs.
void MainWindow::ShowUpdatePanel() {
  caption_column_was_visible_ = caption_column_.Visible();
  work_area_was_visible_ = work_area_.Visible();
  mini_bar_was_visible_ = mini_bar_.Visible();
  {
    win::AlignBatch batch(Surface());
    LayoutUpdatePanel();
    caption_column_.Hide();
    work_area_.Hide();
    mini_bar_.Hide();
    update_panel_.SetAlign(win::alClient);
    update_panel_.Show();
  }
  ::SetWindowPos(update_panel_.Hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  update_animation_.SetActive(true);
  ::UpdateWindow(Hwnd());
  ::RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// The layout as it was before the check, normal or mini.
void MainWindow::HideUpdatePanel() {
  update_animation_.SetActive(false);
  win::AlignBatch batch(Surface());
  update_panel_.Hide();
  caption_column_.SetVisible(caption_column_was_visible_);
  work_area_.SetVisible(work_area_was_visible_);
  mini_bar_.SetVisible(mini_bar_was_visible_);
}

}  // namespace ondrix::ui
