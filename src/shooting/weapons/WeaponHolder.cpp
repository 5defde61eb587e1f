/*
 * Keeps the player's gun models in step with the chosen weapon skin. Update polls the booster
 * weapon id, and a change runs UpdateWeapon, which empties both parents, picks the skin,
 * instantiates its template and dispatches the new list. Shoot and the cover position methods work
 * from the skin and list left by that rebuild, so a rebuild has to come first.
 */
#include "shooting/weapons/WeaponHolder.h"

#include <fmt/format.h>

#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "core/utils/TransformExtension.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "shooting/weapons/ShotEvents.h"

namespace Game {

using GunHandleType = Configs::WeaponCustomizationConfig::GunHandleType;

void WeaponHolder::SetParents(Platform::Transform* weaponParent, Platform::Transform* secondWeaponParent) {
  _weaponParent = weaponParent ? &weaponParent->GetGameObject() : nullptr;
  _secondWeaponParent = secondWeaponParent ? &secondWeaponParent->GetGameObject() : nullptr;
}

void WeaponHolder::SetAnimator(Platform::Animator* animator) { _shooterAnimator = animator; }

void WeaponHolder::Awake() {
  DataStorage::Data::SceneLinks().InitWeaponHolder(this);
  // Starting from the current id keeps the first Update from seeing a change, so the first models
  // come from a caller of UpdateWeapon unless the id moves.
  _lastFrameBoosterWeaponId = GlobalSettings::BoosterWeaponId();
}

// The scene links hold a plain pointer: a holder gone before the scene ends leaves none.
void WeaponHolder::OnDestroy() {
  auto& links = DataStorage::Data::SceneLinks();
  if (links.WeaponHolderRef == this) links.WeaponHolderRef = nullptr;
}

void WeaponHolder::Update() {
  if (GlobalSettings::BoosterWeaponId() != _lastFrameBoosterWeaponId) UpdateWeapon();
  _lastFrameBoosterWeaponId = GlobalSettings::BoosterWeaponId();
}

std::vector<Platform::Handle<Platform::GameObject>> WeaponHolder::UpdateWeapon() {
  Platform::Log::Info("{}: --------- Updated Weapon", Platform::Time::TimeSinceStart());
  Platform::GameObject* first = _weaponParent.GetAlive();
  Platform::GameObject* second = _secondWeaponParent.GetAlive();
  if (first) TransformExtension::RemoveChildren(first->GetTransform());
  if (second) TransformExtension::RemoveChildren(second->GetTransform());
  const int boosterId = GlobalSettings::BoosterWeaponId();
  // An id of -1 means no booster weapon, and the player's own skin is used.
  _weaponSkin = boosterId != -1 ? GlobalSettings::GetWeaponSkinInfo(boosterId) : GlobalSettings::GetCurrentWeaponSkinInfo();
  // Cleared before the skin check, so a failed build leaves an empty list and the event below
  // still tells listeners the old models are gone.
  _currentWeapons.clear();
  if (!_weaponSkin) {
    Platform::Log::Error("WeaponHolder: no weapon skin to build");
  } else {
    auto build = [&](Platform::GameObject* parent) {
      if (!parent) return;
      Platform::GameObject* model = Platform::Instantiate(_weaponSkin->Prefab(), &parent->GetTransform());
      if (model) _currentWeapons.emplace_back(model);
      else Platform::Log::Error("WeaponHolder: weapon skin '{}' has no template", _weaponSkin->Name);
    };
    build(first);
    // Read straight after instantiation, before cover mode can move the model, as the place
    // SetDefaultPosition returns it to.
    if (!_currentWeapons.empty())
      if (Platform::GameObject* model = _currentWeapons.front().GetAlive())
        _firstWeaponLocalPosition = model->GetTransform().LocalPosition();
    if (_weaponSkin->DoubleHanded) build(second);
  }
  GlobalEventDispatcher::Instance().Dispatch(WeaponsUpdatedEvent(_currentWeapons));
  return _currentWeapons;
}

void WeaponHolder::SetCoverModeCustomPosition() {
  if (!_weaponSkin || !_weaponSkin->UseCoverModeCustomPosition || _currentWeapons.empty()) return;
  if (Platform::GameObject* model = _currentWeapons.front().GetAlive())
    model->GetTransform().SetLocalPosition(_weaponSkin->CoverModeCustomPosition);
}

void WeaponHolder::SetDefaultPosition() {
  // The same condition as the move, so a skin without a cover position is not touched here.
  if (!_weaponSkin || !_weaponSkin->UseCoverModeCustomPosition || _currentWeapons.empty()) return;
  if (Platform::GameObject* model = _currentWeapons.front().GetAlive())
    model->GetTransform().SetLocalPosition(_firstWeaponLocalPosition);
}

void WeaponHolder::Shoot() {
  Platform::Animator* animator = _shooterAnimator.GetAlive();
  if (!animator || !_weaponSkin) return;
  const char* trigger = "Shoot2";
  // Double-handed skins are tested first: a pair of pistols plays "Shoot3", not "Shoot1". A handle
  // type with no branch keeps "Shoot2".
  if (_weaponSkin->DoubleHanded) trigger = "Shoot3";
  else if (_weaponSkin->HandleType == GunHandleType::Pistol) trigger = "Shoot1";
  else if (_weaponSkin->HandleType == GunHandleType::Rocket) trigger = "Shoot4";
  else if (_weaponSkin->HandleType == GunHandleType::Minigun) trigger = "Shoot_minigun";
  animator->SetTrigger(trigger);
}

}  // namespace Game
