/*
 * Pins how Var and its neighbours turn accessor calls into stored keys, and what they read back
 * when a value is absent, damaged or out of range. VarTest gives its tests an in-memory store and
 * a private data folder, and hand-written key tables drive the same loops over all plain
 * accessors. A test either writes through Var and looks into prefs, or puts raw values into prefs
 * and reads through Var. ResetProcessStateForTests drops what the process has cached and so acts
 * out a relaunch. The durability test uses a real database file and a child process instead.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <fstream>

#include "core/data/HealthListFile.h"
#include "core/data/PlayerPreferences.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigSource.h"
#include "core/scene/Data.h"
#include <nlohmann/json.hpp>
#include "services/analytics/LogAnalytics.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Preferences.h"
#include "platform/sdk/TolvKit.h"

using namespace Game;
using Platform::MemoryPreferences;
using Platform::PreferencesStore;

namespace {

// Var reaches its store, clock and data folder through process-wide settings, so the fixture
// installs its own before each test and takes them out again afterwards.
class VarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PreferencesStore::SetCurrent(&prefs);
    Var::ResetProcessStateForTests();
    // Process id and test name together keep test processes that run side by side out of each
    // other's files. Removing the folder first clears what an interrupted run with the same id may
    // have left.
    dir = std::filesystem::temp_directory_path() /
          ("vantage-var-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    Platform::Files::SetDataFolder(dir);
  }
  // The store is a member of this fixture and a clock may be a local of the test body, so both
  // pointers are withdrawn before anything could use them after their objects are gone.
  void TearDown() override {
    Configs::RemoteConfigSource::Reset();
    PreferencesStore::SetCurrent(nullptr);
    Platform::Clock::Set(nullptr);
    std::filesystem::remove_all(dir);
  }
  MemoryPreferences prefs;
  std::filesystem::path dir;
};

// The plain keys as the game has always stored them: key strings and fresh-install
// values are written out here, apart from the table the code is built from.
struct IntKey {
  // Accessors are held as plain function pointers, so one loop can drive all pairs of a type. The
  // last member is what the getter has to return while nothing is stored.
  const char* key;
  int32_t (*get)();
  void (*set)(int32_t);
  int32_t fresh;
};
struct FloatKey {
  const char* key;
  float (*get)();
  void (*set)(float);
  float fresh;
};
// Says which stored integers read as true. All three rules take 1 as true and 0 as false; they
// part at 2, which EqualsOne rejects, and at -1, which only NonZero accepts.
enum class Rule { NonZero, Positive, EqualsOne };
struct BoolKey {
  const char* key;
  bool (*get)();
  void (*set)(bool);
  Rule rule;
  bool fresh;
};
struct StringKey {
  const char* key;
  std::string (*get)();
  void (*set)(const std::string&);
  const char* fresh;
};
// The strings are what existing saves contain, so changing one would cut players off from the
// stored value. They do not all match the accessor: "NightCityEventLevel" belongs to
// NightCityEventLevelOld and "EventWaveRewardGot" to EventWaveRewardsGot.
const IntKey kIntKeys[] = {
    {"level", Var::CurrentLevel, Var::SetCurrentLevel, 1},
    {"LevelAttempt", Var::LevelAttempt, Var::SetLevelAttempt, 1},
    {"TotalEventLevelsWon", Var::TotalEventLevelsWon, Var::SetTotalEventLevelsWon, 0},
    {"winStreak", Var::WinStreak, Var::SetWinStreak, 0},
    {"loseStreak", Var::LoseStreak, Var::SetLoseStreak, 0},
    {"ShieldLoseStreak", Var::ShieldLoseStreak, Var::SetShieldLoseStreak, 0},
    {"StartFromChunk", Var::StartFromChunk, Var::SetStartFromChunk, 1},
    {"RestartHostageFloor", Var::RestartHostageFloor, Var::SetRestartHostageFloor, -1},
    {"RestartHostageIndex", Var::RestartHostageIndex, Var::SetRestartHostageIndex, -1},
    {"LastBossHealth", Var::LastBossHealth, Var::SetLastBossHealth, 0},
    {"RegenerateStageStructureOnLevel", Var::RegenerateStageStructureOnLevel, Var::SetRegenerateStageStructureOnLevel,
     1},
    {"LastGeneratedCottageOverride", Var::LastGeneratedCottageOverride, Var::SetLastGeneratedCottageOverride, 0},
    {"LastBonusLevelChoiceLevel", Var::LastBonusLevelChoiceLevel, Var::SetLastBonusLevelChoiceLevel, 0},
    {"BonusLevelRotationIndex", Var::BonusLevelRotationIndex, Var::SetBonusLevelRotationIndex, 0},
    {"BonusLevelStage", Var::BonusLevelStage, Var::SetBonusLevelStage, 0},
    {"CurrentCoverLevel", Var::CurrentCoverLevel, Var::SetCurrentCoverLevel, 1},
    {"CurrentCoverCheckpoint", Var::CurrentCoverCheckpoint, Var::SetCurrentCoverCheckpoint, 0},
    {"CurrentHostageWaypointIndex", Var::CurrentHostageWaypointIndex, Var::SetCurrentHostageWaypointIndex, 0},
    {"KillsOnCheckpoint", Var::KillsOnCheckpoint, Var::SetKillsOnCheckpoint, 0},
    {"coins", Var::Coins, Var::SetCoins, 0},
    {"chestKeys", Var::ChestKeys, Var::SetChestKeys, 0},
    {"weaponsBoughtCount", Var::WeaponsBoughtCount, Var::SetWeaponsBoughtCount, 0},
    {"ownedWeaponsCount", Var::OwnedWeaponsCount, Var::SetOwnedWeaponsCount, 0},
    {"WeaponSkinInfoId", Var::WeaponSkinInfoId, Var::SetWeaponSkinInfoId, -1},
    {"CharacterHeadSkinInfoId", Var::CharacterHeadSkinInfoId, Var::SetCharacterHeadSkinInfoId, -1},
    {"CharacterBodySkinInfoId", Var::CharacterBodySkinInfoId, Var::SetCharacterBodySkinInfoId, -1},
    {"CharacterLegsSkinInfoId", Var::CharacterLegsSkinInfoId, Var::SetCharacterLegsSkinInfoId, -1},
    {"HelicopterSkinInfoId", Var::HelicopterSkinInfoId, Var::SetHelicopterSkinInfoId, -1},
    {"level_reward_progress", Var::LevelRewardProgress, Var::SetLevelRewardProgress, 0},
    {"HelicopterRewardProgress", Var::HelicopterRewardProgress, Var::SetHelicopterRewardProgress, 0},
    {"SkippedHelicopterProgress", Var::SkippedHelicopterProgress, Var::SetSkippedHelicopterProgress, -1},
    {"shield_booster_count", Var::ShieldBoosterCount, Var::SetShieldBoosterCount, 0},
    {"StarterPackGunId", Var::StarterPackGunId, Var::SetStarterPackGunId, -1},
    {"GunOfferGunId", Var::GunOfferGunId, Var::SetGunOfferGunId, -1},
    {"NotEnoughGearsPopupShowsCount", Var::NotEnoughGearsPopupShowsCount, Var::SetNotEnoughGearsPopupShowsCount, 0},
    {"NightCityEventLevel", Var::NightCityEventLevelOld, Var::SetNightCityEventLevelOld, 0},
    {"EventWinStreak", Var::EventWinStreak, Var::SetEventWinStreak, 0},
    {"EventLoseStreak", Var::EventLoseStreak, Var::SetEventLoseStreak, 0},
    {"EventMiddleRandomIndex", Var::EventMiddleRandomIndex, Var::SetEventMiddleRandomIndex, 0},
    {"EventRoofRandomIndex", Var::EventRoofRandomIndex, Var::SetEventRoofRandomIndex, 0},
    {"EventPathIndex", Var::EventPathIndex, Var::SetEventPathIndex, 0},
    {"EventRewardsIndex", Var::EventRewardsIndex, Var::SetEventRewardsIndex, 0},
    {"EventWaveRewardGot", Var::EventWaveRewardsGot, Var::SetEventWaveRewardsGot, 0},
    {"EventLoggingStep", Var::EventLoggingStep, Var::SetEventLoggingStep, 0},
    {"EventInitialLeftTimeMinutes", Var::EventInitialLeftTimeMinutes, Var::SetEventInitialLeftTimeMinutes, 0},
    {"EventRewardedWatched", Var::EventRewardedWatched, Var::SetEventRewardedWatched, 0},
    {"EventInapps", Var::EventInapps, Var::SetEventInapps, 0},
    {"PerformanceConfig", Var::PerformanceConfig, Var::SetPerformanceConfig, -1},
    {"PerformanceCheckCounter", Var::PerformanceCheckCounter, Var::SetPerformanceCheckCounter, 0},
    {"PerformanceCheckVersion", Var::PerformanceCheckVersion, Var::SetPerformanceCheckVersion, 0},
    {"TargetFps", Var::TargetFps, Var::SetTargetFps, 30},
};
const FloatKey kFloatKeys[] = {
    {"CameraPathTime", Var::CameraPathTime, Var::SetCameraPathTime, 0.0f},
};
// For the keys that are on by default, such as soundEnabled, an absent value reads true while a
// stored 0 reads false, so the default cannot be derived from the rule.
const BoolKey kBoolKeys[] = {
    {"IsRestarted", Var::IsRestarted, Var::SetIsRestarted, Rule::NonZero, false},
    {"IsRevived", Var::IsRevived, Var::SetIsRevived, Rule::NonZero, false},
    {"CurrentBonusLevelSkipped", Var::CurrentBonusLevelSkipped, Var::SetCurrentBonusLevelSkipped, Rule::NonZero, false},
    {"bombTutorialShown", Var::BombTutorialShown, Var::SetBombTutorialShown, Rule::Positive, false},
    {"ShieldBoosterOfferShown", Var::ShieldBoosterOfferShown, Var::SetShieldBoosterOfferShown, Rule::Positive, false},
    {"StarterPackPurchased", Var::StarterPackPurchased, Var::SetStarterPackPurchased, Rule::Positive, false},
    {"GearsOfferUnlocked", Var::GearsOfferUnlocked, Var::SetGearsOfferUnlocked, Rule::NonZero, false},
    {"CanShowGearsHeader", Var::CanShowGearsHeader, Var::SetCanShowGearsHeader, Rule::NonZero, false},
    {"NightCityEventWinAnimationPlayed", Var::NightCityEventWinAnimationPlayed,
     Var::SetNightCityEventWinAnimationPlayed, Rule::NonZero, false},
    {"EventScreenShown", Var::EventScreenShown, Var::SetEventScreenShown, Rule::NonZero, false},
    {"EventWaveStarted", Var::EventWaveStarted, Var::SetEventWaveStarted, Rule::NonZero, false},
    {"soundEnabled", Var::SoundEnabled, Var::SetSoundEnabled, Rule::EqualsOne, true},
    {"musicEnabled", Var::MusicEnabled, Var::SetMusicEnabled, Rule::EqualsOne, true},
    {"hapticEnabled", Var::HapticEnabled, Var::SetHapticEnabled, Rule::EqualsOne, true},
    {"PerformanceLockLow", Var::PerformanceLockLow, Var::SetPerformanceLockLow, Rule::EqualsOne, false},
    {"DebugNoAds", Var::DebugNoAds, Var::SetDebugNoAds, Rule::EqualsOne, false},
    {"DebugKillCamera", Var::DebugKillCamera, Var::SetDebugKillCamera, Rule::EqualsOne, true},
    {"HealthListSaved", Var::HealthListSaved, Var::SetHealthListSaved, Rule::EqualsOne, false},
};
// Three of these start with a marker text and not with an empty one, so a caller has to compare
// with the marker to learn that nothing is set.
const StringKey kStringKeys[] = {
    {"PrevOverrideWorld", Var::PrevOverrideWorld, Var::SetPrevOverrideWorld, ""},
    {"CurrentBonusLevel", Var::CurrentBonusLevel, Var::SetCurrentBonusLevel, ""},
    {"PrevBonusWorld", Var::PrevBonusWorld, Var::SetPrevBonusWorld, ""},
    {"CurrentCoverCheckpointChunk", Var::CurrentCoverCheckpointChunk, Var::SetCurrentCoverCheckpointChunk, ""},
    {"RunningEventId", Var::RunningEventId, Var::SetRunningEventId, "NO_EVENT_RUNNING"},
    {"LastStartedEventId", Var::LastStartedEventId, Var::SetLastStartedEventId, "NO_EVENT_RUNNING"},
    {"PrevEventWorld", Var::PrevEventWorld, Var::SetPrevEventWorld, ""},
    {"LastEventPatterns", Var::LastEventPatterns, Var::SetLastEventPatterns, ""},
    {"EventStartType", Var::EventStartType, Var::SetEventStartType, "not_set"},
};

// The reads come first and the store is inspected afterwards. A getter that saved its default
// would freeze that default in the player's data, and a later change of it would no longer reach
// them.
TEST_F(VarTest, FreshInstallDefaultsForEveryPlainKeyAndReadsStoreNothing) {
  for (const IntKey& k : kIntKeys) EXPECT_EQ(k.get(), k.fresh) << k.key;
  for (const FloatKey& k : kFloatKeys) EXPECT_FLOAT_EQ(k.get(), k.fresh) << k.key;
  for (const BoolKey& k : kBoolKeys) EXPECT_EQ(k.get(), k.fresh) << k.key;
  for (const StringKey& k : kStringKeys) EXPECT_EQ(k.get(), k.fresh) << k.key;
  EXPECT_TRUE(prefs.Values().empty()) << "a read of an unwritten key stores nothing";

  // Every plain key of Var has its row above, so none escapes these checks.
  std::set<std::string> written;
  for (const IntKey& k : kIntKeys) written.insert(k.key);
  for (const FloatKey& k : kFloatKeys) written.insert(k.key);
  for (const BoolKey& k : kBoolKeys) written.insert(k.key);
  for (const StringKey& k : kStringKeys) written.insert(k.key);
  // Containment finds a key of Var without a row here. The size comparison that follows then finds
  // a row whose key is not a plain key of Var.
  for (const Var::KeyInfo& info : Var::PlainKeys()) EXPECT_TRUE(written.contains(info.key)) << info.key;
  EXPECT_EQ(written.size(), Var::PlainKeys().size());
}

TEST_F(VarTest, PlainKeysRoundTripUnderTheirExactKeys) {
  for (const IntKey& k : kIntKeys) {
    // Adding 7 makes the written value differ from the default, so a setter that does nothing is
    // noticed; a default of -1 becomes 6. The fallback of -999 shows when the value went to some
    // other key.
    k.set(k.fresh + 7);
    EXPECT_EQ(prefs.GetInt(k.key, -999), k.fresh + 7) << k.key;
    EXPECT_EQ(k.get(), k.fresh + 7) << k.key;
  }
  for (const FloatKey& k : kFloatKeys) {
    k.set(k.fresh + 2.5f);
    EXPECT_FLOAT_EQ(prefs.GetFloat(k.key, -999), k.fresh + 2.5f) << k.key;
    EXPECT_FLOAT_EQ(k.get(), k.fresh + 2.5f) << k.key;
  }
  for (const StringKey& k : kStringKeys) {
    // The prefix keeps the written text different from the default even where the default is
    // empty.
    k.set(std::string("x") + k.fresh);
    EXPECT_EQ(prefs.GetString(k.key), std::string("x") + k.fresh) << k.key;
    EXPECT_EQ(k.get(), std::string("x") + k.fresh) << k.key;
  }
  // Booleans are written as 1 and 0 and read back by the key's own rule.
  for (const BoolKey& k : kBoolKeys) {
    // Writing the opposite of the default proves that the setter took effect: soundEnabled, on by
    // default, has to store 0.
    k.set(!k.fresh);
    EXPECT_EQ(prefs.GetInt(k.key, -999), k.fresh ? 0 : 1) << k.key;
    EXPECT_EQ(k.get(), !k.fresh) << k.key;
    // The next values go into the store directly, because the setter can only produce 0 and 1. A
    // stored 2 is true except under EqualsOne, and -1 is true under NonZero alone.
    prefs.SetInt(k.key, 2);
    EXPECT_EQ(k.get(), k.rule != Rule::EqualsOne) << k.key << " stored 2";
    prefs.SetInt(k.key, -1);
    EXPECT_EQ(k.get(), k.rule == Rule::NonZero) << k.key << " stored -1";
  }
}

// Repeats the rules for a few keys with the answers written out, so that the check does not rest
// on the rule column of the table above.
TEST_F(VarTest, BooleanRulesAgainstStoredValues) {
  struct Case {
    const char* key;
    bool (*read)();
    // Columns follow the order of the stored array below, so both have to be changed together.
    bool expected[4];  // stored 0, 1, 2, -1
  };
  const Case cases[] = {
      {"IsRestarted", Var::IsRestarted, {false, true, true, true}},              // non-zero
      {"bombTutorialShown", Var::BombTutorialShown, {false, true, true, false}},  // positive
      {"soundEnabled", Var::SoundEnabled, {false, true, false, false}},           // equals 1
      {"DebugKillCamera", Var::DebugKillCamera, {false, true, false, false}},
      {"StarterPackPurchased", Var::StarterPackPurchased, {false, true, true, false}},
  };
  const int32_t stored[4] = {0, 1, 2, -1};
  for (const Case& c : cases)
    for (int i = 0; i < 4; ++i) {
      prefs.SetInt(c.key, stored[i]);
      EXPECT_EQ(c.read(), c.expected[i]) << c.key << " stored " << stored[i];
    }
}

// As long as the player has no stored value, each read goes to the remote configuration again: 33
// becomes 44 without a write. Once 50 is written, the later remote value of 40 has no effect.
TEST_F(VarTest, RemoteDefaultsFollowTheRemoteValueUntilWritten) {
  using Configs::RemoteConfigSource;
  RemoteConfigSource::SetRemoteData({{"movement_speed_default", 33.0}});
  EXPECT_FLOAT_EQ(Var::GameDifficultyValue(), 33.0f);
  RemoteConfigSource::SetRemoteData({{"movement_speed_default", 44.0}});
  EXPECT_FLOAT_EQ(Var::GameDifficultyValue(), 44.0f);
  Var::SetGameDifficultyValue(50.0f);
  RemoteConfigSource::SetRemoteData({{"movement_speed_default", 40.0}});
  EXPECT_FLOAT_EQ(Var::GameDifficultyValue(), 50.0f);

  struct BloodCase {
    int remote;
    bool on;
  };
  // Nothing is written through Var here, so the remote value keeps deciding. Only 1 switches the
  // setting on; 2 reads as off.
  for (BloodCase c : {BloodCase{1, true}, BloodCase{0, false}, BloodCase{2, false}}) {
    RemoteConfigSource::SetRemoteData({{"blood_default_settings", c.remote}});
    EXPECT_EQ(Var::BloodEnabled(), c.on) << c.remote;
  }
}

TEST_F(VarTest, ListCodecsAndTheirDamagedForms) {
  // Empty items are skipped wherever they stand, so leading, doubled and trailing commas do no
  // harm and just 3 and 4 remain.
  prefs.SetString("RestartRandomSequence", ",,3,,4,");
  EXPECT_EQ(Var::RestartRandomSequence(), (std::vector<int32_t>{3, 4}));
  prefs.SetString("RestartRandomSequence", ",,");
  EXPECT_TRUE(Var::RestartRandomSequence().empty());
  Var::SetRestartRandomSequence({5, -2, 0});
  EXPECT_EQ(prefs.GetString("RestartRandomSequence"), "5,-2,0");

  EXPECT_TRUE(Var::StageStructure().empty());
  Var::SetStageStructure({});
  // The fallback "unset" tells an empty text that was written from a key that was not written at
  // all.
  EXPECT_EQ(prefs.GetString("StageStructure", "unset"), "");
  Var::SetStageStructure({LevelType::Simple, LevelType::Boss, LevelType::Hard});
  // Types are stored by number, so the numbers of the enum are part of the save format: Simple is
  // 0, Boss 2 and Hard 3.
  EXPECT_EQ(prefs.GetString("StageStructure"), "0,2,3");
  EXPECT_EQ(Var::StageStructure(), (std::vector<LevelType>{LevelType::Simple, LevelType::Boss, LevelType::Hard}));

  // Damaged stores: bad items and out-of-range types are skipped, nothing throws.
  struct Damaged {
    const char* text;
    std::vector<LevelType> expected;
  };
  // In the third row 9 and -1 are numbers but no level types, which leaves 3. In the last row the
  // first item does not fit into 32 bits and is skipped as a whole, not cut down to some other
  // type.
  const Damaged damaged[] = {
      {"0,x,2", {LevelType::Simple, LevelType::Boss}},
      {"1,,4", {LevelType::Hostage, LevelType::CoverMode}},
      {"9,3,-1", {LevelType::Hard}},
      {"99999999999,1", {LevelType::Hostage}},
  };
  for (const Damaged& d : damaged) {
    prefs.SetString("StageStructure", d.text);
    EXPECT_EQ(Var::StageStructure(), d.expected) << d.text;
  }

  // An absent value and an empty text both read as three slots of -1, so callers can index the
  // three rewards in either case.
  EXPECT_EQ(Var::CurrentEventSkinRewards(), (std::vector<int32_t>{-1, -1, -1}));
  prefs.SetString("CurrentEventSkinRewards", "");
  EXPECT_EQ(Var::CurrentEventSkinRewards(), (std::vector<int32_t>{-1, -1, -1})) << "an empty stored array";
  // A -1 between real ids is kept as an entry, so the rewards stay in their slots.
  Var::SetInitialEventSkinRewards({4, -1, 9});
  EXPECT_EQ(Var::InitialEventSkinRewards(), (std::vector<int32_t>{4, -1, 9}));

  EXPECT_TRUE(Var::RunningSecondaryHostagesOnCheckpoint().empty());
  Var::SetRunningSecondaryHostagesOnCheckpoint({1, 2});
  // The reset clears the checkpoint's chunk but leaves the list of running hostages as it was.
  Var::ResetCoverCheckpoint();
  EXPECT_EQ(Var::RunningSecondaryHostagesOnCheckpoint(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(prefs.GetString("CurrentCoverCheckpointChunk", "unset"), "");
}

// The getter hands out a shared list and not a copy. After a write the cache holds the very list
// the caller passed in; with nothing stored it holds none.
TEST_F(VarTest, CottageOverrideCacheKeepsTheWrittenList) {
  auto a = Var::CottageOverrideLevels();
  auto b = Var::CottageOverrideLevels();
  EXPECT_NE(a, b) << "empty: two reads give two lists and the cache stays empty";
  // The change goes into a list nobody else holds, so the next read is still empty.
  a->push_back(5);
  EXPECT_TRUE(Var::CottageOverrideLevels()->empty());
  auto written = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{3, 8});
  Var::SetCottageOverrideLevels(written);
  EXPECT_EQ(prefs.GetString("CottageOverrideLevels"), "3,8");
  // Compares pointers, not contents: the caller and the cache share one object from here on.
  EXPECT_EQ(Var::CottageOverrideLevels(), written);
  // The shared list now has three entries while the store still has "3,8", so this last entry
  // would be lost in a relaunch.
  written->push_back(11);
  EXPECT_EQ(Var::CottageOverrideLevels()->size(), 3u) << "changes are seen by later reads";
  EXPECT_EQ(prefs.GetString("CottageOverrideLevels"), "3,8") << "but reach the store only through a write";
}

// For owned items an empty optional means that nothing was stored yet, which differs from an empty
// list. The skip list makes no such distinction and simply reads empty.
TEST_F(VarTest, OwnedAndSkippedListOperations) {
  EXPECT_FALSE(Var::GetOwnedWeapons().has_value());
  EXPECT_FALSE(Var::GetOwnedCharacters().has_value());
  EXPECT_FALSE(Var::GetOwnedHelicopters().has_value());
  EXPECT_TRUE(Var::GetSkipCharacters().empty());
  Var::SetOwnedWeapon(4);
  // Weapons are added once however often they are granted, so the second 4 changes nothing.
  Var::SetOwnedWeapon(4);
  Var::SetOwnedWeapon(9);
  EXPECT_EQ(prefs.GetString("ownedWeapons"), "4,9");
  Var::SetOwnedHelicopters(2);
  // Helicopters are appended without that check, and the repeated id appears twice in the store.
  Var::SetOwnedHelicopters(2);
  EXPECT_EQ(prefs.GetString("ownedHelicopters"), "2,2");

  struct RemoveCase {
    const char* stored;
    int32_t id;
    const char* after;
  };
  // Removal takes out all entries equal to the id and keeps the text of the others, unreadable
  // ones included. In "5, 5,7" the second 5 has a leading space, is not read as a number and
  // stays.
  const RemoveCase cases[] = {
      {"5,15,5", 5, "15"},
      {"5", 5, ""},
      {"   ", 5, "   "},
      {"5, 5,7", 5, " 5,7"},
      {"1,2", 3, "1,2"},
      // Entries are compared as the reader reads them.
      {"007,7,3", 7, "3"},
      {"-0,0,1", 0, "1"},
      {"05,x,,5", 5, "x,"},
      {"+5,50", 5, "+5,50"},
  };
  for (const RemoveCase& c : cases) {
    prefs.SetString("skipCharacters", c.stored);
    Var::RemoveSkipCharacter(c.id);
    EXPECT_EQ(prefs.GetString("skipCharacters"), c.after) << c.stored;
  }
  // The helicopter list follows the same comparison: "007" counts as 7 and only 2 is left.
  prefs.SetString("SkipHelicopters", "007,2");
  Var::RemoveSkipHelicopter(7);
  EXPECT_EQ(Var::GetSkipHelicopters(), (std::vector<int32_t>{2}));
  prefs.SetString("ownedCharacters", "3,oops,5");
  EXPECT_EQ(Var::GetOwnedCharacters(), (std::vector<int32_t>{3, 5})) << "a damaged item is skipped";
}

TEST_F(VarTest, CurrenciesOffersTutorialsAndCounters) {
  Var::SetGears(-10);
  // Gears are held at zero or above. The fallback of 99 would show if the setter had skipped the
  // write instead of storing 0.
  EXPECT_EQ(prefs.GetInt("Gears", 99), 0);
  Var::SetCoins(-10);
  // Coins have no such floor and keep the negative amount.
  EXPECT_EQ(Var::Coins(), -10);
  Var::ConsumeLuckyChestLevel(3);
  Var::ConsumeLuckyChestLevel(7);
  EXPECT_EQ(Var::GetLuckyChestConsumedLevels(), "3,7");
  EXPECT_FALSE(prefs.IsDirty()) << "saved after each call";
  Var::IncreaseOfferShowCount("starter");
  Var::IncreaseOfferShowCount("starter");
  // Each offer has a counter of its own under its name, so "starter" reaches 2 while "gun" stays
  // at 0.
  EXPECT_EQ(Var::GetOfferShowCount("starter"), 2);
  EXPECT_EQ(Var::GetOfferShowCount("gun"), 0);
  Var::SetLevelRewardProgress(4);
  prefs.SetInt("level_reward_count", 2);
  // One step to the next reward clears the progress of 4 and raises the stored count from 2 to 3.
  Var::NextLevelReward();
  EXPECT_EQ(Var::LevelRewardProgress(), 0);
  EXPECT_EQ(Var::LevelRewardsCount(), 3);
  EXPECT_EQ(Var::StarterPackLastChanceState(), LastChanceState::TimeNotExceeded);
  prefs.SetInt("GunOfferLastChanceState", 17);
  EXPECT_EQ(Var::GunOfferLastChanceState(), LastChanceState::TimeNotExceeded) << "out of range reads the default";
  // 2 to the power of 40 has zeros in its lower 32 bits, so a plain cut to 32 bits would store 0
  // and look like an unset time. The upper limit is stored instead.
  Var::SetStarterPackInitTimestamp(int64_t{1} << 40);
  EXPECT_EQ(prefs.GetInt("StarterPackInitTimestamp"), INT32_MAX) << "clamped, not wrapped";

  // Type number 33 is recorded as the same tutorial as Explosion: completing it marks Explosion
  // complete, and resetting Explosion brings the stored value back to 0.
  Var::CompleteTutorial(static_cast<CoverMode::TutorialType>(33));
  EXPECT_TRUE(Var::IsTutorialComplete(CoverMode::TutorialType::Explosion));
  Var::ResetTutorial(CoverMode::TutorialType::Explosion);
  EXPECT_EQ(prefs.GetInt("CompleteTutorials"), 0);
  Var::ResetStartFromChunk();
  EXPECT_EQ(Var::StartFromChunk(), 1);

  // The first start type wins: a later attempt is ignored until the value is "not_set" again.
  Var::TrySetEventStartType("menu");
  Var::TrySetEventStartType("banner");
  EXPECT_EQ(Var::EventStartType(), "menu");
  Var::SetEventStartType("not_set");
  Var::TrySetEventStartType("banner");
  EXPECT_EQ(Var::EventStartType(), "banner");
  EXPECT_EQ(Var::DebugLanguage(), TolvKitLanguage::Unknown);
}

// The clock is moved by hand so that the change of seeds does not depend on how fast the test
// runs.
TEST_F(VarTest, SeedsAndWorldChanges) {
  Platform::ManualClock clock(1'800'000'000);
  Platform::Clock::Set(&clock);
  int32_t first = Var::GetGenerationSeed();
  clock.Advance(5);
  int32_t second = Var::GetGenerationSeed();
  EXPECT_NE(first, second);
  // Asks for the previous seed to be used again. It holds for one call, so the next one, five
  // seconds later, differs again.
  Var::SetDebugRestarted();
  clock.Advance(5);
  EXPECT_EQ(Var::GetGenerationSeed(), second);
  clock.Advance(5);
  EXPECT_NE(Var::GetGenerationSeed(), second);

  // The clock stands still between these two calls, so the event seed cannot come from the time
  // alone.
  int32_t a = Var::EventRandomSeed(), b = Var::EventRandomSeed();
  EXPECT_NE(a, b);
  EXPECT_GE(a, 0);

  // World changes reach the publisher SDK's journal.
  Platform::EngineConfig cfg;
  Platform::Engine engine(cfg);
  Platform::TolvKitSettings sdkSettings;
  // The SDK writes below the fixture's folder, so TearDown removes its files as well.
  sdkSettings.dataFolder = dir;
  auto* sdk = engine.AddSubsystem(std::make_unique<Platform::TolvKit>(sdkSettings));
  // The same world is set twice on purpose, since a repeated value is reported too. text1 carries
  // the new world and text2 the one before it, which is "default" for the first write.
  Var::SetCurrentWorld("desert");
  Var::SetCurrentWorld("desert");
  const auto& sent = sdk->AnalyticsRecords();
  ASSERT_EQ(sent.size(), 2u) << "reported on every write";
  EXPECT_EQ(sent[0].args["name"], "world_change");
  EXPECT_EQ(sent[0].args["text1"], "desert");
  EXPECT_EQ(sent[0].args["text2"], "default");
  EXPECT_EQ(sent[1].args["text1"], "desert");
  EXPECT_EQ(sent[1].args["text2"], "desert");
}

// --- health list -------------------------------------------------------------

TEST_F(VarTest, HealthListRoundTripAndCache) {
  // Nothing has been saved yet, so the result is an empty optional and not an empty list.
  EXPECT_FALSE(Var::HealthList().has_value());
  std::vector<PersistentHealth> list{{"Level/Chunk0/Armored", 150}, {"Level/Chunk0/Armored[1]", 90}};
  Var::SetHealthList(list);
  // The list itself lives in a file; this flag in the preferences says whether that file counts.
  EXPECT_TRUE(Var::HealthListSaved());
  Var::ResetProcessStateForTests();  // as after a relaunch
  ASSERT_TRUE(Var::HealthList().has_value());
  EXPECT_EQ(*Var::HealthList(), list);

  // An empty list after a long one reads back empty.
  Var::SetHealthList(std::vector<PersistentHealth>{});
  Var::ResetProcessStateForTests();
  ASSERT_TRUE(Var::HealthList().has_value());
  EXPECT_TRUE(Var::HealthList()->empty());

  // The flag decides: at 0 the file is ignored.
  Var::SetHealthList(list);
  // The cache has to go first, because it answers even while the flag is down, and the test would
  // then not reach the flag.
  Var::ResetProcessStateForTests();
  Var::SetHealthListSaved(false);
  EXPECT_FALSE(Var::HealthList().has_value());
  // A deleted file reads as none.
  Var::SetHealthListSaved(true);
  std::filesystem::remove(dir / "healthList.txt");
  EXPECT_FALSE(Var::HealthList().has_value());
}

// Uses the file's modification time as the witness of a write. The list is offered once with the
// cache filled and once after the cache was dropped, so in the second case the stored file is what
// shows the list to be unchanged.
TEST_F(VarTest, AnUnchangedHealthListIsNotWrittenAgain) {
  const std::filesystem::path file = dir / "healthList.txt";
  std::vector<PersistentHealth> list{{"Level/Chunk0/Armored", 150}};
  Var::SetHealthList(list);
  // Backdate the file: any rewrite gives it a fresh time.
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
  // A day is far beyond the resolution of file times, so a rewrite cannot go unnoticed by falling
  // into the same tick.
  std::filesystem::last_write_time(file, old);
  Var::SetHealthList(list);
  Var::ResetProcessStateForTests();
  Var::SetHealthList(list);
  EXPECT_EQ(std::filesystem::last_write_time(file), old);

  // A different list has to be written, which shows that the earlier silence came from the
  // comparison and not from a broken write.
  Var::SetHealthList(std::vector<PersistentHealth>{});
  EXPECT_NE(std::filesystem::last_write_time(file), old);
  Var::ResetProcessStateForTests();
  ASSERT_TRUE(Var::HealthList().has_value());
  EXPECT_TRUE(Var::HealthList()->empty());

  // A file lost behind the game's back is written again.
  std::filesystem::remove(file);
  // Without the reset the cached empty list might be taken as already saved. After it, the absent
  // file has to be noticed.
  Var::ResetProcessStateForTests();
  Var::SetHealthList(std::vector<PersistentHealth>{});
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(Var::HealthListSaved());
}

TEST_F(VarTest, HealthListWriteFailureKeepsTheFlagDownButTheCacheServes) {
  // The data folder is a file: nothing can be written below it.
  std::filesystem::create_directories(dir);
  std::filesystem::path blocker = dir / "blocker";
  std::ofstream(blocker) << "x";
  Platform::Files::SetDataFolder(blocker);
  // The flag is raised beforehand, so finding it down later proves that the failed write lowered
  // it. Left up, it would claim an older file as the current list.
  prefs.SetInt("HealthListSaved", 1);
  std::vector<PersistentHealth> list{{"Enemy", 5}};
  Var::SetHealthList(list);
  EXPECT_FALSE(Var::HealthListSaved()) << "flag stays down when the file failed";
  ASSERT_TRUE(Var::HealthList().has_value());
  EXPECT_EQ(*Var::HealthList(), list) << "this process still sees the new list";
  Var::ResetProcessStateForTests();
  EXPECT_FALSE(Var::HealthList().has_value()) << "a later process sees no list";
}

// Decoding is all or nothing: bytes that are incomplete or inconsistent give no list, not the part
// that could be read.
TEST(HealthListFileTest, TruncatedAndForeignFilesReadAsNone) {
  std::vector<PersistentHealth> list{{"A/B", 7}, {"C", -3}};
  std::vector<uint8_t> bytes = HealthListFile::Encode(list);
  std::string error;
  ASSERT_EQ(HealthListFile::Decode(bytes, error), list);
  // The last cut removes a single byte, so even a file that is almost whole is refused.
  for (size_t cut : {size_t{0}, size_t{3}, size_t{11}, bytes.size() - 1}) {
    std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_FALSE(HealthListFile::Decode(truncated, error)) << "cut at " << cut;
  }
  std::vector<uint8_t> foreign = {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(HealthListFile::Decode(foreign, error));
  std::vector<uint8_t> liar = bytes;
  // The list has two entries. A raised count has to be checked against the length of the data and
  // refused, not followed past the end.
  liar[8] = 0xFF;  // a count far beyond the file
  EXPECT_FALSE(HealthListFile::Decode(liar, error));
}

// --- player preference wrappers -------------------------------------------------

TEST_F(VarTest, DebugOverridesAreClearedAtStartUnlessKept) {
  {
    // The inner scope ends the first object before the second is built on the same store, which is
    // how a relaunch looks to these preferences.
    DataStorage::PlayerPreferences p;
    p.SetDebugCoverLevelIndex(4);
    p.SetDebugForceWorldId("snow");
    p.SetDebugSaveForceWorldId(true);
    p.SetSecondaryHostageCustomSkin("girl");
    p.SetHeroicCustomSkin("boss_gold");
    p.SetEnemyCustomSkin("ninja");
    p.SetDebugSaveEnemyCustomSkin(true);
  }
  // Construction does the clearing. The level index and the hostage skin fall back, the world
  // stays through its own keep flag, and the heroic and enemy skins both stay although just the
  // enemy flag was set.
  DataStorage::PlayerPreferences relaunched;
  EXPECT_EQ(relaunched.DebugCoverLevelIndex(), -1);
  EXPECT_EQ(relaunched.DebugForceWorldId(), "snow");
  EXPECT_EQ(relaunched.SecondaryHostageCustomSkin(), "");
  EXPECT_EQ(relaunched.HeroicCustomSkin(), "boss_gold");
  EXPECT_EQ(relaunched.EnemyCustomSkin(), "ninja");
  EXPECT_EQ(relaunched.Events.CurrentWave(), 0);
}

// A second launch in one process, into another data folder: the overrides
// are cleared in the store current at the next use, however the steps are ordered.
TEST_F(VarTest, AFreshLaunchInTheSameProcessClearsTheDebugOverridesAgain) {
  // This use spends the one clear of the first launch, so a clear seen later can only come from
  // the reset below.
  DataStorage::Data::Preferences().SetDebugCoverLevelIndex(4);  // the first launch has had its clear
  MemoryPreferences second;
  second.SetInt("DebugCoverLevelIndex", 2);
  second.SetString("HostageCustomSkin", "girl");
  // The reset comes before the change of store on purpose. If it cleared at once, it would touch
  // the old store and leave the values in the new one.
  Var::ResetProcessStateForTests();
  PreferencesStore::SetCurrent(&second);
  (void)DataStorage::Data::LevelState();
  EXPECT_EQ(second.GetInt("DebugCoverLevelIndex"), -1);
  EXPECT_EQ(second.GetString("HostageCustomSkin"), "");
  second.SetInt("DebugCoverLevelIndex", 3);
  (void)DataStorage::Data::Preferences();
  EXPECT_EQ(second.GetInt("DebugCoverLevelIndex"), 3) << "only once per launch";
  // The second store dies with this test body, so the fixture's own store is made current again
  // first.
  PreferencesStore::SetCurrent(&prefs);
}

// --- durability ---------------------------------------------------------------------

TEST(VarDurabilityTest, LevelProgressSurvivesAKillAfterTheFrame) {
  // The parent must see what reached the disk, not what a shared object remembers. A child process
  // therefore does the writing and is killed, and the parent opens the same file anew.
  auto dir = std::filesystem::temp_directory_path() / ("vantage-var-kill-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  int pipeFd[2];
  ASSERT_EQ(::pipe(pipeFd), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFd[0]);
    // The database is opened after the fork, inside the child, because an SQLite connection must
    // not be carried across a fork.
    Platform::SqlitePreferences store(dir / "preferences.db");
    PreferencesStore::SetCurrent(&store);
    Platform::Engine engine;
    Var::SetCurrentLevel(12);
    engine.Step(1.0f / 60);  // the end of the frame commits
    // One byte through the pipe tells the parent that the frame has ended, so the kill cannot come
    // before the commit under test.
    char ok = 1;
    // _exit leaves at once, without running the exit handlers the child inherited from the test
    // program.
    if (::write(pipeFd[1], &ok, 1) != 1) ::_exit(1);
    // The child waits here for its end. Returning would destroy the store, and closing it in an
    // orderly way could save what the frame had not.
    for (;;) ::pause();
  }
  ::close(pipeFd[1]);
  char ok = 0;
  // The parent has closed its own writing end, so if the child dies early this read returns 0 and
  // fails the test instead of blocking.
  ASSERT_EQ(::read(pipeFd[0], &ok, 1), 1);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(pipeFd[0]);
  // By now the child has been killed by a signal it cannot handle and has been waited for, so it
  // no longer holds the database.
  Platform::SqlitePreferences store(dir / "preferences.db");
  PreferencesStore::SetCurrent(&store);
  EXPECT_EQ(Var::CurrentLevel(), 12);
  // The store is a local object, so the global pointer is cleared before it goes out of scope.
  PreferencesStore::SetCurrent(nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace
