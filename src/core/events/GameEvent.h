#pragma once
// Base of every event of the game-wide bus. Events carry their data as
// read-only values set by their constructor.
namespace Game {

class GameEvent {
 public:
  virtual ~GameEvent() = default;

 protected:
  GameEvent() = default;
  GameEvent(const GameEvent&) = default;
  GameEvent& operator=(const GameEvent&) = default;
};

}  // namespace Game
