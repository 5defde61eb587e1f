#pragma once
// The one store of the player's progress. Every property is a typed view of
// one preferences key: a read asks the store with the property's default, a
// write hands the value to the store at once (the engine commits it at the end
// of the frame). Damaged stored values never throw: bad list items are skipped
// with a log line, out-of-range enumerations read as the key's default.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/data/PrefsCodec.h"
#include "core/types/TutorialType.h"
#include "core/types/LevelType.h"
#include "core/types/LastChanceState.h"
#include "platform/sdk/TolvKitLanguage.h"
#include "core/types/KillableTypes.h"

namespace Game {

// The publisher SDK's languages; Unknown (42) means no language forced.
using TolvKitLanguage = Platform::TolvKitLanguage;

class Var final {
 public:
  Var() = delete;

#define VAR_INT(name, key, def)     \
  static int32_t name();            \
  static void Set##name(int32_t value);
#define VAR_FLOAT(name, key, def) \
  static float name();            \
  static void Set##name(float value);
#define VAR_BOOL(name, key, rule, def) \
  static bool name();                  \
  static void Set##name(bool value);
#define VAR_STRING(name, key, def) \
  static std::string name();       \
  static void Set##name(const std::string& value);
#include "core/data/VarKeys.inc"
#undef VAR_INT
#undef VAR_FLOAT
#undef VAR_BOOL
#undef VAR_STRING

  // The plain keys as data, for tools and tests.
  struct KeyInfo {
    enum class Kind { Int, Float, Bool, String } kind;
    const char* name;
    const char* key;
    int32_t intDefault;
    float floatDefault;
    Prefs::BoolRule rule;
    const char* stringDefault;
  };
  static std::span<const KeyInfo> PlainKeys();

  static constexpr const char* completeTutorialsKey = "CompleteTutorials";
  static constexpr int ChestKeysLimit = 3;
  static constexpr const char* StartTypeNotSet = "not_set";
  static const std::string& NoEventRunningId();

  // --- level progress and difficulty ---
  static float GameDifficultyValue();  // default: remote movement speed, until first written
  static void SetGameDifficultyValue(float value);
  static int32_t GetGameoversInARowCount();
  static void SetGameoversInARowCount(int32_t count);

  // --- restart and revive ---
  static void ResetStartFromChunk();
  // Random choices of the last build; empty entries are skipped.
  static std::vector<int32_t> RestartRandomSequence();
  static void SetRestartRandomSequence(const std::vector<int32_t>& values);

  // --- level building and worlds ---
  static std::vector<LevelType> StageStructure();
  static void SetStageStructure(const std::vector<LevelType>& types);
  // Every call makes a new seed from the UTC clock, except the first after
  // SetDebugRestarted, which repeats the previous one.
  static int32_t GetGenerationSeed();
  static void SetDebugRestarted();
  // The setter reports every write to analytics before storing.
  static std::string CurrentWorld();
  static void SetCurrentWorld(const std::string& value);
  // Cached for the life of the process once read non-empty or written; callers
  // may change the returned list, which later reads see.
  static std::shared_ptr<std::vector<int32_t>> CottageOverrideLevels();
  static void SetCottageOverrideLevels(std::shared_ptr<std::vector<int32_t>> levels);

  // --- tutorials (bit (type & 31) of the mask) ---
  static bool IsTutorialComplete(CoverMode::TutorialType type);
  static void CompleteTutorial(CoverMode::TutorialType type);
  static void ResetTutorial(CoverMode::TutorialType type);

  // --- cover checkpoint ---
  static std::vector<int32_t> RunningSecondaryHostagesOnCheckpoint();
  static void SetRunningSecondaryHostagesOnCheckpoint(const std::vector<int32_t>& values);
  static void ResetCoverCheckpoint();

  // --- currencies ---
  static int32_t Gears();
  static void SetGears(int32_t value);  // never below 0
  static int32_t EnergyCount();
  static void SetEnergyCount(int32_t value);  // never below 0
  static std::string GetLuckyChestConsumedLevels();
  static void ConsumeLuckyChestLevel(int32_t level);  // saves the store
  // The coins of the level just won until they are paid; the key exists only
  // while some are owed.
  static int32_t OwedLevelCoins();
  static void SetOwedLevelCoins(int32_t coins);  // 0 or less drops the key

  // --- owned and skipped skins (owned lists: none until written) ---
  static std::optional<std::vector<int32_t>> GetOwnedWeapons();
  static void SetOwnedWeapon(int32_t weaponId);
  static std::optional<std::vector<int32_t>> GetOwnedCharacters();
  static void SetOwnedCharacter(int32_t characterId);
  static std::vector<int32_t> GetSkipCharacters();
  static void SetSkipCharacter(int32_t characterId);
  static void RemoveSkipCharacter(int32_t characterId);
  static std::optional<std::vector<int32_t>> GetOwnedHelicopters();
  static void SetOwnedHelicopters(int32_t helicopterId);
  static std::vector<int32_t> GetSkipHelicopters();
  static void SetSkipHelicopter(int32_t helicopterId);
  static void RemoveSkipHelicopter(int32_t helicopterId);

  // --- rewards and the shield booster ---
  static int32_t LevelRewardsCount();
  static void NextLevelReward();  // saves the store
  static int32_t ChestRoomVisitsCount();
  static void SetChestRoomVisitsCount(int32_t value);  // saves the store
  static int32_t ShieldBoosterLevel();  // default: remote shield start level
  static void SetShieldBoosterLevel(int32_t value);

  // --- timed offers (seconds since 1970; stored as 32-bit integers) ---
  static int64_t StarterPackInitTimestamp();
  static void SetStarterPackInitTimestamp(int64_t seconds);
  static LastChanceState StarterPackLastChanceState();
  static void SetStarterPackLastChanceState(LastChanceState state);
  static LastChanceState GunOfferLastChanceState();
  static void SetGunOfferLastChanceState(LastChanceState state);
  static int64_t GunOfferInitTimestamp();
  static void SetGunOfferInitTimestamp(int64_t seconds);
  static int64_t GearsOfferStartedTimestamp();
  static void SetGearsOfferStartedTimestamp(int64_t seconds);
  static int32_t GetOfferShowCount(const std::string& offerId);
  static void IncreaseOfferShowCount(const std::string& offerId);

  // --- live events ---
  static bool IsEventPlayActive;  // not persisted: false at every start
  static int64_t LastStartedEventFinishTime();
  static void SetLastStartedEventFinishTime(int64_t seconds);
  static float EventGameDifficultyValue();
  static void SetEventGameDifficultyValue(float value);
  // Default: a fresh draw in [0, 2147483646] from the shared generator on every read.
  static int32_t EventRandomSeed();
  static void SetEventRandomSeed(int32_t value);
  static std::vector<int32_t> CurrentEventSkinRewards();
  static void SetCurrentEventSkinRewards(const std::vector<int32_t>& ids);
  static std::vector<int32_t> InitialEventSkinRewards();
  static void SetInitialEventSkinRewards(const std::vector<int32_t>& ids);
  static void TrySetEventStartType(const std::string& type);

  // --- device settings and debug ---
  static bool BloodEnabled();  // default: remote blood switch, equals-1 rule
  static void SetBloodEnabled(bool value);
  static TolvKitLanguage DebugLanguage();
  static void SetDebugLanguage(TolvKitLanguage language);

  // --- saved health of armored enemies (a file of its own) ---
  // None when nothing was saved or the file is unreadable.
  static std::optional<std::vector<PersistentHealth>> HealthList();
  static void SetHealthList(std::optional<std::vector<PersistentHealth>> list);

  // Drops the process-lifetime caches and clears the debug overrides again,
  // as a relaunch would (tests only).
  static void ResetProcessStateForTests();
};

}  // namespace Game
