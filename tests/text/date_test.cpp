// Calendar dates: the "yyyy-mm-dd" text and whole days between two dates.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "text/date.h"

namespace ondrix {
namespace {

TEST(Date, ReadByPositionAndCountWholeDaysEitherWay) {
  EXPECT_EQ(ReadDate("2009-01-01"), (Date{2009, 1, 1}));
  EXPECT_EQ(ReadDate("2024-02-29"), (Date{2024, 2, 29}));
  EXPECT_EQ(ReadDate("2024/12/31"), (Date{2024, 12, 31}));  // fields by position only
  for (const char* bad : {"", "2009-1-1", "2009-01-01 ", "20O9-01-01", "2009-13-01",
                          "2009-00-10", "2023-02-29", "1900-02-29", "0000-01-01", "2009-01-+1",
                          "2009-04-31", "yyyy-mm-dd"})
    EXPECT_EQ(ReadDate(bad), std::nullopt) << '"' << bad << '"';

  EXPECT_EQ(FormatDate({2009, 1, 1}), "2009-01-01");
  EXPECT_EQ(FormatDate({987, 11, 5}), "0987-11-05");

  const Date today{2025, 1, 3};
  const struct {
    Date other;
    std::int64_t days;
  } spans[] = {
      {{2024, 12, 27}, 7},   // across the year boundary
      {{2024, 12, 28}, 6},
      {{2025, 1, 10}, 7},    // a future date counts the same
      {{2025, 1, 9}, 6},
      {{2025, 1, 3}, 0},
      {{2024, 1, 3}, 366},   // through a leap day
      {{2000, 3, 1}, 9074},
      {{2009, 1, 1}, 5846},
  };
  for (const auto& s : spans) {
    EXPECT_EQ(DaysBetween(today, s.other), s.days) << FormatDate(s.other);
    EXPECT_EQ(DaysBetween(s.other, today), s.days) << FormatDate(s.other);
  }
  EXPECT_EQ(DaysFromCivil({1970, 1, 1}), 0);
  EXPECT_EQ(DaysFromCivil({1969, 12, 31}), -1);
  EXPECT_EQ(DaysFromCivil({2000, 3, 1}), 11017);
}

}  // namespace
}  // namespace ondrix
