// The normal and mini layouts, the switch between them, and what the window
// does while it is moved or sized.
#include <algorithm>

#include "settings/settings_values.h"
#include "ui/main_window.h"
#include "ui/layout_rules.h"
#include "win/dpi.h"

namespace ondrix::ui {
namespace {

// Sizes of the design at 96 DPI.
constexpr int kTopBarHeight = 36;
constexpr int kCaptionColumnWidth = 95;
constexpr int kFileRowHeight = 44;
constexpr int kRowHeight = 32;
constexpr int kSpacerHeight = 5;
constexpr int kStatusBarHeight = 19;
constexpr int kButtonWidth = 28;
constexpr int kCalculateWidth = 75;
constexpr int kEditHeight = 21;
constexpr int kLineHeight = 2;

}  // namespace

int MainWindow::Px(int px_at_96) const { return win::Scale(px_at_96, static_cast<UINT>(design_dpi_)); }

// The fixed sizes of the widgets at the DPI the window is scaled to: the
// screen's, or 96 when form scaling is switched off.
void MainWindow::ApplyDesignSizes() {
  design_dpi_ = no_scaling_item_.Checked() ? 96 : static_cast<int>(Dpi());
  if (design_dpi_ != static_cast<int>(Dpi())) {
    font_ = win::CreateUiFont(static_cast<UINT>(design_dpi_));
    Surface().SetFont(font_.Get());
  }
  win::AlignBatch batch(Surface());

  top_bar_.SetHeight(Px(kTopBarHeight));
  drop_hint_label_.SetLeft(Px(8));
  top_bar_line_.SetHeight(kLineHeight);
  for (win::FlatButton* b : {&help_button_, &options_button_, &show_less_button_, &show_more_button_})
    b->SetWidth(Px(30));

  caption_column_.SetWidth(Px(kCaptionColumnWidth));
  // Row captions beside their rows of the work area.
  const int result_top = Px(kFileRowHeight);
  const int compare_top = result_top + Px(kRowHeight) + kLineHeight;
  const int type_top = compare_top + Px(kRowHeight);
  file_name_caption_.SetBounds(Px(8), Px(6), Px(85), Px(14));
  size_caption_.SetBounds(Px(8), Px(24), Px(85), Px(14));
  checksum_caption_.SetBounds(Px(8), result_top + Px(9), Px(85), Px(14));
  compare_caption_.SetBounds(Px(8), compare_top + Px(9), Px(85), Px(14));
  type_caption_.SetBounds(Px(8), type_top + Px(9), Px(85), Px(14));
  caption_column_line_.SetHeight(kLineHeight);

  file_row_.SetHeight(Px(kFileRowHeight));
  file_name_label_.SetBounds(Px(3), Px(6), Px(600), Px(14));
  file_size_label_.SetBounds(Px(3), Px(24), Px(600), Px(14));
  for (win::Panel* row : {&result_row_, &compare_row_, &type_row_}) row->SetHeight(Px(kRowHeight));
  result_row_line_.SetHeight(kLineHeight);
  bottom_spacer_.SetHeight(Px(kSpacerHeight));
  for (win::FlatButton* b : {&open_file_button_, &copy_checksum_button_, &save_file_button_, &paste_button_,
                             &length_differs_indicator_, &mismatch_indicator_, &match_indicator_,
                             &notepad_details_button_, &copy_details_button_}) {
    b->SetWidth(Px(kButtonWidth));
    b->SetAlignWithMargins(true);
    b->SetMargins(win::Margins{Px(2), Px(3), Px(2), Px(3)});
  }
  calculate_button_.SetWidth(Px(kCalculateWidth));
  calculate_button_.SetAlignWithMargins(true);
  calculate_button_.SetMargins(win::Margins{Px(2), Px(3), Px(2), Px(3)});
  checksum_field_.SetHeight(Px(kEditHeight));
  expected_field_.SetHeight(Px(kEditHeight));
  for (win::Edit* e : {&checksum_field_, &expected_field_}) {
    e->SetAlignWithMargins(true);
    e->SetMargins(win::Margins{Px(2), 0, Px(4), 0});
  }
  type_list_.SetAlignWithMargins(true);

  status_bar_.SetHeight(Px(kStatusBarHeight));
  status_bar_.SetPanelWidths({Px(200), Px(150)});
}

void MainWindow::ReflectDpi() {
  const int ppi = static_cast<int>(Dpi());
  Geometry.dpi_scale = DpiScaleFor(ppi);
  Geometry.normal_min_width = NormalMinWidthFor(ppi);
  ApplyDesignSizes();
}

bool MainWindow::HasCaptionBar() const {
  return (::GetWindowLongW(Hwnd(), GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
}

// Shown: a sizeable frame with caption bar; hidden: no frame at all.
void MainWindow::SetCaptionBar(bool shown) {
  LONG style = ::GetWindowLongW(Hwnd(), GWL_STYLE);
  constexpr LONG kFrame = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME;
  style &= ~(kFrame | WS_POPUP);
  style |= shown ? (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME) : WS_POPUP;
  ::SetWindowLongW(Hwnd(), GWL_STYLE, style);
  ::SetWindowPos(Hwnd(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT MainWindow::FormRect() const {
  RECT rc{};
  ::GetWindowRect(Hwnd(), &rc);
  return rc;
}

RECT MainWindow::WorkArea() const {
  RECT rc{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0);
  return rc;
}

// The outer bounds, kept within the window's size limits as a user's sizing
// would be.
void MainWindow::SetFormBounds(int left, int top, int width, int height) {
  const win::Bounds b = win::Constrain({left, top, width, height}, Constraints);
  ::SetWindowPos(Hwnd(), nullptr, b.Left, b.Top, b.Width, b.Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::SetFormClientHeight(int height) {
  const RECT rc = FormRect();
  const SIZE outer = win::OuterSizeForClient(Hwnd(), ClientWidth(), height);
  SetFormBounds(rc.left, rc.top, rc.right - rc.left, outer.cy);
}

// Centres the window on the work area in each direction whose coordinate
// the settings left to its default, with the size it has now.
void MainWindow::CentreWhereDefaulted() {
  if (!centre_left_pending_ && !centre_top_pending_) return;
  const RECT rc = FormRect();
  const RECT wa = WorkArea();
  const int left =
      centre_left_pending_ ? wa.left + CentredOrigin(wa.right - wa.left, rc.right - rc.left) : rc.left;
  const int top =
      centre_top_pending_ ? wa.top + CentredOrigin(wa.bottom - wa.top, rc.bottom - rc.top) : rc.top;
  ::SetWindowPos(Hwnd(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::ApplyCurrentLayout() {
  if (Geometry.mini_mode == 1) {
    ApplyMiniMode();
  } else {
    ApplyNormalMode();
  }
}

void MainWindow::ApplyNormalMode() {
  // No height limit while the rows are rebuilt.
  Constraints.MaxHeight = 0;
  {
    win::AlignBatch batch(Surface());
    // The top bar's buttons, right-aligned; the rightmost joins first.
    for (win::FlatButton* b : {&help_button_, &options_button_, &show_less_button_, &show_more_button_}) {
      b->Hide();
      b->SetParent(top_bar_);
      b->SetAlign(win::alRight);
      b->SetAlignWithMargins(true);
      b->SetMargins(win::Margins{Px(1), Px(3), Px(1), Px(3)});
    }
    help_button_.Show();
    options_button_.Show();
    show_less_button_.Show();
    // Any width from the normal minimum up.
    Constraints.MaxWidth = 9999;
    Constraints.MinWidth = Geometry.normal_min_width;
    // The normal panels replace the mini bar.
    mini_bar_.Hide();
    top_bar_.Show();
    caption_column_.Show();
    work_area_.Show();
    status_bar_.Show();
    // The computed checksum's row: open button, copy and save around the field.
    type_list_.SetParent(work_area_);
    checksum_field_.SetParent(work_area_);
    for (win::Panel* p : {&checksum_cell_, &expected_cell_, &type_row_, &type_list_cell_, &bottom_spacer_})
      p->SetBevel(win::PanelBevel::None);
    open_file_button_.SetParent(file_row_);
    open_file_button_.SetAlign(win::alRight);
    copy_checksum_button_.SetParent(result_row_);
    copy_checksum_button_.SetAlign(win::alLeft);
    save_file_button_.SetParent(result_row_);
    save_file_button_.SetAlign(win::alRight);
    checksum_field_.SetParent(checksum_cell_);
    checksum_field_.SetAlign(win::alTop);
    checksum_field_.SetMarginTop(copy_checksum_button_.Top() + 1);
    checksum_cell_.SetAlign(win::alClient);
    // The compare row: no verdict shown until the next comparison.
    length_differs_indicator_.Hide();
    mismatch_indicator_.Hide();
    match_indicator_.Hide();
    expected_field_.SetAlign(win::alTop);
    expected_field_.SetAlignWithMargins(true);
    expected_field_.SetMarginTop(paste_button_.Top() + 1);
    // The type row: the list, then the details and Calculate buttons.
    type_caption_.Show();
    open_file_button_.Show();
    copy_details_button_.Show();
    calculate_button_.Show();
    type_list_.SetParent(type_list_cell_);
    type_list_.SetAlign(win::alLeft);
    type_list_.SetAlignWithMargins(true);
    type_list_.SetMargins(win::Margins{paste_button_.Left() + paste_button_.Width() + 5, Px(5), 0, 0});
    copy_details_button_.SetParent(type_row_);
    copy_details_button_.SetAlign(win::alRight);
    calculate_button_.SetParent(type_row_);
    calculate_button_.SetAlign(win::alRight);
    // The list starts where the text fields above it start; an offset of
    // the cell by the compare field's left edge would push it past them and
    // squeeze it to a few pixels at the normal width.
    type_list_cell_.SetAlign(win::alClient);
    type_list_cell_.SetAlignWithMargins(false);
  }
  // The height is fixed; only the width can change.
  SetFormClientHeight(type_row_.Top() + type_row_.Height() + status_bar_.Height() + top_bar_.Height() +
                      calculate_button_.Height() + 10);
  const int c = ClientHeight();
  const int fixed = HasCaptionBar() ? c : c - Geometry.caption_bar_height;
  Constraints.MinHeight = fixed;
  Constraints.MaxHeight = fixed;
  const RECT rc = FormRect();
  SetFormBounds(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
  // The line above the type row's caption and the title's vertical centre.
  caption_column_line_.SetBounds(checksum_caption_.Left(), type_row_.Top() - Px(kRowHeight) - kLineHeight,
                                 caption_column_.Width() - checksum_caption_.Left(), kLineHeight);
  drop_hint_label_.SetTop((top_bar_.ClientHeight() - drop_hint_label_.Height()) / 2);
  // The type list takes the width the rebuilt row leaves it; a layout built
  // without a size change (at start) gets no resize to do it.
  FormResize();
}

void MainWindow::ApplyMiniMode() {
  // The list's width in the mini bar.
  type_list_.SetClientWidth(MiniComboWidth(Geometry.dpi_scale));
  // One row high: the list plus a small frame (and the caption bar if shown).
  const int h = type_list_.ClientHeight() + 12 + (HasCaptionBar() ? Geometry.caption_bar_height : 0);
  Constraints.MaxHeight = h;
  Constraints.MinHeight = h;
  {
    win::AlignBatch batch(Surface());
    // Everything of the normal layout goes.
    type_caption_.Hide();
    calculate_button_.Hide();
    copy_details_button_.Hide();
    type_list_.SetAlign(win::alNone);
    checksum_field_.SetAlign(win::alNone);
    type_list_.SetMarginLeft(6);
    work_area_.Hide();
    top_bar_.Hide();
    caption_column_.Hide();
    for (win::FlatButton* b : {&show_less_button_, &show_more_button_, &options_button_, &help_button_}) {
      b->SetMarginTop(4);
      b->SetMarginBottom(4);
    }
    status_bar_.Hide();
    // The mini bar's cells: list, copy button, checksum, buttons on the right.
    mini_bar_.SetAlign(win::alClient);
    mini_cell1_.SetAlign(win::alLeft);
    mini_cell1_.SetWidth(1);
    mini_cell2_.SetAlign(win::alLeft);
    mini_cell3_.SetAlign(win::alClient);
    mini_cell_right_.SetAlign(win::alRight);
    // The controls move into their cells.
    type_list_.SetParent(mini_cell1_);
    type_list_.SetAlign(win::alRight);
    type_list_.SetLeft(2);
    type_list_.SetTop(2);
    copy_checksum_button_.SetParent(mini_cell2_);
    copy_checksum_button_.SetAlign(win::alLeft);
    checksum_field_.SetParent(mini_cell3_);
    checksum_field_.SetAlign(win::alTop);
    // Right to left: show more, open, save (show less is hidden here).
    show_less_button_.SetParent(mini_cell_right_);
    show_more_button_.SetParent(mini_cell_right_);
    open_file_button_.SetParent(mini_cell_right_);
    save_file_button_.SetParent(mini_cell_right_);
    for (win::FlatButton* b : {&save_file_button_, &open_file_button_, &show_more_button_})
      b->SetAlign(win::alRight);
    show_less_button_.Hide();
    show_more_button_.Show();
    // The cells grow to their content.
    mini_cell1_.SetWidth(type_list_.GetMargins().Left + type_list_.Width() + 2);
    mini_cell2_.SetWidth(copy_checksum_button_.Width() + copy_checksum_button_.GetMargins().Left +
                         copy_checksum_button_.GetMargins().Right);
    int right = 0;
    for (win::FlatButton* b : {&save_file_button_, &open_file_button_, &show_more_button_}) {
      right += b->Width() + b->GetMargins().Left + b->GetMargins().Right;
    }
    mini_cell_right_.SetWidth(right);
    mini_bar_.Show();
  }
  SetFormClientHeight(type_list_.ClientHeight() + 12);
  const int top = (mini_bar_.Height() - type_list_.Height()) / 2 + 1;
  checksum_field_.SetMarginTop(top);
  type_list_.SetTop(top);
  // As narrow as the normal layout at least; the caption bar adds its height.
  Constraints.MinWidth = Geometry.normal_min_width;
  SetFormClientHeight(type_list_.ClientHeight() + 12 + Geometry.caption_bar_height);
  type_list_.SetWidth(MiniComboWidth(Geometry.dpi_scale));
}

void MainWindow::ShowLess() {
  Geometry.mini_mode = 1;
  ApplyMiniMode();
  ApplyOpacityRule();
  FinishModeSwitch();
}

void MainWindow::ShowMore() {
  Geometry.mini_mode = 0;
  ApplyNormalMode();
  ApplyOpacityRule();
  FormResize();
  FinishModeSwitch();
}

// What every switch between the layouts does after the new layout stands.
// The mode is written last, so a failed write leaves the switch complete.
void MainWindow::FinishModeSwitch() {
  PullBackOntoWorkArea();
  SetBalloonTip(checksum_field_, 0, L"", checksum_field_.Text());
  SetBalloonTip(expected_field_, 0, L"", expected_field_.Text());
  ApplyStayOnTop();
  ::RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  if (save_mode_item_.Checked()) SaveSettingGroup(SettingsGroup::SaveStyle);
}

void MainWindow::PullBackOntoWorkArea() {
  const RECT rc = FormRect();
  const RECT wa = WorkArea();
  const Point p = ui::PullBackOntoWorkArea({rc.left, rc.top, rc.right, rc.bottom},
                                           {wa.left, wa.top, wa.right, wa.bottom});
  if (p.x != rc.left || p.y != rc.top) {
    ::SetWindowPos(Hwnd(), nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void MainWindow::FormResize() {
  if (!show_less_button_.Visible()) return;
  type_list_cell_.SetWidth(type_row_.Width() - calculate_button_.Width() - copy_details_button_.Width() - 32);
  // Filling the row realigns the cell; its width is read after that.
  type_list_cell_.SetAlign(win::alClient);
  win::Realign(type_row_);
  // The cell is measured in screen pixels already, so above 96 DPI the
  // scaled width would run past the cell's edge and hide the list's button:
  // the list never grows beyond what the cell leaves after its margin.
  const int room = type_list_cell_.Width() - type_list_.GetMargins().Left;
  type_list_.SetWidth(std::max(0, std::min(NormalComboWidth(type_list_cell_.Width(), Geometry.dpi_scale), room)));
}

void MainWindow::OnEnterSizeMove() { ApplyStayOnTop(); }

void MainWindow::OnExitSizeMove() { WriteGeometryAfterMove(); }

void MainWindow::WriteGeometryAfterMove() {
  ApplyStayOnTop();
  if (save_position_item_.Checked()) SaveSettingGroup(SettingsGroup::SavePosition);
  if (save_width_item_.Checked()) SaveSettingGroup(SettingsGroup::SaveWidth);
}

void MainWindow::OnMoving(RECT& rect) {
  if (!snap_to_edge_item_.Checked()) return;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!::GetMonitorInfoW(::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info)) return;
  const RECT& wa = info.rcWork;
  const Point p =
      SnapToWorkArea({rect.left, rect.top, rect.right, rect.bottom}, {wa.left, wa.top, wa.right, wa.bottom});
  ::OffsetRect(&rect, p.x - rect.left, p.y - rect.top);
}

bool MainWindow::OnNcLButtonDblClk(WPARAM hit) {
  if (hit != HTCAPTION) return false;
  if (Geometry.mini_mode == 1) {
    ShowMore();
  } else {
    ShowLess();
  }
  return true;
}

void MainWindow::CreateBalloonTipWindow() { balloon_.CreateBalloonTipWindow(Hwnd()); }

void MainWindow::SetBalloonTip(win::Control& control, int icon, std::wstring_view title,
                               std::wstring_view text) {
  balloon_.SetBalloonTip(control, icon, title, text);
}

}  // namespace ondrix::ui
