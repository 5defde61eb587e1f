#pragma once
#include <cstdint>

#include "core/events/GameEvent.h"

namespace Game {

// A level's round began: raised by the game controller once its chunks and
// counted enemies are known, after the level-start analytics.
class RoundStartedEvent final : public GameEvent {
 public:
  RoundStartedEvent(int32_t level, int32_t chunks, int32_t enemies) : Level(level), Chunks(chunks), Enemies(enemies) {}
  int32_t Level;
  int32_t Chunks;   // the controller's chunk roots
  int32_t Enemies;  // counted enemies: those a win waits for
};

}  // namespace Game
