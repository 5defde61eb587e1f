#pragma once
// Number texts for prices and rewards.
#include <cstdint>
#include <string>

namespace Game {

class TextFormatExtensions final {
 public:
  TextFormatExtensions() = delete;
  // Groups of three digits parted by a blank: 1500 -> "1 500"; 0 and
  // negative numbers give the empty text.
  [[nodiscard]] static std::string ToMoneyString(int number);
  // Three significant digits, with K, M or B from ten thousand on:
  // 1234 -> "1230", 12345 -> "12.3K", 1234567 -> "1.23M"; 0 and negative
  // numbers are written as they are.
  [[nodiscard]] static std::string ToShortNumberString(int num);
  // Hours:minutes:seconds, each at least two digits, hours past 24 as they
  // are: 59 -> "00:00:59", 108000 -> "30:00:00". Below 0 reads as 0. The
  // text fits the string's own buffer, so a countdown redrawn every frame
  // allocates nothing.
  [[nodiscard]] static std::string ToCountdownString(int64_t seconds);
};

}  // namespace Game
