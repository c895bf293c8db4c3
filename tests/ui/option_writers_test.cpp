// Each option entry writes its key group the moment it changes; a change
// that cannot be stored stays for the run; a failed write reaches the
// critical-error box.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/ui/ui_fixture.h"

namespace ondrix::ui::testing {
namespace {

// One table row: a pointer to a MainWindow menu member, so a single loop can click any entry, and
// the keys its whole group must hold after that one click. Keys not listed are not checked.
struct WriterCase {
  MenuItem MainWindow::*item;  // clicked once, starting from the defaults
  std::vector<std::pair<const wchar_t*, const wchar_t*>> stored;  // key, value after the click
};

// One click stores every key of the entry's group, not just the key it toggles. For example, the
// width entry also writes Width, and each opacity entry writes both transparency keys.
TEST_F(UiTest, EachOptionEntryWritesItsGroup) {
  const WriterCase cases[] = {
      {&MainWindow::save_position_item_, {{L"SavePosition", L"1"}}},
      {&MainWindow::save_width_item_, {{L"SaveWidth", L"1"}, {L"Width", L"415"}}},
      {&MainWindow::save_mode_item_, {{L"SaveStyle", L"1"}, {L"Miniform", L"0"}}},
      {&MainWindow::save_last_type_item_, {{L"SaveLastChecksumType", L"1"}, {L"DefaultChecksum", L"MD5"}}},
      {&MainWindow::escape_closes_item_, {{L"EscapeClosesApplication", L"1"}}},
      {&MainWindow::stay_on_top_item_, {{L"StayOnTop", L"0"}}},
      {&MainWindow::snap_to_edge_item_, {{L"SnapToEdge", L"0"}}},
      {&MainWindow::focus_on_drop_item_, {{L"SetFocusWhenFileDroppedOnForm", L"1"}}},
      {&MainWindow::caption_bar_item_, {{L"Caption_bar_visible", L"0"}}},
      {&MainWindow::opacity50_item_, {{L"Transparency_value", L"125"}, {L"Transparency_Only_For_Miniform", L"1"}}},
      {&MainWindow::opacity30_item_, {{L"Transparency_value", L"75"}, {L"Transparency_Only_For_Miniform", L"1"}}},
      {&MainWindow::opacity_off_item_, {{L"Transparency_value", L"255"}, {L"Transparency_Only_For_Miniform", L"1"}}},
      {&MainWindow::opacity_mini_only_item_,
       {{L"Transparency_value", L"255"}, {L"Transparency_Only_For_Miniform", L"0"}}},
      {&MainWindow::calc_on_type_change_item_, {{L"AutocalculateWhenChecksumTypeChanged", L"0"}}},
      {&MainWindow::calc_on_drop_item_, {{L"AutocalculateWhenFileDropped", L"0"}}},
      {&MainWindow::auto_paste_item_, {{L"AutoPasteChecksumFromClipboard", L"1"}}},
      {&MainWindow::file_name_in_title_item_, {{L"ShowFilenameOnTitleBar", L"0"}}},
      {&MainWindow::bold_font_item_, {{L"UseBoldFont", L"1"}}},
      {&MainWindow::flash_taskbar_item_, {{L"FlashWindowWhenCompleted", L"1"}}},
      {&MainWindow::uppercase_item_, {{L"ShowUppercaseChecksum", L"1"}}},
      {&MainWindow::action_none_item_, {{L"ShellDefaultAction", L"nocalculate"}, {L"ShellIntegration", L"0"}}},
      {&MainWindow::action_ask_item_, {{L"ShellDefaultAction", L"ask"}, {L"ShellIntegration", L"0"}}},
      {&MainWindow::action_haval_item_, {{L"ShellDefaultAction", L"HAVAL 256,5"}, {L"ShellIntegration", L"0"}}},
      {&MainWindow::history_item_,
       {{L"LogToFile", L"1"}, {L"SaveFullPathInLogFile", L"0"}, {L"AddAsterixToLogFile", L"1"}}},
      {&MainWindow::elapsed_time_item_, {{L"DisplayTimeElapsedOnStatusBar", L"1"}}},
      {&MainWindow::save_asterisk_item_, {{L"AddAsterixWhenSavedToFile", L"0"}}},
      {&MainWindow::save_full_path_item_, {{L"FullPathInSaveToFile", L"1"}}},
      {&MainWindow::ini_system_item_, {{L"MakeIniFileHidden", L"0"}, {L"MakeIniFileSystem", L"1"}}},
      {&MainWindow::history_hidden_item_, {{L"MakeHistoryFileHidden", L"1"}, {L"MakeHistoryFileSystem", L"0"}}},
      {&MainWindow::age_warning_item_, {{L"EnableOldVersionWarning", L"0"}}},
      {&MainWindow::hide_to_tray_item_, {{L"Hide_to_tray_on_close", L"1"}}},
      {&MainWindow::update_check_item_, {{L"CheckForUpdate", L"0"}}},
      {&MainWindow::priority_idle_item_, {{L"ApplicationThreadLevel", L"64"}}},
      {&MainWindow::no_scaling_item_, {{L"DisableFormScaling", L"1"}}},
      {&MainWindow::restore_colours_item_,
       {{L"Color_for_background", L"clBtnFace"},
        {L"Color_for_edit_controls", L"clWindow"},
        {L"Color_for_fonts_in_edit_controls", L"clWindowText"}}},
  };
  // Each case starts a new window on defaults. Afterwards it removes the window, resets the file's
  // attributes, deletes the file and puts the process back to normal priority, so no case inherits
  // the file, attributes or idle priority of the one before.
  for (const WriterCase& c : cases) {
    Start();
    // The entry's name goes into every failure message from this case.
    SCOPED_TRACE((form.get()->*c.item).Name());
    ASSERT_TRUE(Click(c.item));
    for (const auto& [key, value] : c.stored) {
      // Stored gives an optional, so a key that was never written shows as nullopt and fails here.
      // The key is narrowed char by char for the message, which is exact because every key in the
      // table is ASCII.
      EXPECT_EQ(Stored(key), std::optional<std::wstring>(value)) << "key " << std::string(key, key + wcslen(key));
    }
    // The window goes before its file is deleted, so the next Start reads only defaults.
    form.reset();
    ::SetFileAttributesW(IniPath().c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(IniPath().c_str());
    ::SetPriorityClass(::GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
  }
}

// Each effect is checked on the live window right after the click, with no restart.
TEST_F(UiTest, OptionEntriesApplyTheirEffectAtOnce) {
  MainWindow& f = Start();
  form->ClickMenuItem(form->bold_font_item_);
  EXPECT_TRUE(f.checksum_field_.Bold());
  EXPECT_TRUE(f.expected_field_.Bold());
  form->ClickMenuItem(form->uppercase_item_);
  EXPECT_EQ(f.expected_field_.GetCharCase(), win::CharCase::Upper);
  form->ClickMenuItem(form->stay_on_top_item_);
  // Stay-on-top starts ticked, so this click lifts WS_EX_TOPMOST, matching StayOnTop=0 in the
  // table above.
  EXPECT_FALSE(ExStyle() & WS_EX_TOPMOST);
  form->ClickMenuItem(form->priority_idle_item_);
  EXPECT_EQ(::GetPriorityClass(::GetCurrentProcess()), static_cast<DWORD>(IDLE_PRIORITY_CLASS));
  // The priority entries tick as a group: idle on, normal off.
  EXPECT_TRUE(Ticked(&MainWindow::priority_idle_item_));
  EXPECT_FALSE(Ticked(&MainWindow::priority_normal_item_));
  form->ClickMenuItem(form->ini_hidden_item_);
  // The hidden entry leaves only the hidden attribute on the settings file.
  EXPECT_EQ(DosAttributes(IniPath()), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
  // The history sub-options are disabled while the history is off.
  EXPECT_FALSE(form->ClickMenuItem(form->history_full_path_item_));
  form->ClickMenuItem(form->history_item_);
  EXPECT_TRUE(form->ClickMenuItem(form->history_full_path_item_));
  EXPECT_EQ(Stored(L"SaveFullPathInLogFile"), std::optional<std::wstring>(L"1"));
}

// desktop.colors is consumed one result per dialog: the first pick goes to the background and the
// nullopt cancels the field colour.
TEST_F(UiTest, ColourEntriesUseTheDialogAndStoreTheChoice) {
  MainWindow& f = Start();
  desktop.colors.push_back(RGB(64, 128, 192));
  desktop.colors.push_back(std::nullopt);  // cancelled: nothing changes
  ASSERT_TRUE(form->ClickMenuItem(form->background_colour_item_));
  // The colour is stored as $00BBGGRR hex. For RGB(64,128,192), blue 192 is C0, green 128 is 80
  // and red 64 is 40, giving $00C08040.
  EXPECT_EQ(Stored(L"Color_for_background"), std::optional<std::wstring>(L"$00C08040"));
  EXPECT_EQ(f.Surface().Color(), RGB(64, 128, 192));
  ASSERT_TRUE(form->ClickMenuItem(form->field_colour_item_));
  // The cancel writes nothing, and the edit colour stays at its kClWindow default.
  EXPECT_EQ(Stored(L"Color_for_edit_controls"), std::nullopt);
  EXPECT_EQ(f.Appearance.edit_color, kClWindow);
}

// Each colour entry opens the dialog on its own colour, and a pick lands in
// its own key and on its own part of the window, and is where the dialog
// opens next; a cancel changes nothing.
TEST_F(UiTest, EachColourEntryOwnsItsColour) {
  // system_colour is the GetSysColor index the dialog must open on before any pick. shown reads
  // the colour back from the part of the window that entry colours.
  struct Case {
    MenuItem MainWindow::*item;
    int system_colour;  // the dialog's first start
    const wchar_t* key;
    COLORREF (*shown)(MainWindow&);
  };
  const Case cases[] = {
      {&MainWindow::background_colour_item_, COLOR_BTNFACE, L"Color_for_background",
       [](MainWindow& f) { return f.Surface().Color(); }},
      {&MainWindow::field_colour_item_, COLOR_WINDOW, L"Color_for_edit_controls",
       [](MainWindow& f) { return f.expected_field_.Color(); }},
      {&MainWindow::field_text_colour_item_, COLOR_WINDOWTEXT, L"Color_for_fonts_in_edit_controls",
       [](MainWindow& f) { return f.checksum_field_.FontColor(); }},
  };
  // Each entry gets a new window and file, then one pick and one cancel in that order.
  for (const Case& c : cases) {
    MainWindow& f = Start();
    SCOPED_TRACE(std::string((f.*c.item).Name()));
    desktop.color_initials.clear();
    desktop.colors = {RGB(10, 20, 30), std::nullopt};
    ASSERT_TRUE(Click(c.item));
    // RGB(10,20,30) stores as $001E140A: blue 30 is 1E, green 20 is 14 and red 10 is 0A.
    EXPECT_EQ(Stored(c.key), std::optional<std::wstring>(L"$001E140A"));
    EXPECT_EQ(c.shown(f), RGB(10, 20, 30));
    ASSERT_TRUE(Click(c.item));  // cancelled
    EXPECT_EQ(Stored(c.key), std::optional<std::wstring>(L"$001E140A"));
    EXPECT_EQ(c.shown(f), RGB(10, 20, 30));
    // color_initials records the colour each dialog opened on. The first opening uses the system
    // colour, and the cancelled second one opens on the pick.
    ASSERT_EQ(desktop.color_initials.size(), 2u);
    EXPECT_EQ(desktop.color_initials[0], ::GetSysColor(c.system_colour));
    EXPECT_EQ(desktop.color_initials[1], RGB(10, 20, 30));
    form.reset();
    ::DeleteFileW(IniPath().c_str());
  }
}

// Every box and dialog opens with the stay-on-top state lifted, so it cannot
// hide behind the window, and the state comes back when it closes, also
// when the box fails with an exception.
TEST_F(UiTest, BoxesLiftStayOnTopAndRestoreIt) {
  using W = MainWindow;
  // Entries whose click puts up a modal box or dialog.
  MenuItem W::*const entries[] = {
      &W::background_colour_item_, &W::field_colour_item_, &W::field_text_colour_item_, &W::about_item_,
      &W::no_scaling_item_,        &W::shell_verb_item_,   &W::verb_title_item_,
  };
  // Every entry runs twice, the second time with its box throwing.
  for (const bool fails : {false, true}) {
    for (MenuItem W::*entry : entries) {
      Start();
      SCOPED_TRACE(std::string((form.get()->*entry).Name()) + (fails ? " failing" : ""));
      ASSERT_TRUE(ExStyle() & WS_EX_TOPMOST);
      int shown = 0;
      bool topmost_while_shown = false;
      // The hook runs while a modal box is up. Only the first call samples the topmost bit and may
      // throw. A later call can only be the error box that reports the throw.
      desktop.while_modal = [&] {
        if (++shown > 1) return;  // the critical-error box of the failure, if any
        topmost_while_shown = (ExStyle() & WS_EX_TOPMOST) != 0;
        if (fails) throw std::runtime_error("box failed");
      };
      // The click still returns true in the failing run, so the exception does not leave the
      // click.
      ASSERT_TRUE(Click(entry));
      EXPECT_GE(shown, 1);
      EXPECT_FALSE(topmost_while_shown);
      // Topmost is back once the box is gone, whether it closed or threw.
      EXPECT_TRUE(ExStyle() & WS_EX_TOPMOST);
      desktop.while_modal = nullptr;
      form.reset();
      ::SetFileAttributesW(IniPath().c_str(), FILE_ATTRIBUTE_NORMAL);
      ::DeleteFileW(IniPath().c_str());
    }
  }
}

// A Yes starts the program again from program_path with no parameters, then ends this run with
// exit code 0.
TEST_F(UiTest, DpiScalingEntryAsksToRestart) {
  Start();
  desktop.message_results.push_back(IDYES);
  ASSERT_TRUE(form->ClickMenuItem(form->no_scaling_item_));
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].caption, L"Applying changes");
  // The text is matched exactly, including the two spaces and the \r\r\n break.
  EXPECT_EQ(desktop.messages[0].text, L"This change requires application to be restarted  \r\r\nRestart application now ?");
  EXPECT_EQ(desktop.messages[0].buttons, win::MessageButtons::YesNo);
  ASSERT_EQ(desktop.starts.size(), 1u);
  EXPECT_EQ(desktop.starts[0].file, desktop.program_path);
  EXPECT_TRUE(desktop.starts[0].parameters.empty());
  EXPECT_EQ(desktop.exit_code, std::optional<UINT>(0));
}

// The program's folder cannot be written to: options change for this run
// only and nothing is shown, the priority class refuses the change, and the
// caption bar (written without the gate) fails into the critical-error box.
TEST_F(UiTest, UnwritableFolderKeepsChangesForTheRunOnly) {
  // The folder does not exist, so the settings file cannot be created beside the program.
  desktop.program_path = dir_ + L"\\missing\\ondrix.exe";
  MainWindow& f = Start();
  const std::wstring ini = dir_ + L"\\missing\\ondrix.ini";

  ASSERT_TRUE(form->ClickMenuItem(form->bold_font_item_));
  EXPECT_TRUE(Ticked(&MainWindow::bold_font_item_));
  EXPECT_TRUE(f.checksum_field_.Bold());
  ASSERT_TRUE(form->ClickMenuItem(form->action_sha1_item_));
  EXPECT_TRUE(Ticked(&MainWindow::action_sha1_item_));
  ASSERT_TRUE(form->ClickMenuItem(form->no_scaling_item_));
  EXPECT_TRUE(Ticked(&MainWindow::no_scaling_item_));
  // Gated writes that cannot be stored raise no box; the ticks and effects stay for this run.
  EXPECT_TRUE(desktop.messages.empty());

  // Idle priority is refused outright: none of the items ItemsMirroring returns for that key is
  // ticked, the process stays at normal priority, and no file appears.
  ASSERT_TRUE(form->ClickMenuItem(form->priority_idle_item_));
  for (auto item : ItemsMirroring(SettingKey::ApplicationThreadLevel)) {
    EXPECT_FALSE(Ticked(item)) << (f.*item).Name();
  }
  EXPECT_EQ(::GetPriorityClass(::GetCurrentProcess()), static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
  EXPECT_EQ(::GetFileAttributesW(ini.c_str()), INVALID_FILE_ATTRIBUTES);

  // The caption bar change still applies, but its write is not gated, so the failure reaches the
  // critical-error box with the file's full path.
  ASSERT_TRUE(form->ClickMenuItem(form->caption_bar_item_));
  EXPECT_FALSE(f.HasCaptionBar());
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].caption, L"Ondrix - critical error");
  EXPECT_EQ(desktop.messages[0].icon, win::MessageIcon::Error);
  EXPECT_EQ(desktop.messages[0].text,
            L"Oooooppppsss, something went wrong and critical error occured.\r\nHere is error message: \r\r\n"
            L"Unable to write to " + ini + L"\r\r\nTry to resolve this problem youself or contact me for help.");
}

// A settings file that can be read but not written (another program holds
// it open for reading only): F3 and the mode switch complete their change,
// and then the failed write reaches the error box.
TEST_F(UiTest, FailedWriteLeavesTheWindowWhole) {
  // SaveStyle=1 makes the mode switch write as well, so F2 below also hits the failed write.
  WriteIni("SaveStyle=1\r\n");
  MainWindow& f = Start();
  ASSERT_TRUE(f.save_mode_item_.Checked());
  // The heights the caption bar's switch gives while writing works.
  ASSERT_TRUE(PressKey(VK_F3));
  const int without_caption = f.FormRect().bottom - f.FormRect().top;
  ASSERT_TRUE(PressKey(VK_F3));
  const int with_caption = f.FormRect().bottom - f.FormRect().top;
  ASSERT_TRUE(desktop.messages.empty());

  // Held open for reading only: the gate passes, the write fails.
  win::UniqueHandle reader(
      ::CreateFileW(IniPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(reader.Get() != INVALID_HANDLE_VALUE && reader.Get() != nullptr);
  const std::wstring box_text =
      L"Oooooppppsss, something went wrong and critical error occured.\r\nHere is error message: \r\r\n"
      L"Unable to write to " + IniPath() + L"\r\r\nTry to resolve this problem youself or contact me for help.";
  struct {
    bool caption;
    int height;
  } const steps[] = {{false, without_caption}, {true, with_caption}};
  // The first F3 removes the caption and the second restores it. Each still finishes with the
  // working height and a visible status bar, then shows one error box.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.caption);
    desktop.messages.clear();
    EXPECT_TRUE(PressKey(VK_F3));
    EXPECT_EQ(f.HasCaptionBar(), step.caption);
    EXPECT_EQ(f.FormRect().bottom - f.FormRect().top, step.height);
    EXPECT_TRUE(f.status_bar_.Visible());
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, L"Ondrix - critical error");
    EXPECT_EQ(desktop.messages[0].text, box_text);
  }

  // The mode switch: pulled back onto the work area, tips refreshed.
  desktop.messages.clear();
  // The window is pushed 60 pixels left and 40 above the work area, so the switch into mini mode
  // must pull it back to the work area's top-left corner.
  const RECT wa = f.WorkArea();
  ::SetWindowPos(f.Hwnd(), nullptr, wa.left - 60, wa.top - 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  f.checksum_field_.SetText(L"abc");
  // A stale tip is set first, so the check below shows that the switch replaced it with the
  // field's text.
  f.SetBalloonTip(f.checksum_field_, 0, L"", L"old");
  EXPECT_TRUE(PressKey(VK_F2));
  EXPECT_EQ(f.Geometry.mini_mode, 1);
  EXPECT_TRUE(f.mini_bar_.Visible());
  EXPECT_EQ(f.FormRect().left, wa.left);
  EXPECT_EQ(f.FormRect().top, wa.top);
  EXPECT_EQ(TipText(f.checksum_field_), L"abc");
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text, box_text);
}

// A tick of the real timer that fails shows the error box; the program goes
// on and the timer keeps ticking.
TEST_F(UiTest, ErrorInATimerTickReachesTheErrorBox) {
  // The handler throws with a running count, so each error box can be matched to its tick.
  MainWindow& f = Start();
  int ticks = 0;
  f.progress_timer_.OnTimer = [&ticks] {
    throw std::runtime_error("tick " + std::to_string(++ticks) + " failed");
  };
  f.progress_timer_.SetInterval(10);
  f.progress_timer_.SetEnabled(true);
  const ULONGLONG deadline = ::GetTickCount64() + 5000;
  MSG msg;
  // Messages are pumped by hand until two ticks have failed or five seconds pass. The short sleep
  // stops an idle loop from spinning.
  while (ticks < 2 && ::GetTickCount64() < deadline) {
    if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::DispatchMessageW(&msg);
    } else {
      ::Sleep(2);
    }
  }
  // The timer is stopped before the checks, so no further tick adds a box.
  f.progress_timer_.SetEnabled(false);
  // At least two boxes, since one more tick may land before the timer stops.
  ASSERT_GE(desktop.messages.size(), 2u);
  EXPECT_EQ(desktop.messages[0].caption, L"Ondrix - critical error");
  // The exception text sits between the \r\r\n breaks of the box's fixed wording.
  EXPECT_NE(desktop.messages[0].text.find(L"\r\r\ntick 1 failed\r\r\n"), std::wstring::npos);
  EXPECT_NE(desktop.messages[1].text.find(L"\r\r\ntick 2 failed\r\r\n"), std::wstring::npos);
}

}  // namespace
}  // namespace ondrix::ui::testing
