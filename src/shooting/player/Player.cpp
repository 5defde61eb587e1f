/*
 * Handles the player's skin, gun pose, shield and death. Awake initialises the skin; the head,
 * pose and animation methods do nothing until that has succeeded. Kill hands the body to physics
 * and opens a time-scale request, and Update then moves that request along the death curve until
 * the death time has passed and KillCameraFinished is dispatched. The timer, the running flag and
 * the request token carry the state from one to the other.
 */
#include "shooting/player/Player.h"

#include <algorithm>

#include "core/events/GlobalEventDispatcher.h"
#include "core/events/LevelEndEvents.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/time/TimeController.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "shooting/camera/KillCameraAnimator.h"
#include "shooting/camera/TimeScaleFloor.h"
#include "shooting/player/ShieldBooster.h"
#include "skins/SkinContainer.h"
#include "skins/renderers/PlayerSkinMeshRenderer.h"
#include "skins/roles/BaseSkinAnimator.h"
#include "skins/roles/BaseSkinBody.h"
#include "skins/roles/BaseSkinEffects.h"
#include "skins/roles/BaseSkinRagdoll.h"

namespace Game {

void Player::SetSkinContainer(Skins::SkinContainer* container) { _skinContainer = container; }

Skins::SkinContainer* Player::SkinContainer() const { return _skinContainer.GetAlive(); }

void Player::SetKillTimescale(Platform::AnimationCurve curve, float killTime) {
  _killTimescaleCurve = std::move(curve);
  // Update divides by this time, so zero must not get through. The negated test also catches NaN,
  // which a plain "killTime <= 0" would let pass.
  if (!(killTime > 0)) {
    Platform::Log::Warning("Player {}: death time {} raised to 0.1 s", Name(), killTime);
    killTime = 0.1f;
  }
  _killTime = killTime;
}

ShieldBooster* Player::Shield() const { return _shield.GetAlive(); }

void Player::Awake() {
  Skins::SkinContainer* skin = SkinContainer();
  if (!skin || !skin->Init()) {
    Platform::Log::Error("Player {}: no skin to initialise; the player has no head to aim at", Name());
    return;
  }
  EnableAnimation(true);
  SetInitialMenuAnimation();
  // The owned flag keeps a repeated Awake from hanging a second shield on the player.
  if (_shieldOwned || !_shieldPrefab.Valid()) return;
  Platform::Transform* anchor = skin->Body()->TransformForShield();
  Platform::GameObject* shield = Platform::Instantiate(_shieldPrefab, anchor ? anchor : &GetTransform());
  _shield = shield ? shield->GetComponentInChildren<ShieldBooster>(true) : nullptr;
  if (_shield.GetAlive()) _shieldOwned = true;
  else Platform::Log::Error("Player {}: shield template '{}' has no shield booster", Name(), _shieldPrefab.path);
}

Platform::Transform* Player::Head() const {
  Skins::SkinContainer* skin = SkinContainer();
  if (!skin || !skin->IsInitialised()) return nullptr;
  return skin->Body()->HeadTransform();
}

void Player::UpdateGunPose() {
  // An id of -1 means no booster weapon is set; any other id takes precedence over the currently
  // chosen gun.
  const int booster = GlobalSettings::BoosterWeaponId();
  const GlobalSettings::WeaponSkin skin =
      booster != -1 ? GlobalSettings::GetWeaponSkinInfo(booster) : GlobalSettings::GetCurrentWeaponSkinInfo();
  if (skin) ChangePose(*skin, false);
}

void Player::ChangePose(const Configs::WeaponCustomizationConfig::SkinInfo& weaponSkin, bool isShow) {
  Skins::SkinContainer* skin = SkinContainer();
  if (skin && skin->IsInitialised()) skin->SkinAnimator()->UpdateGunPose(weaponSkin, isShow);
}

void Player::SetInitialMenuAnimation() {
  Skins::SkinContainer* skin = SkinContainer();
  if (skin && skin->IsInitialised()) skin->SkinAnimator()->InitGunPose();
}

void Player::SetSkin(const Configs::CharacterCustomizationConfig::SkinInfo& skinInfo) {
  Skins::SkinContainer* skin = SkinContainer();
  // Only a player's renderer can wear outfits, so the cast also rejects a skin built with another
  // kind; a missing skin ends in the same error.
  auto* renderer = skin ? dynamic_cast<Skins::PlayerSkinMeshRenderer*>(skin->MeshRenderer()) : nullptr;
  if (!renderer) {
    Platform::Log::Error("Player {}: the skin's renderer is not a player's; outfit not changed", Name());
    return;
  }
  renderer->SetSkin(skinInfo);
}

void Player::EnableAnimation(bool on) {
  Skins::SkinContainer* skin = SkinContainer();
  if (!skin || !skin->IsInitialised()) return;
  skin->SkinAnimator()->Enable(on);
  skin->Ragdoll()->Enable(!on);
}

float Player::KillScale(float t) { return EffectTimeScale(_killTimescaleCurve, t, "Player death", _warned); }

void Player::Kill(const Platform::Vector3& direction) {
  // A second call would add another time-scale request, overwrite the token of the first and
  // restart the timer.
  if (_isDead) return;
  _isDead = true;
  Skins::SkinContainer* skin = SkinContainer();
  if (skin && skin->IsInitialised())
    if (Platform::Collider* full = skin->Body()->FullCollider()) full->SetEnabled(false);
  if (ShieldBooster* shield = Shield()) shield->Kill();
  EnableAnimation(false);
  if (skin && skin->IsInitialised()) skin->Effects()->KillEffect(direction);
  KillCameraAnimator::Stop();
  if (Platform::Animator* camera = DataStorage::Data::SceneLinks().MainCameraAnimator()) camera->SetTrigger("Kill");
  _killTimer = 0;
  _isKillTimescale = true;
  // The curve's starting value is requested at once, so the death slow-down does not wait for the
  // next Update.
  _timescaleToken = LevelServices::TimeController().AddRequest(KillScale(0), TimeController::Priority::KillCamera);
}

// Marking the player dead makes a later Kill do nothing, and clearing the running flag ends a
// death in progress without dispatching KillCameraFinished.
void Player::Deactivate() {
  _isDead = true;
  _isKillTimescale = false;
}

void Player::Update() {
  if (!_isKillTimescale) return;
  _killTimer += Platform::Time::DeltaTime();
  // The curve is read over the share of the death time that has passed: 0.5 s of 2 s reads it at
  // 0.25. The last step can go slightly beyond 1, since the end is tested afterwards.
  LevelServices::TimeController().UpdateRequest(_timescaleToken, KillScale(_killTimer / _killTime));
  if (_killTimer > _killTime) {
    // Cleared before the dispatch, so the event goes out once for a death.
    _isKillTimescale = false;
    GlobalEventDispatcher::Instance().Dispatch(KillCameraFinished(GameOverReason::PlayerKilled));
  }
}

}  // namespace Game
