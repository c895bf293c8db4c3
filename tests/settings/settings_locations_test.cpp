// Where the settings and history files live, from the program's path.
#include <gtest/gtest.h>

#include "settings/settings_locations.h"

namespace ondrix {
namespace {

// The settings and history files take the program's folder and stem, with the extension replaced
// by .ini and .txt. A name with no extension gets one appended.
TEST(SettingsLocations, SettingsAndHistoryFilesSitBesideTheProgram) {
  const struct {
    const wchar_t* exe;
    const wchar_t* ini;
    const wchar_t* txt;
  } cases[] = {
      {L"C:\\Tools\\X.exe", L"C:\\Tools\\X.ini", L"C:\\Tools\\X.txt"},
      {L"C:\\my.tools\\checker", L"C:\\my.tools\\checker.ini", L"C:\\my.tools\\checker.txt"},
      {L"D:\\a\\b.c.EXE", L"D:\\a\\b.c.ini", L"D:\\a\\b.c.txt"},
      {L"\\\\server\\share\\\x03A9mega.exe", L"\\\\server\\share\\\x03A9mega.ini",
       L"\\\\server\\share\\\x03A9mega.txt"},
      {L"X:prog.exe", L"X:prog.ini", L"X:prog.txt"},
  };
  // The cases cover a dot in a folder name, which is not an extension; an uppercase .EXE after an
  // inner dot, where only the last part is replaced; a UNC path with a non-ASCII name; and a
  // drive-relative path.
  for (const auto& c : cases) {
    EXPECT_EQ(SettingsPathFor(c.exe), c.ini);
    EXPECT_EQ(HistoryPathFor(c.exe), c.txt);
  }
}

}  // namespace
}  // namespace ondrix
