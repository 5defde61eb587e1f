#pragma once
// The crossbow bolt: sticks where it hits (walls and bodies, visible until
// the scene ends), rides along in a living character and, once that
// character is dead, pins the struck body part to the next wall on its way
// and skewers a second dead body.
#include <vector>

#include "shooting/projectiles/BulletController.h"

namespace Platform {
class Rigidbody;
}

namespace Game {

class KillableRagdoll;

class BoltController final : public BulletController {
 public:
  // The tip (its position is the bolt's reference once it is in a body) and
  // what shows while it flies.
  void SetParts(Platform::Transform* arrowhead, std::vector<Platform::GameObject*> lifeEffects);
  void PrepareSpawn() override;

 protected:
  void Step(float dt) override;
  void OnBulletHitCharacter(const Platform::RaycastHit& hit, const Platform::Vector3& direction) override;
  void OnBulletHit(const Platform::RaycastHit& hit, const Platform::Vector3& direction, bool withDeath) override;
  void Die() override;

 private:
  [[nodiscard]] Platform::Vector3 Tip() const;
  void LifeEffectsOff();
  void StepInBody();

  Platform::Transform* _arrowhead = nullptr;  // a child of the bolt
  std::vector<Platform::Handle<Platform::GameObject>> _lifeEffects;
  Platform::Vector3 _oldPosition{0, 0, 0};
  std::vector<Platform::Handle<Platform::GameObject>> _stickObjects;
  Platform::Handle<Platform::Rigidbody> _rigidbodyToBlock;
  Platform::Handle<Platform::Component> _killableRagdoll;
  bool _shotRagdoll = false;
};

// Under `parent`, an empty child whose scale undoes its ancestors' scales, so
// objects put under it keep their own world size.
Platform::Transform& MakeScaleNormalizer(Platform::Transform& parent);

}  // namespace Game
