// The calculation as the window runs it: the start, the "Calculate" /
// "Cancel" button, the automatic start on a type change, the abort, and the
// progress timer that finishes the job as completed, aborted or failed.
// The worker itself and its flags live in job/calc_job.h.
#include "engines/checksum_types.h"
#include "job/progress_text.h"
#include "settings/ini_file.h"
#include "startup/file_info.h"
#include "ui/main_window.h"
#include "win/app_cursor.h"

namespace ondrix::ui {

ChecksumType MainWindow::CheckedType() {
  for (int n = 1; n <= static_cast<int>(kChecksumTypeCount); ++n) {
    if (Selector(n)->Checked()) {
      if (const ChecksumTypeInfo* type = FindTypeBySelector(n)) return type->type;
    }
  }
  return ChecksumType::MD5;
}

void MainWindow::StartCalculation() {
  // A pending update check waits for no calculation and is not resumed.
  update_timer_.SetEnabled(false);
  update_delay_timer_.SetEnabled(false);
  scheduled_check_held_ = false;
  Calc.start_tick = static_cast<std::uint32_t>(desktop_.TickCount());
  // The same open the worker makes, so a locked file is reported here.
  const std::wstring error = TryOpenFile(SelectedFile.path);
  if (!error.empty()) {
    ShowMessage(L"Cannot access file " + FileNameOf(SelectedFile.path) + L"\r\r\n" + error, L"Error",
                win::MessageIcon::Error);
    Calc.idle = 1;
    return;
  }
  // The type is taken only now: a start that fails leaves the result shown
  // paired with the type it was computed with.
  const ChecksumTypeInfo& type = TypeInfo(CheckedType());
  Calc.type_key = std::string(type.key);
  // The size and name of the file being read, measured anew: the file may
  // have grown or shrunk since it was selected, and the worker hashes it as
  // it is now.
  SelectedFile.size = GetFileSize64(SelectedFile.path);
  file_size_label_.SetCaption(FormatSizeText(SelectedFile.size, L""));
  file_name_label_.SetCaption(FileNameOf(SelectedFile.path));
  // Nothing that would change the job is usable while it runs; the
  // button becomes "Cancel".
  for (win::Control* c : std::initializer_list<win::Control*>{
           &copy_details_button_, &calculate_again_button_, &open_file_button_, &save_file_button_,
           &match_indicator_, &mismatch_indicator_, &length_differs_indicator_, &checksum_field_,
           &expected_field_, &type_list_, &type_selector1_, &type_selector2_, &type_selector3_,
           &type_selector4_}) {
    c->SetEnabled(false);
  }
  calculate_button_.SetCaption(L"Cancel");
  calculate_button_.SetGlyph(cancel_glyph_button_.GetGlyph());
  win::SetAppCursor(IDC_WAIT);
  // The worker gets its own copy of the file and type.
  Calc.running = 1;
  Job.SelectedFilePath = SelectedFile.path;
  Job.SelectedType = type.type;
  // Drops are refused from here until the job ends. Switched off on this
  // thread: from the worker it would be a cross-thread style change that
  // waits for this thread's message loop.
  ::DragAcceptFiles(Hwnd(), FALSE);
  Job.Start();
  progress_timer_.SetEnabled(true);
}

void MainWindow::OnCalculateButton() {
  if (calculate_button_.Caption() == L"Cancel") {
    // The abort goes through the key handling, exactly like Esc.
    ::PostMessageW(Hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    return;
  }
  if (SelectedFile.path.empty()) return;
  Calc.idle = 0;
  update_delay_timer_.SetEnabled(false);
  StartCalculation();
  ReadFileTimes(SelectedFile.path);
}

// The hidden selector follows the list; a change made by the user may start
// a calculation, one made by the program never does.
void MainWindow::OnTypeListChange(bool by_user) {
  if (const ChecksumTypeInfo* type = FindTypeByComboIndex(type_list_.ItemIndex())) {
    Selector(type->selector)->SetChecked(true);
  }
  if (by_user && calc_on_type_change_item_.Checked()) calculate_button_.Click();
}

// Esc while a calculation is about to run or runs. The worker is only told
// to stop; the next tick joins it and shows the abort.
// Until that tick the checksum field still holds the previous result while
// the type is already the new one: the commands that take the result stay
// disabled (the rest were disabled at the start), so nothing pairs the two.
void MainWindow::AbortCalculation() {
  Calc.idle = 1;
  Calc.running = 0;
  Job.RequestAbort();
  for (win::FlatButton* b : {&copy_checksum_button_, &notepad_details_button_}) b->SetEnabled(false);
}

void MainWindow::OnProgressTick() {
  // Ticks only count while a job is running or waits to be finished.
  if (!progress_timer_.Enabled()) return;
  const JobOutcome outcome = Job.Outcome();
  if (outcome == JobOutcome::Running) {
    if (const auto percent = ProgressPercent(Job.ProgressBytes(), SelectedFile.size)) {
      const ProgressTexts texts =
          BuildProgressTexts(*percent, SelectedFile.path, file_name_in_title_item_.Checked());
      SetStatusText(texts.status);
      ApplyTitleTexts(texts.title);
    }
  } else {
    calculate_button_.SetCaption(L"Calculate");
    calculate_button_.SetGlyph(calculate_glyph_button_.GetGlyph());
    switch (outcome) {
      case JobOutcome::Completed:
        CompleteCalculation();
        break;
      case JobOutcome::Failed:
        FinishFailedCalculation();
        break;
      default:
        FinishAbortedCalculation();
        break;
    }
  }
  // No control keeps the keyboard focus while the job runs.
  if (::GetFocus() != nullptr && ::IsChild(Hwnd(), ::GetFocus())) ::SetFocus(Hwnd());
}

void MainWindow::EnableControlsAfterCalculation() {
  for (win::Control* c : std::initializer_list<win::Control*>{
           &copy_checksum_button_, &copy_details_button_, &notepad_details_button_, &calculate_button_, &help_button_,
           &calculate_again_button_, &options_button_, &open_file_button_, &save_file_button_,
           &match_indicator_, &mismatch_indicator_, &length_differs_indicator_, &checksum_field_,
           &expected_field_, &type_list_, &type_selector1_, &type_selector2_, &type_selector3_,
           &type_selector4_}) {
    c->SetEnabled(true);
  }
  ApplyColors();
  win::SetAppCursor(nullptr);
}

// What every ending shows once the worker is gone: the checksum text, drops
// accepted again, the title of the selected file, the comparison.
void MainWindow::EndCalculationDisplay(std::wstring_view checksum_text) {
  EnableControlsAfterCalculation();
  checksum_field_.SetText(checksum_text);
  ::DragAcceptFiles(Hwnd(), TRUE);
  UpdateTitleBar();
  CompareChecksums();
  SetBalloonTip(checksum_field_, 0, L"", checksum_field_.Text());
  SetBalloonTip(expected_field_, 0, L"", expected_field_.Text());
}

// The worker has published its outcome: stop watching it, wait for its
// thread and free what it held.
void MainWindow::EndFinishedWorker() {
  progress_timer_.SetEnabled(false);
  Calc.running = 0;
  Job.JoinWorker();
  Job.ReleaseStream();
  Job.ReleaseEngine(Calc.type_key);
}

void MainWindow::CompleteCalculation() {
  EndFinishedWorker();
  Calc.idle = 1;
  SetStatusText(CompletedStatusText(elapsed_time_item_.Checked(), Calc.start_tick,
                                    static_cast<std::uint32_t>(desktop_.TickCount())));
  EndCalculationDisplay(Job.ResultChecksum);
  if (save_last_type_item_.Checked() && Launch.with_argument == 0) {
    // A refused write is reported, and the rest of the completion still runs.
    try {
      SaveSettingGroup(SettingsGroup::SaveLastChecksumType);
    } catch (const ESettingsWrite& e) {
      ShowCriticalError(e.Message());
    }
  }
  Launch.with_argument = 0;
  AppendHistory(history_item_.Checked());
  if (flash_taskbar_item_.Checked()) FlashTaskbar();
  ::BringWindowToTop(Hwnd());
}

void MainWindow::FinishAbortedCalculation() {
  progress_timer_.SetEnabled(false);
  Calc.running = 0;
  // Never waits for the worker: a read it is stuck in is cancelled and the
  // worker is let go with its stream and engine; it writes nothing more.
  Job.StopWithoutWaiting();
  Job.ReleaseStream();
  SetStatusText(kStatusAborted);
  Calc.idle = 1;
  EndCalculationDisplay(kAbortedChecksumText);
  Job.ReleaseEngine(Calc.type_key);
  if (flash_taskbar_item_.Checked()) FlashTaskbar();
  ::BringWindowToTop(Hwnd());
}

// The worker could not open or read the file, or met an error it could not
// handle: no checksum is shown or written, the type is not stored, and the
// user learns which file failed and why.
void MainWindow::FinishFailedCalculation() {
  EndFinishedWorker();
  Calc.idle = 1;
  SetStatusText(kStatusIdle);
  EndCalculationDisplay(L"");
  if (flash_taskbar_item_.Checked()) FlashTaskbar();
  ShowMessage(Job.FailureText, L"Error", win::MessageIcon::Error);
}

void MainWindow::FlashTaskbar() { desktop_.FlashTaskbar(Hwnd(), 1); }

// Closing stops the worker and lets go of what it held, without waiting for
// a read; the flags stay as they are.
void MainWindow::StopCalculationForClose() {
  if (Calc.running != 1) return;
  Job.StopWithoutWaiting();
  Job.ReleaseStream();
  Job.ReleaseEngine(Calc.type_key);
}

}  // namespace ondrix::ui
