// The Explorer context-menu verb's commands in the options menu, the
// checksum type chooser shown at creation, and the shortcut commands.
#include <cwchar>

#include "startup/chooser_dialog.h"
#include "startup/shell_verb.h"
#include "startup/shell_verb_text.h"
#include "startup/shortcuts.h"
#include "text/path_text.h"
#include "ui/main_window.h"
#include "win/last_error.h"
#include "win/long_path.h"

namespace ondrix::ui {
namespace {

constexpr wchar_t kOperationFailed[] =
    L"Operation failed!\r\r\nMake sure you have administrator privileges on this computer or if you are "
    L"using "
    L"Windows Vista, run this application with administrative privileges and try again.";
constexpr wchar_t kRegistered[] =
    L"Operation completed! \r\r\nYou may now calculate file checksum using ''Calculate file checksum'' "
    L"option "
    L"from Windows Explorer context menu. Just right-click on selected file.";
constexpr wchar_t kRemoved[] = L"Operation completed! ";
constexpr wchar_t kEnableFirst[] = L"Enable shell integration first :)";
constexpr wchar_t kErrorTitle[] = L"Error";
constexpr wchar_t kInformationTitle[] = L"Information";

// A file or a folder of that name exists.
bool DirectoryEntryExists(const std::wstring& path) {
  return ::GetFileAttributesW(win::ExtendedLengthPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The system's words for why a link could not be saved.
std::wstring ReasonText(HRESULT error) {
  const DWORD code = HRESULT_FACILITY(error) == FACILITY_WIN32 ? static_cast<DWORD>(HRESULT_CODE(error))
                                                               : static_cast<DWORD>(error);
  std::wstring text = win::SystemErrorText(code);
  if (text.empty()) {
    wchar_t number[16];
    ::swprintf(number, 16, L"0x%08lX", static_cast<unsigned long>(error));
    text = L"Error " + std::wstring(number);
  }
  return text;
}

}  // namespace

// ---- the verb ------------------------------------------------------------------------

void MainWindow::EnableShellIntegration(std::wstring_view title, bool report) {
  const bool registered = RegisterShellVerb(title, desktop_.ProgramPath());
  if (!report) return;
  if (!registered) {
    ShowMessage(kOperationFailed, kErrorTitle, win::MessageIcon::Error);
    return;
  }
  ShowMessage(kRegistered, kInformationTitle, win::MessageIcon::Information);
  shell_verb_item_.SetChecked(true);
}

void MainWindow::DisableShellIntegration() {
  if (!RemoveShellVerb()) {
    ShowMessage(kOperationFailed, kErrorTitle, win::MessageIcon::Error);
    return;
  }
  ShowMessage(kRemoved, kInformationTitle, win::MessageIcon::Information);
  shell_verb_item_.SetChecked(false);
}

bool MainWindow::VerifyShellVerb() { return ondrix::VerifyShellVerb(desktop_.ProgramPath()); }

void MainWindow::ToggleShellVerb() {
  if (shell_verb_item_.Checked()) {
    DisableShellIntegration();
  } else {
    const std::optional<std::wstring> title = WithStayOnTopLifted([&] {
      return desktop_.InputText(Hwnd(), L"Enable Explorer integration",
                                L"Enter text that will be displayed to you in Windows Explorer context menu\r\n",
                                kDefaultShellVerbTitle);
    });
    if (!title) return;
    EnableShellIntegration(*title, true);
  }
  SaveSettingGroup(SettingsGroup::ShellDefaultAction);
}

void MainWindow::ChangeVerbTitle() {
  if (!shell_verb_item_.Checked()) {
    ShowMessage(kEnableFirst, kInformationTitle, win::MessageIcon::Information);
    return;
  }
  const std::optional<std::wstring> title = WithStayOnTopLifted([&] {
    return desktop_.InputText(Hwnd(), L"Change title", L"Enter new context menu title\r\n", ReadShellVerbTitle());
  });
  if (!title) return;
  // The command line is written again as well, for the program's path now.
  EnableShellIntegration(*title, true);
  SaveSettingGroup(SettingsGroup::ShellDefaultAction);
}

// Explorer offers its "Open with" dialog when the command names a program
// file that is gone; the title stays and the command names this program.
void MainWindow::RepairShellVerb() {
  if (!shell_verb_item_.Checked()) {
    ShowMessage(kEnableFirst, kInformationTitle, win::MessageIcon::Information);
    return;
  }
  EnableShellIntegration(ReadShellVerbTitle(), true);
  SaveSettingGroup(SettingsGroup::ShellDefaultAction);
}

// ---- the chooser at creation -------------------------------------------------------------

// The window is not visible yet; the pick waits in Launch.chosen_type for
// the first show.
bool MainWindow::ShowChooserAtCreation() {
  if (Launch.chooser == nullptr || Launch.first_argument.empty()) return true;
  if (!action_ask_item_.Checked()) return true;
  // A folder passes here; the first show reports that it cannot be opened.
  if (!DirectoryEntryExists(Launch.first_argument)) return true;
  Launch.chooser->ShowModal();
  if (Launch.chooser->EndedProgram()) return false;
  if (Launch.chooser->Picked()) Launch.chosen_type = Launch.chooser->ChooserPick;
  return true;
}

// ---- shortcuts --------------------------------------------------------------------------------

void MainWindow::PlaceDesktopShortcut() {
  PlaceShortcutIn(win::ShellFolder::Desktop, L"", L"Shortcut to this program placed on desktop !");
}

void MainWindow::PlaceQuickLaunchShortcut() {
  PlaceShortcutIn(win::ShellFolder::AppData, L"Microsoft\\Internet Explorer\\Quick Launch",
                  L"Shortcut to this program placed on Quick Launch bar !");
}

// The confirmation only when the link was saved; otherwise the link's path
// and the system's reason.
void MainWindow::PlaceShortcutIn(win::ShellFolder folder, std::wstring_view subfolder,
                                 std::wstring_view confirmation) {
  const std::wstring program = desktop_.ProgramPath();
  const std::optional<std::wstring> base = desktop_.ShellFolderPath(folder);
  if (!base) {
    ShowMessage(L"Cannot place shortcut\r\r\n" + FileNameOf(program) + L".lnk\r\r\n" +
                    win::SystemErrorText(ERROR_PATH_NOT_FOUND),
                kErrorTitle, win::MessageIcon::Error);
    return;
  }
  std::wstring target_folder = *base;
  if (!subfolder.empty()) {
    while (!target_folder.empty() && target_folder.back() == L'\\') target_folder.pop_back();
    target_folder += L'\\';
    target_folder += subfolder;
  }
  const ShortcutResult result = PlaceShortcut(target_folder, program);
  if (!result.ok) {
    ShowMessage(L"Cannot place shortcut\r\r\n" + result.link_path + L"\r\r\n" + ReasonText(result.error),
                kErrorTitle, win::MessageIcon::Error);
    return;
  }
  ShowMessage(confirmation, kInformationTitle, win::MessageIcon::Information);
}

}  // namespace ondrix::ui
