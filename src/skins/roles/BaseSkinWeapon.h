#pragma once
// The weapon role of armed characters: gun models in the hands and enemy
// shots at the player. Hostages and the player's own skin have none.
#include "platform/engine/Component.h"

namespace Game {
class IEnemy;
}

namespace Game::Skins {

class BaseSkinWeapon : public Platform::Component {
 public:
  BaseSkinWeapon() { SetFrameHooks(0); }

  virtual void Init() {}
  // `owner` is null for the event dummy.
  virtual void Spawn(IEnemy* /*owner*/) {}
  virtual void Show(bool /*show*/) {}
  virtual void Shoot() {}
};

}  // namespace Game::Skins
