// A flat button runs its command only while it is enabled, whether the
// program clicks it or the control reports a click to its form.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/win/test_form.h"
#include "win/flat_button.h"

namespace ondrix::win {
namespace {

using testing::TestForm;

TEST(FlatButton, ADisabledButtonIgnoresEveryClick) {
  TestForm form;
  FlatButton button;
  ASSERT_TRUE(button.Create(form.Surface(), Glyph::Save, {}, {0, 0, 30, 30}));
  int clicks = 0;
  button.OnClick = [&clicks] { ++clicks; };
  const auto click_both_ways = [&] {
    button.Click();
    ::SendMessageW(form.Hwnd(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(button.Hwnd()));
  };
  click_both_ways();
  EXPECT_EQ(clicks, 2);
  button.SetEnabled(false);
  click_both_ways();
  EXPECT_EQ(clicks, 2);
  button.SetEnabled(true);
  click_both_ways();
  EXPECT_EQ(clicks, 4);
}

}  // namespace
}  // namespace ondrix::win
