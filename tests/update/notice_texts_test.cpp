// When the age warning and the donation reminder are due, and their texts.
#include <gtest/gtest.h>

#include <optional>

#include "build_date_generated.h"
#include "update/build_date.h"
#include "update/notice_texts.h"

namespace ondrix {
namespace {

// Whole days are counted, truncated toward zero, in either direction from the build. Two months to
// the same day is 59 days here, and 23:59:59 more still counts as 59. One second short of 60 days
// before the build is also 59. The warning is due from 60.
TEST(AgeWarning, IsDueFromSixtyWholeDaysInEitherDirection) {
  const Date build{2011, 1, 28};
  struct Case {
    LocalDateTime now;
    std::int64_t days;
  };
  const Case cases[] = {
      {{{2011, 1, 28}, 0, 0, 0}, 0},
      {{{2011, 3, 28}, 0, 0, 0}, 59},
      {{{2011, 3, 28}, 23, 59, 59}, 59},   // 59 days and some hours
      {{{2011, 3, 29}, 0, 0, 0}, 60},
      {{{2010, 11, 29}, 0, 0, 0}, 60},     // a clock set before the build date
      {{{2010, 11, 29}, 0, 0, 1}, 59},     // 59 days, 23:59:59 before it
      {{{2010, 11, 28}, 12, 0, 0}, 60},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DaysSinceBuild(c.now, build), c.days) << FormatDate(c.now.date) << ' ' << c.now.hour;
    EXPECT_EQ(IsOverTwoMonthsOld(c.now, build), c.days >= 60);
  }
}

TEST(AgeWarning, TextsAreTheProgramsOwn) {
  // Only the heads and tails are compared; the doubled CR before LF is part of the text.
  EXPECT_TRUE(kAgeWarningText.ends_with(L"Current version: 1.6.15\r\r\nDo you want to go to homepage now ? "));
  EXPECT_TRUE(kAgeWarningText.starts_with(L"Wooooow, wait a minute !\r\r\nThis program is over 2 months old."));
  EXPECT_TRUE(kAgeWarningDeclinedText.ends_with(L"(recommended)\"\r\r\nHave a nice day :)\r\nOndrix"));
}

// What the build wrote (see tests/update/build_date_header.cmake for the
// writer itself, with fixed dates): a real day, the same as its text.
TEST(BuildDate, IsTheValidDateTheBuildWrote) {
  // The build date must be a real day and must equal what ReadDate makes of the build's own text.
  const Date date = ReleaseBuildDate();
  EXPECT_TRUE(IsValidDate(date)) << FormatDate(date);
  EXPECT_EQ(ReadDate(ONDRIX_BUILD_DATE_TEXT), std::optional<Date>(date)) << ONDRIX_BUILD_DATE_TEXT;
}

// The count left is 2 minus the answer count: 0 gives 2, 1 gives 1, -1 gives 3. At 2 the count
// gives way to the open-ended note.
TEST(DonationReminder, NoteCountsDownTheAnswersLeft) {
  const std::wstring head =
      L"Hi user, \r\r\nYou are using Ondrix for a long time\r\nI hope you like it, so you can now make an optional "
      L"donation via PayPal or paycard to support its further development and improvement.\r\nThe more "
      L"contributors, the better software you all receive.\r\r\nDo you want to go to support page now ?\r\r\r\n";
  EXPECT_EQ(DonationReminderText(L"PayPal", 0), head + L"Note: This message will show up again only 2 time(s)");
  EXPECT_EQ(DonationReminderText(L"PayPal", 1), head + L"Note: This message will show up again only 1 time(s)");
  EXPECT_EQ(DonationReminderText(L"PayPal", 2), head + L"Note: This question will show up again");
  EXPECT_EQ(DonationReminderText(L"PayPal", -1), head + L"Note: This message will show up again only 3 time(s)");
}

TEST(DonationReminder, IsDueAtEveryFiftiethShowing) {
  // Due at every multiple of 50, and 0 counts as one.
  for (int n : {50, 100, 150, 0}) EXPECT_TRUE(IsDonationReminderDue(n)) << n;
  for (int n : {49, 51, 99, 2}) EXPECT_FALSE(IsDonationReminderDue(n)) << n;
}

TEST(UpdateTexts, KeepTheirDoubleBlanksAndLineBreaks) {
  EXPECT_EQ(DownloadQuestionText(L"New: faster"), L"New: faster\r\r\nDo you want to go to the download site now ?");
  EXPECT_NE(kUpdateErrorText.find(L"want to  turn off"), std::wstring_view::npos);
  EXPECT_NE(kUpdateErrorText.find(L"function  under \"Options\" icon"), std::wstring_view::npos);
  EXPECT_TRUE(kUpdateErrorText.starts_with(L"Error while checking for updates !\r\r\nIf you dont' know"));
}

}  // namespace
}  // namespace ondrix
