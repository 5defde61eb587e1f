#pragma once
// The game's pause switch, shared by both game modes: a pause is the
// highest-priority time request on the scene's time controller.
#include <cstdint>

#include "core/events/GameEvent.h"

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

}  // namespace Game
