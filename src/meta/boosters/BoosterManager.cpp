/*
 * Decides which booster a level offers, and grants and takes back shields and the weapon booster.
 * Counts and ids live in Var and GlobalSettings, while the descriptions sit in one static cache
 * shared by the managers. CurrentBoosterOffer combines the shield and weapon rules and may write
 * to both stores, so asking for an offer can change later offers. Once Init has run, a shield used
 * event reaches OnShieldUsed, which takes one shield and fills in the event's active time.
 */
#include "meta/boosters/BoosterManager.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/levels/LevelChoice.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/remote/RemotePeriods.h"
#include "core/reports/CustomExceptionEvent.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Log.h"
#include "services/analytics/LogAnalytics.h"
#include "shooting/player/Player.h"
#include "shooting/player/ShieldBooster.h"

namespace Game {

using Configs::RemoteConfigWrapper;
namespace Periods = Configs::Periods;

namespace {
// An empty optional means not loaded yet. That differs from a loaded but empty list, so a load
// that found nothing is not repeated for each lookup.
std::optional<std::vector<std::shared_ptr<const BoosterDescription>>>& Loaded() {
  static std::optional<std::vector<std::shared_ptr<const BoosterDescription>>> descriptions;
  return descriptions;
}
}  // namespace

BoosterManager::BoosterManager() { (void)Descriptions(); }

void BoosterManager::Init() { GlobalEventDispatcher::Instance().AddListener(*this, &BoosterManager::OnShieldUsed); }

void BoosterManager::OnShieldUsed(const ShieldBoosterUsedEvent& e) {
  RemoveBooster(BoosterType::Shield, true);
  // The answer travels back in the event itself, although it is passed as const; without a shield
  // description its value stays as it was.
  if (const auto shield = GetDescription(BoosterType::Shield)) e.ActiveTime = shield->ActiveTimeInSeconds;
}

const std::vector<std::shared_ptr<const BoosterDescription>>& BoosterManager::Descriptions() {
  if (!Loaded()) Loaded() = LoadBoosterDescriptions(kDescriptionsFolder);
  return *Loaded();
}

void BoosterManager::ResetForTests() { Loaded().reset(); }

std::shared_ptr<const BoosterDescription> BoosterManager::GetDescription(BoosterType boosterType) {
  for (const auto& d : Descriptions())
    if (d->Type == boosterType) return d;
  return nullptr;
}

int32_t BoosterManager::BoosterLevel() { return Var::CurrentLevel() + Var::TotalEventLevelsWon(); }

bool BoosterManager::IsShieldBoosterLevel() {
  if (Var::CurrentLevel() < RemoteConfigWrapper::ShieldStartLevel() || Var::ShieldBoosterCount() != 0) return false;
  const int32_t gameovers = Var::GetGameoversInARowCount();
  // The test for at least 1 keeps 0 game overs out of this rule, since 0 is arithmetically a
  // multiple of any period.
  if (gameovers >= 1 && Periods::IsMultiple(gameovers, Periods::ShieldLosePeriod())) return true;
  // Measured from the stored level: with 10 stored, booster level 15 asks whether 5 is a multiple
  // of the period.
  return Periods::IsMultiple(BoosterLevel() - Var::ShieldBoosterLevel(), Periods::ShieldPeriod());
}

std::shared_ptr<const BoosterDescription> BoosterManager::CurrentBoosterOffer() const {
  const bool shield = IsShieldBoosterLevel();
  if (IsWeaponBoosterLevel(BoosterLevel())) {
    if (shield) Var::SetShieldBoosterLevel(Var::CurrentLevel() + 1);
    return GetDescription(BoosterType::Weapon);
  }
  return shield ? GetDescription(BoosterType::Shield) : nullptr;
}

void BoosterManager::AddBooster(BoosterType boosterType, bool isRemove) {
  // For shields this takes one and the switch adds one: a count of 3 ends at 3, a count of 0 at 1,
  // and the removal is still logged as a lost shield.
  if (isRemove) RemoveBooster(boosterType, false);
  switch (boosterType) {
    case BoosterType::Weapon: {
      const int32_t level = BoosterLevel();
      if (GlobalSettings::WeaponSkin skin = GlobalSettings::GetBoosterWeaponSkinInfoByLevel(level)) {
        GlobalSettings::SetBoosterWeaponId(skin->Id);
      } else {
        // -1 stands for no booster weapon. A level without a skin clears the id, so an earlier
        // booster weapon does not stay in place.
        GlobalSettings::SetBoosterWeaponId(-1);
        Analytics::CustomExceptionEvent::Send("BoosterManager.AddBooster", "level:" + std::to_string(level));
      }
      return;
    }
    case BoosterType::Shield: AddShields(1); return;
  }
  // Reached only by a value outside the enum, since both cases return.
  Analytics::CustomExceptionEvent::Send("BoosterManager.AddBooster", "assert");
}

void BoosterManager::RemoveBooster(BoosterType boosterType, bool /*isRemove*/) {
  switch (boosterType) {
    case BoosterType::Weapon:
      GlobalSettings::SetBoosterWeaponId(-1);
      // The player's own weapon pose comes back.
      if (Player* player = DataStorage::Data::SceneLinks().PlayerRef.GetAlive()) player->UpdateGunPose();
      return;
    case BoosterType::Shield:
      Var::SetShieldBoosterCount(std::max(Var::ShieldBoosterCount() - 1, 0));
      Analytics::LogAnalytics::ShieldLost();
      return;
  }
}

void BoosterManager::AddShields(int32_t n) {
  if (n < 0) {
    Platform::Log::Error("BoosterManager: {} shields asked for; none added", n);
    n = 0;
  }
  // Added in 64 bits, because a count near the int32_t maximum plus n would be a signed overflow.
  // The cast back is lossless after the min.
  const int64_t sum = static_cast<int64_t>(Var::ShieldBoosterCount()) + n;
  Var::SetShieldBoosterCount(static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max())));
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
  // A level that GlobalSettings names outright is offered here, before the periodic rule, so it is
  // not put off by the checks further down.
  if (GlobalSettings::IsWeaponBoosterLevel(level)) return true;
  if (!GlobalSettings::GetCurrentGunOfSequence(level)) return false;

  const int32_t minLevel = RemoteConfigWrapper::TryGunMinLevel();
  const int32_t period = Periods::TryGunPeriod();
  // With minLevel 5 and a period of 4, levels 5, 9 and 13 give the differences 0, 4 and 8; the
  // level test keeps negative differences out.
  const bool periodic = level >= minLevel && Periods::IsMultiple(level - minLevel, period);
  if (!periodic && level != GlobalSettings::Switches.GunBoosterLevelDelayed) return false;

  const bool boughtJustBefore = level == GlobalSettings::Switches.PlayerBoughtGunLastLevel + 1;
  const bool rocketOnHostage = skin->Type == GlobalSettings::GunType::Rocket &&
                               LevelChoice::GetLevelType(level, false) == LevelType::Hostage;
  if (boughtJustBefore || rocketOnHostage) {
    // If level 9 is put off, 10 is stored, and the check above then lets 10 through although it is
    // off the period. If 10 is blocked too, 11 is stored. Asking again for the same level stores
    // the same value.
    GlobalSettings::Switches.GunBoosterLevelDelayed = level + 1;
    return false;
  }
  return true;
}

}  // namespace Game
