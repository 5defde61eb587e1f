/*
 * Supplies a weapon's effective numbers and plays its firing effects. The getters under the cover
 * rule look up the level's mode on each call, so the stored stats stay unscaled and nothing has to
 * be set again when the mode differs. Shoot advances the muzzle index that ShootPoint reads, so
 * whether a caller asks before or after it decides which muzzle it gets. The camera kick moves a
 * scene object that the weapon does not own.
 */
#include "shooting/weapons/WeaponData.h"

#include "core/pool/PoolManager.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/scene/SceneLinks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Render.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace Game {

using Configs::RemoteConfigWrapper;

namespace {

int AtLeastOne(int value, const char* field, const std::string& weapon) {
  if (value >= 1) return value;
  Platform::Log::Warning("Weapon '{}': {} {} raised to 1", weapon, field, value);
  return 1;
}

}  // namespace

void WeaponData::SetStats(const Stats& stats) {
  _stats = stats;
  // The shooter takes its shot counter modulo the first value and divides by the second; an
  // integer modulo by zero is undefined.
  _stats.firstShotInTapDirectionRate =
      AtLeastOne(stats.firstShotInTapDirectionRate, "firstShotInTapDirectionRate", Name());
  _stats.normalDistributionN = AtLeastOne(stats.normalDistributionN, "normalDistributionN", Name());
}

void WeaponData::SetShootPoints(std::vector<Platform::Transform*> points) {
  _shootPoints = std::move(points);
  // The new list may be shorter than the old one, so the index starts again at its first point.
  _shootPointIndex = 0;
}

void WeaponData::SetBulletShellPoint(Platform::Transform* point) { _bulletShellPoint = point; }

void WeaponData::SetCameraParent(Platform::Transform* parent) {
  _cameraParent = parent;
  // The raw pointer cannot tell whether the holder still exists; this handle can, and ShootEffects
  // asks it first.
  _cameraParentObject = parent ? &parent->GetGameObject() : nullptr;
}

void WeaponData::Awake() {
  // A parent set before Awake is kept.
  if (!_cameraParent) SetCameraParent(DataStorage::Data::SceneLinks().MainCameraHolder);
}

// The cover rule reads the round's mode until levels carry their own type.
bool WeaponData::IsCoverLevel() { return DataStorage::Data::LevelState().Mode == GameMode::Cover; }

// The factor multiplies the stored value: a speed of 60 with an own factor of 0.5 gives 30. The
// other cover getters follow the same pattern.
float WeaponData::CoverModeBulletSpeed() const {
  return _stats.bulletSpeed * (_stats.overrideBulletSpeedModifier ? _stats.bulletSpeedModifier
                                                                   : RemoteConfigWrapper::CoverModeBulletSpeedModifier());
}
// This is a time between shots, so a factor above 1 slows the fire: 0.35 seconds times 2 gives
// 0.7.
float WeaponData::CoverModeShootRate() const {
  return _stats.shootRate * (_stats.overrideShootRateModifier ? _stats.shootRateModifier
                                                               : RemoteConfigWrapper::CoverModeShootRateModifier());
}
// A stored rate of 0 stays 0 under the factor, so a volley weapon remains one in cover levels.
float WeaponData::CoverModeBurstRate() const {
  return _stats.burstRate * (_stats.overrideBurstRateModifier ? _stats.burstRateModifier
                                                               : RemoteConfigWrapper::CoverModeBurstRateModifier());
}
float WeaponData::CoverModeShakeStrength() const {
  return _stats.shakeStrength * (_stats.overrideShakeStrengthModifier
                                     ? _stats.shakeStrengthModifier
                                     : RemoteConfigWrapper::CoverModeShakeStrengthModifier());
}
float WeaponData::CoverModeDispersion() const {
  return _stats.dispersion * (_stats.overrideDispersionModifier ? _stats.dispersionModifier
                                                                 : RemoteConfigWrapper::CoverModeDispersionModifier());
}

float WeaponData::BulletSpeed() const { return IsCoverLevel() ? CoverModeBulletSpeed() : _stats.bulletSpeed; }
float WeaponData::ShootRate() const { return IsCoverLevel() ? CoverModeShootRate() : _stats.shootRate; }
float WeaponData::BurstRate() const { return IsCoverLevel() ? CoverModeBurstRate() : _stats.burstRate; }
float WeaponData::Dispersion() const { return IsCoverLevel() ? CoverModeDispersion() : _stats.dispersion; }

Platform::Transform* WeaponData::ShootPoint() const {
  if (_shootPoints.empty()) return &GetTransform();
  return _shootPoints[_shootPointIndex % _shootPoints.size()];
}

void WeaponData::SetLooks(Platform::MeshRenderer* renderer, std::shared_ptr<Platform::Material> masked,
                          std::shared_ptr<Platform::Material> ui) {
  _renderer = renderer;
  _maskedMaterial = std::move(masked);
  _uiMaterial = std::move(ui);
}

void WeaponData::EnableMasking() {
  // Without a live renderer or a material to set, the model keeps its current look.
  if (auto* r = _renderer.GetAlive(); r && _maskedMaterial) r->material = _maskedMaterial;
}

void WeaponData::EnableUiMaterial() {
  if (auto* r = _renderer.GetAlive(); r && _uiMaterial) r->material = _uiMaterial;
}

void WeaponData::Shoot() {
  // With two muzzles the index runs 0, 1, 0, 1, so shots alternate between them.
  if (!_shootPoints.empty()) _shootPointIndex = (_shootPointIndex + 1) % _shootPoints.size();
}

void WeaponData::ShootEffects() {
  // The scale is set on each spawn so that a reused flash does not depend on its earlier use.
  if (Platform::GameObject* flash = PoolManager::SpawnObject(_stats.shootEffect, *ShootPoint()))
    flash->GetTransform().SetLocalScale({1, 1, 1});
  if (_bulletShellPoint) PoolManager::SpawnObject(_stats.bulletShellPrefab, *_bulletShellPoint);
  // Must precede the dereference of _cameraParent below, which would dangle once the holder is
  // destroyed.
  if (!_cameraParentObject.GetAlive()) return;
  const float s = IsCoverLevel() ? CoverModeShakeStrength() : _stats.shakeStrength;
  Platform::Transform& holder = *_cameraParent;
  // A quick second shot replaces the running kick instead of fighting it, and since each kick ends
  // at zero the holder still returns to rest. Move and turn need separate sequences because
  // appended steps run one after another. With s = 0.1 the holder goes to (0, -0.1, 0.1) while its
  // x rotation goes to 0.3.
  _shootSequence1.Kill();
  _shootSequence1 = Platform::Tweens::CreateSequence();
  _shootSequence1.Append(Platform::Tweens::MoveLocal(holder, {0, -s, s}, _stats.shakeDuration).SetEase(Platform::Ease::OutCubic))
      .Append(Platform::Tweens::MoveLocal(holder, {0, 0, 0}, _stats.shakeResetDuration).SetEase(Platform::Ease::OutCubic));
  _shootSequence2.Kill();
  _shootSequence2 = Platform::Tweens::CreateSequence();
  _shootSequence2
      .Append(Platform::Tweens::RotateLocal(holder, Platform::Vector3{3 * s, 0, 0}, _stats.shakeDuration)
                  .SetEase(Platform::Ease::OutCubic))
      .Append(Platform::Tweens::RotateLocal(holder, Platform::Vector3{0, 0, 0}, _stats.shakeResetDuration)
                  .SetEase(Platform::Ease::OutCubic));
}

}  // namespace Game
