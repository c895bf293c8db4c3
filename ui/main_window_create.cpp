// Creating the window, what every show does, the widget tree and the
// window's message switch.
#include <windowsx.h>

#include <exception>

#include "engines/checksum_types.h"
#include "settings/settings_file.h"
#include "ui/main_window.h"
#include "win/dpi.h"
#include "win/error_guard.h"
#include "win/file_read_stream.h"
#include "win/hints.h"

namespace ondrix::ui {
namespace {

constexpr UINT kTrayCallback = WM_APP + 1;
constexpr wchar_t kWebAddress[] = L"www.ondrix.org";

}  // namespace

MainWindow::MainWindow(win::IDesktop& desktop)
    : desktop_(desktop), ini_(SettingsPathFor(desktop.ProgramPath())) {
  // The worker reads through a Win32 handle (any path length, writers kept
  // out) and a stop can cancel a read it is blocked in.
  Job.OpenStream = win::OpenFileStream;
  Job.MakeReadCanceller = win::ReadCancellerForThisThread;
}

MainWindow::~MainWindow() { win::SetErrorReporter(nullptr); }

namespace {

// The text the critical-error box shows for an error no handler caught.
std::wstring ErrorMessageOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const ESettingsWrite& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return Utf8ToWide(e.what());
  } catch (...) {
    return L"Unknown error";
  }
}

}  // namespace

win::RadioButton* MainWindow::Selector(int n) {
  win::RadioButton* selectors[] = {&type_selector1_, &type_selector2_,  &type_selector3_, &type_selector4_,
                                   &type_selector5_, &type_selector6_,  &type_selector7_, &type_selector8_,
                                   &type_selector9_, &type_selector10_, &type_selector11_};
  return n >= 1 && n <= 11 ? selectors[n - 1] : nullptr;
}

bool MainWindow::Create(std::wstring_view first_argument) {
  Launch.first_argument.assign(first_argument);
  // Errors that reach an entry from the system end in the critical-error box.
  win::SetErrorReporter([this](std::exception_ptr error) { ShowCriticalError(ErrorMessageOf(error)); });

  // The calculation competes hard for the processor until the stored
  // class is applied by LoadSettings; a refusal is of no concern.
  ::SetPriorityClass(::GetCurrentProcess(), REALTIME_PRIORITY_CLASS);

  const win::WindowClassInfo cls{.name = L"TForm1",
                                 .icon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)),
                                 .background = nullptr};
  // Created with the design border (single border with caption bar) so that
  // Geometry.caption_bar_height measures that frame; LoadSettings picks the final one.
  constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_BORDER | WS_CLIPCHILDREN;
  if (!CreateForm(cls, kFormTitle, kStyle, WS_EX_TOPMOST, 782, 443)) return false;

  // Hints stay an hour, come after 1 s and after 0.1 s between controls.
  win::SetHintDelays(1000, 3600000, 100);
  // The balloon tips of the fields.
  CreateBalloonTipWindow();

  CreateWidgets();
  BuildMenus();
  ResetWidgets();
  // The caption bar's height, measured on the design frame.
  RECT outer{};
  ::GetWindowRect(Hwnd(), &outer);
  Geometry.caption_bar_height = (outer.bottom - outer.top) - ClientHeight();

  // The settings: an error while loading is reported and the creation goes on.
  win::Guard([this] {
    LoadSettings();
    win::ApplyHiddenSystemAttributes(ini_.Path(), ini_hidden_item_.Checked(), ini_system_item_.Checked());
  });
  // The window keeps the caption it was created with: its taskbar
  // button shows that caption, as for every top-level window of its own.
  Calc.type_key.clear();
  // Drops from Explorer; the drop handler comes with the file intake.
  ::DragAcceptFiles(Hwnd(), TRUE);
  Calc.idle = 1;
  // A start with a file argument holds the scheduled update check back until
  // the first show has taken the file: the timers run inside the chooser's
  // and the notices' modal loops, and the check must neither come up over
  // them nor run before the calculation that would cancel it.
  if (Launch.argument_count > 0 && update_delay_timer_.Enabled()) {
    update_delay_timer_.SetEnabled(false);
    scheduled_check_held_ = true;
  }
  // With the default action "ask" and a file argument, the type chooser;
  // Escape there ends the program.
  if (!ShowChooserAtCreation()) return false;
  // The type list fills its cell of the normal layout.
  type_list_cell_.DisableAlign();
  type_list_.SetAlign(win::alClient);
  type_list_cell_.EnableAlign();
  return true;
}

void MainWindow::CreateWidgets() {
  win::Control& root = Surface();
  const win::Bounds none{};

  // Normal layout, top to bottom; the sizes come from ApplyDesignSizes.
  top_bar_.Create(root);
  drop_hint_label_.Create(top_bar_, L"Drop a file on the form to calculate selected checksum");
  drop_hint_label_.SetAutoSize(true);
  help_button_.Create(top_bar_, win::Glyph::Info);
  help_button_.SetHint(L"Help (F1)");
  options_button_.Create(top_bar_, win::Glyph::Gear);
  options_button_.SetHint(L"Options (F10)");
  show_less_button_.Create(top_bar_, win::Glyph::ArrowUp);
  show_less_button_.SetHint(L"Show less (F2)");
  show_more_button_.Create(top_bar_, win::Glyph::ArrowDown, {}, none, false);
  show_more_button_.SetHint(L"Show more (F2)");
  top_bar_line_.Create(top_bar_, win::BevelShape::TopLine);

  status_bar_.Create(root);

  caption_column_.Create(root);
  file_name_caption_.Create(caption_column_, L"Filename:");
  size_caption_.Create(caption_column_, L"Size:", none, false);
  checksum_caption_.Create(caption_column_, L"File checksum:");
  compare_caption_.Create(caption_column_, L"Compare with:");
  type_caption_.Create(caption_column_, L"Checksum type:");
  caption_column_line_.Create(caption_column_, win::BevelShape::TopLine);

  work_area_.Create(root);
  file_row_.Create(work_area_);
  file_name_label_.Create(file_row_, kNoFileSelected);
  file_size_label_.Create(file_row_, L"");
  open_file_button_.Create(file_row_, win::Glyph::Open);
  open_file_button_.SetHint(L"Select file and calculate checksum (Ctrl+O)");

  result_row_.Create(work_area_);
  copy_checksum_button_.Create(result_row_, win::Glyph::Copy);
  copy_checksum_button_.SetHint(L"Copy checksum to clipboard (Ctrl+C)");
  save_file_button_.Create(result_row_, win::Glyph::Save);
  save_file_button_.SetHint(L"Save to file (Ctrl+S)");
  checksum_cell_.Create(result_row_);
  checksum_field_.Create(checksum_cell_, none, true);

  result_row_line_.Create(work_area_, win::BevelShape::TopLine);

  compare_row_.Create(work_area_);
  paste_button_.Create(compare_row_, win::Glyph::Paste);
  paste_button_.SetHint(L"Paste from clipboard (Ctrl+V)");
  length_differs_indicator_.Create(compare_row_, win::Glyph::Warning, {}, none, false);
  length_differs_indicator_.SetHint(L"Checksums length different");
  mismatch_indicator_.Create(compare_row_, win::Glyph::Error, {}, none, false);
  mismatch_indicator_.SetHint(L"Checksums do not match");
  match_indicator_.Create(compare_row_, win::Glyph::Ok, {}, none, false);
  match_indicator_.SetHint(L"Checksums match");
  expected_cell_.Create(compare_row_);
  expected_field_.Create(expected_cell_);

  type_row_.Create(work_area_);
  notepad_details_button_.Create(type_row_, win::Glyph::Document);
  notepad_details_button_.SetHint(L"Show file details in Notepad (Ctrl+I)");
  copy_details_button_.Create(type_row_, win::Glyph::Clipboard);
  copy_details_button_.SetHint(L"Copy file details to clipboard (Ctrl+B)");
  calculate_button_.Create(type_row_, win::Glyph::Calculate, L"Calculate");
  calculate_button_.SetHint(L"Calculate selected checksum type (F5)");
  type_list_cell_.Create(type_row_);
  type_list_.Create(type_list_cell_);
  for (const ChecksumTypeInfo& type : ChecksumTypes()) type_list_.AddItem(Utf8ToWide(type.display_name));

  bottom_spacer_.Create(work_area_);

  // The mini bar's cells receive controls when the mini layout is built.
  mini_bar_.Create(root, none, false);
  mini_cell1_.Create(mini_bar_);
  mini_cell2_.Create(mini_bar_);
  mini_cell_right_.Create(mini_bar_);
  mini_cell3_.Create(mini_bar_);

  update_panel_.Create(root, none, false);
  update_title_label_.Create(update_panel_, L"Checking for update");
  update_text_label_.Create(
      update_panel_,
      L"To disable it, go to \"Settings\" -> \"Check for update\" under Settings icon on the main form.");

  // Hidden: the type selectors and the buttons without a place in a layout.
  type_selectors_.Create(root, none, false);
  for (const ChecksumTypeInfo& type : ChecksumTypes()) {
    Selector(type.selector)->Create(type_selectors_, Utf8ToWide(type.display_name));
  }
  calculate_again_button_.Create(root, win::Glyph::None, L"Calculate again", none, false);
  // Never shown: they hold the pictures of the "Cancel" and "Calculate"
  // states of calculate_button_.
  cancel_glyph_button_.Create(root, win::Glyph::Cancel, {}, none, false);
  calculate_glyph_button_.Create(root, win::Glyph::Calculate, {}, none, false);
  mini_size_button_.Create(root, win::Glyph::None, L"mini", none, false);
  std_size_button_.Create(root, win::Glyph::None, L"std size", none, false);

  // Fixed alignment of the tree; the layouts move what changes between modes.
  top_bar_.SetAlign(win::alTop);
  status_bar_.SetAlign(win::alBottom);
  caption_column_.SetAlign(win::alLeft);
  work_area_.SetAlign(win::alClient);
  mini_bar_.SetAlign(win::alClient);
  top_bar_line_.SetAlign(win::alBottom);
  for (win::Panel* row : {&file_row_, &result_row_}) row->SetAlign(win::alTop);
  result_row_line_.SetAlign(win::alTop);
  for (win::Panel* row : {&compare_row_, &type_row_, &bottom_spacer_}) row->SetAlign(win::alTop);
  expected_cell_.SetAlign(win::alClient);
  for (win::FlatButton* b : {&match_indicator_, &mismatch_indicator_, &length_differs_indicator_})
    b->SetAlign(win::alRight);
  paste_button_.SetAlign(win::alLeft);
  notepad_details_button_.SetAlign(win::alRight);

  // Buttons and their commands.
  help_button_.OnClick = [this] { OnHelpButton(); };
  options_button_.OnClick = [this] { OnOptionsButton(); };
  show_less_button_.OnClick = [this] { ShowLess(); };
  show_more_button_.OnClick = [this] { ShowMore(); };
  open_file_button_.OnClick = [this] { OnOpenFileButton(); };
  save_file_button_.OnClick = [this] { OnSaveFileButton(); };
  calculate_button_.OnClick = [this] { OnCalculateButton(); };
  calculate_again_button_.OnClick = [this] { calculate_button_.Click(); };
  copy_details_button_.OnClick = [this] { CopyDetailsToClipboard(); };
  type_list_.OnChange = [this] { OnTypeListChange(true); };
  // Enter in the text fields and the list produces no character and no beep.
  for (win::Control* field :
       std::initializer_list<win::Control*>{&checksum_field_, &expected_field_, &type_list_}) {
    field->OnKeyDown = [this](WPARAM key) {
      if (key == VK_RETURN) RemovePendingChar();
      return false;
    };
  }
  // Pointer commands (main_window_keys.cpp), then the comparison, clipboard and
  // report buttons and the file-name field (main_window_verify.cpp); each event
  // is wired in one place only.
  WireMouse();
  WireCalculationCommands();

  for (win::Timer* timer : {&progress_timer_, &update_delay_timer_, &update_timer_}) timer->SetOwner(Hwnd());
  progress_timer_.SetInterval(200);
  update_delay_timer_.SetInterval(100);
  update_timer_.SetInterval(100);
  progress_timer_.OnTimer = [this] { OnProgressTick(); };
  update_delay_timer_.OnTimer = [this] { OnUpdateDelayTick(); };
  update_timer_.OnTimer = [this] { OnUpdateTimerTick(); };

  tray_icon_.SetOwner(Hwnd(), kTrayCallback);
  tray_icon_.SetIcon(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)));
}

// The widgets' first state: MD5 chosen, no panel bevels, empty fields, the
// idle status and the web address in the status bar.
void MainWindow::ResetWidgets() {
  // MD5 in the type list, without its change handler.
  type_list_.SetItemIndex(1);
  Selector(TypeInfo(ChecksumType::MD5).selector)->SetChecked(true);
  work_area_.SetBevel(win::PanelBevel::None);
  mini_bar_.SetBevel(win::PanelBevel::None);
  Calc.running = 0;
  checksum_field_.SetText(L"");
  expected_field_.SetText(L"");
  file_size_label_.SetCaption(L"");
  file_name_label_.SetCaption(kNoFileSelected);
  status_bar_.SetPanelText(0, kStatusAtStart);
  status_bar_.SetPanelText(1, kWebAddress);
}

void MainWindow::BuildMenu(win::PopupMenu& popup, std::span<const MenuEntry> table) {
  // Command ids are unique over the three menus so WM_COMMAND could name any.
  UINT next_id = 100 + static_cast<UINT>(all_items_.size());
  std::vector<win::MenuItemDef> root;
  // The item lists being filled at each depth.
  std::vector<std::vector<win::MenuItemDef>*> levels{&root};
  for (const MenuEntry& entry : table) {
    levels.resize(static_cast<std::size_t>(entry.depth) + 1);
    std::vector<win::MenuItemDef>& into = *levels[static_cast<std::size_t>(entry.depth)];
    if (entry.kind == MenuEntry::Separator) {
      into.push_back(win::MenuSeparator());
      continue;
    }
    win::MenuItemDef def;
    def.id = next_id++;
    def.caption = entry.caption;
    def.shortcut = entry.shortcut;
    def.radio_group = entry.radio_group;
    def.visible = entry.visible;
    def.enabled = entry.enabled;
    if (entry.click != nullptr || entry.action != MenuEntry::Action::Command) {
      // The rows live in static tables; a click comes from a menu shown by a
      // message handler or a key, whose entry guards it.
      def.on_click = [this, &entry] { RunEntry(entry); };
    }
    into.push_back(std::move(def));
    if (entry.kind == MenuEntry::Submenu) levels.push_back(&into.back().submenu);
    all_items_.push_back(&(this->*entry.item));
  }
  popup.SetItems(std::move(root));
}

void MainWindow::BuildMenus() {
  const std::pair<win::PopupMenu*, std::span<const MenuEntry>> menus[] = {
      {&options_menu_, OptionsMenuTable()}, {&help_menu_, HelpMenuTable()}, {&tray_menu_, TrayMenuTable()}};
  UINT first_id = 100;
  for (auto& [popup, table] : menus) {
    BuildMenu(*popup, table);
    // Each non-separator row got the next id in table order.
    UINT id = first_id;
    for (const MenuEntry& entry : table) {
      if (entry.kind == MenuEntry::Separator) continue;
      (this->*entry.item).Bind(*popup, id++);
    }
    first_id = id;
  }
}

bool MainWindow::ClickMenuItem(MenuItem& item) {
  if (item.Menu() == nullptr) return false;
  // Guarded as the message that a real click arrives in would be.
  bool invoked = false;
  const bool finished = win::Guard([&] { invoked = item.Menu()->Invoke(item.Command()); });
  return invoked || !finished;  // a click that failed was run all the same
}

// Every time the window becomes visible.
void MainWindow::FormShow() {
  // The current layout, built again.
  type_list_.SetLeft(Px(200));
  ApplyCurrentLayout();
  // The first show centres a window whose loading applied no layout.
  CentreWhereDefaulted();
  centre_left_pending_ = centre_top_pending_ = false;
  // A notice's settings write that fails (a file that can be read but not
  // written) is reported like any refused write; the show still goes on to
  // the type and the file the user chose.
  try {
    RunAgeCheckOrDonationReminder();
  } catch (const ESettingsWrite& e) {
    ShowCriticalError(e.Message());
  }
  // The type the chooser picked for the file argument.
  if (!Launch.chosen_type.empty() && Launch.argument_count > 0) {
    if (const ChecksumTypeInfo* type = FindTypeByDisplayName(WideToUtf8(Launch.chosen_type))) {
      Selector(type->selector)->SetChecked(true);
      type_list_.SelectText(Launch.chosen_type);
    }
  }
  // The first show processes the file argument.
  if (Launch.first_show_pending == 1) {
    Launch.first_show_pending = 0;
    if (Launch.argument_count > 0) ProcessFirstArgument();
  }
  // The scheduled check held back at creation counts its full delay from
  // here, unless a calculation of the file argument cancelled it.
  if (scheduled_check_held_) {
    scheduled_check_held_ = false;
    UpdateCheck.delay_ticks = UpdateCheckState{}.delay_ticks;
    update_delay_timer_.SetEnabled(true);
  }
}

void MainWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
  win::Form::OnDpiChanged(dpi, suggested);
  ReflectDpi();
  ApplyCurrentLayout();
}

LRESULT MainWindow::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_SHOWWINDOW:
      if (wparam) FormShow();
      break;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      tray_icon_.Hide();
      if (QuitOnDestroy) ::PostQuitMessage(0);
      break;
    case WM_NCLBUTTONDBLCLK:
      if (OnNcLButtonDblClk(wparam)) return 0;
      break;
    case WM_ENTERSIZEMOVE: {
      const LRESULT result = win::Form::HandleMessage(msg, wparam, lparam);
      OnEnterSizeMove();
      return result;
    }
    case WM_EXITSIZEMOVE: {
      const LRESULT result = win::Form::HandleMessage(msg, wparam, lparam);
      OnExitSizeMove();
      return result;
    }
    case WM_MOVING:
      OnMoving(*reinterpret_cast<RECT*>(lparam));
      return TRUE;
    case WM_SIZE: {
      const LRESULT result = win::Form::HandleMessage(msg, wparam, lparam);
      if (wparam != SIZE_MINIMIZED) FormResize();
      return result;
    }
    case WM_ACTIVATEAPP:
      ApplyStayOnTop();
      break;
    case WM_SYSCOMMAND: {
      const UINT command = static_cast<UINT>(wparam & 0xFFF0);
      const LRESULT result = win::Form::HandleMessage(msg, wparam, lparam);
      if (command == SC_MINIMIZE || command == SC_RESTORE) ApplyStayOnTop();
      return result;
    }
    case kTrayCallback:
      OnTrayMessage(lparam);
      return 0;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wparam));
      return 0;
    default:
      break;
  }
  // Button clicks and other children's notifications are reflected to their
  // controls from here, inside the guard of the window procedure.
  return win::Form::HandleMessage(msg, wparam, lparam);
}

void MainWindow::OnTrayMessage(LPARAM lparam) {
  switch (LOWORD(lparam)) {
    case WM_LBUTTONUP:
      TrayIconClick();
      break;
    case WM_RBUTTONUP: {
      POINT at{};
      ::GetCursorPos(&at);
      tray_menu_.TrackAt(Hwnd(), at);
      break;
    }
    default:
      break;
  }
}

}  // namespace ondrix::ui
