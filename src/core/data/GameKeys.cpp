#include "core/data/GameKeys.h"

#include <string>
#include <vector>

#include "core/data/Var.h"
#include "platform/engine/Preferences.h"

namespace Game::GameKeys {

namespace {

// Written by hand in Var.cpp and PlayerPreferences.cpp; a key added there
// belongs here too (the reset test checks the road's stored keys against it).
constexpr std::string_view kHandWritten[] = {
    // Var: level progress, difficulty, building and worlds.
    "difficulty_speed", "gameoversInArow", "RestartRandomSequence", "StageStructure", "generationSeed",
    "debugRestarted", "CurrentWorld", "CottageOverrideLevels", Var::completeTutorialsKey,
    // Var: cover checkpoint.
    "RunningSecondaryHostagesOnCheckpoint",
    // Var: currencies, owned and skipped lists, rewards, the shield booster.
    "Gears", "OwedLevelCoins", "EnergyCount", "luckyChestConsumedLevels", "ownedWeapons", "ownedCharacters",
    "skipCharacters", "ownedHelicopters", "SkipHelicopters", "level_reward_count",
    "chest_room_visits_count", "ShieldBoosterLevel",
    // Var: timed offers and live events.
    "StarterPackInitTimestamp", "StarterPackLastChanceState", "GunOfferLastChanceState", "GunOfferInitTimestamp",
    "GearsOfferStartedTimestamp", "LastStartedEventFinishTime", "EventGameDifficultyValue", "EventRandomSeed",
    "CurrentEventSkinRewards", "InitialEventSkinRewards",
    // Var: device settings and debug.
    "bloodEnabled", "DebugLanguage",
    // PlayerPreferences.
    "EventPlayerPreferences.CurrentWave", "EventPlayerPreferences.CurrentLevelInWave", "DebugCoverLevelIndex",
    "DebugSaveCoverLevelIndex", "DebugForceWorldId", "DebugSaveForceWorldId", "HostageCustomSkin",
    "HostageCustomSkinAdditionalInfo", "DebugSaveHostageCustomSkin", "SecondaryHostageCustomSkin",
    "SecondaryHostageCustomSkinAdditionalInfo", "EnemyCustomSkin", "EnemyCustomSkinAdditionalInfo",
    "DebugSaveEnemyCustomSkin", "HeroicCustomSkin", "HeroicCustomSkinAdditionalInfo", "DebugSaveHeroicCustomSkin",
    "RequestNotificationSend", "GunOfferExtendedSlotIndex", "GunOfferExtendedSlotNeedUpdate",
    "GunOfferExtendedCharacterIndex", "GunOfferExtendedHelicopterIndex",
};

// Keys named at run time: one show count per offer id.
constexpr std::string_view kPrefixes[] = {"offer_show_count_"};

}  // namespace

std::span<const std::string_view> HandWritten() { return kHandWritten; }
std::span<const std::string_view> Prefixes() { return kPrefixes; }

bool IsGameKey(std::string_view key) {
  for (const Var::KeyInfo& k : Var::PlainKeys())
    if (key == k.key) return true;
  for (std::string_view k : kHandWritten)
    if (key == k) return true;
  for (std::string_view p : kPrefixes)
    if (key.starts_with(p) && key.size() > p.size()) return true;
  return false;
}

int DeleteGameKeys(Platform::PreferencesStore& store) {
  std::vector<std::string> doomed;
  for (const auto& [key, value] : store.Values())
    if (IsGameKey(key)) doomed.push_back(key);
  for (const std::string& key : doomed) store.DeleteKey(key);
  return static_cast<int>(doomed.size());
}

}  // namespace Game::GameKeys
