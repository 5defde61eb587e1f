/*
 * Builds short display texts for countdowns, prices and rewards; each function works on its
 * argument alone and keeps no state.
 */
#include "core/utils/TextFormatExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>

namespace Game {

namespace {

// At most two decimals, trailing zeros and a bare point dropped.
std::string TwoDecimals(double value) {
  // 12.30 becomes "12.3"; 5.00 loses both zeros and then its bare point, giving "5".
  std::string s = fmt::format("{:.2f}", value);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// Past this a stamp is damaged; it keeps the text within the string's own buffer.
constexpr int64_t kLongestCountdownSeconds = 999'999 * 3600LL + 3599;

}  // namespace

std::string TextFormatExtensions::ToCountdownString(int64_t seconds) {
  seconds = std::clamp<int64_t>(seconds, 0, kLongestCountdownSeconds);
  char text[16];
  // The longest clamped text, "999999:59:59", has 12 characters, so it fits in 16. No terminator
  // is written; end.out marks the end.
  const auto end = fmt::format_to_n(text, sizeof text, "{:02d}:{:02d}:{:02d}", seconds / 3600, seconds / 60 % 60,
                                    seconds % 60);
  return std::string(text, end.out);
}

std::string TextFormatExtensions::ToMoneyString(int number) {
  std::string text;
  int64_t n = number;
  while (n >= 1000) {
    // Groups are put in front from the right: 1234567 gives " 567", then " 234 567", and the
    // unpadded 1 is added last.
    text = fmt::format(" {:03d}", n % 1000) + text;
    n /= 1000;
  }
  if (n > 0) text = std::to_string(n) + text;
  return text;
}

std::string TextFormatExtensions::ToShortNumberString(int num) {
  if (num <= 0) return std::to_string(num);
  // For 12345, log10 is about 4.09, so digits is 2, d is 100 and n is 12300: lower digits are cut,
  // not rounded. Below 1000, d is 1 and nothing is cut.
  const double digits = std::floor(std::max(0.0, std::log10(static_cast<double>(num)) - 2.0));
  const auto d = static_cast<int64_t>(std::llround(std::pow(10.0, digits)));
  const int64_t n = num - (num % d);
  if (n >= 1'000'000'000) return TwoDecimals(static_cast<double>(n) / 1e9) + "B";
  if (n >= 1'000'000) return TwoDecimals(static_cast<double>(n) / 1e6) + "M";
  if (n >= 10'000) return TwoDecimals(static_cast<double>(n) / 1e3) + "K";
  return std::to_string(n);
}

}  // namespace Game
