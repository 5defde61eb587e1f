#pragma once
// What the screens ask of the level flow, which sits above them: the flow
// binds these at start-up. An unbound pause, resume or level-type query is
// logged and does nothing, so a screen never pretends to have paused; an
// unbound scene load goes straight to the scene loader.
#include <functional>
#include <string>

#include "core/types/LevelType.h"

namespace UI {

struct LevelFlowBindings {
  std::function<void()> pauseGame;
  std::function<void()> resumeGame;
  // Scene name and fade in seconds (tests watch the loads here).
  std::function<void(const std::string&, float)> loadScene;
  // The level type of a level number (second argument: whether debug
  // overrides apply).
  std::function<Game::LevelType(int, bool)> getLevelType;
  // Rebuilds the stage plan when the level has reached its regeneration point.
  std::function<void(int)> checkRegenerateStageStructure;
};

class LevelFlowLink final {
 public:
  LevelFlowLink() = delete;
  static void Bind(LevelFlowBindings bindings);
  static void Unbind();
  static void PauseGame();
  static void ResumeGame();
  static void LoadScene(const std::string& scene, float fade);
  // Simple when unbound.
  [[nodiscard]] static Game::LevelType GetLevelType(int level, bool withOverrides);
  // Logged and skipped when unbound.
  static void CheckRegenerateStageStructure(int level);
};

}  // namespace UI
