// The main window. One object holds the widgets, the menu items, the timers
// and the state of the selected file and its calculation; the behaviour is
// split over files named after what they hold:
//   main_window_create.cpp      creating the window, every show, widget tree,
//                               menus from their tables, message switch
//   main_window_layout.cpp      normal and mini layouts, mode switch, move/size
//                               rules, DPI sizes, balloon tips
//   main_window_options.cpp     the click of an option row, appearance options,
//                               message boxes, tray icon, closing
//   main_window_settings.cpp    LoadSettings and the key-group values
//   main_window_keys.cpp        keyboard and mouse commands, help menu
//   main_window_calc.cpp        starting, watching and finishing a calculation
//   main_window_intake.cpp      how a file becomes the selected file (drop, open
//                               dialog, command line), title bar, file-name field
//   main_window_verify.cpp      comparison, clipboard commands, file details report
//   main_window_files.cpp       checksum file, history file and its commands
//   main_window_shell.cpp       properties sheet, Explorer, a second copy
//   main_window_shell_verb.cpp  the Explorer verb's commands, the chooser at
//                               start, shortcuts
//   main_window_update.cpp      the scheduled and the manual update check, its panel
//   main_window_notices.cpp     the age warning, the donation reminder, About
// The menu tables are in options_menu.cpp; menu_item.h, layout_rules.* and
// help_text.* hold the small pieces the window uses.
//
// Names. The window was first laid out in a form designer, and older notes
// speak of its widgets by the designer's names (Panel1, Edit1, ...). Each
// member here is named for its role; this table maps it to the designer's
// name (MainWindow itself is TForm1). The menu items carry their designer's
// name with them, as the second argument of ONDRIX_MENU_ITEM below.
//   role name                          designer name
//   top_bar_                           Panel1
//   drop_hint_label_                   Label8
//   help_button_                       btn_info
//   options_button_                    btn_config
//   show_less_button_                  btn_up
//   show_more_button_                  btn_down
//   top_bar_line_                      Bevel1
//   caption_column_                    Panel4
//   file_name_caption_                 Label1
//   size_caption_                      Label3
//   checksum_caption_                  Label5
//   compare_caption_                   Label7
//   type_caption_                      Label2
//   caption_column_line_               Bevel2
//   work_area_                         Panel2
//   file_row_                          Panel5
//   file_name_label_                   label9
//   file_size_label_                   Label4
//   open_file_button_                  btn_openfile
//   result_row_                        Panel8
//   copy_checksum_button_              btn_kopiujsume
//   save_file_button_                  btn_savefile
//   checksum_cell_                     Panel6
//   checksum_field_                    Edit1
//   result_row_line_                   bv2
//   compare_row_                       Panel9
//   paste_button_                      SpeedButton9
//   expected_cell_                     Panel7
//   expected_field_                    Edit2
//   length_differs_indicator_          speed_warn
//   mismatch_indicator_                speed_blad
//   match_indicator_                   speed_ok
//   type_row_                          Panel10
//   type_list_cell_                    Panel11
//   type_list_                         ComboBox1
//   calculate_button_                  SpeedButton3
//   copy_details_button_               SpeedButton2
//   notepad_details_button_            SpeedButton1
//   bottom_spacer_                     Panel12
//   status_bar_                        StatusBar1
//   mini_bar_                          Panel_mini
//   mini_cell1_                        panel_mini_left1
//   mini_cell2_                        panel_mini_left2
//   mini_cell3_                        panel_mini_left3
//   mini_cell_right_                   panel_mini_right
//   update_panel_                      Panel_aktualizacja
//   update_title_label_                Label10
//   update_text_label_                 Label11
//   update_animation_                  Animate1
//   type_selectors_                    Panel3
//   type_selector1_                    RadioButton1
//   type_selector2_                    RadioButton2
//   type_selector3_                    RadioButton3
//   type_selector4_                    RadioButton4
//   type_selector5_                    RadioButton5
//   type_selector6_                    RadioButton6
//   type_selector7_                    RadioButton7
//   type_selector8_                    RadioButton8
//   type_selector9_                    RadioButton9
//   type_selector10_                   RadioButton10
//   type_selector11_                   RadioButton11
//   calculate_again_button_            SpeedButton5
//   cancel_glyph_button_               SpeedButton13
//   calculate_glyph_button_            SpeedButton14
//   mini_size_button_                  SpeedButton8
//   std_size_button_                   SpeedButton12
//   options_menu_                      PopupMenu1
//   help_menu_                         PopupMenu_pomoc
//   tray_menu_                         PopupMenu_tray
//   progress_timer_                    Timer1
//   update_delay_timer_                Timer2
//   update_timer_                      timer_aktualizacja2
//   tray_icon_                         TrayIcon1
//   OnProgressTick                     Timer1Timer
//   OnUpdateDelayTick                  Timer2Timer
//   OnUpdateTimerTick                  timer_aktualizacja2Timer
//   OnTypeListChange                   ComboBox1Change
//   ShowLess                           btn_upClick
//   ShowMore                           btn_downClick
//   OnHelpButton                       btn_infoClick
//   OnOptionsButton                    btn_configClick
//   OnOpenFileButton                   btn_openfileClick
//   OnSaveFileButton                   btn_savefileClick
//   OnCalculateButton                  SpeedButton3Click
//   OnFileNameMouseEnter               label9MouseEnter
//   OnFileNameMouseLeave               label9MouseLeave
//   OnFileNameClick                    label9Click
//   ViewHistory                        View1Click
//   DeleteHistory                      Deletefile1Click
//   StartSecondCopy                    Clone1Click
//   ShowAbout                          About1Click
//   ShowKeyboardShortcuts              Keyboardshortcuts1Click
//   ChooseBackgroundColour             Selectforbackground1Click
//   ChooseFieldColour                  Selectforeditboxes1Click
//   ChooseFieldTextColour              exteditfields1Click
//   RestoreDefaultColours              Restoredefaultcolors1Click
//   OnTrayShow                         Show1Click
//   OnTrayExit                         Exit1Click
//   ToggleShellVerb                    EnableWindowsshellintegration1Click
//   ChangeVerbTitle                    Changecontextmenutitle1Click
//   RepairShellVerb                    FixcontextmenuifyouseeOpenfilewithwindow1Click
//   PlaceDesktopShortcut               Placeshortcutondesktop1Click
//   PlaceQuickLaunchShortcut           Placeshortcutonquicklaunchbar1Click
//   CheckForUpdatesNow                 Checkfornewerversionnow1Click
//   EnableShellIntegration             proc_shell_wlacz_integracje
//   DisableShellIntegration            proc_shell_wylacz_integracje
//   TopBarMaxHeightFor                 Panel1MaxHeightFor
//   caption_column_was_visible_        panel4_was_visible_
//   work_area_was_visible_             panel2_was_visible_
//   mini_bar_was_visible_              panel_mini_was_visible_
//   Appearance.background_dialog_color ColorDialog_background
//   Appearance.field_dialog_color      ColorDialog_editboxes
//   Appearance.field_text_dialog_color ColorDialog_text_in_editbox
//   The state fields, grouped by what they describe, and their older names:
//   SelectedFile.path                  SelectedFilePath
//   SelectedFile.size                  SelectedFileSize
//   SelectedFile.created_text          FileCreatedText
//   SelectedFile.modified_text         FileModifiedText
//   SelectedFile.accessed_text         FileAccessedText
//   Calc.idle                          CalcIdle
//   Calc.running                       CalcRunning
//   Calc.type_key                      CalcTypeKey
//   Calc.start_tick                    CalcStartTick
//   Geometry.mini_mode                 MiniMode
//   Geometry.caption_bar_height        CaptionBarHeight
//   Geometry.normal_min_width          NormalMinWidth
//   Geometry.dpi_scale                 DpiScale
//   Appearance.background_color        BackgroundColor
//   Appearance.edit_color              EditColor
//   Appearance.edit_font_color         EditFontColor
//   Appearance.alpha_blend             AlphaBlend
//   Appearance.stored_transparency_value StoredTransparencyValue
//   UpdateCheck.manual                 UpdateCheckManual
//   UpdateCheck.failed                 UpdateCheckFailed
//   UpdateCheck.delay_ticks            UpdateDelayTicks
//   Launch.with_argument               StartedWithArgument
//   Launch.first_show_pending          FirstShowPending
//   Launch.first_argument              FirstArgument
//   Launch.chooser                     fm_wybierz_algorytm
//   Launch.argument_count              ArgumentCount
//   Launch.chosen_type                 PendingChosenType
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "settings/group_write_plan.h"
#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "settings/settings_values.h"
#include "ui/menu_item.h"
#include "win/balloon_tip.h"
#include "win/busy_bar.h"
#include "win/bevel.h"
#include "win/combo_list.h"
#include "win/control.h"
#include "win/desktop.h"
#include "win/edit.h"
#include "win/flat_button.h"
#include "win/handles.h"
#include "win/label.h"
#include "win/panel.h"
#include "win/popup_menu.h"
#include "win/radio_button.h"
#include "win/status_bar.h"
#include "win/timer.h"
#include "win/tray_icon.h"
#include "win/form.h"
#include "win/window_base.h"
#include "job/calc_job.h"
#include "startup/file_info_text.h"
#include "verify/compare.h"
#include "verify/file_details.h"
#include "update/build_date.h"

namespace ondrix {
class ChecksumTypeChooser;
}

namespace ondrix::ui {

class MainWindow;

// One row of a menu table. Entries nest by depth: a submenu is followed by
// its entries one level deeper. Separators have no item. An option's row is
// the whole option: the item, its caption, the key its tick mirrors and how
// the stored value maps to the tick (ticked from the settings file at start,
// written back by its group), how a click changes the tick, what applies the
// change and when.
struct MenuEntry {
  enum Kind { Item, Separator, Submenu };
  // What a click on the item does.
  enum class Action {
    Command,  // runs `click`
    Toggle,   // inverts the tick
    Choose,   // moves the tick of its radio group here
  };
  // When an option's change takes effect.
  enum class Applies {
    // At once; then its group is written, unless the settings file refuses
    // writes (the change then holds for this run only).
    BeforeWrite,
    // Only once its group was written. A choice of a radio group is not even
    // ticked while the settings file refuses writes.
    OnceStored,
  };
  // How the stored value of `key` and the tick map to each other.
  enum class Mirror {
    None,    // the tick mirrors no key
    OnOff,   // any non-zero integer ticks; written as 1 or 0
    One,     // only exactly 1 ticks; written as 1 or 0
    Choice,  // one of a radio group: ticked while the key holds `value` (an
             // integer key) or `text` (a text key); the ticked choice is stored
  };
  Kind kind = Item;
  int depth = 0;
  MenuItem MainWindow::*item = nullptr;  // null for separators
  std::wstring_view caption;
  std::wstring_view shortcut;  // label shown beside the caption
  void (MainWindow::*click)() = nullptr;  // Command items; null for submenus and headings
  int radio_group = 0;                // > 0: one tick among the group's entries
  bool visible = true;
  bool enabled = true;
  Action action = Action::Command;
  std::optional<SettingKey> key;  // the key the tick mirrors, if any
  Mirror mirror = Mirror::None;
  std::int32_t value = 0;  // a Choice of an integer key: the value it stands for
  std::string_view text;   // a Choice of a text key: the text it stands for
  SettingsGroup group = SettingsGroup::Caption_bar_visible;  // written by Toggle and Choose items
  void (MainWindow::*apply)() = nullptr;  // applies a Toggle or Choose item's new tick
  Applies applies = Applies::BeforeWrite;
};

// The three menus of the window, in their order.
std::span<const MenuEntry> OptionsMenuTable();  // options_menu_
std::span<const MenuEntry> HelpMenuTable();     // help_menu_
std::span<const MenuEntry> TrayMenuTable();     // tray_menu_

inline constexpr wchar_t kFormTitle[] = L"Ondrix " ONDRIX_VERSION_TEXT;
inline constexpr wchar_t kApplicationTitle[] = L"Ondrix";
inline constexpr wchar_t kNoFileSelected[] = L"(no file selected)";
// The status text of a fresh window (the one after a calculation is
// job/progress_text.h's kStatusIdle, which differs by a leading space).
inline constexpr wchar_t kStatusAtStart[] = L"Status: IDLE";

class MainWindow : public win::Form {
 public:
  explicit MainWindow(win::IDesktop& desktop);
  ~MainWindow() override;

  // Creates the window, its widgets and menus, and loads the settings. `first_argument`
  // is the command line's first argument (empty without one); it decides
  // whether the chooser is shown at creation.
  bool Create(std::wstring_view first_argument = {});

  win::IDesktop& Desktop() const noexcept { return desktop_; }
  const IniFile& Settings() const noexcept { return ini_; }

  // ---- widgets (the table at the top maps them to the designer's names) ------
  win::Panel top_bar_;
  win::Label drop_hint_label_;
  win::FlatButton help_button_, options_button_, show_less_button_, show_more_button_;
  win::Bevel top_bar_line_;

  win::Panel caption_column_;
  win::Label file_name_caption_, size_caption_, checksum_caption_, compare_caption_, type_caption_;
  win::Bevel caption_column_line_;

  win::Panel work_area_;
  win::Panel file_row_;
  win::Label file_name_label_, file_size_label_;
  win::FlatButton open_file_button_;
  win::Panel result_row_;
  win::FlatButton copy_checksum_button_, save_file_button_;
  win::Panel checksum_cell_;
  win::Edit checksum_field_;
  win::Bevel result_row_line_;
  win::Panel compare_row_;
  win::FlatButton paste_button_;
  win::Panel expected_cell_;
  win::Edit expected_field_;
  win::FlatButton length_differs_indicator_, mismatch_indicator_, match_indicator_;
  win::Panel type_row_;
  win::Panel type_list_cell_;
  win::ComboList type_list_;
  win::FlatButton calculate_button_, copy_details_button_, notepad_details_button_;
  win::Panel bottom_spacer_;

  win::StatusBar status_bar_;

  win::Panel mini_bar_;
  win::Panel mini_cell1_, mini_cell2_, mini_cell3_, mini_cell_right_;

  win::Panel update_panel_;
  win::Label update_title_label_, update_text_label_;
  win::BusyBar update_animation_;  // the notice panel's animation

  // Hidden: the type selectors mirrored by type_list_, and buttons that take
  // no part in the layout.
  win::Panel type_selectors_;
  win::RadioButton type_selector1_, type_selector2_, type_selector3_, type_selector4_, type_selector5_,
      type_selector6_, type_selector7_, type_selector8_, type_selector9_, type_selector10_, type_selector11_;
  win::FlatButton calculate_again_button_, cancel_glyph_button_, calculate_glyph_button_;
  win::FlatButton mini_size_button_, std_size_button_;
  win::RadioButton* Selector(int n);  // type_selector<n>_, 1..11

  // ---- menu items (options menu options_menu_) --------------------------------
  // Each member is named for its role; the second argument is its designer's
  // name, kept for older notes and test messages. The menu tables name the
  // members themselves.
  ONDRIX_MENU_ITEM(save_position_item_, "Savewindowsposition1");
  ONDRIX_MENU_ITEM(save_width_item_, "Autosavewindowwidth1");
  ONDRIX_MENU_ITEM(save_mode_item_, "Autosavewindowsizenormalorminibar1");
  ONDRIX_MENU_ITEM(save_last_type_item_, "Savedefaultchecksum1");
  ONDRIX_MENU_ITEM(escape_closes_item_, "EnableESCkeytocloseapplication1");
  ONDRIX_MENU_ITEM(stay_on_top_item_, "Enablestayontop1");
  ONDRIX_MENU_ITEM(snap_to_edge_item_, "Snaptoedge1");
  ONDRIX_MENU_ITEM(focus_on_drop_item_, "Setfocuswhelfiledroppedonthisform1");
  ONDRIX_MENU_ITEM(caption_bar_item_, "Showcaptionbar1");
  ONDRIX_MENU_ITEM(colours_menu_, "Colors1");
  ONDRIX_MENU_ITEM(background_colour_item_, "Selectforbackground1");
  ONDRIX_MENU_ITEM(field_colour_item_, "Selectforeditboxes1");
  ONDRIX_MENU_ITEM(field_text_colour_item_, "exteditfields1");
  ONDRIX_MENU_ITEM(colours_hidden_item_, "Colorshidden1");
  ONDRIX_MENU_ITEM(restore_colours_item_, "Restoredefaultcolors1");
  ONDRIX_MENU_ITEM(transparency_menu_, "ransparency1");
  ONDRIX_MENU_ITEM(opacity_off_item_, "Disable1");
  ONDRIX_MENU_ITEM(opacity90_item_, "N901");
  ONDRIX_MENU_ITEM(opacity80_item_, "N801");
  ONDRIX_MENU_ITEM(opacity70_item_, "N701");
  ONDRIX_MENU_ITEM(opacity60_item_, "N601");
  ONDRIX_MENU_ITEM(opacity50_item_, "N501");
  ONDRIX_MENU_ITEM(opacity40_item_, "N401");
  ONDRIX_MENU_ITEM(opacity30_item_, "N301");
  ONDRIX_MENU_ITEM(opacity20_item_, "N201");
  ONDRIX_MENU_ITEM(opacity10_item_, "N101");
  ONDRIX_MENU_ITEM(opacity_mini_only_item_, "Applytominiformonly1");
  ONDRIX_MENU_ITEM(calc_on_type_change_item_, "Autocalculatewhenchecksumtypechanged1");
  ONDRIX_MENU_ITEM(calc_on_drop_item_, "Autocalculatewhenfiledropped1");
  ONDRIX_MENU_ITEM(auto_paste_item_, "Autopastechecksumfromclipboard1");
  ONDRIX_MENU_ITEM(file_name_in_title_item_, "Showfilenameontitlebar1");
  ONDRIX_MENU_ITEM(bold_font_item_, "Useboldfont1");
  ONDRIX_MENU_ITEM(flash_taskbar_item_, "Flashtaskbarwhencalculationcompleted1");
  ONDRIX_MENU_ITEM(uppercase_item_, "Showuppercasechecksums1");
  ONDRIX_MENU_ITEM(shell_menu_, "Shellintegration1");
  ONDRIX_MENU_ITEM(shell_verb_item_, "EnableWindowsshellintegration1");
  ONDRIX_MENU_ITEM(default_action_menu_, "Defaultaction1");
  ONDRIX_MENU_ITEM(action_none_item_, "Nocalculate1");
  ONDRIX_MENU_ITEM(action_ask_item_, "Askforchecksumtypetocalculate1");
  ONDRIX_MENU_ITEM(action_md4_item_, "MD41");
  ONDRIX_MENU_ITEM(action_md5_item_, "MD51");
  ONDRIX_MENU_ITEM(action_sha1_item_, "SHA11");
  ONDRIX_MENU_ITEM(action_sha256_item_, "SHA2561");
  ONDRIX_MENU_ITEM(action_sha384_item_, "SHA3841");
  ONDRIX_MENU_ITEM(action_sha512_item_, "SHA5121");
  ONDRIX_MENU_ITEM(action_ripemd128_item_, "RIPEMD1281");
  ONDRIX_MENU_ITEM(action_ripemd160_item_, "RIPEMD1601");
  ONDRIX_MENU_ITEM(action_haval_item_, "HAVAL2561");
  ONDRIX_MENU_ITEM(action_tiger_item_, "IGER1921");
  ONDRIX_MENU_ITEM(action_crc32_item_, "CRC321");
  ONDRIX_MENU_ITEM(verb_title_item_, "Changecontextmenutitle1");
  ONDRIX_MENU_ITEM(repair_verb_item_, "FixcontextmenuifyouseeOpenfilewithwindow1");
  ONDRIX_MENU_ITEM(history_menu_, "Logfile1");
  ONDRIX_MENU_ITEM(history_item_, "Enable1");
  ONDRIX_MENU_ITEM(history_full_path_item_, "Storefullpath1");
  ONDRIX_MENU_ITEM(history_asterisk_item_, "Windowsformataddasterixtofilepath1");
  ONDRIX_MENU_ITEM(view_history_item_, "View1");
  ONDRIX_MENU_ITEM(delete_history_item_, "Deletefile1");
  ONDRIX_MENU_ITEM(desktop_shortcut_item_, "Placeshortcutondesktop1");
  ONDRIX_MENU_ITEM(quick_launch_shortcut_item_, "Placeshortcutonquicklaunchbar1");
  ONDRIX_MENU_ITEM(other_settings_menu_, "Othersettings2");
  ONDRIX_MENU_ITEM(elapsed_time_item_, "Displaytimeelapsedandcalculatestateinbottombaroftheform1");
  ONDRIX_MENU_ITEM(save_asterisk_item_, "Savetofileasbinaryformataddasterixtofilename1");
  ONDRIX_MENU_ITEM(save_full_path_item_, "Usefullpathwhensavingcreatingchecksumfile1");
  ONDRIX_MENU_ITEM(attributes_menu_, "Fileattributes1");
  ONDRIX_MENU_ITEM(ini_hidden_item_, "Makeinifilehidden1");
  ONDRIX_MENU_ITEM(ini_system_item_, "Makeinifilesystem1");
  ONDRIX_MENU_ITEM(history_hidden_item_, "MakehistoryfileashiddenH1");
  ONDRIX_MENU_ITEM(history_system_item_, "MakehistoryfileassystemS1");
  ONDRIX_MENU_ITEM(age_warning_item_, "Enablewarningifprogramisolderthat2monthsrecommended1");
  ONDRIX_MENU_ITEM(priority_menu_, "Applicationthreadpriority1");
  ONDRIX_MENU_ITEM(priority_realtime_item_, "REALTIMEPRIORITYCLASS1");
  ONDRIX_MENU_ITEM(priority_high_item_, "HIGHPRIORITYCLASS1");
  ONDRIX_MENU_ITEM(priority_above_normal_item_, "ABOVENORMALPRIORITYCLASS1");
  ONDRIX_MENU_ITEM(priority_normal_item_, "NORMALPRIORITYCLASS1");
  ONDRIX_MENU_ITEM(priority_below_normal_item_, "BELOWNORMALPRIORITYCLASS1");
  ONDRIX_MENU_ITEM(priority_idle_item_, "IDLEPRIORITYCLASS1");
  ONDRIX_MENU_ITEM(no_scaling_item_, "DisableformscalingDPI1");
  ONDRIX_MENU_ITEM(hide_to_tray_item_, "Hidetotrayicononclose1");
  ONDRIX_MENU_ITEM(update_menu_, "Othersettings1");
  ONDRIX_MENU_ITEM(update_check_item_, "Checkforupdate1");
  ONDRIX_MENU_ITEM(check_now_item_, "Checkfornewerversionnow1");
  // help menu help_menu_
  ONDRIX_MENU_ITEM(shortcuts_help_item_, "Keyboardshortcuts1");
  ONDRIX_MENU_ITEM(about_item_, "About1");
  // tray menu tray_menu_
  ONDRIX_MENU_ITEM(tray_show_item_, "Show1");
  ONDRIX_MENU_ITEM(tray_clone_item_, "Clone1");
  ONDRIX_MENU_ITEM(tray_exit_item_, "Exit1");

  win::PopupMenu options_menu_, help_menu_, tray_menu_;

  // Runs the click handler of the item's entry, as a click on it would.
  // False when the item is disabled or in no menu.
  bool ClickMenuItem(MenuItem& item);
  // Runs an option entry as a click on it would (F3, Ctrl+U, Ctrl+T).
  void ClickOption(MenuItem& item);

  // ---- timers ----------------------------------------------------------------
  win::Timer progress_timer_;               // 200 ms: progress monitor
  win::Timer update_delay_timer_;               // 100 ms: delay before the scheduled update check
  win::Timer update_timer_;  // 100 ms: runs the scheduled update check
  win::TrayIcon tray_icon_;

  // ---- state that the program entry and tests set or read ----------------------
  // The selected file.
  struct SelectedFileState {
    std::wstring path;  // empty before the first
    std::int64_t size = 0;
    // Its times as the details show them.
    std::wstring created_text, modified_text, accessed_text;
  } SelectedFile;
  // The calculation of its checksum.
  struct CalculationState {
    // 0 from the moment a file is taken over until its calculation ends or
    // is declined (Esc then aborts instead of closing); 1 otherwise.
    std::uint8_t idle = 1;
    // 1 while a worker runs: drops, Ctrl keys and F5 are refused.
    std::uint8_t running = 0;
    // The type key of the checksum shown ("md5" ... "crc32"); empty when none.
    std::string type_key;
    std::uint32_t start_tick = 0;  // tick count when the running job started
  } Calc;
  // How the program was started; set by the program entry.
  struct LaunchState {
    // The start had a file argument (the type it is calculated with is then
    // not stored), and the first show still has to process it.
    std::uint8_t with_argument = 0;
    std::uint8_t first_show_pending = 0;
    std::wstring first_argument;  // the command line's first argument, or empty
    int argument_count = 0;
    // The checksum type chooser, created before the window when there is an
    // argument; null otherwise. Not owned.
    ChecksumTypeChooser* chooser = nullptr;
    // The type the chooser picked for the file argument; empty without one.
    std::wstring chosen_type;
  } Launch;
  // The window's mode and the sizes its layout works from.
  struct GeometryState {
    std::uint8_t mini_mode = 0;
    std::int32_t caption_bar_height = 0;
    std::int32_t normal_min_width = kNormalWidthAt96;
    double dpi_scale = 1.0;
  } Geometry;
  // Set by tests, which create several windows in one thread: the window
  // then does not end the message loop when it is destroyed.
  bool QuitOnDestroy = true;
  // Colours and transparency.
  struct AppearanceState {
    Color background_color = kClBtnFace;
    Color edit_color = kClWindow;
    Color edit_font_color = kClWindowText;
    // Initial colours of the three colour dialogs.
    Color background_dialog_color = kClBtnFace;
    Color field_dialog_color = kClWindow;
    Color field_text_dialog_color = kClWindowText;
    // Whether alpha blending is on as last applied.
    bool alpha_blend = false;
    // The level the transparency entries stand for while none is ticked (a
    // hand-edited Transparency_value).
    int stored_transparency_value = kOpaqueValue;
  } Appearance;

  // The worker, its end flags and its result; the window reads them when a
  // tick of progress_timer_ finishes the job.
  CalcJob Job;

  // ---- what the program entry, the keys and tests call -----------------------
  // Every time the window becomes visible (main_window_create.cpp).
  void FormShow();
  // Keys (main_window_keys.cpp). FormKeyDown answers true when the key was handled
  // and must not reach the control. PreviewKeyMessage is for the message
  // loop: it offers a key press to FormKeyDown before the focused control
  // sees it (translating it first, so that the character it produces is in
  // the queue to be removed), and answers true when the message was taken
  // care of; the loop then neither translates nor dispatches it.
  bool FormKeyDown(WORD key, bool ctrl);
  bool PreviewKeyMessage(MSG& msg);
  void SetStatusText(std::wstring_view text);
  std::wstring StatusText() const { return status_bar_.PanelText(0); }
  void TerminateNow();
  // Layout and geometry (main_window_layout.cpp). SetFormBounds sets the outer
  // bounds with the form's limits applied.
  void ShowLess();
  void ShowMore();
  void SetFormBounds(int left, int top, int width, int height);
  RECT FormRect() const;
  RECT WorkArea() const;
  bool HasCaptionBar() const;
  void PullBackOntoWorkArea();
  void SetBalloonTip(win::Control& control, int icon, std::wstring_view title,
                     std::wstring_view text);
  HWND BalloonTipWindow() const noexcept { return balloon_.Hwnd(); }
  std::wstring WindowTitle() const;  // main_window_options.cpp
  // The calculation's progress tick and the type list's change (main_window_calc.cpp).
  void OnProgressTick();
  void OnTypeListChange(bool by_user);
  // The first show's file argument (main_window_intake.cpp).
  void ProcessFirstArgument();
  // Checksum file and history (main_window_files.cpp).
  void SaveChecksumFile();
  void ViewHistory();
  void DeleteHistory();
  // Updates and notices (main_window_update.cpp, main_window_notices.cpp).
  struct UpdateCheckState {
    // 1 for a check asked for with "Check now !", 0 for the scheduled one.
    std::uint8_t manual = 0;
    // Set by the fetch when the document could not be had or read.
    std::uint8_t failed = 0;
    // Ticks of update_delay_timer_ left before the scheduled check.
    std::int32_t delay_ticks = 5;
  } UpdateCheck;
  // The release's date the age warning counts from; tests set their own.
  Date BuildDate = ReleaseBuildDate();
  void CheckForUpdates();
  void RecordUpdateCheck(bool with_count);
  void AgeCheck();
  void ShowDonationReminder();
  // Starts the update check's helper thread; tests put in one that fails.
  std::function<std::thread(std::function<void()>)> StartHelperThread = [](std::function<void()> body) {
    return std::thread(std::move(body));
  };
  // True while CheckForUpdates waits for the document.
  bool UpdateCheckRunning() const noexcept { return update_check_running_; }
  // Clipboard and details (main_window_verify.cpp), shell (main_window_shell.cpp).
  void CopyChecksumKey();
  void PasteChecksumKey();
  void CopyRowKey();
  void ShowDetailsInNotepad();
  void ShowFileProperties();
  void LocateInExplorer();
  void StartSecondCopy();

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
  void OnDpiChanged(UINT dpi, const RECT& suggested) override;

 private:
  // The menu tables name the handlers and `apply` functions below.
  friend std::span<const MenuEntry> OptionsMenuTable();
  friend std::span<const MenuEntry> HelpMenuTable();
  friend std::span<const MenuEntry> TrayMenuTable();

  // ---- creation (main_window_create.cpp) -----------------------------------------------
  void CreateWidgets();
  void ResetWidgets();
  void BuildMenus();
  void BuildMenu(win::PopupMenu& popup, std::span<const MenuEntry> table);
  void OnClose();  // main_window_options.cpp
  void OnTrayMessage(LPARAM lparam);

  // ---- layout (main_window_layout.cpp) ---------------------------------------------
  void ApplyNormalMode();
  void ApplyMiniMode();
  void FormResize();
  void ApplyCurrentLayout();
  void SetFormClientHeight(int height);
  void SetCaptionBar(bool shown);
  void FinishModeSwitch();
  void CentreWhereDefaulted();
  void WriteGeometryAfterMove();
  void CreateBalloonTipWindow();
  // Sizes of the design at the DPI the widgets are scaled to.
  int Px(int px_at_96) const;
  void ApplyDesignSizes();
  void ReflectDpi();
  void OnMoving(RECT& rect);
  void OnExitSizeMove();
  void OnEnterSizeMove();
  bool OnNcLButtonDblClk(WPARAM hit);

  // ---- options (main_window_options.cpp) ---------------------------------------------
  // What a click on the entry does, as its row says.
  void RunEntry(const MenuEntry& entry);
  // The row of an item of the options menu; null for the other menus.
  const MenuEntry* OptionRow(const MenuItem& item) const;
  void SetTopmost(int flag);
  // Lifts the stay-on-top state for a modal box or dialog, so it cannot hide
  // behind the window, and restores it when the scope ends, also when an
  // exception leaves it. Restore() puts it back early; Abandon() leaves it
  // lifted, for a path on which the program ends.
  class StayOnTopLift {
   public:
    explicit StayOnTopLift(MainWindow& window) : window_(&window) { window.SetTopmost(0); }
    ~StayOnTopLift() { Restore(); }
    StayOnTopLift(const StayOnTopLift&) = delete;
    StayOnTopLift& operator=(const StayOnTopLift&) = delete;
    void Restore() {
      if (window_ == nullptr) return;
      MainWindow* window = std::exchange(window_, nullptr);
      window->SetTopmost(1);
    }
    void Abandon() noexcept { window_ = nullptr; }

   private:
    MainWindow* window_;
  };
  // Runs `show` (a modal box or dialog) with the stay-on-top state lifted
  // and answers what it answers.
  template <class Show>
  decltype(auto) WithStayOnTopLifted(Show&& show) {
    StayOnTopLift lift(*this);
    return std::forward<Show>(show)();
  }
  void ApplyStayOnTop();
  void ApplyColors();
  void ApplyBoldFont();
  void ApplyUppercase();
  int OpacityValue() const;
  void ApplyOpacityRule();
  void ApplyProcessPriority();
  void ShowCriticalError(std::wstring_view message);
  // A modal box with the stay-on-top state lifted around it.
  int ShowMessage(std::wstring_view text, std::wstring_view title, win::MessageIcon icon,
                  win::MessageButtons buttons = win::MessageButtons::Ok);
  void SetAlphaBlend(bool blend, std::uint8_t alpha);
  void HideToTray();
  void ShowFromTray();
  void TrayIconClick();
  // What an option entry's new tick changes (the `apply` of its row).
  void ApplyCaptionBarChoice();
  void ApplyTransparencyChoice();
  void ApplyUppercaseChoice();
  void ApplyHistoryChoice();
  void OfferRestartForScaling();
  // Commands of the options and tray menus; the three colour commands share
  // ChooseColour.
  void ChooseColour(Color& in_use, Color& dialog_color, int system_colour, SettingsGroup group);
  void ChooseBackgroundColour();
  void ChooseFieldColour();
  void ChooseFieldTextColour();
  void RestoreDefaultColours();
  void OnTrayShow();
  void OnTrayExit();

  // ---- settings (main_window_settings.cpp) --------------------------------------------
  void LoadSettings();
  // Writes one key group from the current state through the gate; a write
  // that fails after the gate passed reaches the critical-error box.
  bool SaveSettingGroup(SettingsGroup group);
  GroupTexts GroupValues(SettingsGroup group) const;
  bool SettingsFileWritable() const;
  // The steps of LoadSettings, in their order.
  void LoadTicks();
  void LoadCaptionBar();
  void LoadScreenScale();
  void LoadGeometry();
  void LoadLayout();
  void LoadTransparency();
  void LoadLastChecksumType();
  void LoadStayOnTop();
  void LoadShellIntegration();
  void LoadUpdateCheck();
  void LoadColours();
  void LoadPriority();
  // Whether the stored value of the row's key ticks the row.
  bool StoredValueTicks(const MenuEntry& row) const;
  // The text a key is written as: from the ticks of the rows that mirror it,
  // or from the window's state; nothing for a key left out this time.
  std::optional<std::string> TickText(SettingKey key) const;
  std::optional<std::string> StateText(SettingKey key) const;
  // Whether the Choice row of `key` that stands for this value is ticked.
  bool ChoiceTicked(SettingKey key, std::int32_t value) const;
  bool ChoiceTicked(SettingKey key, std::string_view text) const;

  // ---- keys and mouse (main_window_keys.cpp) ----------------------------------------------
  void RemovePendingChar();
  void OpenOptionsMenuAt(POINT screen);
  void OpenHelpMenuAt(POINT screen);
  void OnHelpButton();
  void OnOptionsButton();
  void StartWindowDrag();
  void WireMouse();
  void ShowKeyboardShortcuts();
  void ShowAbout();
  void CloseByUser();

  // ---- calculation (main_window_calc.cpp) -------------------------------------------------
  ChecksumType CheckedType();
  void StartCalculation();
  void AbortCalculation();
  void OnCalculateButton();
  void EndFinishedWorker();
  void CompleteCalculation();
  void FinishAbortedCalculation();
  void FinishFailedCalculation();
  void EnableControlsAfterCalculation();
  void EndCalculationDisplay(std::wstring_view checksum_text);
  void FlashTaskbar();
  void StopCalculationForClose();

  // ---- file intake (main_window_intake.cpp) ---------------------------------------------------
  void SelectFile(const std::wstring& path);
  void ReadFileTimes(const std::wstring& path);
  bool TakeFileOver(const std::wstring& path);
  void ForgetResult();
  void OnDropFiles(HDROP drop);
  void OnOpenFileButton();
  void ApplyTitleTexts(const WindowTitleTexts& texts);
  void UpdateTitleBar();
  void OnFileNameMouseEnter();
  void OnFileNameMouseLeave();
  void OnFileNameClick();

  // ---- comparison, clipboard, details (main_window_verify.cpp) ------------------------------
  // Hooks the commands of the calculation's widgets to them; run by Create.
  void WireCalculationCommands();
  void CompareChecksums();
  void PasteChecksumFromClipboard();
  void PasteButtonClick();
  void CopyChecksumButtonClick();
  void IndicatorClick(CompareVerdict verdict);
  void CopyDetailsToClipboard();
  FileDetailsInputs DetailsInputs() const;

  // ---- checksum file and history (main_window_files.cpp) -------------------------------------
  void OnSaveFileButton();
  void AppendHistory(bool enabled);
  std::wstring HistoryPath() const;

  // ---- Explorer verb, chooser at start, shortcuts (main_window_shell_verb.cpp) -------------
  void EnableShellIntegration(std::wstring_view title, bool report);
  void DisableShellIntegration();
  void ToggleShellVerb();
  void ChangeVerbTitle();
  void RepairShellVerb();
  bool VerifyShellVerb();
  // False when the chooser ended the program (Escape).
  bool ShowChooserAtCreation();
  void PlaceDesktopShortcut();
  void PlaceQuickLaunchShortcut();
  void PlaceShortcutIn(win::ShellFolder folder, std::wstring_view subfolder, std::wstring_view confirmation);

  // ---- updates and notices (main_window_update.cpp, main_window_notices.cpp) -------------------------
  void CheckForUpdatesNow();
  void RunAgeCheckOrDonationReminder();
  void OnUpdateDelayTick();
  void OnUpdateTimerTick();
  void ShowUpdatePanel();
  void HideUpdatePanel();
  void EndUpdateCheckDisplay();
  void LayoutUpdatePanel();
  // Runs `work` on a helper thread, or only waits `ms` when it is empty,
  // while this thread keeps the window painted and answering with user
  // input to it blocked.
  void WaitPumpingMessages(DWORD ms, const std::function<void()>& work);
  // Opens a vendor page in the default browser.
  void OpenVendorPage(std::wstring_view url);

  // ---- state only the window uses ---------------------------------------------
  win::IDesktop& desktop_;
  IniFile ini_;
  win::BalloonTip balloon_;
  win::UniqueFont font_;
  int design_dpi_ = 96;  // the DPI the widgets are scaled to
  std::vector<MenuItem*> all_items_;
  // Left or Top took its default at start: the window is centred once its
  // layout has given it its real size.
  bool centre_left_pending_ = false;
  bool centre_top_pending_ = false;
  bool comparing_ = false;  // CompareChecksums puts the trimmed text back
  bool update_check_running_ = false;
  // The scheduled check was due at creation and waits for the first show's
  // end (a start with a file argument); a calculation started before then
  // cancels it.
  bool scheduled_check_held_ = false;
  // What the notice panel hid, shown again when the check ends.
  bool caption_column_was_visible_ = false, work_area_was_visible_ = false, mini_bar_was_visible_ = false;
  win::UniqueFont update_title_font_;
  // Report files Notepad may still hold are deleted when the window goes.
  struct TempFilesAtExit {
    ~TempFilesAtExit();
  } temp_files_at_exit_;
};

}  // namespace ondrix::ui
