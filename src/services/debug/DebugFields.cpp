/*
 * Converts between the debug menu's text and values. Both parsers first require the whole text to
 * be a number and then check the inclusive range; empty text is refused without a warning.
 */
#include "services/debug/DebugFields.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"

namespace Game::Debug {

std::optional<double> ParseNumber(std::string_view text, double min, double max, std::string_view field) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it can't use and still reports success: "12abc" gives
  // 12 with ptr at 'a', so only the ptr test refuses it.
  if (text.empty() || ec != std::errc() || ptr != end) {
    if (!text.empty()) Platform::Log::Warning("DebugMenu: {} '{}' is not a number; ignored", field, text);
    return std::nullopt;
  }
  // from_chars accepts "nan", which compares false with both bounds and would pass without the
  // isfinite test.
  if (!std::isfinite(value) || value < min || value > max) {
    Platform::Log::Warning("DebugMenu: {} {} is outside {}..{}; ignored", field, text, min, max);
    return std::nullopt;
  }
  return value;
}

std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, int64_t max, std::string_view field) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) {
    if (!text.empty()) Platform::Log::Warning("DebugMenu: {} '{}' is not an integer; ignored", field, text);
    return std::nullopt;
  }
  if (value < min || value > max) {
    Platform::Log::Warning("DebugMenu: {} {} is outside {}..{}; ignored", field, text, min, max);
    return std::nullopt;
  }
  return value;
}

bool IsPlainName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    // Neither '.' nor '/' passes, so "../a" is refused at its first character.
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string ShortestText(float value) {
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "0";
  // to_chars writes no terminating zero, so the string is built from the range up to ptr.
  return std::string(buf, ptr);
}

}  // namespace Game::Debug
