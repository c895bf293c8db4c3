// How a file becomes the selected file: dropped from Explorer, picked in
// the open dialog, or named on the command line; the title that shows it and
// the pointer handling of the file-name field.
#include "engines/checksum_types.h"
#include "win/file_read_stream.h"
#include "settings/ini_file.h"
#include "settings/settings_values.h"
#include "startup/chooser_dialog.h"
#include "startup/file_info.h"
#include "win/long_path.h"
#include "ui/main_window.h"
#include "win/app_cursor.h"

namespace ondrix::ui {
namespace {

// Paths name the same file when they differ in letter case only.
bool SamePath(const std::wstring& a, const std::wstring& b) {
  return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

}  // namespace

void MainWindow::ReadFileTimes(const std::wstring& path) {
  const FileTimeTexts times = ondrix::ReadFileTimes(path);
  SelectedFile.created_text = times.created;
  SelectedFile.modified_text = times.modified;
  SelectedFile.accessed_text = times.accessed;
}

// The checksum shown belongs to the file it was computed for: once another
// file is selected it is gone, with its type, and every command that needs a
// result finds none, as before the first calculation.
void MainWindow::ForgetResult() {
  checksum_field_.SetText(L"");
  Calc.type_key.clear();
  CompareChecksums();
  SetBalloonTip(checksum_field_, 0, L"", L"");
}

void MainWindow::SelectFile(const std::wstring& path) {
  if (!SamePath(path, SelectedFile.path)) ForgetResult();
  SelectedFile.path = path;
  SelectedFile.size = GetFileSize64(path);
  file_size_label_.SetCaption(FormatSizeText(SelectedFile.size, L" "));
  file_name_label_.SetCaption(FileNameOf(path));
  ReadFileTimes(path);
}

// The taskbar button of a top-level window shows its caption, so the
// caption is also the taskbar title; there is no title of its own to set.
void MainWindow::ApplyTitleTexts(const WindowTitleTexts& texts) {
  ::SetWindowTextW(Hwnd(), texts.caption.c_str());
  tray_icon_.SetTip(texts.tray_hint);
}

void MainWindow::UpdateTitleBar() {
  ApplyTitleTexts(BuildTitleTexts(SelectedFile.path, file_name_in_title_item_.Checked()));
}

// The access test of the drop and the open dialog; on success the file is
// selected and Calc.idle is 0 until the caller starts or declines a job.
bool MainWindow::TakeFileOver(const std::wstring& path) {
  const std::wstring error = TryOpenFile(path);
  if (!error.empty()) {
    ShowMessage(L"Cannot open selected file\r\r\n" + error, L"Error", win::MessageIcon::Error);
    return false;
  }
  Calc.idle = 0;
  SelectFile(path);
  // The title names the new file at once, also when nothing is computed.
  UpdateTitleBar();
  return true;
}

void MainWindow::OnDropFiles(HDROP drop) {
  // Drops are switched off while a job runs; one still queued is refused.
  if (Calc.running == 1 || DroppedItemCount(drop) == 0) {
    ::DragFinish(drop);
    return;
  }
  // Only the first item counts; its path is read whole, whatever its length.
  const std::wstring first = ReadDroppedPath(drop, 0);
  if (focus_on_drop_item_.Checked()) {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const RECT rc = FormRect();
    if (cursor.x < rc.left || cursor.x > rc.right || cursor.y < rc.top || cursor.y > rc.bottom) {
      ::DragFinish(drop);
      return;
    }
    ::SetForegroundWindow(Hwnd());
    ::SetFocus(Hwnd());
  }
  ::DragFinish(drop);
  if (!TakeFileOver(first)) return;
  if (calc_on_drop_item_.Checked()) {
    StartCalculation();
  } else {
    Calc.idle = 1;
  }
}

void MainWindow::OnOpenFileButton() {
  const std::optional<std::wstring> name =
      WithStayOnTopLifted([&] { return desktop_.OpenFileDialog(Hwnd(), win::FileDialogOptions{}); });
  if (!name || name->empty()) return;
  if (!TakeFileOver(*name)) return;
  StartCalculation();
}

// The first show with a command-line argument: select the file, then do
// what the default action says.
void MainWindow::ProcessFirstArgument() {
  const std::wstring argument = Launch.first_argument;
  if (!win::FileExists(argument)) {
    // Asked only for the system's words on why the path cannot be opened.
    const std::wstring error = TryOpenFile(argument);
    ShowMessage(L"Cannot open file\r\r\n" + argument + L"\r\r\n" + error, L"Error", win::MessageIcon::Error);
    return;
  }
  SelectFile(argument);
  UpdateTitleBar();
  if (action_none_item_.Checked()) return;
  if (Launch.chosen_type.empty() && action_ask_item_.Checked()) return;
  for (const DefaultActionItem& action : DefaultActionItems()) {
    if (!action.type || !ChoiceTicked(SettingKey::ShellDefaultAction, action.stored_text)) continue;
    type_list_.SelectText(Utf8ToWide(TypeInfo(*action.type).display_name));
    OnTypeListChange(false);
    break;
  }
  // The chooser's pick is used up.
  Launch.chosen_type.clear();
  if (Launch.chooser != nullptr) Launch.chooser->ChooserPick.clear();
  if (auto_paste_item_.Checked()) PasteChecksumFromClipboard();
  const std::wstring error = TryOpenFile(argument);
  if (!error.empty()) {
    ShowMessage(L"Cannot open selected file\r\r\n" + error, L"Error", win::MessageIcon::Error);
    return;
  }
  Calc.idle = 0;
  StartCalculation();
}

// The file-name field: while idle with a file selected, hovering shows the
// whole path and the details tip, and a click shows the file in Explorer.
void MainWindow::OnFileNameMouseEnter() {
  if (Calc.idle != 1 || file_name_label_.Caption() == kNoFileSelected) return;
  file_name_label_.SetCaption(SelectedFile.path);
  win::SetAppCursor(IDC_HAND);
  const FileDetailsTip tip =
      BuildFileDetailsTip(SelectedFile.path, GetFileSize64(SelectedFile.path), SelectedFile.created_text,
                          SelectedFile.modified_text, SelectedFile.accessed_text);
  SetBalloonTip(file_name_label_, 0, tip.title, tip.text);
}

void MainWindow::OnFileNameMouseLeave() {
  if (Calc.idle != 1 || file_name_label_.Caption() == kNoFileSelected) return;
  file_name_label_.SetCaption(FileNameOf(SelectedFile.path));
  win::SetAppCursor(nullptr);
}

void MainWindow::OnFileNameClick() {
  if (Calc.idle != 1 || file_name_label_.Caption() == kNoFileSelected) return;
  if (win::FileExists(SelectedFile.path)) LocateInExplorer();
}

}  // namespace ondrix::ui
