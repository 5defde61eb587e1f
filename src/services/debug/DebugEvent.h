#pragma once
// A debug win or loss on the game's bus; nothing raises or hears it yet.
#include "core/events/GameEvent.h"

namespace Game {

enum class DebugEventType { Win = 1, Lose = 2 };

class DebugEvent final : public GameEvent {
 public:
  explicit DebugEvent(DebugEventType type) : _type(type) {}
  [[nodiscard]] DebugEventType EventType() const noexcept { return _type; }

 private:
  DebugEventType _type;
};

}  // namespace Game
