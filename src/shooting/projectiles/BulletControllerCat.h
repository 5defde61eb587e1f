#pragma once
// The cat gun's projectile: clings to the character it hits, or drops to the
// ground after a wall or an explosive (thrown away from an explosive). It has
// no life time: it stays where it ends until the scene ends.
#include "shooting/projectiles/BulletController.h"

namespace Platform {
class Animator;
class Rigidbody;
}  // namespace Platform

namespace Game {

class BulletControllerCat final : public BulletController {
 public:
  static constexpr float kThrowSpeed = 10;  // velocity change away from an explosive

  void SetParts(Platform::Rigidbody* body, Platform::Animator* animator, Platform::Transform* fakeBullet);
  void Init(const Platform::Vector3& velocity, float impulse, int32_t damage, bool isFakeDamage, float upImpulse,
            float forwardImpulse, float trailTimeMultiplier, bool secondary) override;

 protected:
  void Step(float dt) override;
  void OnBulletHitCharacter(const Platform::RaycastHit& hit, const Platform::Vector3& direction) override;

 private:
  void Fall(const Platform::Vector3& point, const Platform::Vector3& direction);
  void Explode(Platform::GameObject& explosive, const Platform::Vector3& point, const Platform::Vector3& direction);

  Platform::Handle<Platform::Rigidbody> _rigidbody;
  Platform::Handle<Platform::Animator> _animator;
  Platform::Transform* _transform = nullptr;  // the fake bullet, a child
  Platform::Vector3 _oldPosition{0, 0, 0};
};

}  // namespace Game
