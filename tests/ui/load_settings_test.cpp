// What the window makes of the settings file at start.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_values.h"
#include "tests/ui/ui_fixture.h"

namespace ondrix::ui::testing {
namespace {

// The defaults apply when no settings file exists. The expected 415 px width is the normal minimum
// at 96 DPI, hence the DPI precondition.
TEST_F(UiTest, FreshStartWithoutSettingsFile) {
  MainWindow& f = Start();
  ASSERT_EQ(f.Dpi(), 96u) << "the test prefix must run at 96 DPI";

  EXPECT_TRUE(Ticked(&MainWindow::caption_bar_item_));
  EXPECT_TRUE(f.HasCaptionBar());
  EXPECT_TRUE(Ticked(&MainWindow::stay_on_top_item_));
  EXPECT_TRUE(ExStyle() & WS_EX_TOPMOST);
  EXPECT_TRUE(Ticked(&MainWindow::snap_to_edge_item_));
  EXPECT_TRUE(Ticked(&MainWindow::calc_on_type_change_item_));
  EXPECT_TRUE(Ticked(&MainWindow::calc_on_drop_item_));
  EXPECT_TRUE(Ticked(&MainWindow::priority_normal_item_));
  // Priority is a radio group, so every priority item except Normal must be unticked.
  for (auto item : ItemsMirroring(SettingKey::ApplicationThreadLevel)) {
    if (item != &MainWindow::priority_normal_item_) {
      EXPECT_FALSE(Ticked(item)) << (f.*item).Name();
    }
  }
  EXPECT_EQ(::GetPriorityClass(::GetCurrentProcess()), static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
  EXPECT_TRUE(Ticked(&MainWindow::opacity_off_item_));
  EXPECT_FALSE(ExStyle() & WS_EX_LAYERED);
  EXPECT_FALSE(f.Appearance.alpha_blend);
  EXPECT_EQ(f.WindowTitle(), L"Ondrix 1.6.15");

  // Normal layout, Geometry.normal_min_width wide, centred by the defaults of Left/Top.
  EXPECT_EQ(f.Geometry.mini_mode, 0);
  EXPECT_TRUE(f.top_bar_.Visible());
  EXPECT_FALSE(f.mini_bar_.Visible());
  EXPECT_TRUE(f.show_less_button_.Visible());
  EXPECT_FALSE(f.show_more_button_.Visible());
  const RECT rc = f.FormRect();
  const RECT wa = f.WorkArea();
  EXPECT_EQ(rc.right - rc.left, 415);
  // With the work area 1920 wide, for example, the left edge is (1920 - 415) / 2 = 752.
  EXPECT_EQ(rc.left, (wa.right - wa.left - 415) / 2);

  EXPECT_EQ(f.type_list_.ItemText(f.type_list_.ItemIndex()), L"MD5");
  EXPECT_TRUE(f.Selector(TypeInfo(ChecksumType::MD5).selector)->Checked());
  EXPECT_TRUE(Ticked(&MainWindow::action_md5_item_));
  EXPECT_EQ(f.file_name_label_.Caption(), L"(no file selected)");
  EXPECT_EQ(f.StatusText(), L"Status: IDLE");
  EXPECT_EQ(f.Calc.idle, 1);
  EXPECT_EQ(f.Calc.running, 0);
  // Loading creates no settings file and shows nothing.
  EXPECT_EQ(::GetFileAttributesW(IniPath().c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(desktop.messages.empty());
}

// Each case is a trace name, the settings text written before Start, and a check run on the
// fixture and the new window.
struct LoadCase {
  const char* name;
  const char* ini;
  std::function<void(UiTest&, MainWindow&)> check;
};

// The lambdas in the case table are not members, so this subclass republishes the protected
// helpers. They reach them through a static_cast of UiTest&, which holds because the fixture
// object is a LoadCases.
class LoadCases : public UiTest {
 public:
  using UiTest::form;
  bool IsTicked(MenuItem MainWindow::*item) const { return Ticked(item); }
  using UiTest::ItemsMirroring;
  LONG Ex() const { return ExStyle(); }
};

TEST_F(LoadCases, StoredValuesAndWhatLoadingMakesOfThem) {
  // A value that fails its type's parse takes the key's default: bold stays off and snapping stays
  // on. 0x0 and $1 parse as hex, and any non-zero integer such as 2 counts as on.
  const LoadCase cases[] = {
      {"Boolean that is no integer takes the default", "UseBoldFont=true\r\nSnapToEdge=yes\r\n",
       [](UiTest& t, MainWindow& f) {
         auto& c = static_cast<LoadCases&>(t);
         EXPECT_FALSE(c.IsTicked(&MainWindow::bold_font_item_));
         EXPECT_FALSE(f.checksum_field_.Bold());
         EXPECT_TRUE(c.IsTicked(&MainWindow::snap_to_edge_item_));
       }},
      {"hex and non-zero integers", "StayOnTop=0x0\r\nSavePosition=$1\r\nEscapeClosesApplication=2\r\n",
       [](UiTest& t, MainWindow&) {
         auto& c = static_cast<LoadCases&>(t);
         EXPECT_FALSE(c.IsTicked(&MainWindow::stay_on_top_item_));
         EXPECT_FALSE(c.Ex() & WS_EX_TOPMOST);
         EXPECT_TRUE(c.IsTicked(&MainWindow::save_position_item_));
         EXPECT_TRUE(c.IsTicked(&MainWindow::escape_closes_item_));
       }},
      {"colour names in any case and $ values",
       "Color_for_background=clRed\r\nColor_for_edit_controls=$00C08040\r\nColor_for_fonts_in_edit_controls="
       "CLWINDOWTEXT\r\n",
       [](UiTest&, MainWindow& f) {
         // Colour names match in any case (clRed, CLWINDOWTEXT). $ values are 0x00BBGGRR, so
         // $00C08040 draws as red 0x40, green 0x80, blue 0xC0. The background colour also sets the
         // dialog background.
         EXPECT_EQ(f.Appearance.background_color, 0x000000FFu);
         EXPECT_EQ(f.Appearance.background_dialog_color, 0x000000FFu);
         EXPECT_EQ(f.Appearance.edit_color, 0x00C08040u);
         EXPECT_EQ(f.checksum_field_.Color(), RGB(0x40, 0x80, 0xC0));
         EXPECT_EQ(f.Appearance.edit_font_color, kClWindowText);
       }},
      {"colour text that is no colour takes the default", "Color_for_background=nonsense\r\n",
       [](UiTest&, MainWindow& f) { EXPECT_EQ(f.Appearance.background_color, kClBtnFace); }},
      {"Miniform 2 applies no layout", "Miniform=2\r\n",
       [](UiTest&, MainWindow& f) {
         // Neither layout is applied for 2, so Constraints.MinWidth keeps its 0 until a layout
         // sets it.
         EXPECT_EQ(f.Geometry.mini_mode, 0);
         EXPECT_EQ(f.Constraints.MinWidth, 0);  // set by either layout
         EXPECT_FALSE(f.mini_bar_.Visible());
       }},
      {"Miniform 1 starts as the mini bar", "Miniform=1\r\n",
       [](UiTest&, MainWindow& f) {
         EXPECT_EQ(f.Geometry.mini_mode, 1);
         EXPECT_TRUE(f.mini_bar_.Visible());
         EXPECT_FALSE(f.top_bar_.Visible());
         EXPECT_FALSE(f.status_bar_.Visible());
         EXPECT_TRUE(f.show_more_button_.Visible());
       }},
      {"Caption_bar_visible 2 gives no caption bar", "Caption_bar_visible=2\r\n",
       [](UiTest& t, MainWindow& f) {
         // Only 1 means visible, so 2 gives no caption bar and no sizing frame.
         EXPECT_FALSE(static_cast<LoadCases&>(t).IsTicked(&MainWindow::caption_bar_item_));
         EXPECT_FALSE(f.HasCaptionBar());
         EXPECT_FALSE(::GetWindowLongW(f.Hwnd(), GWL_STYLE) & WS_THICKFRAME);
       }},
      {"Transparency_value 128 blends at 128 with no level ticked",
       "Transparency_value=128\r\nTransparency_Only_For_Miniform=0\r\n",
       [](UiTest& t, MainWindow& f) {
         // 128 matches no listed level, so the window blends at 128 with every level unticked.
         auto& c = static_cast<LoadCases&>(t);
         EXPECT_TRUE(c.Ex() & WS_EX_LAYERED);
         BYTE alpha = 0;
         DWORD flags = 0;
         ASSERT_TRUE(::GetLayeredWindowAttributes(f.Hwnd(), nullptr, &alpha, &flags));
         EXPECT_EQ(alpha, 128);
         for (auto item : c.ItemsMirroring(SettingKey::Transparency_value)) {
           EXPECT_FALSE(c.IsTicked(item)) << (f.*item).Name();
         }
       }},
      {"a stored alpha of 0 is drawn opaque",
       "Transparency_value=256\r\nTransparency_Only_For_Miniform=0\r\n",
       [](UiTest& t, MainWindow& f) {
         // The case names count 256 and 512 as an alpha of 0. That is drawn as opaque, with no
         // layered style, rather than as invisible.
         EXPECT_FALSE(static_cast<LoadCases&>(t).Ex() & WS_EX_LAYERED);
         EXPECT_FALSE(f.Appearance.alpha_blend);
       }},
      {"a stored alpha of 0 is drawn opaque in the mini bar too", "Transparency_value=512\r\nMiniform=1\r\n",
       [](UiTest& t, MainWindow& f) {
         EXPECT_TRUE(static_cast<LoadCases&>(t).IsTicked(&MainWindow::opacity_mini_only_item_));
         EXPECT_FALSE(static_cast<LoadCases&>(t).Ex() & WS_EX_LAYERED);
         EXPECT_FALSE(f.Appearance.alpha_blend);
       }},
      {"opacity for the mini bar only stays off in the normal layout", "Transparency_value=125\r\n",
       [](UiTest& t, MainWindow&) {
         // 125 is the 50 % level's value, as the alpha in the layout test also shows, so that
         // level and mini-only are ticked. The normal layout stays opaque.
         auto& c = static_cast<LoadCases&>(t);
         EXPECT_TRUE(c.IsTicked(&MainWindow::opacity50_item_));
         EXPECT_TRUE(c.IsTicked(&MainWindow::opacity_mini_only_item_));
         EXPECT_FALSE(c.Ex() & WS_EX_LAYERED);
       }},
      {"ShellDefaultAction present and empty", "ShellDefaultAction=\r\n",
       [](UiTest& t, MainWindow&) {
         // A present but empty value ticks the None choice instead of the default MD5 choice.
         auto& c = static_cast<LoadCases&>(t);
         EXPECT_TRUE(c.IsTicked(&MainWindow::action_none_item_));
         EXPECT_FALSE(c.IsTicked(&MainWindow::action_md5_item_));
       }},
      {"ShellDefaultAction matches exactly", "ShellDefaultAction=md5\r\n",
       [](UiTest& t, MainWindow& f) {
         // Matching is exact, so lowercase md5 ticks no choice at all, not even None.
         auto& c = static_cast<LoadCases&>(t);
         for (auto item : c.ItemsMirroring(SettingKey::ShellDefaultAction)) {
           EXPECT_FALSE(c.IsTicked(item)) << (f.*item).Name();
         }
       }},
      {"ShellDefaultAction HAVAL", "ShellDefaultAction=HAVAL 256,5\r\n",
       [](UiTest& t, MainWindow&) {
         EXPECT_TRUE(static_cast<LoadCases&>(t).IsTicked(&MainWindow::action_haval_item_));
       }},
      {"DefaultChecksum only with SaveLastChecksumType",
       "DefaultChecksum=SHA-256\r\nSaveLastChecksumType=0\r\n",
       [](UiTest&, MainWindow& f) { EXPECT_EQ(f.type_list_.ItemText(f.type_list_.ItemIndex()), L"MD5"); }},
      {"DefaultChecksum applied", "DefaultChecksum=SHA-256\r\nSaveLastChecksumType=1\r\n",
       [](UiTest&, MainWindow& f) {
         EXPECT_EQ(f.type_list_.ItemText(f.type_list_.ItemIndex()), L"SHA-256");
         EXPECT_TRUE(f.Selector(TypeInfo(ChecksumType::SHA256).selector)->Checked());
       }},
      {"Left and Top applied without SavePosition", "Left=40\r\nTop=30\r\nSavePosition=0\r\n",
       [](UiTest&, MainWindow& f) {
         const RECT rc = f.FormRect();
         EXPECT_EQ(rc.left, 40);
         EXPECT_EQ(rc.top, 30);
       }},
      {"Width below the minimum is raised by the layout", "Width=100\r\n",
       [](UiTest&, MainWindow& f) {
         const RECT rc = f.FormRect();
         EXPECT_EQ(rc.right - rc.left, f.Geometry.normal_min_width);
       }},
      {"stored priority class is applied", "ApplicationThreadLevel=16384\r\n",
       [](UiTest& t, MainWindow&) {
         EXPECT_TRUE(static_cast<LoadCases&>(t).IsTicked(&MainWindow::priority_below_normal_item_));
         EXPECT_EQ(::GetPriorityClass(::GetCurrentProcess()), static_cast<DWORD>(BELOW_NORMAL_PRIORITY_CLASS));
       }},
      {"update check a week ago is due", "LastUpdateCheck=2026-03-08\r\n",
       [](UiTest&, MainWindow& f) { EXPECT_TRUE(f.update_delay_timer_.Enabled()); }},
      {"update check six days ago is not due", "LastUpdateCheck=2026-03-09\r\n",
       [](UiTest&, MainWindow& f) { EXPECT_FALSE(f.update_delay_timer_.Enabled()); }},
      {"update check a week ahead counts too", "LastUpdateCheck=2026-03-22\r\n",
       [](UiTest&, MainWindow& f) { EXPECT_TRUE(f.update_delay_timer_.Enabled()); }},
      {"update check switched off", "LastUpdateCheck=2009-01-01\r\nCheckForUpdate=0\r\n",
       [](UiTest& t, MainWindow& f) {
         EXPECT_FALSE(f.update_delay_timer_.Enabled());
         EXPECT_FALSE(static_cast<LoadCases&>(t).IsTicked(&MainWindow::update_check_item_));
       }},
      {"history sub-options follow LogToFile", "LogToFile=1\r\nSaveFullPathInLogFile=1\r\n",
       [](UiTest& t, MainWindow& f) {
         // The sub-options are enabled because LogToFile is on.
         EXPECT_TRUE(static_cast<LoadCases&>(t).IsTicked(&MainWindow::history_full_path_item_));
         EXPECT_TRUE(f.history_full_path_item_.Enabled());
         EXPECT_TRUE(f.history_asterisk_item_.Enabled());
       }},
  };
  // Each case gets its own settings file and window. The window is destroyed and the process
  // priority reset, so no case carries state into the next.
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteIni(c.ini);
    MainWindow& f = Start();
    c.check(*this, f);
    form.reset();
    ::SetPriorityClass(::GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
  }
}

// Without a stored Left or Top the window is centred on the work area with
// the size its layout gives it: the normal layout, the mini bar, and the
// layout the first show builds when loading applied none.
TEST_F(UiTest, FirstStartIsCentredWithTheSizeOfItsLayout) {
  // Only a row that stores Left or Top fixes that coordinate; every other coordinate is centred.
  // Miniform=2 relies on FormShow building the layout that loading skipped.
  const char* const inis[] = {"", "Miniform=1\r\n", "Miniform=2\r\n", "Top=30\r\n", "Left=40\r\nMiniform=1\r\n"};
  for (const char* ini : inis) {
    SCOPED_TRACE(ini);
    WriteIni(ini);
    MainWindow& f = Start();
    f.FormShow();
    const RECT rc = f.FormRect();
    const RECT wa = f.WorkArea();
    // The height is always the layout's fixed height, whichever layout ends up shown.
    EXPECT_EQ(rc.bottom - rc.top, f.Constraints.MaxHeight);  // the layout's own height
    const std::string text(ini);
    // For example, with a work area of 0 to 1920 and a 415 px window, the left edge is 752.
    EXPECT_EQ(rc.left, text.find("Left=40") != std::string::npos
                           ? 40
                           : wa.left + (wa.right - wa.left - (rc.right - rc.left)) / 2);
    EXPECT_EQ(rc.top, text.find("Top=30") != std::string::npos
                          ? 30
                          : wa.top + (wa.bottom - wa.top - (rc.bottom - rc.top)) / 2);
    form.reset();
  }
}

// Every on/off option takes its tick from its own key: each key is stored
// as the opposite of its default.
TEST_F(UiTest, EachOnOffOptionIsTickedFromItsKey) {
  struct {
    const char* key;
    MenuItem MainWindow::*item;
    bool ticked;  // as stored, the opposite of the default
  } const cases[] = {
      {"Hide_to_tray_on_close", &MainWindow::hide_to_tray_item_, true},
      {"DisableFormScaling", &MainWindow::no_scaling_item_, true},
      {"ShowFilenameOnTitleBar", &MainWindow::file_name_in_title_item_, false},
      {"SavePosition", &MainWindow::save_position_item_, true},
      {"SaveWidth", &MainWindow::save_width_item_, true},
      {"SaveStyle", &MainWindow::save_mode_item_, true},
      {"AutoPasteChecksumFromClipboard", &MainWindow::auto_paste_item_, true},
      {"SaveLastChecksumType", &MainWindow::save_last_type_item_, true},
      {"EscapeClosesApplication", &MainWindow::escape_closes_item_, true},
      {"StayOnTop", &MainWindow::stay_on_top_item_, false},
      {"ShowUppercaseChecksum", &MainWindow::uppercase_item_, true},
      {"AutocalculateWhenChecksumTypeChanged", &MainWindow::calc_on_type_change_item_, false},
      {"AutocalculateWhenFileDropped", &MainWindow::calc_on_drop_item_, false},
      {"FlashWindowWhenCompleted", &MainWindow::flash_taskbar_item_, true},
      {"ShellIntegration", &MainWindow::shell_verb_item_, true},
      {"SnapToEdge", &MainWindow::snap_to_edge_item_, false},
      {"UseBoldFont", &MainWindow::bold_font_item_, true},
      {"LogToFile", &MainWindow::history_item_, true},
      {"SaveFullPathInLogFile", &MainWindow::history_full_path_item_, true},
      {"AddAsterixToLogFile", &MainWindow::history_asterisk_item_, false},
      {"AddAsterixWhenSavedToFile", &MainWindow::save_asterisk_item_, false},
      {"FullPathInSaveToFile", &MainWindow::save_full_path_item_, true},
      {"MakeIniFileHidden", &MainWindow::ini_hidden_item_, true},
      {"MakeIniFileSystem", &MainWindow::ini_system_item_, true},
      {"MakeHistoryFileHidden", &MainWindow::history_hidden_item_, true},
      {"MakeHistoryFileSystem", &MainWindow::history_system_item_, true},
      {"EnableOldVersionWarning", &MainWindow::age_warning_item_, false},
      {"DisplayTimeElapsedOnStatusBar", &MainWindow::elapsed_time_item_, true},
      {"CheckForUpdate", &MainWindow::update_check_item_, false},
      {"SetFocusWhenFileDroppedOnForm", &MainWindow::focus_on_drop_item_, true},
  };
  std::string ini;
  // All keys go into one file, so a key read under the wrong name would tick the wrong item, or
  // not tick its own.
  for (const auto& c : cases) ini += std::string(c.key) + (c.ticked ? "=1\r\n" : "=0\r\n");
  WriteIni(ini);
  Start();
  for (const auto& c : cases) EXPECT_EQ(Ticked(c.item), c.ticked) << c.key;
}

// The rows that mirror a key read it under its type, and the choices of each
// radio group stand for exactly the values the settings rules know, in the
// order whose last tick those rules store.
TEST(OptionRows, MirrorTheirKeysUnderTheKeysType) {
  using M = MenuEntry::Mirror;
  std::vector<std::int32_t> levels, priorities;
  std::vector<std::string_view> actions;
  // A row without a key must not claim to mirror one. A row with a key must be an OnOff row of a
  // Boolean key, a One row of an Integer key, or a Choice row inside a radio group.
  for (const MenuEntry& row : OptionsMenuTable()) {
    if (!row.key) {
      EXPECT_EQ(row.mirror, M::None);
      continue;
    }
    const SettingKeyInfo& key = KeyInfo(*row.key);
    SCOPED_TRACE(std::string(key.name));
    switch (row.mirror) {
      case M::OnOff:
        EXPECT_EQ(key.type, SettingType::Boolean);
        break;
      case M::One:
        EXPECT_EQ(key.type, SettingType::Integer);
        break;
      case M::Choice:
        EXPECT_NE(row.radio_group, 0);
        // The choice values are collected in table order, so the comparisons below also check that
        // order, not just membership.
        if (*row.key == SettingKey::Transparency_value) levels.push_back(row.value);
        if (*row.key == SettingKey::ApplicationThreadLevel) priorities.push_back(row.value);
        if (*row.key == SettingKey::ShellDefaultAction) actions.push_back(row.text);
        break;
      case M::None:
        ADD_FAILURE() << "a row names a key but does not say how it mirrors it";
        break;
    }
  }
  std::vector<std::int32_t> known_levels, known_priorities;
  std::vector<std::string_view> known_actions;
  for (const TransparencyLevel& level : TransparencyLevels()) known_levels.push_back(level.value);
  for (const PriorityItem& priority : PriorityItems()) known_priorities.push_back(priority.value);
  for (const DefaultActionItem& action : DefaultActionItems()) known_actions.push_back(action.stored_text);
  // Each group must equal the settings rules' own lists exactly, with none missing, extra or out
  // of order.
  EXPECT_EQ(levels, known_levels);
  EXPECT_EQ(priorities, known_priorities);
  EXPECT_EQ(actions, known_actions);
}

TEST_F(UiTest, UnknownPriorityLeavesTheClassRequestedAtStart) {
  ::SetPriorityClass(::GetCurrentProcess(), REALTIME_PRIORITY_CLASS);
  // Without the privilege for realtime, Windows grants high priority instead. So requested records
  // the class actually granted, and the test expects the window to leave the process in that class
  // when the stored value is unknown.
  const DWORD requested = ::GetPriorityClass(::GetCurrentProcess());
  ::SetPriorityClass(::GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
  WriteIni("ApplicationThreadLevel=99\r\n");
  Start();
  // 99 matches no priority choice, so every priority item stays unticked.
  for (auto item : ItemsMirroring(SettingKey::ApplicationThreadLevel)) {
    EXPECT_FALSE(Ticked(item)) << (form.get()->*item).Name();
  }
  EXPECT_EQ(::GetPriorityClass(::GetCurrentProcess()), requested);
}

// Start clears the read-only attribute but keeps hidden, because MakeIniFileHidden=1 asks for it.
TEST_F(UiTest, ReadOnlySettingsFileLosesThatAttributeAtStart) {
  WriteIni("MakeIniFileHidden=1\r\n");
  ::SetFileAttributesW(IniPath().c_str(), FILE_ATTRIBUTE_READONLY);
  Start();
  EXPECT_EQ(DosAttributes(IniPath()), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));

  form.reset();
  WriteIni("");
  ::SetFileAttributesW(IniPath().c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
  Start();
  // With no setting asking for hidden or system, read-only and archive are both cleared, leaving
  // 0.
  EXPECT_EQ(DosAttributes(IniPath()), 0u);
}

}  // namespace
}  // namespace ondrix::ui::testing
