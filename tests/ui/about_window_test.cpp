// The About window as a real modal dialog: name, version from the version
// resource, the contributors' tree, links opened in the browser, and
// Escape and Enter to close it.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "tests/support/fake_desktop.h"
#include "tests/support/modal_probe.h"
#include "text/product_text.h"
#include "text/utf.h"
#include "ui/about_window.h"
#include "win/win32_desktop.h"

namespace ondrix {
namespace {

// Runs modal dialogs for real; records everything else.
class DialogDesktop : public win::testing::FakeDesktop {
 public:
  INT_PTR ShowModalDialog(HWND owner, const DLGTEMPLATE* dialog, DLGPROC procedure, LPARAM param) override {
    last_result = ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), dialog, owner, procedure, param);
    return last_result;
  }
  INT_PTR last_result = 0;
};

struct Seen {
  bool found = false;
  std::wstring name, version;
  int roots = 0;
  int contributors = 0;
};

std::wstring ItemText(HWND dialog, int id) {
  wchar_t text[256] = {};
  ::GetDlgItemTextW(dialog, id, text, 256);
  return text;
}

// Shows the window and, from inside its loop, reads it, clicks the link
// control `link_id` (0: none) as the mouse would, then presses `key`.
Seen RunAbout(DialogDesktop& desktop, WPARAM key, int link_id = 0) {
  Seen seen;
  test::ModalProbe probe(L"About Ondrix", [&](HWND dialog) {
    seen.name = ItemText(dialog, 101);
    seen.version = ItemText(dialog, 102);
    HWND tree = ::GetDlgItem(dialog, 107);
    for (auto root = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)); root;
         root = reinterpret_cast<HTREEITEM>(
             ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(root)))) {
      ++seen.roots;
    }
    seen.contributors = static_cast<int>(::SendMessageW(tree, TVM_GETCOUNT, 0, 0));
    if (link_id != 0) {
      // A left click a few pixels into the link's text.
      HWND link = ::GetDlgItem(dialog, link_id);
      RECT area{};
      ::GetClientRect(link, &area);
      const LPARAM point = MAKELPARAM(4, area.bottom / 2);
      ::PostMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, point);
      ::PostMessageW(link, WM_LBUTTONUP, 0, point);
    }
    // The key as the user presses it, to the control that has the focus.
    HWND focus = ::GetFocus();
    ::PostMessageW(focus != nullptr ? focus : dialog, WM_KEYDOWN, key, 0);
  });
  ShowAboutWindow(nullptr, desktop);
  seen.found = probe.Found();
  EXPECT_FALSE(probe.TimedOut()) << "the About window did not close";
  return seen;
}

TEST(AboutWindow, ShowsNameVersionAndContributorsAndClosesWithEscapeOrEnter) {
  DialogDesktop desktop;
  desktop.program_path = win::ExecutablePath();
  const Seen escape = RunAbout(desktop, VK_ESCAPE);
  ASSERT_TRUE(escape.found);
  EXPECT_EQ(desktop.last_result, IDCANCEL);
  EXPECT_EQ(escape.name, L"Ondrix");
  EXPECT_EQ(escape.version, L"Version 1.6.15.0");  // this test program carries the product's resource
  EXPECT_EQ(escape.roots, 2);
  EXPECT_GE(escape.contributors, 8);

  const Seen enter = RunAbout(desktop, VK_RETURN);
  ASSERT_TRUE(enter.found);
  EXPECT_EQ(desktop.last_result, IDOK);
  EXPECT_TRUE(desktop.starts.empty());
}

TEST(AboutWindow, ALinkOpensItsPageInTheBrowser) {
  const struct {
    int id;
    std::wstring_view url;
  } links[] = {{104, kHomePageUrl}, {105, kSupportPageUrl}};
  for (const auto& link : links) {
    SCOPED_TRACE(link.id);
    DialogDesktop desktop;
    const Seen seen = RunAbout(desktop, VK_ESCAPE, link.id);
    ASSERT_TRUE(seen.found);
    // The desktop's program has no version resource: the built-in version.
    EXPECT_EQ(seen.version, L"Version " + Utf8ToWide(kProductVersionText));
    ASSERT_EQ(desktop.starts.size(), 1u);
    EXPECT_EQ(desktop.starts[0].verb, L"open");
    EXPECT_EQ(desktop.starts[0].file, std::wstring(link.url));
  }
}

}  // namespace
}  // namespace ondrix
