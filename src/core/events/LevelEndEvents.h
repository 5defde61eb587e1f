#pragma once
// Bus events that close a level attempt.
#include "core/events/GameEvent.h"
#include "core/types/GameOverReason.h"

namespace Game {

// The level was won.
class LevelWinEvent final : public GameEvent {};

// The loss sequence (the player's death or a hostage's) has played out; the
// level controller shows the loss from here.
class KillCameraFinished final : public GameEvent {
 public:
  explicit KillCameraFinished(GameOverReason reason) : Reason(reason) {}
  GameOverReason Reason;
};

}  // namespace Game
