#pragma once
// Number texts for prices and rewards.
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
};

}  // namespace Game
