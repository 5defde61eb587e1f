#pragma once
// The debug console: the last log lines of this run, kept in memory (the
// game writes no log file). Installed once as a sink of the default logger.
#include <memory>
#include <string>
#include <vector>

namespace Game::Debug {

class DebugConsole final {
 public:
  static constexpr size_t kLines = 500;

  // Adds the ring sink to the default logger (once).
  static void Install();
  // Oldest first.
  [[nodiscard]] static std::vector<std::string> Lines();
  static void Clear();

  static inline bool Visible = false;
};

}  // namespace Game::Debug
