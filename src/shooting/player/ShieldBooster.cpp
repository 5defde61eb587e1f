#include "shooting/player/ShieldBooster.h"

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "core/settings/GlobalSettings.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/SphereCollider.h"
#include "shooting/projectiles/ShotMath.h"

namespace Game {

void ShieldBooster::Setup(Platform::SphereCollider* collider, Platform::Animator* animator, float activeTime) {
  _shieldCollider = collider;
  _animator = animator;
  _activeTime = activeTime;
}

Platform::Vector3 ShieldBooster::Position() const { return GetTransform().Position(); }

float ShieldBooster::Radius() const {
  const auto* collider = _shieldCollider.GetAlive();
  return collider ? collider->Radius() : 0.0f;
}

void ShieldBooster::Trigger(const char* name) const {
  if (auto* animator = _animator.GetAlive()) animator->SetTrigger(name);
}

void ShieldBooster::TryActivate(const Platform::Vector3& bulletPosition, float time) {
  if ((Var::ShieldBoosterCount() > 0 || GlobalSettings::Switches.InfiniteShields) && !_isActivated) {
    _timer = 0;
    _isActivated = true;
    GlobalEventDispatcher::Instance().Dispatch(ShieldBoosterUsedEvent());
    const Platform::Vector3 toBullet = ShotMath::Normalized(bulletPosition - Position());
    if (glm::dot(toBullet, toBullet) > 0) GetTransform().SetRotation(Platform::LookRotation(toBullet));
    if (!GlobalSettings::Switches.ShieldAlways) Trigger("Show");
  }
  if (_isActivated) _timer -= 1.1f * time;
}

void ShieldBooster::Update() {
  if (!_isActivated) return;
  _timer += Platform::Time::DeltaTime();
  if (_timer > _activeTime) Deactivate();
}

void ShieldBooster::Deactivate() {
  _isActivated = false;
  const bool always = GlobalSettings::Switches.ShieldAlways;
  if (!always) Trigger("Stop");
  if (Var::ShieldBoosterCount() <= 0) {
    if (always) Trigger("Stop");
    if (auto* collider = _shieldCollider.GetAlive()) collider->SetEnabled(false);
  }
  GlobalEventDispatcher::Instance().Dispatch(ShouldUpdateShieldsLabelEvent());
}

void ShieldBooster::Kill() {
  if (auto* collider = _shieldCollider.GetAlive()) collider->SetEnabled(false);
}

}  // namespace Game
