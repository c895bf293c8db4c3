#include "sum/entry_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engines/file_stream.h"
#include "engines/read_ahead.h"
#include "sum/entry_rules.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace ondrix {
namespace {

// A stream on a C stream already open; the same reading as FileStream's.
class OpenFileStream final : public IByteStream {
 public:
  explicit OpenFileStream(std::FILE* file) : file_(file) { std::setvbuf(file_, nullptr, _IONBF, 0); }
  ~OpenFileStream() override { std::fclose(file_); }
  OpenFileStream(const OpenFileStream&) = delete;
  OpenFileStream& operator=(const OpenFileStream&) = delete;

  std::int64_t Size() override {
#ifdef _WIN32
    struct _stat64 st {};
    if (_fstat64(_fileno(file_), &st) != 0) throw EStreamError(SystemErrorText(errno));
#else
    struct stat st {};
    if (fstat(fileno(file_), &st) != 0) throw EStreamError(SystemErrorText(errno));
#endif
    return std::int64_t(st.st_size);
  }
  std::int64_t Position() override { return position_; }
  std::size_t Read(void* buffer, std::size_t count) override {
    const std::size_t n = read_ahead_.Read(
        buffer, count, [this](void* to, std::size_t want) { return ReadPiece(to, want); });
    position_ += std::int64_t(n);
    return n;
  }
  ByteSpan ReadSpan(void* buffer, std::size_t count) override {
    const ByteSpan span = read_ahead_.ReadSpan(
        buffer, count, [this](void* to, std::size_t want) { return ReadPiece(to, want); });
    position_ += std::int64_t(span.size);
    return span;
  }

 private:
  std::size_t ReadPiece(void* to, std::size_t want) {
    std::clearerr(file_);  // a file that grows is read to its new end
    errno = 0;
    const std::size_t got = std::fread(to, 1, want, file_);
    if (got < want && std::ferror(file_)) {
      const int err = errno ? errno : EIO;
      std::clearerr(file_);
      throw EStreamError(SystemErrorText(err));
    }
    return got;
  }

  std::FILE* file_;
  ReadAhead read_ahead_;
  std::int64_t position_ = 0;
};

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
  return {std::make_unique<OpenFileStream>(file), {}, false};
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
  return {std::make_unique<OpenFileStream>(file), {}, false};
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
