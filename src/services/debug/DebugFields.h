#pragma once
// Reading the debug menu's text fields: locale-independent, whole text only,
// finite and within the field's range. A refused text is logged with the
// field's name and answers none.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Game::Debug {

[[nodiscard]] std::optional<double> ParseNumber(std::string_view text, double min, double max, std::string_view field);
[[nodiscard]] std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, int64_t max,
                                                  std::string_view field);
// Letters, digits, '_' and '-' only, not empty: a chunk file name and nothing else.
[[nodiscard]] bool IsPlainName(std::string_view name);
// Shortest text that reads back the same value ("41.5", "0.02").
[[nodiscard]] std::string ShortestText(float value);

}  // namespace Game::Debug
