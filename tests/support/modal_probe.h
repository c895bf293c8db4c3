// Looks into a modal dialog the code under test shows, from inside the
// dialog's own message loop (a thread timer fires there). A probe that
// does not find its dialog fails the test and ends whatever dialog this
// thread shows, and a watchdog ends a dialog that stays open: a missing or
// stuck dialog fails the test at once instead of hanging it until the
// suite's time-out.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace ondrix::test {

// Ends every dialog (window class #32770) of this thread with `result`;
// returns how many it ended.
inline int EndThreadDialogs(INT_PTR result) {
  struct Context {
    INT_PTR result;
    int ended = 0;
  } context{result};
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM param) -> BOOL {
        wchar_t class_name[16] = {};
        ::GetClassNameW(window, class_name, 16);
        if (std::wstring_view(class_name) == L"#32770" && ::IsWindowVisible(window)) {
          auto& c = *reinterpret_cast<Context*>(param);
          ::EndDialog(window, c.result);
          ++c.ended;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&context));
  return context.ended;
}

// One probe at a time: create it, then show the dialog. `inspect` runs once,
// `delay_ms` after, with the dialog of this thread captioned `caption`; it
// must close the dialog (post a key or a command). The dialog is ended
// with IDABORT when the probe does not find it, or when it is still open
// `watchdog_ms` after the probe was made.
class ModalProbe {
 public:
  ModalProbe(std::wstring caption, std::function<void(HWND dialog)> inspect, UINT delay_ms = 300,
             UINT watchdog_ms = 10000)
      : caption_(std::move(caption)), inspect_(std::move(inspect)) {
    active_ = this;
    probe_timer_ = ::SetTimer(nullptr, 0, delay_ms, &ModalProbe::OnProbe);
    watchdog_timer_ = ::SetTimer(nullptr, 0, watchdog_ms, &ModalProbe::OnWatchdog);
  }
  ~ModalProbe() {
    ::KillTimer(nullptr, probe_timer_);
    ::KillTimer(nullptr, watchdog_timer_);
    active_ = nullptr;
  }
  ModalProbe(const ModalProbe&) = delete;
  ModalProbe& operator=(const ModalProbe&) = delete;

  bool Found() const { return found_; }
  bool TimedOut() const { return timed_out_; }

 private:
  static void CALLBACK OnProbe(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    ModalProbe* self = active_;
    if (self == nullptr || timer != self->probe_timer_) return;
    HWND dialog = ::FindWindowW(L"#32770", self->caption_.c_str());
    if (dialog != nullptr && ::GetWindowThreadProcessId(dialog, nullptr) != ::GetCurrentThreadId()) dialog = nullptr;
    if (dialog == nullptr) {
      const int ended = EndThreadDialogs(IDABORT);
      ADD_FAILURE() << "no dialog captioned " << ::testing::PrintToString(self->caption_)
                    << " is open; ended " << ended << " other dialog(s) of this thread";
      return;
    }
    self->found_ = true;
    self->inspect_(dialog);
  }
  static void CALLBACK OnWatchdog(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    ModalProbe* self = active_;
    if (self == nullptr || timer != self->watchdog_timer_) return;
    self->timed_out_ = true;
    const int ended = EndThreadDialogs(IDABORT);
    ADD_FAILURE() << "a dialog was still open after the watchdog's time; ended " << ended;
  }

  static inline ModalProbe* active_ = nullptr;
  std::wstring caption_;
  std::function<void(HWND)> inspect_;
  UINT_PTR probe_timer_ = 0;
  UINT_PTR watchdog_timer_ = 0;
  bool found_ = false;
  bool timed_out_ = false;
};

}  // namespace ondrix::test
