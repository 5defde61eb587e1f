#pragma once
// The sheep gun's projectile: a character it kills is replaced by a sheep
// thrown upward, turned to the camera; the character stays in the scene,
// unseen and without colliders. Wounds and already dead bodies make no sheep.
#include "platform/engine/Scenes.h"
#include "shooting/projectiles/BulletController.h"

namespace Game {

class BulletControllerSheep final : public BulletController {
 public:
  // Upward impulse given to a new sheep's body.
  static constexpr float kSheepJump = 5;

  void SetSheepPrefab(Platform::Template sheep) { _sheepPrefab = std::move(sheep); }

 protected:
  void OnBulletHitCharacter(const Platform::RaycastHit& hit, const Platform::Vector3& direction) override;

 private:
  void TurnIntoSheep(Platform::GameObject& character);

  Platform::Template _sheepPrefab;
};

}  // namespace Game
