// The text input dialog shown for real: the longest prompt the program
// uses fits its prompt field whole, and OK and Cancel answer as they say.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "tests/support/modal_probe.h"
#include "win/dialogs.h"

namespace ondrix::win {
namespace {

// What the dialog looked like, read while it was shown.
struct Seen {
  bool found = false;
  int prompt_height = 0;  // of the static field
  int text_height = 0;    // the prompt's wrapped text needs
  std::wstring edit_text;
};

Seen g_seen;

// Shows the dialog and, from inside its loop, measures it, types `typed`
// and answers `answer`.
std::optional<std::wstring> ShowAndAnswer(std::wstring_view prompt, UINT answer, std::wstring typed) {
  g_seen = {};
  test::ModalProbe probe(L"Input test", [&](HWND dialog) {
    HWND prompt_field = ::FindWindowExW(dialog, nullptr, L"Static", nullptr);
    HWND edit = ::FindWindowExW(dialog, nullptr, L"Edit", nullptr);
    g_seen.found = prompt_field != nullptr && edit != nullptr;
    if (g_seen.found) {
      RECT field{};
      ::GetClientRect(prompt_field, &field);
      g_seen.prompt_height = field.bottom;
      wchar_t text[512] = {};
      ::GetWindowTextW(prompt_field, text, 512);
      HDC dc = ::GetDC(prompt_field);
      const HGDIOBJ old =
          ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(prompt_field, WM_GETFONT, 0, 0)));
      RECT need{0, 0, field.right, 0};
      ::DrawTextW(dc, text, -1, &need, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
      ::SelectObject(dc, old);
      ::ReleaseDC(prompt_field, dc);
      g_seen.text_height = need.bottom;
      wchar_t initial[256] = {};
      ::GetWindowTextW(edit, initial, 256);
      g_seen.edit_text = initial;
      ::SetWindowTextW(edit, typed.c_str());
    }
    ::PostMessageW(dialog, WM_COMMAND, answer, 0);
  });
  std::optional<std::wstring> entered =
      ShowTextInputDialog(nullptr, L"Input test", prompt, L"Ondrix - Calculate File Checksum");
  EXPECT_TRUE(probe.Found());
  EXPECT_FALSE(probe.TimedOut()) << "the dialog did not close";
  return entered;
}

TEST(TextInputDialog, LongPromptFitsAndAnswersAreKept) {
  const std::optional<std::wstring> entered =
      ShowAndAnswer(L"Enter text that will be displayed to you in Windows Explorer context menu\r\n", IDOK,
                    L"My title \u00FC");
  ASSERT_TRUE(g_seen.found);
  EXPECT_EQ(g_seen.edit_text, L"Ondrix - Calculate File Checksum");
  EXPECT_GT(g_seen.text_height, 0);
  EXPECT_LE(g_seen.text_height, g_seen.prompt_height) << "the prompt is cut off";
  EXPECT_EQ(entered, std::optional<std::wstring>(L"My title \u00FC"));

  EXPECT_EQ(ShowAndAnswer(L"Enter new context menu title\r\n", IDCANCEL, L"ignored"), std::nullopt);
  EXPECT_TRUE(g_seen.found);
}

}  // namespace
}  // namespace ondrix::win
