/*
 * Runs the bubble's life from a single timer. Awake waits for the camera's shield moment, which
 * shows the bubble once; after that TryActivate raises it and pushes the timer back, Update moves
 * the timer forward, and Deactivate lowers it once the active time is passed. The count of owned
 * boosters is read afresh at each of these decisions, so it matters when the used one is taken
 * away.
 */
#include "shooting/player/ShieldBooster.h"

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "core/settings/GlobalSettings.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/services/LevelServices.h"
#include "core/configs/BonusLevelsConfigWrapper.h"
#include "shooting/camera/CameraTransformManager.h"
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

void ShieldBooster::Awake() {
  GlobalEventDispatcher::Instance().AddListener(*this, &ShieldBooster::OnCameraEvent);
  _listening = true;
}

// The flag lets both the camera event and OnDestroy call this; the second call does nothing.
void ShieldBooster::StopListening() {
  if (!_listening) return;
  _listening = false;
  GlobalEventDispatcher::Instance().RemoveListener(*this, &ShieldBooster::OnCameraEvent);
}

void ShieldBooster::OnCameraEvent(const CameraAnimationListener::Event& e) {
  if (e.Type != CameraAnimationListener::EventType::ShowShield) return;
  StopListening();
  if (GlobalSettings::Switches.ShieldAlways)
    Trigger("Show");
  else if (Var::ShieldBoosterCount() > 0)
    Trigger("Start");
}

void ShieldBooster::OnDestroy() { StopListening(); }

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
    ShieldBoosterUsedEvent used;
    // The answer is read straight after Dispatch, so a listener must fill it in during the call.
    // _isActivated is already set, so a nested TryActivate cannot use a second booster.
    GlobalEventDispatcher::Instance().Dispatch(used);
    if (used.ActiveTime) _activeTime = *used.ActiveTime;
    const Platform::Vector3 toBullet = ShotMath::Normalized(bulletPosition - Position());
    if (glm::dot(toBullet, toBullet) > 0) GetTransform().SetRotation(Platform::LookRotation(toBullet));
    if (!GlobalSettings::Switches.ShieldAlways) Trigger("Show");
  }
  // Also runs for the shot that raised the bubble. With 0.5 seconds to arrival the timer starts at
  // -0.55, so an active time of 0.4 ends after about 0.95 seconds; the tenth extra covers the
  // bullet's arrival.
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
  // The used booster is gone from the count by now if the event's listener removed it, so using
  // the last one ends here with the collider off.
  if (Var::ShieldBoosterCount() <= 0) {
    if (always) Trigger("Stop");
    if (auto* collider = _shieldCollider.GetAlive()) collider->SetEnabled(false);
  }
  if (Configs::RemoteConfigWrapper::ShieldsChangeDifficulty()) {
    // The streaks are written before the event so that its listeners read the new values.
    Var::SetWinStreak(0);
    Var::SetShieldLoseStreak(Var::ShieldLoseStreak() + 1);
    GlobalEventDispatcher::Instance().Dispatch(ShieldDifficultyChangeEvent());
    const bool bonus = Configs::BonusLevelsConfigWrapper::GetBonusLevel(Var::CurrentLevel()) != nullptr;
    if (auto* mover = LevelServices::CameraTransformManager()) mover->UpdateMoveSpeed(bonus);
  }
  GlobalEventDispatcher::Instance().Dispatch(ShouldUpdateShieldsLabelEvent());
}

void ShieldBooster::Kill() {
  if (auto* collider = _shieldCollider.GetAlive()) collider->SetEnabled(false);
}

}  // namespace Game
