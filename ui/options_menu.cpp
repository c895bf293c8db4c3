// The menus of the main window as tables: the options menu (right mouse
// button, F10, the gear button), the help menu and the tray icon's menu.
// One row per entry in the order shown. A row makes the entry, and for an
// option it is the whole option: the key its tick mirrors and how the stored
// value maps to the tick (ticked from the file at start, written back by the
// key's group), and what a click does. A new option is one row here and its
// member in main_window.h; its key and group are in settings_keys.cpp.
#include <array>

#include "engines/checksum_types.h"
#include "ui/main_window.h"

namespace ondrix::ui {
namespace {

using E = MenuEntry;
using F = MainWindow;
using K = SettingKey;
using G = SettingsGroup;
using A = MenuEntry::Action;
using M = MenuEntry::Mirror;
using CT = ChecksumType;

// Radio groups: the entries of a group keep one tick between them.
constexpr int kTransparencyGroup = 1;
constexpr int kDefaultActionGroup = 2;
constexpr int kPriorityGroup = 3;

// A command: the click runs `click`.
constexpr E Item(int depth, MenuItem F::*item, std::wstring_view caption, void (F::*click)(),
                 std::wstring_view shortcut = {}) {
  return E{.kind = E::Item, .depth = depth, .item = item, .caption = caption, .shortcut = shortcut, .click = click};
}
// A command whose tick mirrors the on/off `key` (loaded at start, written by
// its group).
constexpr E TickedItem(int depth, MenuItem F::*item, std::wstring_view caption, void (F::*click)(), K key) {
  return E{.kind = E::Item, .depth = depth, .item = item, .caption = caption, .click = click, .key = key,
           .mirror = M::OnOff};
}
// An option of an on/off key: the click inverts the tick, runs `apply` and
// writes `group`.
constexpr E Option(int depth, MenuItem F::*item, std::wstring_view caption, K key, G group,
                   void (F::*apply)() = nullptr, std::wstring_view shortcut = {},
                   MenuEntry::Applies applies = MenuEntry::Applies::BeforeWrite) {
  return E{.kind = E::Item, .depth = depth, .item = item, .caption = caption, .shortcut = shortcut,
           .action = A::Toggle, .key = key, .mirror = M::OnOff, .group = group, .apply = apply,
           .applies = applies};
}
// An option whose integer key ticks it only when it holds exactly 1.
constexpr E TickedByOne(E option) {
  option.mirror = M::One;
  return option;
}
// One choice of a radio group, standing for `value` of the integer `key`:
// the click moves the group's tick here, runs `apply` and writes `group`.
constexpr E Choice(int depth, MenuItem F::*item, std::wstring_view caption, int radio_group, K key,
                   std::int32_t value, G group, void (F::*apply)() = nullptr, bool visible = true,
                   MenuEntry::Applies applies = MenuEntry::Applies::BeforeWrite) {
  return E{.kind = E::Item, .depth = depth, .item = item, .caption = caption, .radio_group = radio_group,
           .visible = visible, .action = A::Choose, .key = key, .mirror = M::Choice, .value = value,
           .group = group, .apply = apply, .applies = applies};
}
// One choice of a radio group, standing for `text` of the text `key`.
constexpr E TextChoice(int depth, MenuItem F::*item, std::wstring_view caption, int radio_group, K key,
                       std::string_view text, G group) {
  return E{.kind = E::Item, .depth = depth, .item = item, .caption = caption, .radio_group = radio_group,
           .action = A::Choose, .key = key, .mirror = M::Choice, .text = text, .group = group};
}
constexpr E Sub(int depth, MenuItem F::*item, std::wstring_view caption) {
  return E{.kind = E::Submenu, .depth = depth, .item = item, .caption = caption};
}
constexpr E Sep(int depth) { return E{.kind = E::Separator, .depth = depth, .caption = L"-"}; }

constexpr auto kStored = MenuEntry::Applies::OnceStored;

}  // namespace

// Function-local tables: as friends of MainWindow they may name its private
// handlers.
std::span<const MenuEntry> OptionsMenuTable() {
  // One level of the transparency submenu (a lambda, so it shares the
  // table's access to the private apply routine).
  constexpr auto TransparencyChoice = [](MenuItem F::*item, std::wstring_view caption, std::int32_t value,
                                         bool visible = true) {
    return Choice(1, item, caption, kTransparencyGroup, K::Transparency_value, value, G::Transparency_value,
                  &F::ApplyTransparencyChoice, visible);
  };
  // One choice of the default action for starts with a file.
  const auto ActionChoice = [](MenuItem F::*item, std::wstring_view caption, std::string_view text) {
    return TextChoice(1, item, caption, kDefaultActionGroup, K::ShellDefaultAction, text, G::ShellDefaultAction);
  };
  const auto TypeActionChoice = [&](MenuItem F::*item, std::wstring_view caption, ChecksumType type) {
    return ActionChoice(item, caption, TypeInfo(type).display_name);
  };
  // One process priority class; the class is also the stored value.
  constexpr auto PriorityChoice = [](MenuItem F::*item, std::wstring_view caption, DWORD priority_class) {
    return Choice(2, item, caption, kPriorityGroup, K::ApplicationThreadLevel,
                  static_cast<std::int32_t>(priority_class), G::ApplicationThreadLevel, &F::ApplyProcessPriority,
                  true, kStored);
  };
  static const auto kOptionsMenu = std::to_array<E>({
      Option(0, &F::save_position_item_, L"Autosave window position", K::SavePosition, G::SavePosition),
      Option(0, &F::save_width_item_, L"Autosave window width", K::SaveWidth, G::SaveWidth),
      Option(0, &F::save_mode_item_, L"Autosave window style - normal or minibar", K::SaveStyle,
             G::SaveStyle),
      Sep(0),
      Option(0, &F::save_last_type_item_, L"Autosave last used checksum type", K::SaveLastChecksumType,
             G::SaveLastChecksumType),
      Option(0, &F::escape_closes_item_, L"Enable ESC key to close application", K::EscapeClosesApplication,
             G::EscapeClosesApplication),
      Option(0, &F::stay_on_top_item_, L"Enable \"stay on top\"", K::StayOnTop, G::StayOnTop,
             &F::ApplyStayOnTop, L"Ctrl+T"),
      // Snapping is done while the window is moved and reads the tick.
      Option(0, &F::snap_to_edge_item_, L"Snap to screen edge", K::SnapToEdge, G::SnapToEdge),
      Option(0, &F::focus_on_drop_item_, L"Set focus when file dropped on this form",
             K::SetFocusWhenFileDroppedOnForm, G::SetFocusWhenFileDroppedOnForm),
      // Written even when the settings file refuses writes (an ungated group).
      TickedByOne(Option(0, &F::caption_bar_item_, L"Show caption bar", K::Caption_bar_visible,
                         G::Caption_bar_visible, &F::ApplyCaptionBarChoice, L"F3")),

      Sub(0, &F::colours_menu_, L"Colors"),
      Item(1, &F::background_colour_item_, L"Background", &F::ChooseBackgroundColour),
      Item(1, &F::field_colour_item_, L"Edit boxes", &F::ChooseFieldColour),
      Item(1, &F::field_text_colour_item_, L"Text (edit fields)", &F::ChooseFieldTextColour),
      E{.kind = E::Item, .depth = 1, .item = &F::colours_hidden_item_, .caption = L"", .visible = false},
      Sep(1),
      Item(1, &F::restore_colours_item_, L"Restore default colors", &F::RestoreDefaultColours),

      Sub(0, &F::transparency_menu_, L"Transparency level (visibility)"),
      TransparencyChoice(&F::opacity_off_item_, L"Disable", 255),
      Sep(1),
      TransparencyChoice(&F::opacity90_item_, L"90%", 225),
      TransparencyChoice(&F::opacity80_item_, L"80%", 200),
      TransparencyChoice(&F::opacity70_item_, L"70%", 175),
      TransparencyChoice(&F::opacity60_item_, L"60%", 150),
      TransparencyChoice(&F::opacity50_item_, L"50%", 125),
      TransparencyChoice(&F::opacity40_item_, L"40%", 100),
      TransparencyChoice(&F::opacity30_item_, L"30%", 75),
      TransparencyChoice(&F::opacity20_item_, L"20%", 50, false),
      TransparencyChoice(&F::opacity10_item_, L"10%", 25, false),
      Sep(1),
      TickedByOne(Option(1, &F::opacity_mini_only_item_, L"Apply to miniform only",
                         K::Transparency_Only_For_Miniform, G::Transparency_value, &F::ApplyOpacityRule)),
      Sep(0),

      Option(0, &F::calc_on_type_change_item_, L"Autocalculate when checksum type changed",
             K::AutocalculateWhenChecksumTypeChanged, G::AutocalculateWhenChecksumTypeChanged),
      Option(0, &F::calc_on_drop_item_, L"Autocalculate when file dropped", K::AutocalculateWhenFileDropped,
             G::AutocalculateWhenFileDropped),
      Option(0, &F::auto_paste_item_, L"Auto paste checksum from clipboard (context menu)",
             K::AutoPasteChecksumFromClipboard, G::AutoPasteChecksumFromClipboard),
      // The title follows the next time it is set.
      Option(0, &F::file_name_in_title_item_, L"Show file name on title bar", K::ShowFilenameOnTitleBar,
             G::ShowFilenameOnTitleBar),
      Option(0, &F::bold_font_item_, L"Use bold font", K::UseBoldFont, G::UseBoldFont, &F::ApplyBoldFont),
      Option(0, &F::flash_taskbar_item_, L"Flash taskbar when calculation completed",
             K::FlashWindowWhenCompleted, G::FlashWindowWhenCompleted),
      Option(0, &F::uppercase_item_, L"Uppercase checksums", K::ShowUppercaseChecksum,
             G::ShowUppercaseChecksum, &F::ApplyUppercaseChoice, L"Ctrl+U"),
      Sep(0),

      Sub(0, &F::shell_menu_, L"Shell integration and default action"),
      TickedItem(1, &F::shell_verb_item_, L"Enable/Disable or change title", &F::ToggleShellVerb,
                 K::ShellIntegration),
      Sep(1),
      E{.kind = E::Item,
        .depth = 1,
        .item = &F::default_action_menu_,
        .caption = L"- Default action -",
        .enabled = false},
      ActionChoice(&F::action_none_item_, L"No calculate, just select file", kNoCalculateText),
      ActionChoice(&F::action_ask_item_, L"Ask for checksum type to calculate", kAskText),
      TypeActionChoice(&F::action_md4_item_, L"MD4", CT::MD4),
      TypeActionChoice(&F::action_md5_item_, L"MD5", CT::MD5),
      TypeActionChoice(&F::action_sha1_item_, L"SHA1", CT::SHA1),
      TypeActionChoice(&F::action_sha256_item_, L"SHA-256", CT::SHA256),
      TypeActionChoice(&F::action_sha384_item_, L"SHA-384", CT::SHA384),
      TypeActionChoice(&F::action_sha512_item_, L"SHA-512", CT::SHA512),
      TypeActionChoice(&F::action_ripemd128_item_, L"RIPEMD-128", CT::RIPEMD128),
      TypeActionChoice(&F::action_ripemd160_item_, L"RIPEMD-160", CT::RIPEMD160),
      TypeActionChoice(&F::action_haval_item_, L"HAVAL 256", CT::HAVAL),
      TypeActionChoice(&F::action_tiger_item_, L"TIGER 192", CT::TIGER),
      TypeActionChoice(&F::action_crc32_item_, L"CRC32", CT::CRC32),
      Sep(1),
      Item(1, &F::verb_title_item_, L"Change context menu title...", &F::ChangeVerbTitle),
      Item(1, &F::repair_verb_item_, L"Fix context menu integration - \"Open with\" problem",
           &F::RepairShellVerb),
      Sep(0),

      Sub(0, &F::history_menu_, L"History file"),
      Option(1, &F::history_item_, L"Enable", K::LogToFile, G::LogToFile, &F::ApplyHistoryChoice),
      Option(1, &F::history_full_path_item_, L"Store full path", K::SaveFullPathInLogFile, G::LogToFile),
      Option(1, &F::history_asterisk_item_, L"Add asterix to filename", K::AddAsterixToLogFile, G::LogToFile),
      Sep(1),
      Item(1, &F::view_history_item_, L"View", &F::ViewHistory, L"Ctrl+H"),
      Sep(1),
      Item(1, &F::delete_history_item_, L"Delete file", &F::DeleteHistory),
      Sep(0),

      Item(0, &F::desktop_shortcut_item_, L"Place shortcut on desktop", &F::PlaceDesktopShortcut),
      Item(0, &F::quick_launch_shortcut_item_, L"Place shortcut on Quick Launch bar",
           &F::PlaceQuickLaunchShortcut),
      Sep(0),

      Sub(0, &F::other_settings_menu_, L"Other settings"),
      Option(1, &F::elapsed_time_item_,
             L"Display \"Time elapsed\" on program bottom status bar, like 00:15:10",
             K::DisplayTimeElapsedOnStatusBar, G::DisplayTimeElapsedOnStatusBar),
      Sep(1),
      Option(1, &F::save_asterisk_item_, L"Add asterix when saving / creating checksum file",
             K::AddAsterixWhenSavedToFile, G::AddAsterixWhenSavedToFile),
      Option(1, &F::save_full_path_item_, L"Use full path when saving / creating checksum file",
             K::FullPathInSaveToFile, G::FullPathInSaveToFile),
      Sep(1),
      // The writer of these groups applies the attributes once the keys are stored.
      Sub(1, &F::attributes_menu_, L"File attributes"),
      Option(2, &F::ini_hidden_item_, L"Make .ini file as hidden (H)", K::MakeIniFileHidden,
             G::MakeIniFileHidden),
      Option(2, &F::ini_system_item_, L"Make .ini file as system (S)", K::MakeIniFileSystem,
             G::MakeIniFileHidden),
      Option(2, &F::history_hidden_item_, L"Make history file as hidden (H)", K::MakeHistoryFileHidden,
             G::MakeHistoryFileHidden),
      Option(2, &F::history_system_item_, L"Make history file as system (S)", K::MakeHistoryFileSystem,
             G::MakeHistoryFileHidden),
      Sep(1),
      Option(1, &F::age_warning_item_, L"Enable warning if program is older that 2 months (recommended)",
             K::EnableOldVersionWarning, G::EnableOldVersionWarning),
      Sep(1),
      // A class that cannot be stored is not chosen: with the settings file
      // refusing writes every class is left unticked and none is applied.
      Sub(1, &F::priority_menu_, L"Application thread priority"),
      PriorityChoice(&F::priority_realtime_item_, L"REALTIME_PRIORITY_CLASS    (for 2000/XP only)",
                     REALTIME_PRIORITY_CLASS),
      PriorityChoice(&F::priority_high_item_, L"HIGH_PRIORITY_CLASS", HIGH_PRIORITY_CLASS),
      PriorityChoice(&F::priority_above_normal_item_, L"ABOVE_NORMAL_PRIORITY_CLASS", ABOVE_NORMAL_PRIORITY_CLASS),
      PriorityChoice(&F::priority_normal_item_, L"NORMAL_PRIORITY_CLASS         (default)", NORMAL_PRIORITY_CLASS),
      PriorityChoice(&F::priority_below_normal_item_, L"BELOW_NORMAL_PRIORITY_CLASS", BELOW_NORMAL_PRIORITY_CLASS),
      PriorityChoice(&F::priority_idle_item_, L"IDLE_PRIORITY_CLASS", IDLE_PRIORITY_CLASS),
      Sep(1),
      // The restart offer comes only once the new value is stored; the tick
      // changes for this run either way.
      Option(1, &F::no_scaling_item_,
             L"Disable form scaling (DPI) if you are facing any problems with application window scaling",
             K::DisableFormScaling, G::DisableFormScaling, &F::OfferRestartForScaling, {}, kStored),
      Option(1, &F::hide_to_tray_item_,
             L"Hide to tray icon on program close (can be closed completely from tray icon only)",
             K::Hide_to_tray_on_close, G::Hide_to_tray_on_close),
      Sep(0),

      // Neither starts nor stops a check in this run.
      Sub(0, &F::update_menu_, L"Check for update"),
      Option(1, &F::update_check_item_, L"Enable (every week)", K::CheckForUpdate, G::CheckForUpdate),
      Sep(1),
      Item(1, &F::check_now_item_, L"Check now !", &F::CheckForUpdatesNow),
  });
  return kOptionsMenu;
}

std::span<const MenuEntry> HelpMenuTable() {
  static const auto kHelpMenu = std::to_array<E>({
      Item(0, &F::shortcuts_help_item_, L"Keyboard shortcuts", &F::ShowKeyboardShortcuts),
      Sep(0),
      Item(0, &F::about_item_, L"About", &F::ShowAbout),
  });
  return kHelpMenu;
}

std::span<const MenuEntry> TrayMenuTable() {
  static const auto kTrayMenu = std::to_array<E>({
      Item(0, &F::tray_show_item_, L"Show", &F::OnTrayShow),
      Item(0, &F::tray_clone_item_, L"Clone", &F::StartSecondCopy),
      Sep(0),
      Item(0, &F::tray_exit_item_, L"Exit", &F::OnTrayExit),
  });
  return kTrayMenu;
}

}  // namespace ondrix::ui
