// The comparison of the computed and the expected checksum with its three
// indicators, the clipboard commands, and the file details report on the
// clipboard or in Notepad.
#include <memory>

#include "settings/ini_file.h"
#include "verify/clipboard.h"
#include "verify/clipboard_text.h"
#include "verify/notepad_report.h"
#include "startup/file_info.h"
#include "ui/main_window.h"

namespace ondrix::ui {
namespace {

std::wstring LocaleUpper(std::wstring_view text) {
  std::wstring out(text);
  if (!out.empty()) ::CharUpperBuffW(out.data(), static_cast<DWORD>(out.size()));
  return out;
}

std::wstring SelectedText(const win::Edit& edit) {
  const auto [start, end] = edit.Selection();
  const std::wstring text = edit.Text();
  if (start < 0 || end <= start || static_cast<std::size_t>(start) >= text.size()) return {};
  return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

win::MessageIcon IconOf(BoxKind kind) {
  switch (kind) {
    case BoxKind::Error:
      return win::MessageIcon::Error;
    case BoxKind::Warning:
      return win::MessageIcon::Warning;
    default:
      return win::MessageIcon::Information;
  }
}

}  // namespace

MainWindow::TempFilesAtExit::~TempFilesAtExit() { DeleteTempFilesAtExit(); }

void MainWindow::WireCalculationCommands() {
  expected_field_.OnChange = [this] { CompareChecksums(); };
  match_indicator_.OnClick = [this] { IndicatorClick(CompareVerdict::Match); };
  mismatch_indicator_.OnClick = [this] { IndicatorClick(CompareVerdict::Mismatch); };
  length_differs_indicator_.OnClick = [this] { IndicatorClick(CompareVerdict::LengthMismatch); };
  // The buttons differ from their keys: the paste button empties the field
  // first, the copy button always takes the whole checksum, neither reports.
  paste_button_.OnClick = [this] { PasteButtonClick(); };
  copy_checksum_button_.OnClick = [this] { CopyChecksumButtonClick(); };
  // Ctrl+I opens the report whatever checksum_field_ holds; the button needs a checksum.
  notepad_details_button_.OnClick = [this] {
    if (!checksum_field_.Text().empty()) ShowDetailsInNotepad();
  };
  file_name_label_.OnClick = [this] { OnFileNameClick(); };
  file_name_label_.OnMouseEnter = [this] { OnFileNameMouseEnter(); };
  file_name_label_.OnMouseLeave = [this] { OnFileNameMouseLeave(); };
  // The tip of either field shows the computed checksum when the pointer
  // comes to it.
  checksum_field_.OnMouseEnter = [this] { SetBalloonTip(checksum_field_, 0, L"", checksum_field_.Text()); };
  expected_field_.OnMouseEnter = [this] { SetBalloonTip(expected_field_, 0, L"", checksum_field_.Text()); };
}

void MainWindow::CompareChecksums() {
  // Putting the trimmed text back runs this handler again; that run has
  // nothing to trim, so this one goes on with the same text.
  if (comparing_) return;
  const std::wstring field = expected_field_.Text();
  const CompareOutcome outcome = ondrix::CompareChecksums(checksum_field_.Text(), field);
  if (outcome.expected != field) {
    comparing_ = true;
    expected_field_.SetText(outcome.expected);
    comparing_ = false;
  }
  match_indicator_.SetVisible(outcome.verdict == CompareVerdict::Match);
  mismatch_indicator_.SetVisible(outcome.verdict == CompareVerdict::Mismatch);
  length_differs_indicator_.SetVisible(outcome.verdict == CompareVerdict::LengthMismatch);
  SetBalloonTip(expected_field_, 0, L"", expected_field_.Text());
}

void MainWindow::IndicatorClick(CompareVerdict verdict) {
  const IndicatorBox box =
      BuildIndicatorBox(verdict, checksum_field_.Text(), expected_field_.Text(), LocaleUpper);
  ShowMessage(box.text, box.title, IconOf(box.kind));
}

void MainWindow::PasteChecksumFromClipboard() {
  const std::optional<std::wstring> text = GetClipboardText();
  if (!text) return;
  if (const std::optional<std::wstring> cleaned = CleanPastedChecksum(*text))
    expected_field_.SetText(*cleaned);
}

void MainWindow::PasteButtonClick() {
  if (!GetClipboardText()) return;
  expected_field_.SetText(L"");
  PasteChecksumFromClipboard();
}

void MainWindow::PasteChecksumKey() {
  // The selection of the compare field gives way to the pasted text.
  if (::GetFocus() == expected_field_.Hwnd()) expected_field_.ReplaceSelection(L"");
  PasteChecksumFromClipboard();
  SetStatusText(L"Checksum pasted from clipboard");
}

void MainWindow::CopyChecksumButtonClick() {
  SetClipboardText(ReplaceLineBreaksBySpaces(checksum_field_.Text()), Hwnd());
}

void MainWindow::CopyChecksumKey() {
  const HWND focus = ::GetFocus();
  const CopyFocus where = focus == checksum_field_.Hwnd()   ? CopyFocus::ComputedField
                          : focus == expected_field_.Hwnd() ? CopyFocus::ExpectedField
                                                            : CopyFocus::Elsewhere;
  const std::wstring computed_selection =
      where == CopyFocus::ComputedField ? SelectedText(checksum_field_) : L"";
  const std::wstring expected_selection =
      where == CopyFocus::ExpectedField ? SelectedText(expected_field_) : L"";
  SetClipboardText(CopyKeyText(where, checksum_field_.Text(), computed_selection, expected_selection),
                   Hwnd());
  SetStatusText(L"Checksum copied to clipboard");
}

void MainWindow::CopyRowKey() {
  const std::wstring checksum = checksum_field_.Text();
  if (checksum.empty()) return;
  const std::vector<std::wstring> lines{
      BuildChecksumRow(SelectedFile.path, checksum, save_asterisk_item_.Checked())};
  SetClipboardTextWithRtf(JoinLinesCrLf(lines), BuildRichText(lines), Hwnd());
  SetStatusText(L"Row copied to clipboard");
}

FileDetailsInputs MainWindow::DetailsInputs() const {
  FileDetailsInputs in;
  in.name_field_text = file_name_label_.Caption();
  in.selected_file_path = SelectedFile.path;
  in.size_text = FormatSizeText(SelectedFile.size, L" ");
  in.created_text = SelectedFile.created_text;
  in.modified_text = SelectedFile.modified_text;
  in.accessed_text = SelectedFile.accessed_text;
  in.calc_type_key = Calc.type_key;
  in.computed = checksum_field_.Text();
  in.expected = expected_field_.Text();
  in.asterisk = save_asterisk_item_.Checked();
  return in;
}

void MainWindow::CopyDetailsToClipboard() {
  const std::vector<std::wstring> lines = BuildFileDetails(DetailsInputs());
  SetClipboardTextWithRtf(JoinLinesCrLf(lines), BuildRichText(lines), Hwnd());
  SetStatusText(L"File details copied to clipboard");
}

void MainWindow::ShowDetailsInNotepad() {
  const std::vector<std::wstring> lines = BuildFileDetails(DetailsInputs());
  // Notepad is started through the desktop, which keeps its process so the
  // report file can go once Notepad has read it.
  const ProgramLauncher launch = [this](const std::wstring& program, const std::wstring& parameters) {
    win::StartResult started = desktop_.Start(win::StartRequest{.verb = L"open",
                                                                .file = program,
                                                                .parameters = parameters,
                                                                .show = SW_SHOWNORMAL,
                                                                .want_process = true});
    ProgramLaunch result;
    result.started = started.ok;
    if (started.ok && started.process) {
      auto process = std::make_shared<win::UniqueHandle>(std::move(started.process));
      result.wait_until_idle = [process](DWORD timeout_ms) {
        return ::WaitForInputIdle(process->Get(), timeout_ms) == 0;
      };
    }
    return result;
  };
  const NotepadReportResult result = ShowReportInNotepad(lines, launch);
  if (result == NotepadReportResult::NoTempFile || result == NotepadReportResult::NotWritten) return;
  SetStatusText(L"Notepad opened with file details");
}

}  // namespace ondrix::ui
