#include "sum/entry_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engines/file_stream.h"
#include "sum/entry_rules.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace ondrix {
namespace {

OpenedEntry Failure(int error_number) {
  OpenedEntry entry;
  entry.reason = SystemErrorText(error_number);
  entry.missing = error_number == ENOENT;
  return entry;
}

OpenedEntry NotRegular() {
  OpenedEntry entry;
  entry.reason = std::string(kNotRegularFile);
  return entry;
}

#ifdef _WIN32
// A disk file and not a folder: consoles, pipes and other devices are of
// other types.
bool IsRegularHandle(int fd) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileInformationByHandle(handle, &info) &&
         !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

OpenedEntry OpenChecked(const std::filesystem::path& path) {
  errno = 0;
  const int fd = _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return Failure(errno ? errno : ENOENT);
  if (!IsRegularHandle(fd)) {
    _close(fd);
    return NotRegular();
  }
  std::FILE* file = _fdopen(fd, "rb");
  if (!file) {
    const int err = errno ? errno : EIO;
    _close(fd);
    return Failure(err);
  }
  return {std::make_unique<FileStream>(file), {}, false};
}
#else
OpenedEntry OpenChecked(const std::filesystem::path& path) {
  // O_NONBLOCK: opening a FIFO to read returns at once instead of waiting
  // for a writer. O_NOCTTY: a terminal never becomes ours.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Failure(errno);
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    const int err = errno;
    close(fd);
    return Failure(err);
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    return S_ISDIR(st.st_mode) ? Failure(EISDIR) : NotRegular();
  }
  // A regular file never blocks; the flag goes so that reads stay plain.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd, "rb");
  if (!file) {
    const int err = errno;
    close(fd);
    return Failure(err);
  }
  return {std::make_unique<FileStream>(file), {}, false};
}
#endif

}  // namespace

OpenedEntry OpenRegularFile(const std::filesystem::path& path) {
  // Looking first leaves a device unopened: opening some has effects of its
  // own (a tape rewinds, a modem line rises).
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::directory) return Failure(EISDIR);
  if (!ec && std::filesystem::exists(status) && status.type() != std::filesystem::file_type::regular)
    return NotRegular();
  return OpenChecked(path);
}

}  // namespace ondrix
