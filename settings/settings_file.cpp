/*
 * Carries out group saves. The writability gate opens the settings file with a handle of its own,
 * then the group's planned writes go through IniFile one key at a time. The two attribute groups
 * then set the hidden and system attributes of the settings or history file from the texts just
 * written. ColorRefFor maps stored colours to COLORREF values through GetSysColor.
 */
#include "settings/settings_file.h"

#include <windows.h>

#include "win/handles.h"

namespace ondrix {
namespace {

bool EntryExists(const std::wstring& path) {
  WIN32_FIND_DATAW data;
  // Only whether a search handle was obtained matters; its wrapper releases it again at once.
  return bool(win::UniqueFind(FindFirstFileW(path.c_str(), &data)));
}

bool OpenAndClose(const std::wstring& path, DWORD disposition) {
  return bool(win::UniqueHandle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            disposition, FILE_ATTRIBUTE_NORMAL, nullptr)));
}

}  // namespace

bool SettingsWritable(const std::wstring& settings_path) {
  if (EntryExists(settings_path)) return OpenAndClose(settings_path, OPEN_EXISTING);
  // OPEN_ALWAYS rather than a truncating create: another copy of the program
  // may have written the file since the search.
  return OpenAndClose(settings_path, OPEN_ALWAYS);
}

void WriteSettingGroup(const IniFile& ini, SettingsGroup group, const GroupTexts& texts) {
  for (const auto& write : PlanGroupWrite(group, texts))
    ini.WriteText(Utf8ToWide(write.name), Utf8ToWide(write.text));
}

bool SaveSettingGroup(const IniFile& ini, SettingsGroup group, const GroupTexts& texts) {
  const auto& info = GroupInfo(group);
  // When the gate answers false, nothing of the group is written and the caller learns it from the
  // false result.
  if (info.gated && !SettingsWritable(ini.Path())) return false;
  WriteSettingGroup(ini, group, texts);
  // The flags come from the texts passed in, not from re-reading the file, and a text that does
  // not parse counts as false.
  const auto flag = [&](SettingKey key) { return ReadBool(texts.at(key), false); };
  switch (info.after) {
    case AfterGroupWrite::Nothing:
      break;
    case AfterGroupWrite::SettingsFileAttributes:
      win::ApplyHiddenSystemAttributes(ini.Path(), flag(SettingKey::MakeIniFileHidden),
                                  flag(SettingKey::MakeIniFileSystem));
      break;
    case AfterGroupWrite::HistoryFileAttributes:
      // Both files are the program's path with another extension.
      win::ApplyHiddenSystemAttributes(ChangeExtension(ini.Path(), L".txt"),
                                  flag(SettingKey::MakeHistoryFileHidden),
                                  flag(SettingKey::MakeHistoryFileSystem));
      break;
  }
  return true;
}

std::uint32_t ColorRefFor(Color value, int fallback_index) {
  return ResolveColor(value, fallback_index, [](int index) { return std::uint32_t(GetSysColor(index)); });
}

}  // namespace ondrix
