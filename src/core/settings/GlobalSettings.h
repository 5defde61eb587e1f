/*
 * Keeps the settings of the process behind static functions and static data, so callers reach them
 * without holding an object. Assets come in through the Set functions and are held as shared
 * pointers that are null until their setter runs, so the hand-in has to come before the lookups
 * that read them. The switches sit in a public struct that callers read and write directly, while
 * the assets and two optionals that start empty stay private. Many lookups answer with a shared
 * pointer or an optional, types that can also say that nothing was found.
 */
#pragma once
// The settings hub: configuration assets handed in at start-up, run-time and
// debug switches of this process, catalogue lookups with ownership checks,
// and the level-dependent decisions (difficulty tier, world rotation, heroic
// skin, try gun, booster weapon, hard levels, camera speed, blood).
// Switches live in memory and start from fixed values at every launch; only
// NoAdsMode and KillcamEnabled are stored.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/configs/TuningAssets.h"
#include "core/settings/GlobalSwitches.h"
#include "core/settings/WorldsSettings.h"
#include "core/configs/HealthConfig.h"
#include "core/catalogs/CharacterCustomizationConfig.h"
#include "core/catalogs/HelicopterCustomizationConfig.h"
#include "core/catalogs/WeaponCustomizationConfig.h"

namespace ChunkSaveSystem {
// A forward declaration is enough to hold and pass a shared_ptr to this type. Code that looks
// inside the asset must include the full definition itself.
class ChunkPrefabConfig;
}

namespace Game {

class TutorialPatternsConfig;

// Rows are kept in a vector, not a map, so their order is preserved and nothing here stops an id
// or a level from appearing twice.
struct BoosterWeaponToLevelMapping {
  struct WeaponIdToLevelMapping {
    // Both members default to 0, and the struct remains an aggregate, so a row can be written as
    // {id, level}.
    int id = 0;
    int level = 0;
  };
  std::vector<WeaponIdToLevelMapping> mappings;
};

// Which levels of each 500-level period are played in the cottages world.
class CottageOverrideLevels final {
 public:
  static constexpr int _generationPeriod = 500;
  [[nodiscard]] static bool IsLevelCottageOverridden(int currentLevel);
};

class GlobalSettings final {
 public:
  // Deleted so that nobody can create an instance. A class is used instead of a namespace because
  // it can keep the caches and helpers private.
  GlobalSettings() = delete;
  using WeaponSkin = std::shared_ptr<Configs::WeaponCustomizationConfig::SkinInfo>;
  using CharacterSkin = std::shared_ptr<Configs::CharacterCustomizationConfig::SkinInfo>;
  using HelicopterSkin = std::shared_ptr<Configs::HelicopterCustomizationConfig::SkinInfo>;
  using GunType = Configs::GunType;

  using OfferPopupState = Game::OfferPopupState;
  // The numbers rise with the tier, so two values can be compared with < or >. Keep that order
  // when adding a tier.
  enum class GameDifficulty { Tutorial = 0, Easy = 1, Normal = 2, Hard = 3 };

  // --- start-up hand-in ---
  static void SetWeaponConfig(std::shared_ptr<const Configs::WeaponCustomizationConfig> weaponConfig);
  // Like the other setters it takes a pointer to const: the hub shares ownership of the asset but
  // cannot change it through this pointer.
  static void SetCharactersConfig(std::shared_ptr<const Configs::CharacterCustomizationConfig> charactersConfig);
  static void SetHealthConfig(std::shared_ptr<const HealthConfig> config);
  static void SetChunkPrefabConfig(std::shared_ptr<const ChunkSaveSystem::ChunkPrefabConfig> config);
  // Returned by value, so the caller gets its own share of ownership and the asset outlives a
  // later replacement or reset for as long as that share is held. The result is null before
  // SetCharactersConfig has run.
  [[nodiscard]] static std::shared_ptr<const Configs::CharacterCustomizationConfig> GetCharactersConfig();
  [[nodiscard]] static std::shared_ptr<const ChunkSaveSystem::ChunkPrefabConfig> GetChunkPrefabConfig();
  [[nodiscard]] static std::string LevelConfigPath();

  // --- public switches ---
  static inline WorldsSettings Worlds;
  // Being inline, this is one object for all translation units that include the header. A write
  // from one place is therefore seen everywhere.
  static inline GlobalSwitches Switches;

  // --- properties ---
  [[nodiscard]] static bool NoAdsMode();
  static void SetNoAdsMode(bool value);
  [[nodiscard]] static bool KillcamEnabled();
  static void SetKillcamEnabled(bool value);
  // Reads the field in Switches and has no storage of its own, so it answers -1 at launch and
  // again after the switches are reset.
  [[nodiscard]] static int BoosterWeaponId() { return Switches.BoosterWeaponId; }
  // Stores the id as given, without looking it up in the weapon catalogue. Passing -1 restores the
  // launch value.
  static void SetBoosterWeaponId(int id) { Switches.BoosterWeaponId = id; }

  // --- weapons ---
  [[nodiscard]] static WeaponSkin GetWeaponSkinInfo(int skinId);
  [[nodiscard]] static WeaponSkin GetCurrentWeaponSkinInfo();
  // The vector is the caller's own to sort or trim. Its elements point to non-const SkinInfo
  // objects, so a write through one is seen by every other holder of the same pointer.
  [[nodiscard]] static std::vector<WeaponSkin> GetWeaponInfos();
  [[nodiscard]] static std::vector<int> GetWeaponRewardOrder();
  [[nodiscard]] static std::vector<WeaponSkin> GetPremiumWeaponInfos();
  [[nodiscard]] static std::vector<WeaponSkin> GetNonPremiumWeaponInfos();
  [[nodiscard]] static bool IsWeaponSkinOpen(int weaponSkinId);
  // The optional separates having no ownership list (nullopt) from having a list with nothing in
  // it. There is no default argument, so the caller has to choose.
  [[nodiscard]] static bool IsWeaponSkinOpen(int weaponSkinId, const std::optional<std::vector<int32_t>>& ownedWeapons);
  [[nodiscard]] static bool IsWeaponSkinExcluded(int weaponSkinId);
  // A map holds at most one level per gun type, and a type may be absent. Read it with find, since
  // operator[] would insert the missing type with level 0.
  [[nodiscard]] static std::map<GunType, int> GetHighestLevelsByGunTypesLookup();

  // --- outfits ---
  [[nodiscard]] static std::vector<CharacterSkin> GetCharacterInfos();
  [[nodiscard]] static CharacterSkin GetCharacterSkinInfo(int skinId, Configs::CharacterCustomizationConfig::SkinType type);
  [[nodiscard]] static CharacterSkin GetCharacterSkinInfo(int skinId);
  [[nodiscard]] static CharacterSkin GetCurrentHeadSkinInfo();
  [[nodiscard]] static CharacterSkin GetCurrentBodySkinInfo();
  [[nodiscard]] static CharacterSkin GetCurrentLegsSkinInfo();
  [[nodiscard]] static bool IsCharacterSkinOpen(int characterSkinId);

  // --- helicopters (catalogue loaded on first use) ---
  [[nodiscard]] static std::vector<HelicopterSkin> GetHelicopterInfos();
  [[nodiscard]] static HelicopterSkin GetHelicopterSkinInfo(int skinId);
  [[nodiscard]] static HelicopterSkin GetCurrentHelicopterSkinInfo();
  [[nodiscard]] static bool IsHelicopterSkinOpen(int skinId);

  // --- main-menu gates ---
  [[nodiscard]] static bool IsGunCustomizeOpen();
  [[nodiscard]] static bool IsCharacterCustomizeOpen();
  [[nodiscard]] static bool IsHelicopterCustomiseOpen();

  // --- health tuning ---
  // A type the configuration lacks answers a row of health 1, with a log line.
  [[nodiscard]] static HealthConfigData GetHealthData(HealthType type);
  [[nodiscard]] static int GetHealthLevel();

  // --- level-dependent decisions ---
  [[nodiscard]] static GameDifficulty GetGameDifficulty();
  static void ChangeGameWorld();
  [[nodiscard]] static std::string GetHeroicSkin(int level);
  [[nodiscard]] static std::optional<std::string> TryGetHeroicSkin();
  // WorldsSettings::TryGetWorldTerroristSkin treats nullopt and an empty string alike, as no
  // override, and then uses the skin of the world itself.
  [[nodiscard]] static std::optional<std::string> GetOverriddenWorldSkin(const std::string& worldId);
  [[nodiscard]] static WeaponSkin GetCurrentGunOfSequence(int level);
  [[nodiscard]] static BoosterWeaponToLevelMapping GetWeaponBoosterMappings();
  [[nodiscard]] static bool IsWeaponBoosterLevel(int level);
  [[nodiscard]] static WeaponSkin GetBoosterWeaponSkinInfoByLevel(int level);
  [[nodiscard]] static int GetCountHardLevelsInStage(int currentLevel);
  [[nodiscard]] static float GetCurrentDecelerationCoefficient();
  [[nodiscard]] static float GetHelicopterSpeed();
  [[nodiscard]] static bool IsAllowedTutorialLevel(int levelIndex);
  [[nodiscard]] static bool IsIgnoredPattern(const std::string& patternName);
  [[nodiscard]] static bool CanInstantiateBlood();

  // The try-gun sequence parsed from the remote text (anew at each call).
  [[nodiscard]] static std::vector<TryGunSequenceElement> GetTryGunSequence();
  [[nodiscard]] static int GetPlayersGunOfMaxLevelByType(GunType type);
  [[nodiscard]] static WeaponSkin GetGunByTypeNLevelsMoreThanBestPlayers(GunType type, int n);

  static constexpr int _worldStep = 10;

  // Back to the launch state: switches, caches and handed-in assets (tests only).
  static void ResetForTests();

 private:
  [[nodiscard]] static int GetWorldIndex(int level);
  static void InitWorldIndexByLevel();
  [[nodiscard]] static float CurrentDifficultyValue();

  static inline std::shared_ptr<const Configs::WeaponCustomizationConfig> _weaponConfig;
  static inline std::shared_ptr<const Configs::CharacterCustomizationConfig> _characterConfig;
  // Unlike the assets around it, this one has no setter, so it stays null until the helicopter
  // catalogue is loaded.
  static inline std::shared_ptr<const Configs::HelicopterCustomizationConfig> _helicopterConfig;
  static inline std::shared_ptr<const HealthConfig> _healthConfig;
  static inline std::shared_ptr<const ChunkSaveSystem::ChunkPrefabConfig> _chunkPrefabConfig;
  // The optional tells a table that was never filled from one that was filled and came out empty,
  // which a bare map could not do.
  static inline std::optional<std::map<std::string, std::string>> _overriddenSkins;
  static inline std::optional<std::vector<int>> _worldIndexByLevel;
};

}  // namespace Game
