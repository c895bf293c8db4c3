/*
 * Answers what the system knows about a file: whether it opens for reading, its size and its three
 * times from a directory search, the shell's size text, and the paths of a drop. The size and time
 * queries both go through FindEntry, which refuses wildcard paths and searches under
 * win::ExtendedLengthPath. Times go from UTC to local time and are formatted by FileTimeText,
 * using the user's short date and the locale's time separator.
 */
#include "startup/file_info.h"

#include <shlwapi.h>

#include <cwchar>

#include "win/file_read_stream.h"
#include "startup/file_info_text.h"
#include "win/handles.h"

namespace ondrix {
namespace {

// A directory search treats '*' and '?' as patterns; no file name holds
// them, so such a path names no file rather than whichever file matches.
bool HasWildcard(std::wstring_view path) {
  // The "\\?\" prefix holds a '?' of its own, so it is stripped before the check; "\\?\C:\a.txt"
  // then has no wildcard.
  if (path.starts_with(L"\\\\?\\")) path.remove_prefix(4);
  return path.find_first_of(L"*?") != std::wstring_view::npos;
}

// The directory entry of `path`, or nothing: a wildcard would match some
// other file, so a path with one finds nothing.
win::UniqueFind FindEntry(const std::wstring& path, WIN32_FIND_DATAW& data) {
  if (HasWildcard(path)) return {};
  return win::UniqueFind(::FindFirstFileW(win::ExtendedLengthPath(path).c_str(), &data));
}

std::wstring LocaleText(LCTYPE type, std::wstring_view fallback) {
  wchar_t buffer[16] = {};
  // The returned count includes the terminating null, so 1 means an empty value and 0 a failure;
  // both fall back.
  if (::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 16) > 1) return buffer;
  return std::wstring(fallback);
}

std::wstring TextOfFileTime(const FILETIME& utc) {
  SYSTEMTIME utc_parts{}, local{};
  if (!::FileTimeToSystemTime(&utc, &utc_parts)) return std::wstring(kUnknownFileTimeText);
  if (!::SystemTimeToTzSpecificLocalTime(nullptr, &utc_parts, &local))
    return std::wstring(kUnknownFileTimeText);
  return FileTimeText(local);
}

}  // namespace

std::wstring TryOpenFile(const std::wstring& path) {
  OpenedStream opened = win::OpenFileStream(path);
  return opened.stream ? std::wstring() : opened.error_text;
}

std::int64_t GetFileSize64(const std::wstring& path) {
  WIN32_FIND_DATAW data{};
  const win::UniqueFind find = FindEntry(path, data);
  // A directory is found by the search but reported as 0. Otherwise the halves are joined: high 1
  // and low 5 give 4294967301.
  if (!find || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
  return std::int64_t((std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
}

std::wstring FileTimeText(const SYSTEMTIME& local_time) {
  std::wstring text;
  // A first call with no buffer returns the length including the null. The second call fills the
  // buffer, and the resize to n - 1 drops the null.
  const int n = ::GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &local_time, nullptr,
                                  nullptr, 0, nullptr);
  if (n > 1) {
    text.resize(std::size_t(n));
    ::GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &local_time, nullptr,
                      text.data(), n, nullptr);
    text.resize(std::size_t(n - 1));
  }
  const std::wstring separator = LocaleText(LOCALE_STIME, L":");
  wchar_t part[8];
  const auto two_digits = [&](WORD value) {
    // %02u pads to two digits, so 7 becomes "07".
    std::swprintf(part, 8, L"%02u", unsigned(value));
    return std::wstring(part);
  };
  text += L' ';
  text += two_digits(local_time.wHour) + separator + two_digits(local_time.wMinute) + separator +
          two_digits(local_time.wSecond);
  return text;
}

FileTimeTexts ReadFileTimes(const std::wstring& path) {
  FileTimeTexts texts;
  WIN32_FIND_DATAW data{};
  const win::UniqueFind find = FindEntry(path, data);
  // With no entry, all three texts keep their default "?".
  if (!find) return texts;
  texts.created = TextOfFileTime(data.ftCreationTime);
  texts.modified = TextOfFileTime(data.ftLastWriteTime);
  texts.accessed = TextOfFileTime(data.ftLastAccessTime);
  return texts;
}

std::wstring ShortSizeText(std::int64_t size) {
  wchar_t buffer[255] = {};
  if (!::StrFormatByteSizeW(size, buffer, 255)) return {};
  return buffer;
}

std::wstring FormatSizeText(std::int64_t size, std::wstring_view separator) {
  return FormatSizeText(ShortSizeText(size), size, separator);
}

// Index 0xFFFFFFFF asks DragQueryFileW for the number of dropped items rather than a path.
unsigned DroppedItemCount(HDROP drop) { return ::DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0); }

std::wstring ReadDroppedPath(HDROP drop, unsigned index) {
  if (index >= DroppedItemCount(drop)) return {};
  const UINT length = ::DragQueryFileW(drop, index, nullptr, 0);
  std::wstring path(std::size_t(length) + 1, L'\0');
  // The buffer size passed includes room for the null. Resizing to the copied count drops that
  // null.
  const UINT copied = ::DragQueryFileW(drop, index, path.data(), length + 1);
  path.resize(copied);
  return path;
}

}  // namespace ondrix
