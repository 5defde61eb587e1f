#pragma once
// The shield bubble on the player. An enemy shot at the player raises it
// when a shield booster is owned (one is used up), and each shot while it is
// up keeps it up a little longer; it goes down after its active time in
// scaled game time. Using one up raises ShieldBoosterUsedEvent, which the
// level's booster manager answers by removing the booster and handing back
// the shield's active time. The bubble first appears at the camera's
// "ShowShield" moment of the level start when shields are owned.
#include <optional>

#include "core/events/GameEvent.h"
#include "shooting/camera/CameraAnimationListener.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Platform {
class Animator;
class SphereCollider;
}  // namespace Platform

namespace Game {

class ShieldBoosterUsedEvent final : public GameEvent {
 public:
  // Filled in by whoever answers the event (the booster manager, from the
  // shield's description); left empty, the bubble keeps its own time.
  mutable std::optional<float> ActiveTime;
};

// A shield went down under "shields_change_difficulty": the level flow
// lowers the difficulty as for a loss counted in shields.
class ShieldDifficultyChangeEvent final : public GameEvent {};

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

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnCameraEvent(const CameraAnimationListener::Event& e);
  void StopListening();
  void Deactivate();
  void Trigger(const char* name) const;

  Platform::Handle<Platform::SphereCollider> _shieldCollider;
  Platform::Handle<Platform::Animator> _animator;
  float _activeTime = kDefaultActiveTime;
  float _timer = 0;
  bool _isActivated = false;
  bool _listening = false;
};

}  // namespace Game
