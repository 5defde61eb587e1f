/*
 * Reads an event's raw fields from JSON and turns a date text such as "2024-02-29 12:00:00" into
 * seconds since the start of 1970. ParseEventDateTime checks the shape, the digits and the ranges
 * before DaysFromCivil counts the days, and a failed check gives no value. No time zone offset is
 * applied.
 */
#include "meta/events/EventData.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/configs/JsonHelper.h"

namespace Game::Meta {

void from_json(const nlohmann::json& j, RawEventData& r) {
  JsonOptional(j, "id", r.id);
  JsonOptional(j, "name", r.name);
  JsonOptional(j, "event_type", r.event_type);
  JsonOptional(j, "start_date_time", r.start_date_time);
  JsonOptional(j, "duration_seconds", r.duration_seconds);
}

namespace {
// Days from 1970-01-01 to a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years run from March here, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year: 1 March gives 0 and 1 January gives 1532 / 5 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, era is 4, yoe 369 and doe 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool Digits(std::string_view s, size_t at, size_t count, int& out) {
  out = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}
}  // namespace

std::optional<int64_t> ParseEventDateTime(std::string_view t) {
  // The length is checked first, which keeps the fixed positions read here and in Digits inside
  // the text.
  if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':') return std::nullopt;
  int year, month, day, hour, minute, second;
  if (!Digits(t, 0, 4, year) || !Digits(t, 5, 2, month) || !Digits(t, 8, 2, day) || !Digits(t, 11, 2, hour) ||
      !Digits(t, 14, 2, minute) || !Digits(t, 17, 2, second))
    return std::nullopt;
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month is checked before it indexes kDays. The table allows 29 days in February, so the
  // leap test refuses 2023-02-29 and lets 2024-02-29 pass.
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1] || (month == 2 && day == 29 && !leap) || hour > 23 ||
      minute > 59 || second > 59)
    return std::nullopt;
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
         minute * 60 + second;
}

}  // namespace Game::Meta
