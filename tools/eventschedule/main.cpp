// eventschedule: writes the live-event schedule table, one window of
// --window hours every --period hours from --from (midnight) until the last
// window that ends before --until. The shipped table is made with the
// defaults:
//   eventschedule --out assets/Configs/event_data_config.json
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // January and February count as months of the year before, which puts the leap day at the very
  // end of a year.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down: -1 gives
  // era -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of a year that starts on March 1. For 2023-01-02 it is 306 + 2 - 1 = 307, and the function
  // returns 19359.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  int64_t year, month, day;
};
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing, so the last day of a leap year stays in its own year.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months counted from March as 0: day 307 gives 10, which is January, and the year is then
  // raised by one on return.
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  return {yoe + era * 400 + (month <= 2), month, day};
}

// Seconds since 1970 of a "yyyy-MM-dd" midnight; none for any other text.
std::optional<int64_t> ParseDate(const std::string& text) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  // The extra %c catches leftover text: a fourth conversion makes the count 4 and the text is
  // refused.
  if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
  if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  const int64_t days = DaysFromCivil(y, m, d);
  // A day past the month's end comes back in the next month, 2023-02-30 as March 2. The year needs
  // no check, as December has all 31 days.
  const Civil back = CivilFromDays(days);
  if (back.month != m || back.day != d) return std::nullopt;  // 2023-02-30 and the like
  return days * 86400;
}

// The table's own form: "yyyy-MM-dd HH:mm:ss", plain calendar time.
std::string FormatDateTime(int64_t seconds) {
  // Rounds down before 1970 too, keeping rest within 0..86399: -1 is day -1 at 23:59:59.
  const int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  const int64_t rest = seconds - days * 86400;
  const Civil c = CivilFromDays(days);
  char out[128];
  std::snprintf(out, sizeof out, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", static_cast<long long>(c.year),
                static_cast<long long>(c.month), static_cast<long long>(c.day), static_cast<long long>(rest / 3600),
                static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes the live-event schedule table"};
  std::string from = "2023-01-02", until = "2038-01-19", name = "night_city", type = "night_city", out;
  int windowHours = 72, periodHours = 96;
  app.add_option("--from", from, "first window's start day, yyyy-MM-dd");
  app.add_option("--until", until, "every window ends before this day, yyyy-MM-dd");
  app.add_option("--window", windowHours, "hours each event lasts")->check(CLI::PositiveNumber);
  app.add_option("--period", periodHours, "hours from one start to the next")->check(CLI::PositiveNumber);
  app.add_option("--name", name, "event structure of every row (and the id prefix)");
  app.add_option("--type", type, "event type of every row");
  app.add_option("--out", out, "file to write; standard output without it");
  CLI11_PARSE(app, argc, argv);

  const auto first = ParseDate(from), last = ParseDate(until);
  if (!first || !last) {
    std::cerr << "eventschedule: --from and --until take yyyy-MM-dd\n";
    return 2;
  }
  // The game keeps its clock in 32 bits.
  if (*last > INT32_MAX) {
    // Checking the end is enough, as no window runs past it. The default midnight, 2147472000,
    // still fits.
    std::cerr << "eventschedule: --until lies past the game's clock (2038-01-19 03:14:07)\n";
    return 2;
  }
  // Widened before multiplying, so large hour counts don't overflow int.
  const int64_t window = int64_t{windowHours} * 3600, period = int64_t{periodHours} * 3600;
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  // Tests the window's end, not its start; an end exactly at *last is still accepted. With the
  // defaults the first runs January 2 to 5 and the next starts on January 6.
  for (int64_t start = *first; start + window <= *last; start += period) {
    char id[64];
    // Numbered from 1, because the row is not added yet: night_city_0001.
    std::snprintf(id, sizeof id, "%s_%04zu", name.c_str(), rows.size() + 1);
    rows.push_back({{"id", id},
                    {"name", name},
                    {"event_type", type},
                    {"start_date_time", FormatDateTime(start)},
                    {"duration_seconds", window}});
  }
  // Also guarantees that rows.back() in the closing summary has a row to read.
  if (rows.empty()) {
    std::cerr << "eventschedule: no window fits between " << from << " and " << until << "\n";
    return 2;
  }
  const std::string text = nlohmann::ordered_json{{"config", rows}}.dump(2) + "\n";
  if (out.empty()) {
    std::cout << text;
  } else {
    // Binary mode keeps plain \n line ends on every platform.
    std::ofstream file(out, std::ios::binary);
    file << text;
    if (!file) {
      std::cerr << "eventschedule: cannot write " << out << "\n";
      return 1;
    }
  }
  // The summary goes to standard error, so JSON sent to standard output stays parseable.
  std::cerr << "eventschedule: " << rows.size() << " events, last " << rows.back()["start_date_time"].get<std::string>()
            << "\n";
  return 0;
}
