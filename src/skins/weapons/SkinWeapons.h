#pragma once
// Weapons of armed characters: gun models in the hand slots and enemy shots
// with bursts. A shot plays each gun's muzzle effects and launches one bullet
// per gun; a burst of n fires the other n - 1 bullets spaced by the first
// gun's burst rate in game time. Bosses take their gun from their catalogue
// entry, two of them when double-handed.
#include <vector>

#include "platform/engine/GameObject.h"
#include "skins/catalogs/HeroicSkinConfig.h"
#include "skins/roles/BaseSkinWeapon.h"
#include "skins/weapons/ISkinGun.h"

namespace Game::Skins {

class TerroristSkinWeapon : public BaseSkinWeapon {
 public:
  void Spawn(IEnemy* owner) override;
  void Show(bool show) override;
  void Shoot() override;

  void SetWeapon(std::vector<Platform::GameObject*> weaponParents, Platform::Template weaponPrefab);
  [[nodiscard]] const std::vector<ISkinGun*>& WeaponData() const noexcept { return _weaponData; }
  [[nodiscard]] IEnemy* Owner() const noexcept { return _owner; }
  [[nodiscard]] size_t GunCount() const noexcept { return _guns.size(); }

 protected:
  void SpawnGuns(const Platform::Template& prefab, size_t count);
  std::vector<Platform::Handle<Platform::GameObject>> _weaponParents;
  Platform::Template _weaponPrefab;
  // The enemy owns its skin and outlives it.
  IEnemy* _owner = nullptr;

 private:
  void SpawnBullet(ISkinGun& gun);
  Platform::Routine BurstShoot();
  std::vector<Platform::Handle<Platform::GameObject>> _guns;
  std::vector<ISkinGun*> _weaponData;  // components of _guns, alive while those are
};

class HeroicSkinWeapon : public TerroristSkinWeapon {
 public:
  void Init() override;
  void Spawn(IEnemy* owner) override;
  [[nodiscard]] virtual std::string GetSkinName() const;

 private:
  std::shared_ptr<const HeroicSkinConfig> _config;  // keeps _skinInfo alive
  const HeroicSkinConfig::SkinInfo* _skinInfo = nullptr;
};

class HeroicCoverSkinWeapon final : public HeroicSkinWeapon {
 public:
  [[nodiscard]] std::string GetSkinName() const override;
};

}  // namespace Game::Skins
