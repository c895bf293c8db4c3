// The settings file on disk: the INI functions, the writability gate, the
// attributes and the group writers, against real files.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "settings/ini_file.h"
#include "settings/settings_file.h"
#include "tests/support/scratch_folder.h"

namespace ondrix {
namespace {

using K = SettingKey;
using G = SettingsGroup;

// A fresh folder per test; each test names its own files so that no cached
// profile of an earlier test answers for it.
class SettingsFileTest : public ::testing::Test {
 protected:
  // Every file of a test lives under that test's own scratch folder.
  std::wstring PathOf(const std::wstring& name) const { return scratch_ / name; }

  // An ASSERT inside a void helper ends only the helper, and the calling test carries on after a
  // failed write.
  static void WriteBytes(const std::wstring& path, const std::string& bytes) {
    ASSERT_TRUE(test::WriteBytes(path, bytes));
  }
  static std::string ReadBytes(const std::wstring& path) { return test::ReadBytes(path); }
  static bool Exists(const std::wstring& path) { return test::FileExists(path); }

  // gtest builds a new fixture for each test, so each test gets a fresh folder.
  test::ScratchFolder scratch_;
};

// With no file, ReadText gives nullopt and the typed reads give each key's default.
TEST_F(SettingsFileTest, AbsentKeysTakeDefaultsAndEmptyValuesStayEmpty) {
  const std::wstring path = PathOf(L"absent.ini");
  const IniFile missing(path);
  EXPECT_EQ(missing.ReadText(L"StayOnTop"), std::nullopt);
  EXPECT_TRUE(missing.ReadBool(K::StayOnTop));
  EXPECT_EQ(missing.ReadString(K::ShellDefaultAction), "MD5");
  EXPECT_FALSE(Exists(path)) << "reading must not create the file";

  // The [Other] section's StayOnTop=0 must not be read. The section named "[settings]" still
  // matches, as ShellDefaultAction shows.
  WriteBytes(path,
             "[Other]\r\nStayOnTop=0\r\n"
             "[settings]\r\n"
             "ShellDefaultAction=\r\n"
             "stayontop=true\r\n"
             "UseBoldFont=true\r\n"
             "SnapToEdge=0\r\n"
             "Caption_bar_visible=2\r\n"
             "LastUpdateCheck=someday\r\n"
             "Color_for_background=ClReD\r\n"
             "Transparency_value=0x80\r\n");
  const IniFile ini(path);
  // A key present with no value reads as an empty string, which is different from nullopt.
  EXPECT_EQ(ini.ReadText(L"ShellDefaultAction"), std::wstring());
  EXPECT_EQ(ini.ReadString(K::ShellDefaultAction), "");
  EXPECT_EQ(ini.ReadText(L"DefaultChecksum"), std::nullopt);
  EXPECT_EQ(ini.ReadString(K::DefaultChecksum), "MD5");
  EXPECT_TRUE(ini.ReadBool(K::StayOnTop));  // "true" is no integer: default 1
  EXPECT_FALSE(ini.ReadBool(K::UseBoldFont));  // ... default 0
  EXPECT_FALSE(ini.ReadBool(K::SnapToEdge));
  // 2 is kept as is: the integer key is not read as a boolean.
  EXPECT_EQ(ini.ReadInt(K::Caption_bar_visible), 2);
  EXPECT_EQ(ini.ReadDate(K::LastUpdateCheck), (Date{2009, 1, 1}));
  // Colour names read without regard to case.
  EXPECT_EQ(ini.ReadColor(K::Color_for_background), 0x000000FFu);
  // "0x80" reads through integer hex as 128.
  EXPECT_EQ(ini.ReadInt(K::Transparency_value), 128);
}

// A value read from the file is cut to 2047 characters, so 3000 'a' characters come back as 2047.
TEST_F(SettingsFileTest, ValuesReadLongerThanTheLimitAreCut) {
  const std::wstring path = PathOf(L"long.ini");
  WriteBytes(path, "[Settings]\r\nDefaultChecksum=" + std::string(3000, 'a') + "\r\n");
  EXPECT_EQ(IniFile(path).ReadString(K::DefaultChecksum), std::string(2047, 'a'));
}

// Each value is encoded by its type's writer and read back through a fresh IniFile on the same
// path, so the object that wrote never answers.
TEST_F(SettingsFileTest, EveryTypeReadsBackWhatWasWritten) {
  const IniFile ini(PathOf(L"roundtrip.ini"));
  WriteSettingGroup(ini, G::SavePosition,
                    {{K::SavePosition, WriteBool(true)}, {K::Left, WriteInt(-8)}, {K::Top, WriteInt(20)}});
  WriteSettingGroup(ini, G::Transparency_value,
                    {{K::Transparency_value, WriteInt(125)}, {K::Transparency_Only_For_Miniform, "0"}});
  WriteSettingGroup(ini, G::SaveLastChecksumType,
                    {{K::SaveLastChecksumType, "1"}, {K::DefaultChecksum, "HAVAL 256,5"}});
  WriteSettingGroup(ini, G::Color_for_background, {{K::Color_for_background, ColorToText(0x00C08040)}});
  WriteSettingGroup(ini, G::Color_for_edit_controls, {{K::Color_for_edit_controls, ColorToText(0x000000FF)}});
  WriteSettingGroup(ini, G::RecordUpdateCheck, {{K::CheckForUpdate, "1"},
                                                {K::LastUpdateCheck, FormatDate({2024, 12, 27})},
                                                {K::UpdateCount, "1"}});
  WriteSettingGroup(ini, G::ApplicationThreadLevel, {{K::ApplicationThreadLevel, WriteInt(16384)}});
  WriteSettingGroup(ini, G::ShellDefaultAction, {{K::ShellDefaultAction, ""}, {K::ShellIntegration, "0"}});

  const IniFile again(ini.Path());
  EXPECT_TRUE(again.ReadBool(K::SavePosition));
  EXPECT_EQ(again.ReadInt(K::Left, 100), -8);
  EXPECT_EQ(again.ReadInt(K::Top, 100), 20);
  EXPECT_EQ(again.ReadInt(K::Transparency_value), 125);
  EXPECT_EQ(again.ReadInt(K::Transparency_Only_For_Miniform), 0);
  EXPECT_EQ(again.ReadString(K::DefaultChecksum), "HAVAL 256,5");
  EXPECT_EQ(again.ReadColor(K::Color_for_background), 0x00C08040u);
  EXPECT_EQ(again.ReadColor(K::Color_for_edit_controls), 0x000000FFu);
  EXPECT_EQ(again.ReadDate(K::LastUpdateCheck), (Date{2024, 12, 27}));
  EXPECT_EQ(again.ReadInt(K::ApplicationThreadLevel), 16384);
  EXPECT_EQ(again.ReadText(L"ShellDefaultAction"), std::wstring());
  // UpdateCount has no default, so its raw text is checked instead.
  EXPECT_EQ(again.ReadText(L"UpdateCount"), L"1");

  // Rewriting a key replaces its line in place.
  WriteSettingGroup(ini, G::SavePosition, {{K::SavePosition, "0"}});
  EXPECT_FALSE(IniFile(ini.Path()).ReadBool(K::SavePosition));
  EXPECT_EQ(IniFile(ini.Path()).ReadInt(K::Left, 100), -8);
}

// The expected bytes are one [Settings] section, keys in the order written, CRLF line ends and no
// byte-order mark.
TEST_F(SettingsFileTest, FileOnDiskIsAnsiWithoutByteOrderMarkAndCrLfLines) {
  const IniFile ini(PathOf(L"bytes.ini"));
  WriteSettingGroup(ini, G::SavePosition,
                    {{K::SavePosition, "1"}, {K::Left, "-8"}, {K::Top, "20"}});
  WriteSettingGroup(ini, G::Color_for_background, {{K::Color_for_background, "clBtnFace"}});
  EXPECT_EQ(ReadBytes(ini.Path()),
            "[Settings]\r\nSavePosition=1\r\nLeft=-8\r\nTop=20\r\nColor_for_background=clBtnFace\r\n");

  // A character of the ANSI code page is stored as its one ANSI byte.
  const IniFile accented(PathOf(L"accented.ini"));
  accented.WriteText(L"DefaultChecksum", L"caf\x00E9");
  char ansi[8] = {};
  BOOL lossy = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, 0, L"\x00E9", 1, ansi, sizeof ansi, nullptr, &lossy);
  ASSERT_EQ(n, 1) << "ANSI code page " << GetACP();
  ASSERT_FALSE(lossy) << "ANSI code page " << GetACP();
  EXPECT_EQ(ReadBytes(accented.Path()), std::string("[Settings]\r\nDefaultChecksum=caf") + ansi[0] + "\r\n");
  EXPECT_EQ(accented.ReadText(L"DefaultChecksum"), L"caf\x00E9");
}

// A character the code page lacks is stored as "?" and reads back as "?", so the original is gone.
TEST_F(SettingsFileTest, CharactersOutsideTheAnsiCodePageBecomeQuestionMarks) {
  // Our own values are ASCII; this pins down what a foreign character does so
  // that nobody relies on it surviving.
  const IniFile ini(PathOf(L"foreign.ini"));
  ini.WriteText(L"DefaultChecksum", L"\x0416\x4E2D");
  BOOL lossy = FALSE;
  char ansi[8] = {};
  WideCharToMultiByte(CP_ACP, 0, L"\x0416", 1, ansi, sizeof ansi, nullptr, &lossy);
  // Skipped where the code page has the character, since then no "?" would appear.
  if (!lossy) GTEST_SKIP() << "code page " << GetACP() << " spells the test character";
  EXPECT_EQ(ReadBytes(ini.Path()), "[Settings]\r\nDefaultChecksum=??\r\n");
  EXPECT_EQ(ini.ReadText(L"DefaultChecksum"), L"??");
}

// The folder name holds characters outside most ANSI code pages. The gate, the write and the read
// must still work there, and the file's bytes stay plain ASCII.
TEST_F(SettingsFileTest, SettingsFileInAFolderTheCodePageCannotSpellWorks) {
  const std::wstring inner = PathOf(L"\x03A9\x4E2D\x0416");
  ASSERT_TRUE(CreateDirectoryW(inner.c_str(), nullptr));
  const std::wstring path = inner + L"\\prog.ini";
  EXPECT_TRUE(SettingsWritable(path));
  const IniFile ini(path);
  WriteSettingGroup(ini, G::StayOnTop, {{K::StayOnTop, "0"}});
  EXPECT_FALSE(IniFile(path).ReadBool(K::StayOnTop));
  EXPECT_EQ(ReadBytes(path), "[Settings]\r\nStayOnTop=0\r\n");
  // The file goes first, because RemoveDirectoryW removes only an empty folder.
  DeleteFileW(path.c_str());
  RemoveDirectoryW(inner.c_str());
}

// SettingsWritable creates a missing file empty, and keeps an existing file's content. It refuses
// a file held by a handle that shares nothing, and a path whose folder is missing, without
// creating anything.
TEST_F(SettingsFileTest, GateAcceptsReadableOrCreatableFilesOnly) {
  // Missing in a writable folder: created, empty.
  const std::wstring created = PathOf(L"created.ini");
  EXPECT_TRUE(SettingsWritable(created));
  EXPECT_EQ(ReadBytes(created), "");

  // An existing file keeps its content.
  const std::wstring existing = PathOf(L"existing.ini");
  WriteBytes(existing, "[Settings]\r\nStayOnTop=0\r\n");
  EXPECT_TRUE(SettingsWritable(existing));
  EXPECT_EQ(ReadBytes(existing), "[Settings]\r\nStayOnTop=0\r\n");

  // Read-only, hidden and system files are found and pass.
  ASSERT_TRUE(SetFileAttributesW(existing.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                                       FILE_ATTRIBUTE_SYSTEM));
  // The read-only, hidden and system attributes do not close the gate.
  EXPECT_TRUE(SettingsWritable(existing));

  // Held open for writing by another handle that shares nothing.
  const std::wstring held = PathOf(L"held.ini");
  WriteBytes(held, "[Settings]\r\n");
  // A share mode of 0 denies every other open of the file while this handle lives.
  const HANDLE writer = CreateFileW(held.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(SettingsWritable(held));
  CloseHandle(writer);
  // Once the handle is closed, the same file passes the gate again.
  EXPECT_TRUE(SettingsWritable(held));

  // A folder that cannot be created in.
  const std::wstring nowhere = PathOf(L"no-such-folder\\prog.ini");
  EXPECT_FALSE(SettingsWritable(nowhere));
  EXPECT_FALSE(Exists(nowhere));
}

// ApplyHiddenSystemAttributes sets hidden and system as asked and always clears read-only.
TEST_F(SettingsFileTest, AttributesReplaceTheWholeWordAndIgnoreFailures) {
  const std::wstring path = PathOf(L"attributes.ini");
  WriteBytes(path, "[Settings]\r\n");
  // Wine reports every regular file as archived, so the archive bit is left
  // out of the comparison; read-only must go in every case.
  const DWORD kWatched = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const struct {
    bool hidden, system;
    DWORD expected;
  } cases[] = {
      {false, false, 0},
      {true, false, FILE_ATTRIBUTE_HIDDEN},
      {true, true, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
      {false, true, FILE_ATTRIBUTE_SYSTEM},
  };
  for (const auto& c : cases) {
    // Each case starts from all three bits set, so a bit left over would show.
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                                     FILE_ATTRIBUTE_SYSTEM));
    win::ApplyHiddenSystemAttributes(path, c.hidden, c.system);
    EXPECT_EQ(GetFileAttributesW(path.c_str()) & kWatched, c.expected) << c.hidden << ' ' << c.system;
  }

  // A missing file neither throws nor gets created.
  win::ApplyHiddenSystemAttributes(PathOf(L"missing.ini"), true, true);
  EXPECT_FALSE(Exists(PathOf(L"missing.ini")));
}

// A failed write throws ESettingsWrite. Message() gives "Unable to write to" and the path, and
// what() gives the same text in UTF-8.
TEST_F(SettingsFileTest, FailedWriteNamesTheSettingsFileAndStopsTheGroup) {
  const std::wstring nowhere = PathOf(L"no-such-folder\\prog.ini");
  try {
    IniFile(nowhere).WriteText(L"StayOnTop", L"1");
    ADD_FAILURE() << "write into a missing folder succeeded";
  } catch (const ESettingsWrite& e) {
    EXPECT_EQ(e.Message(), L"Unable to write to " + nowhere);
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + WideToUtf8(nowhere));
  }

  // Another handle holds the file and shares nothing: the group's first key
  // fails, the error names the file, and nothing of the group is stored.
  const std::wstring path = PathOf(L"locked.ini");
  WriteBytes(path, "[Settings]\r\nSavePosition=0\r\n");
  const HANDLE holder = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  // The first key of the group fails, so the writes after it never happen, and the file keeps its
  // old bytes.
  try {
    WriteSettingGroup(IniFile(path), G::SavePosition,
                      {{K::SavePosition, "1"}, {K::Left, "5"}, {K::Top, "6"}});
    ADD_FAILURE() << "write into a locked file succeeded";
  } catch (const ESettingsWrite& e) {
    EXPECT_EQ(e.Message(), L"Unable to write to " + path);
  }
  CloseHandle(holder);
  EXPECT_EQ(ReadBytes(path), "[Settings]\r\nSavePosition=0\r\n");
}

// A gated group returns false when the gate is closed, and the ungated caption-bar group throws
// instead. An attribute group also sets the attributes of its own file.
TEST_F(SettingsFileTest, SaveSettingGroupHonoursTheGateAndTheAttributeGroups) {
  // Gate closed: a gated group is skipped silently, the caption bar is not.
  const IniFile nowhere(PathOf(L"no-such-folder\\prog.ini"));
  EXPECT_FALSE(SaveSettingGroup(nowhere, G::StayOnTop, {{K::StayOnTop, "1"}}));
  EXPECT_THROW(SaveSettingGroup(nowhere, G::Caption_bar_visible, {{K::Caption_bar_visible, "0"}}),
               ESettingsWrite);

  const DWORD kWatched = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const IniFile ini(PathOf(L"prog.ini"));
  EXPECT_TRUE(SaveSettingGroup(ini, G::MakeIniFileHidden,
                               {{K::MakeIniFileHidden, "1"}, {K::MakeIniFileSystem, "0"}}));
  EXPECT_EQ(GetFileAttributesW(ini.Path().c_str()) & kWatched, DWORD(FILE_ATTRIBUTE_HIDDEN));
  EXPECT_TRUE(IniFile(ini.Path()).ReadBool(K::MakeIniFileHidden));

  const std::wstring history = PathOf(L"prog.txt");
  WriteBytes(history, "line\r\n");
  // The history group acts on prog.txt, the file beside prog.ini, and leaves the settings file's
  // attributes as they were.
  EXPECT_TRUE(SaveSettingGroup(ini, G::MakeHistoryFileHidden,
                               {{K::MakeHistoryFileHidden, "1"}, {K::MakeHistoryFileSystem, "1"}}));
  EXPECT_EQ(GetFileAttributesW(history.c_str()) & kWatched,
            DWORD(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  EXPECT_EQ(GetFileAttributesW(ini.Path().c_str()) & kWatched, DWORD(FILE_ATTRIBUTE_HIDDEN));
}

// A system colour gives GetSysColor of its index, clDefault gives the fallback index passed in,
// and plain RGB stays as it is.
TEST(SettingsColours, SystemColoursPaintInTheSystemsColour) {
  EXPECT_EQ(ColorRefFor(kClBtnFace, COLOR_WINDOW), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(ColorRefFor(kClWindowText, COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(ColorRefFor(kClDefault, COLOR_WINDOW), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(ColorRefFor(0x00C08040, COLOR_WINDOW), 0x00C08040u);
}

}  // namespace
}  // namespace ondrix
