#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/data/HealthListFile.h"
#include "core/data/PlayerPreferences.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigSource.h"
#include <nlohmann/json.hpp>
#include "services/analytics/LogAnalytics.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Preferences.h"

using namespace Game;
using Platform::MemoryPreferences;
using Platform::PreferencesStore;

namespace {

class VarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PreferencesStore::SetCurrent(&prefs);
    Var::ResetProcessStateForTests();
    dir = std::filesystem::temp_directory_path() /
          ("vantage-var-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    Platform::Files::SetDataFolder(dir);
  }
  void TearDown() override {
    Configs::RemoteConfigSource::Reset();
    PreferencesStore::SetCurrent(nullptr);
    Platform::Clock::Set(nullptr);
    std::filesystem::remove_all(dir);
  }
  MemoryPreferences prefs;
  std::filesystem::path dir;
};

TEST_F(VarTest, FreshInstallDefaultsForEveryPlainKeyAndReadsStoreNothing) {
#define VAR_INT(name, key, def) EXPECT_EQ(Var::name(), def) << key;
#define VAR_FLOAT(name, key, def) EXPECT_FLOAT_EQ(Var::name(), def) << key;
#define VAR_BOOL(name, key, rule, def) EXPECT_EQ(Var::name(), def) << key;
#define VAR_STRING(name, key, def) EXPECT_EQ(Var::name(), std::string(def)) << key;
#include "core/data/VarKeys.inc"
#undef VAR_INT
#undef VAR_FLOAT
#undef VAR_BOOL
#undef VAR_STRING
  EXPECT_TRUE(prefs.Values().empty()) << "a read of an unwritten key stores nothing";
}

TEST_F(VarTest, PlainKeysRoundTripUnderTheirExactKeys) {
#define VAR_INT(name, key, def)                \
  Var::Set##name(def + 7);                     \
  EXPECT_EQ(prefs.GetInt(key, -999), def + 7) << key;
#define VAR_FLOAT(name, key, def)              \
  Var::Set##name(def + 2.5f);                  \
  EXPECT_FLOAT_EQ(prefs.GetFloat(key, -999), def + 2.5f) << key;
#define VAR_BOOL(name, key, rule, def)         \
  Var::Set##name(!(def));                      \
  EXPECT_EQ(prefs.GetInt(key, -999), (def) ? 0 : 1) << key; \
  EXPECT_EQ(Var::name(), !(def)) << key;
#define VAR_STRING(name, key, def)             \
  Var::Set##name("x" def);                     \
  EXPECT_EQ(prefs.GetString(key), "x" def) << key;
#include "core/data/VarKeys.inc"
#undef VAR_INT
#undef VAR_FLOAT
#undef VAR_BOOL
#undef VAR_STRING
}

TEST_F(VarTest, BooleanRulesAgainstStoredValues) {
  struct Case {
    const char* key;
    bool (*read)();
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
  for (BloodCase c : {BloodCase{1, true}, BloodCase{0, false}, BloodCase{2, false}}) {
    RemoteConfigSource::SetRemoteData({{"blood_default_settings", c.remote}});
    EXPECT_EQ(Var::BloodEnabled(), c.on) << c.remote;
  }
}

TEST_F(VarTest, ListCodecsAndTheirDamagedForms) {
  prefs.SetString("RestartRandomSequence", ",,3,,4,");
  EXPECT_EQ(Var::RestartRandomSequence(), (std::vector<int32_t>{3, 4}));
  prefs.SetString("RestartRandomSequence", ",,");
  EXPECT_TRUE(Var::RestartRandomSequence().empty());
  Var::SetRestartRandomSequence({5, -2, 0});
  EXPECT_EQ(prefs.GetString("RestartRandomSequence"), "5,-2,0");

  EXPECT_TRUE(Var::StageStructure().empty());
  Var::SetStageStructure({});
  EXPECT_EQ(prefs.GetString("StageStructure", "unset"), "");
  Var::SetStageStructure({LevelType::Simple, LevelType::Boss, LevelType::Hard});
  EXPECT_EQ(prefs.GetString("StageStructure"), "0,2,3");
  EXPECT_EQ(Var::StageStructure(), (std::vector<LevelType>{LevelType::Simple, LevelType::Boss, LevelType::Hard}));

  // Damaged stores: bad items and out-of-range types are skipped, nothing throws.
  struct Damaged {
    const char* text;
    std::vector<LevelType> expected;
  };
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

  EXPECT_EQ(Var::CurrentEventSkinRewards(), (std::vector<int32_t>{-1, -1, -1}));
  prefs.SetString("CurrentEventSkinRewards", "");
  EXPECT_EQ(Var::CurrentEventSkinRewards(), (std::vector<int32_t>{-1, -1, -1})) << "an empty stored array";
  Var::SetInitialEventSkinRewards({4, -1, 9});
  EXPECT_EQ(Var::InitialEventSkinRewards(), (std::vector<int32_t>{4, -1, 9}));

  EXPECT_TRUE(Var::RunningSecondaryHostagesOnCheckpoint().empty());
  Var::SetRunningSecondaryHostagesOnCheckpoint({1, 2});
  Var::ResetCoverCheckpoint();
  EXPECT_EQ(Var::RunningSecondaryHostagesOnCheckpoint(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(prefs.GetString("CurrentCoverCheckpointChunk", "unset"), "");
}

TEST_F(VarTest, CottageOverrideCacheKeepsTheWrittenList) {
  auto a = Var::CottageOverrideLevels();
  auto b = Var::CottageOverrideLevels();
  EXPECT_NE(a, b) << "empty: two reads give two lists and the cache stays empty";
  a->push_back(5);
  EXPECT_TRUE(Var::CottageOverrideLevels()->empty());
  auto written = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{3, 8});
  Var::SetCottageOverrideLevels(written);
  EXPECT_EQ(prefs.GetString("CottageOverrideLevels"), "3,8");
  EXPECT_EQ(Var::CottageOverrideLevels(), written);
  written->push_back(11);
  EXPECT_EQ(Var::CottageOverrideLevels()->size(), 3u) << "changes are seen by later reads";
  EXPECT_EQ(prefs.GetString("CottageOverrideLevels"), "3,8") << "but reach the store only through a write";
}

TEST_F(VarTest, OwnedAndSkippedListOperations) {
  EXPECT_FALSE(Var::GetOwnedWeapons().has_value());
  EXPECT_FALSE(Var::GetOwnedCharacters().has_value());
  EXPECT_FALSE(Var::GetOwnedHelicopters().has_value());
  EXPECT_TRUE(Var::GetSkipCharacters().empty());
  Var::SetOwnedWeapon(4);
  Var::SetOwnedWeapon(4);
  Var::SetOwnedWeapon(9);
  EXPECT_EQ(prefs.GetString("ownedWeapons"), "4,9");
  Var::SetOwnedHelicopters(2);
  Var::SetOwnedHelicopters(2);
  EXPECT_EQ(prefs.GetString("ownedHelicopters"), "2,2");

  struct RemoveCase {
    const char* stored;
    int32_t id;
    const char* after;
  };
  const RemoveCase cases[] = {
      {"5,15,5", 5, "15"}, {"5", 5, ""}, {"   ", 5, "   "}, {"5, 5,7", 5, " 5,7"}, {"1,2", 3, "1,2"},
  };
  for (const RemoveCase& c : cases) {
    prefs.SetString("skipCharacters", c.stored);
    Var::RemoveSkipCharacter(c.id);
    EXPECT_EQ(prefs.GetString("skipCharacters"), c.after) << c.stored;
  }
  prefs.SetString("ownedCharacters", "3,oops,5");
  EXPECT_EQ(Var::GetOwnedCharacters(), (std::vector<int32_t>{3, 5})) << "a damaged item is skipped";
}

TEST_F(VarTest, CurrenciesOffersTutorialsAndCounters) {
  Var::SetGears(-10);
  EXPECT_EQ(prefs.GetInt("Gears", 99), 0);
  Var::SetCoins(-10);
  EXPECT_EQ(Var::Coins(), -10);
  Var::ConsumeLuckyChestLevel(3);
  Var::ConsumeLuckyChestLevel(7);
  EXPECT_EQ(Var::GetLuckyChestConsumedLevels(), "3,7");
  EXPECT_FALSE(prefs.IsDirty()) << "saved after each call";
  Var::IncreaseOfferShowCount("starter");
  Var::IncreaseOfferShowCount("starter");
  EXPECT_EQ(Var::GetOfferShowCount("starter"), 2);
  EXPECT_EQ(Var::GetOfferShowCount("gun"), 0);
  Var::SetLevelRewardProgress(4);
  prefs.SetInt("level_reward_count", 2);
  Var::NextLevelReward();
  EXPECT_EQ(Var::LevelRewardProgress(), 0);
  EXPECT_EQ(Var::LevelRewardsCount(), 3);
  EXPECT_EQ(Var::StarterPackLastChanceState(), LastChanceState::TimeNotExceeded);
  prefs.SetInt("GunOfferLastChanceState", 17);
  EXPECT_EQ(Var::GunOfferLastChanceState(), LastChanceState::TimeNotExceeded) << "out of range reads the default";
  Var::SetStarterPackInitTimestamp(int64_t{1} << 40);
  EXPECT_EQ(prefs.GetInt("StarterPackInitTimestamp"), INT32_MAX) << "clamped, not wrapped";

  Var::CompleteTutorial(static_cast<CoverMode::TutorialType>(33));
  EXPECT_TRUE(Var::IsTutorialComplete(CoverMode::TutorialType::Explosion));
  Var::ResetTutorial(CoverMode::TutorialType::Explosion);
  EXPECT_EQ(prefs.GetInt("CompleteTutorials"), 0);
  Var::ResetStartFromChunk();
  EXPECT_EQ(Var::StartFromChunk(), 1);

  Var::TrySetEventStartType("menu");
  Var::TrySetEventStartType("banner");
  EXPECT_EQ(Var::EventStartType(), "menu");
  Var::SetEventStartType("not_set");
  Var::TrySetEventStartType("banner");
  EXPECT_EQ(Var::EventStartType(), "banner");
  EXPECT_EQ(Var::DebugLanguage(), TolvKitLanguage::Unknown);
}

TEST_F(VarTest, SeedsAndWorldChanges) {
  Platform::ManualClock clock(1'800'000'000);
  Platform::Clock::Set(&clock);
  int32_t first = Var::GetGenerationSeed();
  clock.Advance(5);
  int32_t second = Var::GetGenerationSeed();
  EXPECT_NE(first, second);
  Var::SetDebugRestarted();
  clock.Advance(5);
  EXPECT_EQ(Var::GetGenerationSeed(), second);
  clock.Advance(5);
  EXPECT_NE(Var::GetGenerationSeed(), second);

  int32_t a = Var::EventRandomSeed(), b = Var::EventRandomSeed();
  EXPECT_NE(a, b);
  EXPECT_GE(a, 0);

  Analytics::LogAnalytics::ForgetSent();
  Var::SetCurrentWorld("desert");
  Var::SetCurrentWorld("desert");
  const auto& sent = Analytics::LogAnalytics::Sent();
  ASSERT_EQ(sent.size(), 2u) << "reported on every write";
  EXPECT_EQ(sent[0].name, "world_change");
  EXPECT_EQ(sent[0].values, (std::vector<std::string>{"desert", "default"}));
  EXPECT_EQ(sent[1].values, (std::vector<std::string>{"desert", "desert"}));
}

// --- health list -------------------------------------------------------------

TEST_F(VarTest, HealthListRoundTripAndCache) {
  EXPECT_FALSE(Var::HealthList().has_value());
  std::vector<PersistentHealth> list{{"Level/Chunk0/Armored", 150}, {"Level/Chunk0/Armored[1]", 90}};
  Var::SetHealthList(list);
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
  Var::ResetProcessStateForTests();
  Var::SetHealthListSaved(false);
  EXPECT_FALSE(Var::HealthList().has_value());
  // A deleted file reads as none.
  Var::SetHealthListSaved(true);
  std::filesystem::remove(dir / "healthList.txt");
  EXPECT_FALSE(Var::HealthList().has_value());
}

TEST_F(VarTest, HealthListWriteFailureKeepsTheFlagDownButTheCacheServes) {
  // The data folder is a file: nothing can be written below it.
  std::filesystem::create_directories(dir);
  std::filesystem::path blocker = dir / "blocker";
  std::ofstream(blocker) << "x";
  Platform::Files::SetDataFolder(blocker);
  prefs.SetInt("HealthListSaved", 1);
  std::vector<PersistentHealth> list{{"Enemy", 5}};
  Var::SetHealthList(list);
  EXPECT_FALSE(Var::HealthListSaved()) << "flag stays down when the file failed";
  ASSERT_TRUE(Var::HealthList().has_value());
  EXPECT_EQ(*Var::HealthList(), list) << "this process still sees the new list";
  Var::ResetProcessStateForTests();
  EXPECT_FALSE(Var::HealthList().has_value()) << "a later process sees no list";
}

TEST(HealthListFileTest, TruncatedAndForeignFilesReadAsNone) {
  std::vector<PersistentHealth> list{{"A/B", 7}, {"C", -3}};
  std::vector<uint8_t> bytes = HealthListFile::Encode(list);
  std::string error;
  ASSERT_EQ(HealthListFile::Decode(bytes, error), list);
  for (size_t cut : {size_t{0}, size_t{3}, size_t{11}, bytes.size() - 1}) {
    std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_FALSE(HealthListFile::Decode(truncated, error)) << "cut at " << cut;
  }
  std::vector<uint8_t> foreign = {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(HealthListFile::Decode(foreign, error));
  std::vector<uint8_t> liar = bytes;
  liar[8] = 0xFF;  // a count far beyond the file
  EXPECT_FALSE(HealthListFile::Decode(liar, error));
}

// --- player preference wrappers -------------------------------------------------

TEST_F(VarTest, DebugOverridesAreClearedAtStartUnlessKept) {
  {
    DataStorage::PlayerPreferences p;
    p.SetDebugCoverLevelIndex(4);
    p.SetDebugForceWorldId("snow");
    p.SetDebugSaveForceWorldId(true);
    p.SetSecondaryHostageCustomSkin("girl");
    p.SetHeroicCustomSkin("boss_gold");
    p.SetEnemyCustomSkin("ninja");
    p.SetDebugSaveEnemyCustomSkin(true);
  }
  DataStorage::PlayerPreferences relaunched;
  EXPECT_EQ(relaunched.DebugCoverLevelIndex(), -1);
  EXPECT_EQ(relaunched.DebugForceWorldId(), "snow");
  EXPECT_EQ(relaunched.SecondaryHostageCustomSkin(), "");
  EXPECT_EQ(relaunched.HeroicCustomSkin(), "boss_gold");
  EXPECT_EQ(relaunched.EnemyCustomSkin(), "ninja");
  EXPECT_EQ(relaunched.Events.CurrentWave(), 0);
}

// --- durability ---------------------------------------------------------------------

TEST(VarDurabilityTest, LevelProgressSurvivesAKillAfterTheFrame) {
  auto dir = std::filesystem::temp_directory_path() / ("vantage-var-kill-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  int pipeFd[2];
  ASSERT_EQ(::pipe(pipeFd), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFd[0]);
    Platform::SqlitePreferences store(dir / "preferences.db");
    PreferencesStore::SetCurrent(&store);
    Platform::Engine engine;
    Var::SetCurrentLevel(12);
    engine.Step(1.0f / 60);  // the end of the frame commits
    char ok = 1;
    if (::write(pipeFd[1], &ok, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(pipeFd[1]);
  char ok = 0;
  ASSERT_EQ(::read(pipeFd[0], &ok, 1), 1);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(pipeFd[0]);
  Platform::SqlitePreferences store(dir / "preferences.db");
  PreferencesStore::SetCurrent(&store);
  EXPECT_EQ(Var::CurrentLevel(), 12);
  PreferencesStore::SetCurrent(nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace
