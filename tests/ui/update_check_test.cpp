// The update check in the window: the delay after start, "Check now !" and
// each of its boxes, the date it records, the notice panel, and a window
// that keeps answering while the document is fetched.
#include "tests/support/local_http_server.h"

#include "tests/ui/ui_fixture.h"

#include <new>
#include <string>
#include <system_error>
#include <thread>

#include "text/product_text.h"
#include "update/notice_texts.h"
#include "win/http_get.h"

namespace ondrix::ui::testing {
namespace {

using ondrix::testing::LocalHttpServer;
using win::MessageButtons;
using win::MessageIcon;

constexpr wchar_t kToday[] = L"2026-03-15";  // the fixture's clock

// A fetch the server answered: ok stays true even with a status such as 404, so the tests can set
// it apart from the default-constructed HttpResult they use for a connection that never happened.
win::HttpResult Document(std::string body, int status = 200) {
  win::HttpResult result;
  result.ok = true;
  result.status = status;
  result.body = std::move(body);
  return result;
}

// CheckNow asserts that the click was handled, so a test stops at once if the menu item did
// nothing.
class UpdateCheckTest : public UiTest {
 protected:
  // "Check now !" as the menu runs it.
  void CheckNow() { ASSERT_TRUE(form->ClickMenuItem(form->check_now_item_)); }
};

// A last check two weeks old and Param1=10 arm the delay timer at start. Four ticks leave it
// running; the fifth stops it and arms update_timer_, whose single tick performs the check and
// then disables itself.
TEST_F(UpdateCheckTest, DelayTimerStartsTheScheduledCheckOnItsFifthTick) {
  WriteIni("LastUpdateCheck=2026-03-01\r\nParam1=10\r\n");
  MainWindow& f = Start();
  ASSERT_TRUE(f.update_delay_timer_.Enabled());
  for (int i = 0; i < 4; ++i) f.update_delay_timer_.Tick();
  EXPECT_TRUE(f.update_delay_timer_.Enabled());
  EXPECT_FALSE(f.update_timer_.Enabled());
  // Set just before the fifth tick to show that the tick clears it: the check that follows must
  // count as scheduled, whatever a manual flag was left at.
  f.UpdateCheck.manual = 1;
  f.update_delay_timer_.Tick();
  EXPECT_FALSE(f.update_delay_timer_.Enabled());
  EXPECT_TRUE(f.update_timer_.Enabled());
  EXPECT_EQ(f.UpdateCheck.manual, 0);

  // A version equal to the program's own, so the check has no news to report.
  desktop.http_results.push_back(Document("LatestVersion=1.6.15\r\n"));
  f.update_timer_.Tick();
  EXPECT_FALSE(f.update_timer_.Enabled());
  ASSERT_EQ(desktop.http_urls.size(), 1u);
  EXPECT_EQ(desktop.http_urls[0], kVersionDocumentUrl);
  EXPECT_TRUE(desktop.messages.empty());  // the scheduled check says nothing of no news
  EXPECT_EQ(Stored(L"LastUpdateCheck"), kToday);
}

// With Param1 one below the value the first test uses, the scheduled check fetches nothing and
// leaves the stored date alone.
TEST_F(UpdateCheckTest, TheScheduledCheckWaitsForTheTenthShowing) {
  WriteIni("LastUpdateCheck=2026-03-01\r\nParam1=9\r\n");
  MainWindow& f = Start();
  // Ticked directly, without the delay timer, so the count gate must sit in the check itself and
  // not only on the delay path.
  f.update_timer_.Tick();
  EXPECT_TRUE(desktop.http_urls.empty());
  EXPECT_EQ(Stored(L"LastUpdateCheck"), L"2026-03-01");  // tried again at the next start
  // "Check now !" does not wait.
  desktop.http_results.push_back(Document("LatestVersion=1.6.15\r\n"));
  CheckNow();
  EXPECT_EQ(desktop.http_urls.size(), 1u);
  EXPECT_EQ(Stored(L"LastUpdateCheck"), kToday);
}

// A 404 sets the failure flag but shows no box, and the day still counts as checked.
TEST_F(UpdateCheckTest, TheScheduledCheckIsSilentAboutFailures) {
  WriteIni("LastUpdateCheck=2026-03-01\r\nParam1=10\r\n");
  MainWindow& f = Start();
  desktop.http_results.push_back(Document("LatestVersion=9", 404));
  f.update_timer_.Tick();
  EXPECT_EQ(f.UpdateCheck.failed, 1);
  EXPECT_TRUE(desktop.messages.empty());
  EXPECT_EQ(Stored(L"LastUpdateCheck"), kToday);
}

// Each case queues the answers the fake desktop returns in order. It expects exactly one box owned
// by the window, one request per queued answer, no program started and no exit. It also expects
// today's date stored, UpdateCount left unwritten and the window restored. An older version on the
// server gets the same question as a newer one. A blank NewVersionInfo with a NewVersionInfoURL
// triggers a second request, and losing that one turns the whole check into the error box.
TEST_F(UpdateCheckTest, CheckNowShowsOneBoxPerOutcomeAndRecordsTheDate) {
  const std::wstring question = DownloadQuestionText(L"Faster SHA-512");
  struct Case {
    const char* name;
    std::vector<win::HttpResult> answers;
    std::wstring text;
    MessageIcon icon;
    MessageButtons buttons;
  };
  const Case cases[] = {
      {"newer version", {Document("LatestVersion=1.7\r\nNewVersionInfo=Faster SHA-512\r\n")}, question,
       MessageIcon::Information, MessageButtons::YesNo},
      {"older version counts too", {Document("LatestVersion=1.6.14\r\nNewVersionInfo=Faster SHA-512\r\n")},
       question, MessageIcon::Information, MessageButtons::YesNo},
      {"same version", {Document("LatestVersion=1.6.15.0\r\n")}, std::wstring(kNoNewerVersionText),
       MessageIcon::Information, MessageButtons::Ok},
      {"no connection", {win::HttpResult{}}, std::wstring(kUpdateErrorText), MessageIcon::Warning,
       MessageButtons::Ok},
      {"not found", {Document("LatestVersion=1.7\r\n", 404)}, std::wstring(kUpdateErrorText),
       MessageIcon::Warning, MessageButtons::Ok},
      {"second document lost",
       {Document("LatestVersion=1.7\r\nNewVersionInfo=\r\nNewVersionInfoURL=http://h/n.txt\r\n"),
        Document("", 404)},
       std::wstring(kUpdateErrorText), MessageIcon::Warning, MessageButtons::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh window from Start and yesterday's date in the file, so the date
    // assertion sees a change.
    WriteIni("LastUpdateCheck=2026-03-14\r\nParam1=1\r\n");
    MainWindow& f = Start();
    // The fake desktop outlives every window, so anything Start recorded is cleared and only
    // CheckNow's effects are counted.
    desktop.messages.clear();
    desktop.http_urls.clear();
    for (const win::HttpResult& answer : c.answers) desktop.http_results.push_back(answer);
    // No declines the download question, so no page opens and the program does not end; the boxes
    // with only OK never read it.
    desktop.message_results.push_back(IDNO);
    CheckNow();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, c.text);
    EXPECT_EQ(desktop.messages[0].icon, c.icon);
    EXPECT_EQ(desktop.messages[0].buttons, c.buttons);
    EXPECT_EQ(desktop.messages[0].owner, f.Hwnd());
    EXPECT_EQ(desktop.http_urls.size(), c.answers.size());
    EXPECT_TRUE(desktop.starts.empty());
    EXPECT_FALSE(desktop.exit_code.has_value());
    EXPECT_EQ(Stored(L"LastUpdateCheck"), kToday);
    EXPECT_EQ(Stored(L"UpdateCount"), std::nullopt);
    // The window is back as it was.
    EXPECT_EQ(f.WindowTitle(), kFormTitle);
    EXPECT_FALSE(f.update_panel_.Visible());
    EXPECT_TRUE(f.work_area_.Visible());
    EXPECT_TRUE(f.caption_column_.Visible());
    // The leftover queues are cleared so an unused IDNO or answer cannot feed the next case.
    desktop.message_results.clear();
    desktop.http_results.clear();
  }
}

// On Yes the program ends, and by then the date is stored and the download page has been opened
// exactly once with the open verb.
TEST_F(UpdateCheckTest, YesOpensTheDownloadPageRecordsTheDateThenEnds) {
  WriteIni("LastUpdateCheck=2026-03-14\r\n");
  Start();
  desktop.http_results.push_back(Document("LatestVersion=1.7\r\nNewVersionInfo=New\r\n"));
  desktop.message_results.push_back(IDYES);
  std::optional<std::wstring> date_at_end;
  std::size_t starts_at_end = 0;
  // Runs at the moment the program ends, capturing the state that existed then, so the date write
  // and the page start are proven to come first.
  desktop.on_end_process = [&] {
    date_at_end = Stored(L"LastUpdateCheck");
    starts_at_end = desktop.starts.size();
  };
  CheckNow();
  ASSERT_TRUE(desktop.exit_code.has_value());
  EXPECT_EQ(date_at_end, kToday);
  ASSERT_EQ(starts_at_end, 1u);
  EXPECT_EQ(desktop.starts[0].verb, L"open");
  EXPECT_EQ(desktop.starts[0].file, kDownloadPageUrl);
}

// Once the settings file is gone, CheckNow makes no request and shows no box. It writes a new file
// holding today's date, UpdateCount 1 and CheckForUpdate 1.
TEST_F(UpdateCheckTest, WithoutASettingsFileOnlyTheDateIsRecorded) {
  MainWindow& f = Start();
  ::DeleteFileW(IniPath().c_str());
  CheckNow();
  EXPECT_TRUE(desktop.http_urls.empty());
  EXPECT_TRUE(desktop.messages.empty());
  EXPECT_EQ(Stored(L"LastUpdateCheck"), kToday);
  EXPECT_EQ(Stored(L"UpdateCount"), L"1");
  EXPECT_EQ(Stored(L"CheckForUpdate"), L"1");
  (void)f;
}

// While the settings file is held open elsewhere, the check gives up before any request or box,
// and the stored date stays the old one.
TEST_F(UpdateCheckTest, AnUnwritableSettingsFileStopsTheCheck) {
  WriteIni("LastUpdateCheck=2026-03-01\r\n");
  Start();
  // Another program holds the file open for writing.
  HANDLE held = ::CreateFileW(IniPath().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  CheckNow();
  ::CloseHandle(held);
  EXPECT_TRUE(desktop.http_urls.empty());
  EXPECT_TRUE(desktop.messages.empty());
  EXPECT_EQ(Stored(L"LastUpdateCheck"), L"2026-03-01");
}

// The handler runs on the helper thread while the fetch is pending. From there it checks that the
// window's thread still handles messages, that the window is disabled and titled as checking, and
// that the notice panel has replaced the work area and the caption column.
TEST_F(UpdateCheckTest, TheWindowKeepsAnsweringWithInputBlockedWhileItFetches) {
  WriteIni("LastUpdateCheck=2026-03-14\r\n");
  MainWindow& f = Start();
  bool answered = false, enabled = true, panel_shown = false, panels_hidden = false;
  std::wstring title;
  desktop.http_handler = [&](std::wstring_view) {
    // Asked from the helper thread: the window's thread must answer.
    DWORD_PTR result = 0;
    // A blocked window thread would make this fail after 3 s instead of hanging the test, because
    // SMTO_ABORTIFHUNG gives up on a hung thread.
    answered = ::SendMessageTimeoutW(f.Hwnd(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &result) != 0;
    enabled = ::IsWindowEnabled(f.Hwnd()) != FALSE;
    wchar_t text[128] = {};
    ::SendMessageTimeoutW(f.Hwnd(), WM_GETTEXT, 128, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 3000,
                          &result);
    title = text;
    // Either the Win32 visibility or the wrapper's own flag counts as shown.
    panel_shown = ::IsWindowVisible(f.update_panel_.Hwnd()) != FALSE || f.update_panel_.Visible();
    panels_hidden = !f.work_area_.Visible() && !f.caption_column_.Visible();
    return Document("LatestVersion=1.6.15\r\n");
  };
  CheckNow();
  EXPECT_TRUE(answered);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(title, kCheckingForUpdatesTitle);
  EXPECT_TRUE(panel_shown);
  EXPECT_TRUE(panels_hidden);
  EXPECT_TRUE(::IsWindowEnabled(f.Hwnd()));
  EXPECT_EQ(desktop.messages.size(), 1u);  // "No newer version available"
}

// Started with a last check over a week old, the program asks the vendor's
// host for its document, here answered by a local server, and records today.
TEST_F(UpdateCheckTest, AWeekAfterTheLastCheckTheVendorDocumentIsFetched) {
  // Only the document's path gets a 200, so a request for any other path would leave the check
  // failed.
  LocalHttpServer server([](const std::string& head) -> std::optional<std::string> {
    if (!head.starts_with("GET /ondrix-versioninfo.txt ")) return LocalHttpServer::Response("404 No", "");
    return LocalHttpServer::Response("200 OK", "LatestVersion=1.6.15\r\n");
  });
  const std::wstring vendor = L"http://" + std::wstring(kVendorHost);
  desktop.http_handler = [&](std::wstring_view url) {
    std::wstring local(url);
    if (local.starts_with(vendor)) local = L"http://127.0.0.1:" + std::to_wstring(server.Port()) + local.substr(vendor.size());
    return win::HttpGetDocument(local);
  };
  // The last check is eight days before the fixture's day, and Param1=30 is past the count the
  // scheduled check waits for.
  WriteIni("LastUpdateCheck=2026-03-07\r\nParam1=30\r\n");
  MainWindow& f = Start();
  ASSERT_TRUE(f.update_delay_timer_.Enabled());
  // Five ticks, as in the first test, stop the delay timer and arm update_timer_.
  for (int i = 0; i < 5; ++i) f.update_delay_timer_.Tick();
  f.update_timer_.Tick();
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_TRUE(server.Requests()[0].starts_with("GET /ondrix-versioninfo.txt HTTP/1.1"));
  EXPECT_EQ(f.UpdateCheck.failed, 0);
  EXPECT_EQ(Stored(L"LastUpdateCheck"), kToday);
  EXPECT_TRUE(desktop.messages.empty());
}

// The weekly item only flips CheckForUpdate to 0 in the file. The delay timer armed at start keeps
// running, and no request is made.
TEST_F(UpdateCheckTest, TheWeeklyEntryOnlyWritesItsKey) {
  WriteIni("LastUpdateCheck=2026-03-01\r\n");
  MainWindow& f = Start();
  ASSERT_TRUE(f.update_delay_timer_.Enabled());
  ASSERT_TRUE(f.ClickMenuItem(f.update_check_item_));
  EXPECT_EQ(Stored(L"CheckForUpdate"), L"0");
  EXPECT_TRUE(f.update_delay_timer_.Enabled());  // this run's scheduled check stays
  EXPECT_TRUE(desktop.http_urls.empty());
}

// A failure while asking for the second document is reported as one while
// asking for the first: the error box, no download question.
TEST_F(UpdateCheckTest, AFailingSecondRequestIsReportedAsTheFirstOnesFailure) {
  WriteIni("LastUpdateCheck=2026-03-14\r\n");
  Start();
  // The first request answers with a blank NewVersionInfo and a second address; the second request
  // throws instead of returning.
  desktop.http_handler = [](std::wstring_view url) -> win::HttpResult {
    if (url == kVersionDocumentUrl) {
      return Document("LatestVersion=1.7\r\nNewVersionInfo=\r\nNewVersionInfoURL=http://h/n.txt\r\n");
    }
    throw std::bad_alloc();
  };
  CheckNow();
  // Both addresses are recorded, so the exception came after the second request was made.
  EXPECT_EQ(desktop.http_urls.size(), 2u);
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text, kUpdateErrorText);
  EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(form->UpdateCheck.failed, 1);
  // The check is no longer running after the exception, so a later check can start.
  EXPECT_FALSE(form->UpdateCheckRunning());
}

// No helper thread for the fetch: the notice panel goes, the window comes
// back as it was, the error is reported and a later check runs.
TEST_F(UpdateCheckTest, AHelperThreadThatCannotStartLeavesNoPanel) {
  WriteIni("LastUpdateCheck=2026-03-14\r\n");
  Start();
  // The thread starter throws as when no thread can be created, so the fetch never begins.
  form->StartHelperThread = [](std::function<void()>) -> std::thread {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  };
  CheckNow();
  EXPECT_FALSE(form->update_panel_.Visible());
  EXPECT_TRUE(form->work_area_.Visible());
  EXPECT_FALSE(form->UpdateCheckRunning());
  wchar_t title[256] = {};
  ::GetWindowTextW(form->Hwnd(), title, 256);
  EXPECT_STREQ(title, kFormTitle);
  EXPECT_TRUE(desktop.http_urls.empty());
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Error);
  EXPECT_NE(desktop.messages[0].text.find(L"critical error"), std::wstring::npos) << WideToUtf8(desktop.messages[0].text);

  // A starter that runs the body on a real thread. A second CheckNow that now succeeds shows that
  // the running state was reset after the failure.
  form->StartHelperThread = [](std::function<void()> body) { return std::thread(std::move(body)); };
  desktop.messages.clear();
  desktop.http_results.push_back(Document("LatestVersion=1.6.15.0\r\n"));
  CheckNow();
  EXPECT_EQ(desktop.http_urls.size(), 1u);
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text, kNoNewerVersionText);
}

}  // namespace
}  // namespace ondrix::ui::testing
