/*
 * Reads, writes, checks and counts calendar dates held as plain year, month and day numbers.
 * ReadDate parses fixed positions and hands the result to IsValidDate. DaysFromCivil turns a date
 * into a serial day count, and DaysBetween compares two such counts.
 */
#include "text/date.h"

#include <cstdio>

namespace ondrix {

namespace {

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Indexes the table, so `m` must be 1..12; IsValidDate checks the month before calling here.
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// The decimal number of `count` characters at `pos`: nothing unless every
// one of them is a digit.
std::optional<int> PositionalNumber(std::string_view text, std::size_t pos, std::size_t count) {
  const std::string_view digits = text.substr(pos, count);
  // A zero count yields an empty view, which is refused rather than read as 0.
  if (digits.empty()) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    // Signs and spaces are refused too, so "-1" or " 5" never parse.
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

// Short-circuit order matters: the month range is proven before DaysInMonth indexes its table.
bool IsValidDate(const Date& d) {
  return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= DaysInMonth(d.year, d.month);
}

std::optional<Date> ReadDate(std::string_view text) {
  // The fixed length keeps every substr below inside the text.
  if (text.size() != 10) return std::nullopt;
  const auto y = PositionalNumber(text, 0, 4);
  const auto m = PositionalNumber(text, 5, 2);
  const auto d = PositionalNumber(text, 8, 2);
  if (!y || !m || !d) return std::nullopt;
  const Date date{*y, *m, *d};
  if (!IsValidDate(date)) return std::nullopt;
  return date;
}

std::string FormatDate(const Date& date) {
  char text[16];
  // Each field is cut to its printed width, so the output fits the buffer; year 12345 prints as
  // 2345.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year % 10000, date.month % 100,
                date.day % 100);
  return text;
}

// Counts days through 400-year eras of 146097 days, with years starting in
// March so that the leap day falls at the end of a year.
std::int64_t DaysFromCivil(const Date& date) {
  // January and February count as months 10 and 11 of the previous year.
  const std::int64_t y = std::int64_t(date.year) - (date.month <= 2 ? 1 : 0);
  // Rounds toward minus infinity for negative years, so year_of_era stays in 0..399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t year_of_era = y - era * 400;                                   // [0, 399]
  const std::int64_t month_from_march = (date.month + 9) % 12;                      // [0, 11]
  // March gives (0+2)/5 = 0; February gives (153*11+2)/5 = 337.
  const std::int64_t day_of_year = (153 * month_from_march + 2) / 5 + date.day - 1;  // [0, 365]
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;  // [0, 146096]
  // Trace of 1970-01-01: y = 1969, era 4, year_of_era 369, day_of_year 306, day_of_era 135080.
  // Then 4*146097 + 135080 = 719468, minus 719468 gives 0.
  return era * 146097 + day_of_era - 719468;
}

std::int64_t DaysBetween(const Date& a, const Date& b) {
  const std::int64_t diff = DaysFromCivil(a) - DaysFromCivil(b);
  // Absolute value, so argument order does not matter.
  return diff < 0 ? -diff : diff;
}

}  // namespace ondrix
