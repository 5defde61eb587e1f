#pragma once
// Bus events of the player's bullets.
#include "core/events/GameEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Game {

class BulletController;

// A bullet reached an explosive or a hit object; rockets and grenades raise it
// with the explosive they made.
class BulletCollideObjectEvent final : public GameEvent {
 public:
  BulletCollideObjectEvent(Platform::GameObject* other, Platform::GameObject* bullet) : Other(other), Bullet(bullet) {}
  Platform::Handle<Platform::GameObject> Other;
  Platform::Handle<Platform::GameObject> Bullet;
};

// At the end of every start of a flight.
class BulletInitEvent final : public GameEvent {
 public:
  explicit BulletInitEvent(BulletController& bullet) : Bullet(bullet) {}
  BulletController& Bullet;
};

// A bullet died (hit its end).
class BulletDieEvent final : public GameEvent {
 public:
  explicit BulletDieEvent(BulletController& bullet) : Bullet(bullet) {}
  BulletController& Bullet;
};

}  // namespace Game
