/*
 * Reads a file through a Win32 handle for the calculation, and each failed call throws the
 * system's error text. A disk file is read through ReadAhead, which refills from ReadOnce; other
 * handle types call ReadOnce directly. ReadCancellerForThisThread, created on the reading thread,
 * lets another thread abort that thread's blocking ReadFile. The aborted read then surfaces from
 * ThrowLastError as EStreamCancelled instead of EStreamError.
 */
#include "win/file_read_stream.h"

#include "text/utf.h"
#include "win/last_error.h"

namespace ondrix::win {
namespace {

[[noreturn]] void ThrowLastError() {
  // The code is read first, before any other call can replace it.
  const DWORD code = ::GetLastError();
  // CancelSynchronousIo from the thread that stops the calculation.
  if (code == ERROR_OPERATION_ABORTED) throw EStreamCancelled(WideToUtf8(SystemErrorText(code)));
  throw EStreamError(WideToUtf8(SystemErrorText(code)));
}

}  // namespace

// Closes the handle the constructor took over.
WinFileStream::~WinFileStream() { ::CloseHandle(file_); }

std::int64_t WinFileStream::Size() {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file_, &size)) ThrowLastError();
  return size.QuadPart;
}

// Example: the system position is 1,048,576 and 4,096 bytes are buffered but not yet handed out,
// so this returns 1,044,480.
std::int64_t WinFileStream::Position() {
  LARGE_INTEGER zero{}, position{};
  if (!::SetFilePointerEx(file_, zero, &position, FILE_CURRENT)) ThrowLastError();
  // What was read ahead has not been handed out yet.
  return position.QuadPart - std::int64_t(read_ahead_.Buffered());
}

// Returns the bytes ReadFile delivered, which can be fewer than asked for and are 0 at end of
// file.
std::size_t WinFileStream::ReadOnce(void* to, std::size_t count) {
  // ReadFile takes a 32-bit count; the pieces are far smaller.
  const DWORD want = count > 0x40000000u ? 0x40000000u : DWORD(count);
  DWORD got = 0;
  if (!::ReadFile(file_, to, want, &got, nullptr)) ThrowLastError();
  return got;
}

std::size_t WinFileStream::Read(void* buffer, std::size_t count) {
  // read_ahead_on_ is fixed at construction: only a FILE_TYPE_DISK handle is read ahead.
  if (!read_ahead_on_) return ReadOnce(buffer, count);
  return read_ahead_.Read(buffer, count,
                          [this](void* to, std::size_t n) { return ReadOnce(to, n); });
}

ByteSpan WinFileStream::ReadSpan(void* buffer, std::size_t count) {
  // Without read-ahead, the span comes from IByteStream's own ReadSpan.
  if (!read_ahead_on_) return IByteStream::ReadSpan(buffer, count);
  return read_ahead_.ReadSpan(buffer, count,
                              [this](void* to, std::size_t n) { return ReadOnce(to, n); });
}

OpenedStream OpenFileStream(const std::wstring& path) {
  const std::wstring api_path = ExtendedLengthPath(path);
  // Only FILE_SHARE_READ is granted, so the open fails while another handle writes, and later
  // writers are refused while this one is open.
  HANDLE file = ::CreateFileW(api_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN,
                              nullptr);
  // On failure the stream is null and the text explains why; "Error N" is used when the system has
  // no text for the code.
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD code = ::GetLastError();
    std::wstring text = SystemErrorText(code);
    if (text.empty()) text = L"Error " + std::to_wstring(code);
    return {nullptr, std::move(text)};
  }
  return {std::make_unique<WinFileStream>(file), {}};
}

namespace {

// Owns the duplicated thread handle and closes it once in its destructor; copying is deleted so no
// second close can happen.
class ThreadReadCanceller final : public IReadCanceller {
 public:
  explicit ThreadReadCanceller(HANDLE thread) noexcept : thread_(thread) {}
  ~ThreadReadCanceller() override { ::CloseHandle(thread_); }
  ThreadReadCanceller(const ThreadReadCanceller&) = delete;
  ThreadReadCanceller& operator=(const ThreadReadCanceller&) = delete;

  Result CancelRead() override {
    if (::CancelSynchronousIo(thread_)) return Result::kCancelled;
    // ERROR_NOT_FOUND means the thread had no synchronous I/O pending, which is reported apart
    // from a real failure.
    return ::GetLastError() == ERROR_NOT_FOUND ? Result::kNoReadPending : Result::kFailed;
  }

 private:
  HANDLE thread_;
};

}  // namespace

std::unique_ptr<IReadCanceller> ReadCancellerForThisThread() {
  // CancelSynchronousIo needs a real handle with the terminate right; the
  // pseudo handle of GetCurrentThread means "the caller" in any thread.
  HANDLE thread = nullptr;
  if (!::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &thread,
                         THREAD_TERMINATE, FALSE, 0))
    return nullptr;
  // The canceller must be made on the thread that reads; it may then be used from any other
  // thread.
  return std::make_unique<ThreadReadCanceller>(thread);
}

}  // namespace ondrix::win
