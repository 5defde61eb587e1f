#pragma once
// Bus events around a player's shot.
#include <vector>

#include "core/events/GameEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/physics/RaycastHit.h"

namespace Game {

// The aiming step fired: the aimed hit after the mode's correction and the
// hit under the finger. Tutorials may answer with SuppressNextShot or
// ForceNextShot, which apply to this very shot.
class PlayerFiredEvent final : public GameEvent {
 public:
  PlayerFiredEvent(const Platform::RaycastHit& info, const Platform::RaycastHit& before)
      : Info(info), InfoBeforeCorrection(before) {}
  Platform::RaycastHit Info;
  Platform::RaycastHit InfoBeforeCorrection;
};

// Drop the next shot.
class SuppressNextShot final : public GameEvent {};

// Fire the next shot at this point, whatever the fire rate.
class ForceNextShot final : public GameEvent {
 public:
  explicit ForceNextShot(const Platform::Vector3& target) : TargetPoint(target) {}
  Platform::Vector3 TargetPoint;
};

// The weapon models were rebuilt; first gun first.
class WeaponsUpdatedEvent final : public GameEvent {
 public:
  explicit WeaponsUpdatedEvent(std::vector<Platform::Handle<Platform::GameObject>> weapons)
      : Weapons(std::move(weapons)) {}
  std::vector<Platform::Handle<Platform::GameObject>> Weapons;
};

}  // namespace Game
