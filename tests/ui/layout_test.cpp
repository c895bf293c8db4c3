// The two layouts, the switch between them and the geometry rules.
#include "settings/settings_values.h"
#include "tests/ui/ui_fixture.h"

namespace ondrix::ui::testing {
namespace {

// Both layouts pin the height, since MinHeight equals MaxHeight. Only the normal layout lets the
// width range, from normal_min_width up to 9999. In the mini bar the min and max both equal the
// mini height.
TEST_F(UiTest, HeightIsFixedInBothLayoutsAndOnlyTheNormalWidthRanges) {
  MainWindow& f = Start();
  EXPECT_EQ(f.Constraints.MinHeight, f.Constraints.MaxHeight);
  EXPECT_GT(f.Constraints.MinHeight, 0);
  EXPECT_EQ(f.Constraints.MinWidth, f.Geometry.normal_min_width);
  EXPECT_EQ(f.Constraints.MaxWidth, 9999);
  RECT rc = f.FormRect();
  EXPECT_EQ(rc.bottom - rc.top, f.Constraints.MaxHeight);
  const int normal_height = rc.bottom - rc.top;

  f.ShowLess();
  const int mini = f.type_list_.ClientHeight() + 12 + f.Geometry.caption_bar_height;
  EXPECT_EQ(f.Constraints.MinHeight, mini);
  EXPECT_EQ(f.Constraints.MaxHeight, mini);
  rc = f.FormRect();
  EXPECT_EQ(rc.bottom - rc.top, mini);
  EXPECT_LT(mini, normal_height);
  // The fixture runs at 96 DPI, where the mini type list is 100 px wide.
  EXPECT_EQ(f.type_list_.Width(), 100);
  // Switching layouts moves the controls between the mini cells and the normal cells, and ShowMore
  // puts them back.
  EXPECT_EQ(f.type_list_.Parent(), &f.mini_cell1_);
  EXPECT_EQ(f.checksum_field_.Parent(), &f.mini_cell3_);
  EXPECT_FALSE(f.calculate_button_.Visible());

  f.ShowMore();
  rc = f.FormRect();
  EXPECT_EQ(rc.bottom - rc.top, normal_height);
  EXPECT_EQ(f.type_list_.Parent(), &f.type_list_cell_);
  EXPECT_EQ(f.checksum_field_.Parent(), &f.checksum_cell_);
  // The user cannot make the window narrower than the normal width.
  f.SetFormBounds(rc.left, rc.top, 200, 500);
  rc = f.FormRect();
  EXPECT_EQ(rc.right - rc.left, f.Geometry.normal_min_width);
  EXPECT_EQ(rc.bottom - rc.top, normal_height);
}

// The list's right edge must end inside its cell and at most 2 px short of the cell's client
// width.
TEST_F(UiTest, TypeListFillsItsCellWithoutRunningPastIt) {
  MainWindow& f = Start();
  f.FormShow();
  auto fits = [&f] {
    EXPECT_LE(f.type_list_.Left() + f.type_list_.Width(), f.type_list_cell_.ClientWidth());
    EXPECT_GE(f.type_list_.Left() + f.type_list_.Width(), f.type_list_cell_.ClientWidth() - 2);
  };
  fits();
  const int narrow = f.type_list_.Width();
  const RECT rc = f.FormRect();
  f.SetFormBounds(rc.left, rc.top, 700, rc.bottom - rc.top);
  fits();
  // The list absorbs the whole width change. For example, from 415 to 700 wide it grows by 285.
  EXPECT_EQ(f.type_list_.Width(), narrow + 700 - (rc.right - rc.left));

  // A stored width is applied before the layout is built.
  form.reset();
  WriteIni("Width=650\r\n");
  MainWindow& g = Start();
  g.FormShow();
  EXPECT_LE(g.type_list_.Left() + g.type_list_.Width(), g.type_list_cell_.ClientWidth());
  EXPECT_GE(g.type_list_.Left() + g.type_list_.Width(), g.type_list_cell_.ClientWidth() - 2);
}

TEST_F(UiTest, SwitchingToNormalHidesTheIndicators) {
  MainWindow& f = Start();
  f.match_indicator_.Show();
  f.ShowLess();
  f.ShowMore();
  EXPECT_FALSE(f.match_indicator_.Visible());
}

// A plain move leaves the window partly off the work area. A mode switch pulls it back: to the
// top-left corner here, and after ShowMore (taller than the mini bar) so that its right and bottom
// edges meet the work area's.
TEST_F(UiTest, ModeSwitchPullsTheWindowBackOntoTheWorkArea) {
  MainWindow& f = Start();
  const RECT wa = f.WorkArea();
  ::SetWindowPos(f.Hwnd(), nullptr, wa.left - 60, wa.top - 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT rc = f.FormRect();
  EXPECT_EQ(rc.left, wa.left - 60);  // a move alone leaves it there
  f.ShowLess();
  rc = f.FormRect();
  EXPECT_EQ(rc.left, wa.left);
  EXPECT_EQ(rc.top, wa.top);

  ::SetWindowPos(f.Hwnd(), nullptr, wa.right - 100, wa.bottom - 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  f.ShowMore();
  rc = f.FormRect();
  EXPECT_EQ(rc.right, wa.right);
  EXPECT_EQ(rc.bottom, wa.bottom);
}

// The 50 % level gives alpha 125. While mini-only is on, that level applies only in the mini bar.
// Turning mini-only off applies it in the normal layout, and opacity off removes the layered style
// in both layouts.
TEST_F(UiTest, OpacityFollowsTheModeWhenOnlyForTheMiniBar) {
  MainWindow& f = Start();
  ASSERT_TRUE(f.ClickMenuItem(f.opacity50_item_));
  EXPECT_FALSE(ExStyle() & WS_EX_LAYERED);  // "Apply to miniform only" is on by default
  f.ShowLess();
  EXPECT_TRUE(ExStyle() & WS_EX_LAYERED);
  BYTE alpha = 0;
  ASSERT_TRUE(::GetLayeredWindowAttributes(f.Hwnd(), nullptr, &alpha, nullptr));
  EXPECT_EQ(alpha, 125);
  f.ShowMore();
  EXPECT_FALSE(ExStyle() & WS_EX_LAYERED);
  ASSERT_TRUE(f.ClickMenuItem(f.opacity_mini_only_item_));
  EXPECT_TRUE(ExStyle() & WS_EX_LAYERED);
  ASSERT_TRUE(f.ClickMenuItem(f.opacity_off_item_));
  EXPECT_FALSE(ExStyle() & WS_EX_LAYERED);
  f.ShowLess();
  EXPECT_FALSE(ExStyle() & WS_EX_LAYERED);
}

// Miniform is not written until SaveStyle is ticked. Ticking it stores the current mode (1) at
// once, and each later switch stores the new mode.
TEST_F(UiTest, StyleIsSavedOnSwitchWhenAsked) {
  MainWindow& f = Start();
  f.ShowLess();
  EXPECT_EQ(Stored(L"Miniform"), std::nullopt);
  ASSERT_TRUE(f.ClickMenuItem(f.save_mode_item_));
  EXPECT_EQ(Stored(L"Miniform"), std::optional<std::wstring>(L"1"));
  f.ShowMore();
  EXPECT_EQ(Stored(L"Miniform"), std::optional<std::wstring>(L"0"));
}

// The end of a move or resize stores nothing while the options are off. Once they are on, the
// window's left, top and width are stored.
TEST_F(UiTest, EndOfMoveWritesPositionAndWidthWhenAsked) {
  MainWindow& f = Start();
  ::SendMessageW(f.Hwnd(), WM_EXITSIZEMOVE, 0, 0);
  EXPECT_EQ(Stored(L"Left"), std::nullopt);
  ASSERT_TRUE(f.ClickMenuItem(f.save_position_item_));
  ASSERT_TRUE(f.ClickMenuItem(f.save_width_item_));
  ::SetWindowPos(f.Hwnd(), nullptr, 123, 77, 500, 300, SWP_NOZORDER);
  ::SendMessageW(f.Hwnd(), WM_EXITSIZEMOVE, 0, 0);
  EXPECT_EQ(Stored(L"Left"), std::optional<std::wstring>(L"123"));
  EXPECT_EQ(Stored(L"Top"), std::optional<std::wstring>(L"77"));
  EXPECT_EQ(Stored(L"Width"), std::optional<std::wstring>(L"500"));
}

// Snapping is on by default. A left edge 12 px inside the work area lies within the 30 px snap
// distance, so it is moved onto the edge and the 415 px width is kept. Once the option is toggled
// off, the same rect is left as it is.
TEST_F(UiTest, MovingSnapsToTheWorkAreaWhileTheOptionIsOn) {
  MainWindow& f = Start();
  const RECT wa = f.WorkArea();
  RECT moving{wa.left + 12, wa.top + 200, wa.left + 12 + 415, wa.top + 400};
  ::SendMessageW(f.Hwnd(), WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&moving));
  EXPECT_EQ(moving.left, wa.left);
  EXPECT_EQ(moving.right - moving.left, 415);
  ASSERT_TRUE(f.ClickMenuItem(f.snap_to_edge_item_));
  moving = RECT{wa.left + 12, wa.top + 200, wa.left + 12 + 415, wa.top + 400};
  ::SendMessageW(f.Hwnd(), WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&moving));
  EXPECT_EQ(moving.left, wa.left + 12);
}

// A caption double-click is turned into a mode switch, never a maximise, in both directions.
TEST_F(UiTest, DoubleClickOnTheCaptionSwitchesModeAndNeverMaximises) {
  MainWindow& f = Start();
  ::SendMessageW(f.Hwnd(), WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
  EXPECT_EQ(f.Geometry.mini_mode, 1);
  EXPECT_FALSE(::IsZoomed(f.Hwnd()));
  ::SendMessageW(f.Hwnd(), WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
  EXPECT_EQ(f.Geometry.mini_mode, 0);
  EXPECT_FALSE(::IsZoomed(f.Hwnd()));
}

// Hiding the caption bar in the mini bar keeps mini_mode, and the height drops by exactly
// caption_bar_height.
TEST_F(UiTest, CaptionBarSwitchKeepsTheLayout) {
  MainWindow& f = Start();
  f.ShowLess();
  ASSERT_TRUE(f.ClickMenuItem(f.caption_bar_item_));
  EXPECT_FALSE(f.HasCaptionBar());
  EXPECT_EQ(f.Geometry.mini_mode, 1);
  RECT rc = f.FormRect();
  EXPECT_EQ(rc.bottom - rc.top, f.type_list_.ClientHeight() + 12);
  ASSERT_TRUE(f.ClickMenuItem(f.caption_bar_item_));
  EXPECT_TRUE(f.HasCaptionBar());
  rc = f.FormRect();
  EXPECT_EQ(rc.bottom - rc.top, f.type_list_.ClientHeight() + 12 + f.Geometry.caption_bar_height);
}

}  // namespace
}  // namespace ondrix::ui::testing
