/*
 * Parses JSON text and turns nlohmann's exceptions into nullopt with an optional message, so
 * callers need no try block.
 */
#include "platform/engine/JsonNumber.h"

#include <algorithm>

namespace Platform::Json {

std::optional<nlohmann::json> Parse(const std::string& text, std::string* error) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    if (error) {
      // The line as well as the byte offset nlohmann gives.
      const size_t end = std::min<size_t>(e.byte, text.size());
      const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
      *error = "line " + std::to_string(line) + ": " + e.what();
    }
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

}  // namespace Platform::Json
