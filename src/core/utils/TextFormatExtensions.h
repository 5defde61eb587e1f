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
  // Countdowns: hours (whole days folded in), minutes and seconds, each at
  // least two digits, joined by ":"; below 0 counts as 0. Up to 15 characters
  // the text lives in the string itself, so a label rewritten every frame
  // allocates nothing.
  [[nodiscard]] static std::string ToCountdownString(int64_t seconds);
};

}  // namespace Game
