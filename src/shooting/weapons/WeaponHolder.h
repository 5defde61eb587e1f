#pragma once
// On the player: builds the models of the current weapon skin (or of the
// booster weapon while one is granted), tells the shooter through
// WeaponsUpdatedEvent and plays the player's shot animation.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "core/settings/GlobalSettings.h"

namespace Platform {
class Animator;
class Transform;
}  // namespace Platform

namespace Game {

class WeaponHolder final : public Platform::Component {
 public:
  WeaponHolder() { SetFrameHooks(kUpdate); }

  void SetParents(Platform::Transform* weaponParent, Platform::Transform* secondWeaponParent);
  void SetAnimator(Platform::Animator* animator);

  // Rebuilds the models (old ones go at the end of the frame) and raises
  // WeaponsUpdatedEvent. No skin or no template: no models, logged.
  std::vector<Platform::Handle<Platform::GameObject>> UpdateWeapon();
  // The shot animation trigger for the skin's handle.
  void Shoot();
  // Cover mode: a skin with a cover position of its own moves its first
  // model there, and back to the model's own place.
  void SetCoverModeCustomPosition();
  void SetDefaultPosition();
  [[nodiscard]] const GlobalSettings::WeaponSkin& Skin() const noexcept { return _weaponSkin; }
  [[nodiscard]] const std::vector<Platform::Handle<Platform::GameObject>>& CurrentWeapons() const noexcept {
    return _currentWeapons;
  }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Platform::Handle<Platform::GameObject> _weaponParent, _secondWeaponParent;
  Platform::Handle<Platform::Animator> _shooterAnimator;
  int _lastFrameBoosterWeaponId = -1;
  GlobalSettings::WeaponSkin _weaponSkin;
  std::vector<Platform::Handle<Platform::GameObject>> _currentWeapons;
  Platform::Vector3 _firstWeaponLocalPosition{0, 0, 0};  // as its template placed it
};

}  // namespace Game
