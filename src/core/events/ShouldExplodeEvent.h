#pragma once
// Asks the game controller to set off these explosives (a moving hazard ran
// into them). The list is valid during the dispatch only.
#include <span>

#include "core/events/GameEvent.h"

namespace Game {

class Explosive;

class ShouldExplodeEvent final : public GameEvent {
 public:
  explicit ShouldExplodeEvent(std::span<Explosive* const> explosives) : Explosives(explosives) {}
  std::span<Explosive* const> Explosives;
};

}  // namespace Game
