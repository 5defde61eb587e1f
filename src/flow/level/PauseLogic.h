#pragma once
// The game's pause switch, shared by both game modes: a pause is the
// highest-priority time request on the scene's time controller.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/events/GameEvent.h"
#include "core/types/LevelType.h"

namespace Platform {
class Transform;
}

namespace UI {
class LevelBar;
}

namespace ChunkSaveSystem {
class PatternController;
class StartGameAnimation;
}  // namespace ChunkSaveSystem

namespace Game {

class PauseLogic final {
 public:
  PauseLogic() = delete;

  class GamePauseEvent final : public GameEvent {
   public:
    explicit GamePauseEvent(bool isPaused) : IsPaused(isPaused) {}
    bool IsPaused;
  };

  // Nothing when already paused (or without level services).
  static void PauseGame();
  // Nothing when not paused.
  static void ResumeGame();
  [[nodiscard]] static bool IsGamePaused() noexcept;
};

// Starts a level's start animation.
class CustomGameLogic final {
 public:
  CustomGameLogic() = delete;
  // Plays the mode's start animation; onEnded runs once at its end. The
  // caller keeps the animation for as long as it may still run.
  [[nodiscard]] static std::unique_ptr<ChunkSaveSystem::StartGameAnimation> StartLevelAnimation(
      GameMode mode, const std::vector<ChunkSaveSystem::PatternController*>& patterns, Platform::Transform& cameraParent,
      std::optional<float> rotateTo, std::function<void()> onEnded);
  // Hides the level bar when the debug switch says so.
  static void StartLevel(UI::LevelBar* levelBar);
};

}  // namespace Game
