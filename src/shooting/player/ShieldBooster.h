#pragma once
// The shield bubble on the player. An enemy shot at the player raises it
// when a shield booster is owned (one is used up), and each shot while it is
// up keeps it up a little longer; it goes down after its active time in
// scaled game time. Using one up raises ShieldBoosterUsedEvent, which the
// level's booster manager answers by removing the booster.
#include "core/events/GameEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Platform {
class Animator;
class SphereCollider;
}  // namespace Platform

namespace Game {

class ShieldBoosterUsedEvent final : public GameEvent {};

class ShieldBooster final : public Platform::Component {
 public:
  static constexpr float kDefaultActiveTime = 0.4f;  // seconds

  ShieldBooster() { SetFrameHooks(kUpdate); }
  void Setup(Platform::SphereCollider* collider, Platform::Animator* animator, float activeTime = kDefaultActiveTime);

  // t: seconds until the bullet arrives.
  void TryActivate(const Platform::Vector3& bulletPosition, float time);
  // The player died: the bubble stops catching anything.
  void Kill();

  [[nodiscard]] bool Activated() const noexcept { return _isActivated; }
  [[nodiscard]] Platform::Vector3 Position() const;
  [[nodiscard]] float Radius() const;

  void Update() override;

 private:
  void Deactivate();
  void Trigger(const char* name) const;

  Platform::Handle<Platform::SphereCollider> _shieldCollider;
  Platform::Handle<Platform::Animator> _animator;
  float _activeTime = kDefaultActiveTime;
  float _timer = 0;
  bool _isActivated = false;
};

}  // namespace Game
