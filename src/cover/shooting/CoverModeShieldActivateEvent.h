#pragma once
// A hostage's shield fired (enemy too close, or a player bullet about to hit
// the bulletproof one); the time manager slows time for it when the sender
// asks for it.
#include "core/events/GameEvent.h"
#include "platform/engine/Object.h"

namespace Game {

class CoverModeShieldActivaor;

class CoverModeShieldActivateEvent final : public GameEvent {
 public:
  explicit CoverModeShieldActivateEvent(CoverModeShieldActivaor* sender) : Sender(sender) {}
  Platform::Handle<CoverModeShieldActivaor> Sender;
};

}  // namespace Game
