// A calendar date and its "yyyy-mm-dd" text: what the settings file stores
// for the last update check and what the age warning counts from. Pure.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ondrix {

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
  friend auto operator<=>(const Date&, const Date&) = default;
};

bool IsValidDate(const Date& date);
// "yyyy-mm-dd", read by position (characters 1-4, 6-7, 9-10); nothing when
// the text is not 10 characters, a field is not all digits, or the day does
// not exist (year 1..9999).
std::optional<Date> ReadDate(std::string_view text);
std::string FormatDate(const Date& date);
// Days since 1970-01-01 in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(const Date& date);
// Whole days between two dates, in either direction.
std::int64_t DaysBetween(const Date& a, const Date& b);

}  // namespace ondrix
