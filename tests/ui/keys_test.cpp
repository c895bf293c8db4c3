// The key handler's order and the help texts.
#include "win/file_read_stream.h"
#include "tests/ui/ui_fixture.h"
#include "ui/help_text.h"

namespace ondrix::ui::testing {
namespace {

// Esc is ignored while the option is off, which is its default. With the option on, the first Esc
// only aborts a pending or running calculation, and only a second Esc destroys the window.
TEST_F(UiTest, EscapeClosesOnlyWithTheOptionAndAbortsFirst) {
  MainWindow& f = Start();
  // A false return means the handler did not consume the key, so nothing was closed.
  EXPECT_FALSE(f.FormKeyDown(VK_ESCAPE, false));
  EXPECT_TRUE(::IsWindow(f.Hwnd()));

  // Each ClickMenuItem toggles the option, so this one click turns Esc-to-close on.
  ASSERT_TRUE(f.ClickMenuItem(f.escape_closes_item_));
  // A calculation about to run or running: Esc aborts it, whatever the option.
  f.Calc.idle = 0;
  f.Calc.running = 1;
  // Both the running flag and the completed flag are raised, so the abort path must clear all
  // three state fields, not just the one it checks.
  f.Job.CalcCompleted = 1;
  EXPECT_TRUE(f.FormKeyDown(VK_ESCAPE, false));
  EXPECT_TRUE(::IsWindow(f.Hwnd()));
  EXPECT_EQ(f.Calc.idle, 1);
  EXPECT_EQ(f.Job.CalcCompleted, 0);
  EXPECT_EQ(f.Calc.running, 0);
  EXPECT_EQ(f.Job.Outcome(), JobOutcome::Aborted);
  // The second Esc closes.
  HWND hwnd = f.Hwnd();
  EXPECT_TRUE(f.FormKeyDown(VK_ESCAPE, false));
  EXPECT_FALSE(::IsWindow(hwnd));
}

// Hide-to-tray takes precedence over closing: Esc hides the window and shows the tray icon, and
// the window stays alive.
TEST_F(UiTest, EscapeWithHideToTrayOnlyHides) {
  MainWindow& f = Start();
  ASSERT_TRUE(f.ClickMenuItem(f.escape_closes_item_));
  ASSERT_TRUE(f.ClickMenuItem(f.hide_to_tray_item_));
  ::ShowWindow(f.Hwnd(), SW_SHOWNA);
  f.FormKeyDown(VK_ESCAPE, false);
  EXPECT_TRUE(::IsWindow(f.Hwnd()));
  EXPECT_FALSE(::IsWindowVisible(f.Hwnd()));
  EXPECT_TRUE(f.tray_icon_.Visible());
}

// F2 flips mini_mode whether or not Ctrl is held. F3 flips the caption bar and writes
// Caption_bar_visible straight to the settings.
TEST_F(UiTest, FunctionKeysToggleModeAndCaptionBarAtAnyTime) {
  MainWindow& f = Start();
  f.Calc.running = 1;  // F2 and F3 work during a calculation too
  EXPECT_TRUE(f.FormKeyDown(VK_F2, false));
  EXPECT_EQ(f.Geometry.mini_mode, 1);
  EXPECT_TRUE(f.FormKeyDown(VK_F2, true));
  EXPECT_EQ(f.Geometry.mini_mode, 0);
  EXPECT_TRUE(f.FormKeyDown(VK_F3, false));
  EXPECT_FALSE(f.HasCaptionBar());
  EXPECT_EQ(Stored(L"Caption_bar_visible"), std::optional<std::wstring>(L"0"));
  EXPECT_TRUE(f.FormKeyDown(VK_F3, false));
  EXPECT_TRUE(f.HasCaptionBar());
}

// The case toggle shows both fields' texts in their new case in their tips.
TEST_F(UiTest, CaseToggleRefreshesBothTips) {
  MainWindow& f = Start();
  // The old tips are set first, so each assertion sees a tip that the toggle itself rewrote, not a
  // stale one.
  f.checksum_field_.SetText(L"900150983cd24fb0d6963f7d28e17f72");
  f.expected_field_.SetText(L"abc");
  f.SetBalloonTip(f.checksum_field_, 0, L"", L"old");
  f.SetBalloonTip(f.expected_field_, 0, L"", L"old");
  // Uppercase is off by default, so this first Ctrl+U switches it on and both tips show uppercased
  // text, including the user's own text in the expected field.
  EXPECT_TRUE(f.FormKeyDown('U', true));
  EXPECT_EQ(TipText(f.checksum_field_), L"900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(TipText(f.expected_field_), L"ABC");
  f.SetBalloonTip(f.checksum_field_, 0, L"", L"old");
  f.SetBalloonTip(f.expected_field_, 0, L"", L"old");
  // The second Ctrl+U restores lowercase, and both tips are rewritten again.
  EXPECT_TRUE(f.FormKeyDown('U', true));
  EXPECT_EQ(TipText(f.checksum_field_), L"900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(TipText(f.expected_field_), L"abc");
}

// The steps start from the defaults: uppercase off and stay-on-top on. So the first U enables and
// the first T disables, and after two presses of each both options are back at their defaults.
TEST_F(UiTest, CtrlUAndCtrlTShowWhatTheyDid) {
  MainWindow& f = Start();
  struct {
    WORD key;
    const wchar_t* status;
  } const steps[] = {
      {'U', L"Enabled uppercase checksums"}, {'U', L"Disabled uppercase checksums"},
      {'T', L"Disabled always-on-top"},      {'T', L"Enabled always-on-top"},
  };
  for (const auto& s : steps) {
    EXPECT_TRUE(f.FormKeyDown(s.key, true));
    EXPECT_EQ(f.StatusText(), s.status);
  }
  // The settings are written on every toggle, so after the round trip they hold the default values
  // again: StayOnTop=1 and ShowUppercaseChecksum=0.
  EXPECT_TRUE(ExStyle() & WS_EX_TOPMOST);
  EXPECT_EQ(Stored(L"StayOnTop"), std::optional<std::wstring>(L"1"));
  EXPECT_EQ(Stored(L"ShowUppercaseChecksum"), std::optional<std::wstring>(L"0"));

  // While a calculation runs the Ctrl table is silent.
  f.Calc.running = 1;
  // With a calculation running, Ctrl+U is not consumed and changes nothing. The status keeps the
  // last step's text and the item stays unticked.
  EXPECT_FALSE(f.FormKeyDown('U', true));
  EXPECT_EQ(f.StatusText(), L"Enabled always-on-top");
  EXPECT_FALSE(f.uppercase_item_.Checked());
}

// Paths with a comma and a space, and past MAX_PATH in a folder of a name
// the code page cannot spell: the shell gets the file while it exists.
TEST_F(UiTest, CtrlPAndCtrlGHandTheSelectedFileToTheShell) {
  MainWindow& f = Start();
  const std::wstring long_folder = dir_ + L"\\" + std::wstring(200, L'd') + L"\u0436";
  // The extended-length form lets these Win32 calls work past MAX_PATH.
  ASSERT_TRUE(::CreateDirectoryW(win::ExtendedLengthPath(long_folder).c_str(), nullptr));
  for (const std::wstring& path : {dir_ + L"\\a, b.txt", long_folder + L"\\" + std::wstring(100, L'n') + L".txt"}) {
    // The path length tells the two iterations apart in a failure message.
    SCOPED_TRACE(path.size());
    // The record is cleared per path, so indexes 0 and 1 always refer to this path's Ctrl+P and
    // Ctrl+G.
    desktop.starts.clear();
    // An empty file is created and closed at once; the handlers only need it to exist.
    HANDLE file =
        ::CreateFileW(win::ExtendedLengthPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ::CloseHandle(file);
    f.SelectedFile.path = path;

    f.SetStatusText(L"");
    EXPECT_TRUE(f.FormKeyDown('P', true));
    ASSERT_EQ(desktop.starts.size(), 1u);
    EXPECT_EQ(desktop.starts[0].verb, L"properties");
    EXPECT_EQ(desktop.starts[0].file, path);
    EXPECT_EQ(f.StatusText(), L"");

    EXPECT_TRUE(f.FormKeyDown('G', true));
    ASSERT_EQ(desktop.starts.size(), 2u);
    EXPECT_EQ(desktop.starts[1].file, L"explorer.exe");
    // Quoted, so the comma and the space stay part of the name.
    EXPECT_EQ(desktop.starts[1].parameters, L"/e,/select, \"" + path + L"\"");
    EXPECT_EQ(f.StatusText(), L"File located in Explorer");

    // A file deleted meanwhile: nothing is started and nothing is said.
    ::DeleteFileW(win::ExtendedLengthPath(path).c_str());
    f.SetStatusText(L"");
    f.FormKeyDown('P', true);
    f.FormKeyDown('G', true);
    EXPECT_EQ(desktop.starts.size(), 2u);
    EXPECT_EQ(f.StatusText(), L"");
  }
  ::RemoveDirectoryW(win::ExtendedLengthPath(long_folder).c_str());

  // Clone starts the program itself, without a file.
  desktop.starts.clear();
  // The second copy is started from program_path with empty parameters, so it opens without a
  // file.
  f.StartSecondCopy();
  ASSERT_EQ(desktop.starts.size(), 1u);
  EXPECT_EQ(desktop.starts[0].file, desktop.program_path);
  EXPECT_EQ(desktop.starts[0].parameters, L"");
}

// With hide-to-tray on, Ctrl+Q still ends the process through the desktop's exit with code 0,
// instead of hiding, and leaves no tray icon visible.
TEST_F(UiTest, CtrlQEndsTheProcessWithoutClosing) {
  MainWindow& f = Start();
  ASSERT_TRUE(f.ClickMenuItem(f.hide_to_tray_item_));
  EXPECT_TRUE(f.FormKeyDown('Q', true));
  EXPECT_EQ(desktop.exit_code, std::optional<UINT>(0));
  EXPECT_FALSE(f.tray_icon_.Visible());
}

TEST_F(UiTest, EnterTakesItsCharacterOutOfTheQueue) {
  MainWindow& f = Start();
  ::PostMessageW(f.expected_field_.Hwnd(), WM_CHAR, L'\r', 0);
  f.FormKeyDown(VK_RETURN, false);
  MSG msg;
  // PM_NOREMOVE only looks, so a leftover character would stay queued for the second check.
  EXPECT_FALSE(::PeekMessageW(&msg, nullptr, WM_CHAR, WM_CHAR, PM_NOREMOVE));
  // An unlisted key leaves its character alone.
  ::PostMessageW(f.expected_field_.Hwnd(), WM_CHAR, L'a', 0);
  // The unhandled 'A' returns false and leaves its character queued. PM_REMOVE also takes it out
  // of the queue again.
  EXPECT_FALSE(f.FormKeyDown('A', false));
  EXPECT_TRUE(::PeekMessageW(&msg, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE));
}

// The help item shows exactly one Information message box, captioned with the program name, whose
// text is KeyboardShortcutsText().
TEST_F(UiTest, HelpMenuShowsTheShortcutList) {
  MainWindow& f = Start();
  ASSERT_TRUE(f.ClickMenuItem(f.shortcuts_help_item_));
  ASSERT_EQ(desktop.messages.size(), 1u);
  const std::wstring& text = desktop.messages[0].text;
  EXPECT_EQ(desktop.messages[0].caption, L"Ondrix");
  EXPECT_EQ(desktop.messages[0].icon, win::MessageIcon::Information);
  EXPECT_EQ(text, KeyboardShortcutsText());

  // F1 opens the About window, owned by the main window.
  EXPECT_TRUE(f.FormKeyDown(VK_F1, false));
  EXPECT_EQ(desktop.messages.size(), 1u);
  ASSERT_EQ(desktop.modal_dialog_owners.size(), 1u);
  EXPECT_EQ(desktop.modal_dialog_owners[0], f.Hwnd());
  // With Ctrl held F1 does nothing.
  EXPECT_FALSE(f.FormKeyDown(VK_F1, true));
  EXPECT_EQ(desktop.modal_dialog_owners.size(), 1u);
}

// Only the top-level entries are compared, in order, with each separator counted as "-".
TEST_F(UiTest, OptionsMenuHoldsEveryEntryInOrder) {
  MainWindow& f = Start();
  const std::vector<win::MenuItemDef>& top = f.options_menu_.Items();
  std::vector<std::wstring> captions;
  for (const win::MenuItemDef& item : top) captions.push_back(item.caption);
  const std::vector<std::wstring> expected = {
      L"Autosave window position", L"Autosave window width", L"Autosave window style - normal or minibar", L"-",
      L"Autosave last used checksum type", L"Enable ESC key to close application", L"Enable \"stay on top\"",
      L"Snap to screen edge", L"Set focus when file dropped on this form", L"Show caption bar", L"Colors",
      L"Transparency level (visibility)", L"-", L"Autocalculate when checksum type changed",
      L"Autocalculate when file dropped", L"Auto paste checksum from clipboard (context menu)",
      L"Show file name on title bar", L"Use bold font", L"Flash taskbar when calculation completed",
      L"Uppercase checksums", L"-", L"Shell integration and default action", L"-", L"History file", L"-",
      L"Place shortcut on desktop", L"Place shortcut on Quick Launch bar", L"-", L"Other settings", L"-",
      L"Check for update"};
  EXPECT_EQ(captions, expected);
  // Shortcut labels, and the hidden 20 % and 10 % levels.
  EXPECT_EQ(f.options_menu_.Find(f.stay_on_top_item_.Command())->shortcut, L"Ctrl+T");
  EXPECT_EQ(f.options_menu_.Find(f.view_history_item_.Command())->shortcut, L"Ctrl+H");
  // The 20 % and 10 % items exist but are hidden; 30 % is the lowest visible level.
  EXPECT_FALSE(f.opacity20_item_.Visible());
  EXPECT_FALSE(f.opacity10_item_.Visible());
  EXPECT_TRUE(f.opacity30_item_.Visible());
  EXPECT_FALSE(f.default_action_menu_.Enabled());
  // The built menu shows the ticks.
  win::UniqueMenu built = f.options_menu_.Build();
  EXPECT_TRUE(::GetMenuState(built.Get(), f.stay_on_top_item_.Command(), MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(::GetMenuState(built.Get(), f.bold_font_item_.Command(), MF_BYCOMMAND) & MF_CHECKED);
}

}  // namespace
}  // namespace ondrix::ui::testing
