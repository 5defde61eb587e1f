#include "meta/boosters/BoosterManager.h"

#include <algorithm>

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/levels/LevelChoice.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/settings/GlobalSettings.h"
#include "services/analytics/LogAnalytics.h"
#include "shooting/player/ShieldBooster.h"

namespace Game {

using Configs::RemoteConfigWrapper;

void BoosterManager::Init() { GlobalEventDispatcher::Instance().AddListener(*this, &BoosterManager::OnShieldUsed); }

void BoosterManager::OnShieldUsed(const ShieldBoosterUsedEvent&) { RemoveBooster(BoosterType::Shield, true); }

void BoosterManager::RemoveBooster(BoosterType type, bool /*isRemove*/) {
  switch (type) {
    case BoosterType::Shield:
      Var::SetShieldBoosterCount(std::max(Var::ShieldBoosterCount() - 1, 0));
      Analytics::LogAnalytics::ShieldLost();
      break;
    case BoosterType::Weapon:
      // The weapon holder sees the id change and rebuilds the player's gun.
      GlobalSettings::SetBoosterWeaponId(-1);
      break;
  }
}

int32_t BoosterManager::GetBoosterUnlockLevel(BoosterType boosterType) {
  switch (boosterType) {
    case BoosterType::Weapon: return RemoteConfigWrapper::WeaponboosterStartLevel();
    case BoosterType::Shield: return RemoteConfigWrapper::ShieldStartLevel();
  }
  return 0;
}

bool BoosterManager::IsWeaponBoosterLevel(int32_t level) {
  if (level < GetBoosterUnlockLevel(BoosterType::Weapon)) return false;
  if (GlobalSettings::BoosterWeaponId() != -1) return false;
  GlobalSettings::WeaponSkin skin = GlobalSettings::GetBoosterWeaponSkinInfoByLevel(level);
  if (!skin || GlobalSettings::IsWeaponSkinOpen(skin->Id)) return false;
  if (GlobalSettings::IsWeaponBoosterLevel(level)) return true;
  if (!GlobalSettings::GetCurrentGunOfSequence(level)) return false;

  const int32_t minLevel = RemoteConfigWrapper::TryGunMinLevel();
  const int32_t period = RemoteConfigWrapper::TryGunPeriod();
  const bool periodic = level >= minLevel && period > 0 && (level - minLevel) % period == 0;
  if (!periodic && level != GlobalSettings::Switches.GunBoosterLevelDelayed) return false;

  const bool boughtJustBefore = level == GlobalSettings::Switches.PlayerBoughtGunLastLevel + 1;
  const bool rocketOnHostage = skin->Type == GlobalSettings::GunType::Rocket &&
                               LevelChoice::GetLevelType(level, false) == LevelType::Hostage;
  if (boughtJustBefore || rocketOnHostage) {
    GlobalSettings::Switches.GunBoosterLevelDelayed = level + 1;
    return false;
  }
  return true;
}

}  // namespace Game
