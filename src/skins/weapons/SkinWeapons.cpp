/*
 * Puts gun models into a character's hand slots and fires them. SetWeapon supplies the slots and
 * the template, Spawn builds the guns, and Shoot then drives them, so a Shoot before Spawn does
 * nothing. Bosses pick a catalogue entry in Init, which must run before Spawn; without an entry
 * they fall back to the plain single gun.
 */
#include "skins/weapons/SkinWeapons.h"

#include "core/audio/AudioManager.h"
#include "core/scene/Data.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "skins/renderers/HeroicSkinMeshRenderer.h"
#include "skins/weapons/EnemyShots.h"

namespace Game::Skins {

void TerroristSkinWeapon::SetWeapon(std::vector<Platform::GameObject*> weaponParents, Platform::Template weaponPrefab) {
  _weaponParents.assign(weaponParents.begin(), weaponParents.end());
  _weaponPrefab = std::move(weaponPrefab);
}

void TerroristSkinWeapon::SpawnGuns(const Platform::Template& prefab, size_t count) {
  _guns.clear();
  _weaponData.clear();
  for (size_t i = 0; i < count; ++i) {
    // A missing slot skips that gun only: count 2 with one parent still yields one gun.
    Platform::GameObject* parent = i < _weaponParents.size() ? _weaponParents[i].Get() : nullptr;
    if (!parent) {
      Platform::Log::Error("{}: no hand slot {} for a gun", Name(), i);
      continue;
    }
    Platform::GameObject* gun = Platform::Engine::Current().Instantiate(prefab, &parent->GetTransform());
    if (!gun) {
      Platform::Log::Error("{}: no gun template {}", Name(), prefab.path);
      continue;
    }
    _guns.emplace_back(gun);
    // A model without a gun component stays in _guns, so Show still toggles it, but it never
    // fires.
    if (auto* data = gun->GetComponentInChildren<ISkinGun>(true)) _weaponData.push_back(data);
    else Platform::Log::Error("{}: gun {} has no gun component", Name(), prefab.path);
  }
}

void TerroristSkinWeapon::Spawn(IEnemy* owner) {
  _owner = owner;
  SpawnGuns(_weaponPrefab, 1);
}

void TerroristSkinWeapon::Show(bool show) {
  for (auto& h : _guns)
    if (auto* go = h.Get()) go->SetActive(show);
}

void TerroristSkinWeapon::SpawnBullet(ISkinGun& gun) {
  // A refused shot makes no sound and stays on the same shoot point.
  if (!EnemyShots::Launch(gun, _owner)) return;
  AudioManager::Play("EnemyShot");
  gun.Shoot();
}

void TerroristSkinWeapon::Shoot() {
  if (_weaponData.empty()) return;
  for (ISkinGun* gun : _weaponData) {
    gun->ShootEffects();
    SpawnBullet(*gun);
  }
  if (_weaponData.front()->BurstCount() > 1) StartCoroutine(BurstShoot());
}

Platform::Routine TerroristSkinWeapon::BurstShoot() {
  // The gun list stays as it is while the skin lives; the routine stops with it.
  int count = 1;
  // With BurstCount 3, Shoot fired bullet 1; this loop waits and fires at count 1 and 2, then
  // ends. Burst bullets skip ShootEffects.
  while (!_weaponData.empty() && count < _weaponData.front()->BurstCount()) {
    co_await Platform::WaitForSeconds(_weaponData.front()->BurstRate());
    for (ISkinGun* gun : _weaponData) SpawnBullet(*gun);
    ++count;
  }
}

std::string HeroicSkinWeapon::GetSkinName() const { return ClassicBossName(); }
std::string HeroicCoverSkinWeapon::GetSkinName() const {
  return DataStorage::Data::Preferences().HeroicCustomSkinAdditionalInfo();
}

void HeroicSkinWeapon::Init() {
  _config = LoadBossCatalogue();
  if (!_config) return;
  _skinInfo = _config->TryGetSkinInfo(GetSkinName());
  // An unknown name falls back to "heavy"; if that is missing too, the pointer stays null and
  // Spawn uses the template's own weapon.
  if (!_skinInfo) _skinInfo = _config->TryGetSkinInfo("heavy");
}

void HeroicSkinWeapon::Spawn(IEnemy* owner) {
  if (!_skinInfo) {
    TerroristSkinWeapon::Spawn(owner);
    return;
  }
  _owner = owner;
  SpawnGuns(_skinInfo->WeaponPrefab(), _skinInfo->IsDoubleHanded ? 2 : 1);
}

}  // namespace Game::Skins
