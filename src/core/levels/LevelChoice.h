#pragma once
// How core (and the areas below the level flow) ask which kind of level a
// number is. The level flow owns the answer (its level configuration) and
// installs it at start-up; until then a query is logged and answers none.
#include <cstdint>
#include <memory>
#include <optional>

#include "core/types/LevelType.h"

namespace Game {

class TutorialPatternsConfig;

class ILevelChoice {
 public:
  virtual ~ILevelChoice() = default;
  // isPrev: for live-event levels, the event level just played.
  [[nodiscard]] virtual LevelType GetLevelType(int32_t level, bool isPrev) = 0;
  // The allowed tutorial entry played at `level`, or none.
  [[nodiscard]] virtual std::shared_ptr<const TutorialPatternsConfig> GetTutorialLevel(int32_t level) = 0;
};

class LevelChoice final {
 public:
  LevelChoice() = delete;
  // Not owned; pass nullptr to remove.
  static void Install(ILevelChoice* choice) noexcept { _choice = choice; }
  [[nodiscard]] static bool IsInstalled() noexcept { return _choice != nullptr; }

  [[nodiscard]] static std::optional<LevelType> GetLevelType(int32_t level, bool isPrev);
  // None both for "no tutorial entry" and (with a log line) for "not installed".
  [[nodiscard]] static std::shared_ptr<const TutorialPatternsConfig> GetTutorialLevel(int32_t level);

 private:
  static inline ILevelChoice* _choice = nullptr;
};

}  // namespace Game
