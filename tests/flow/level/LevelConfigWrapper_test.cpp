/*
 * Checks which source decides a level's type when several have an answer: the remote switches, the
 * debug cover index, overridden levels, tutorial entries, the stage structure or the running
 * event. Each test feeds those sources through process-wide state and then asks the one shared
 * wrapper, often several times with the sources changed in between, so the answers have to follow
 * the current data. Because that state outlives a test, the fixture clears it on both sides of
 * each one.
 */
#include "flow/level/LevelConfigWrapper.h"

#include <gtest/gtest.h>

#include "core/configs/EventTables.h"
#include "core/configs/OverriddenLevelsConfig.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigSource.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "meta/events/EventManager.h"
#include "platform/engine/Clock.h"
#include "services/analytics/AnalyticsQueries.h"
#include "support/CoverScene.h"
#include "support/EngineFixture.h"

namespace {

using Game::LevelConfigWrapper;
using Game::LevelType;

class LevelTypeTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Reset();
  }
  void TearDown() override {
    Reset();
    EngineTest::TearDown();
  }
  // Runs inside the engine's lifetime both times, after the base set-up and before the base
  // tear-down. The null query at the end takes out what InstallAnalyticsQuery put in.
  static void Reset() {
    LevelConfigWrapper::ResetForTests();
    Game::Meta::EventManager::ResetForTests();
    Game::Configs::EventLevelsConfig::ResetForTests();
    Game::Configs::OverriddenLevelsConfig::ResetForTests();
    Game::Configs::RemoteConfigSource::Reset();
    Game::Var::ResetProcessStateForTests();
    Analytics::AnalyticsQueries::InstallLevelTypeQuery(nullptr);
  }
};

TEST_F(LevelTypeTest, OverriddenThenTutorialThenStageStructure) {
  // Named so that it lives to the end of the test; a temporary would be gone after this line. The
  // tests that expect CoverMode hold one.
  const TestSupport::CoverSceneStandIn coverScene;
  // Ten positions of a stage: boss at 9, a cover level at 4.
  Game::Var::SetStageStructure({LevelType::Simple, LevelType::Hostage, LevelType::Simple, LevelType::Hard,
                                LevelType::CoverMode, LevelType::Simple, LevelType::Simple, LevelType::Hostage,
                                LevelType::Simple, LevelType::Boss});
  auto& w = LevelConfigWrapper::Instance();
  EXPECT_EQ(w.GetTutorialPatternsCount(), 3) << "the packed levels configuration";
  // The position in a stage is (level - 1) % 10, so 24 gives 3 (Hard) and 38 gives 7 (Hostage).
  // Levels 5 and 12 sit at positions 4 and 1, CoverMode and Hostage in the structure, so their
  // Boss and CoverMode show that the override wins.
  const std::pair<int, LevelType> cases[] = {
      {1, LevelType::Simple},     {2, LevelType::Hostage},    {3, LevelType::Simple},  // tutorial entries
      {5, LevelType::Boss},       {12, LevelType::CoverMode},                          // overridden levels
      {20, LevelType::Boss},      {21, LevelType::Simple},    {24, LevelType::Hard},   // stage positions 9, 0, 3
      {25, LevelType::CoverMode}, {38, LevelType::Hostage},
  };
  for (auto [level, type] : cases) EXPECT_EQ(w.GetLevelType(level, false), type) << "level " << level;

  Game::Configs::RemoteConfigSource::SetRemoteData({{"cover_mode_generate_random_levels", 0}});
  EXPECT_EQ(w.GetLevelType(25, false), LevelType::Simple) << "no random cover levels";
  EXPECT_EQ(w.GetLevelType(12, false), LevelType::CoverMode) << "an overridden one stays";

  // Index 0 already counts as set: level 2, a Hostage tutorial entry until now, turns into a cover
  // level.
  Game::DataStorage::Data::Preferences().SetDebugCoverLevelIndex(0);
  EXPECT_EQ(w.GetLevelType(2, false), LevelType::CoverMode);
  // This switch outranks the rest: with the debug index still set, overridden, tutorial and stage
  // levels all fall back to Simple, not just the boss ones.
  Game::Configs::RemoteConfigSource::SetRemoteData({{"boss_levels_enabled", 0}});
  for (int level : {2, 5, 12, 20}) EXPECT_EQ(w.GetLevelType(level, false), LevelType::Simple) << level;

  // Analytics reaches the same answers once installed.
  Game::Configs::RemoteConfigSource::Reset();
  // -1 withdraws the debug index, so level 5 can answer with its overridden type again.
  Game::DataStorage::Data::Preferences().SetDebugCoverLevelIndex(-1);
  LevelConfigWrapper::InstallAnalyticsQuery();
  EXPECT_EQ(Analytics::AnalyticsQueries::GetLevelType(5, false), LevelType::Boss);
}

TEST_F(LevelTypeTest, StagePositionsMaskAndAShortStructure) {
  // Levels count from 1 and positions from 0: level 7 with five to a stage is 6 % 5 = 1.
  const std::tuple<int, int, int> positions[] = {{1, 10, 0}, {10, 10, 9}, {11, 10, 0}, {20, 10, 9}, {7, 5, 1}};
  for (auto [level, onStage, p] : positions) EXPECT_EQ(LevelConfigWrapper::StagePosition(level, onStage), p) << level;

  // One character per tutorial entry, where 0 drops it. The kept entries close up, so level 2 gets
  // entry 2 and level 3 has none.
  Game::Configs::RemoteConfigSource::SetRemoteData({{"tutorial_levels_mask", "101"}});
  auto& w = LevelConfigWrapper::Instance();
  EXPECT_EQ(w.GetTutorialPatternsCount(), 2);
  ASSERT_NE(w.GetTutorialLevel(2), nullptr);
  EXPECT_EQ(w.GetTutorialLevel(2).get(), &w.GetLevelsConfig()->TutorialLevels[2]) << "entry 1 is masked out";
  EXPECT_EQ(w.GetTutorialLevel(3), nullptr);

  Game::Var::SetStageStructure({LevelType::Hard});
  // Level 41 is at position 0 and level 44 at position 3. Were the stage length taken from the
  // one-entry structure, 44 would wrap to position 0 and be Hard too.
  EXPECT_EQ(w.GetLevelType(41, false), LevelType::Hard);
  EXPECT_EQ(w.GetLevelType(44, false), LevelType::Simple) << "past the stored structure";
}

TEST_F(LevelTypeTest, EventLevelsAreCoverByTheirFirstChunkType) {
  const TestSupport::CoverSceneStandIn coverScene;
  // An hour into the event's window, which runs from 11:00 for 7200 seconds, until 13:00.
  Platform::ManualClock clock(1'906'545'600);  // 2030-06-01 12:00:00
  Platform::Clock::Set(&clock);
  const nlohmann::json schedule = {{"config",
                                    {{{"id", "e1"},
                                      {"name", "city"},
                                      {"event_type", "night"},
                                      {"start_date_time", "2030-06-01 11:00:00"},
                                      {"duration_seconds", 7200}}}}};
  // The name "city" ties this structure to the scheduled event.
  const nlohmann::json structures = {{"config",
                                      {{{"name", "city"},
                                        {"waves",
                                         {{{"levels",
                                            {{{"chunks_type", {"simple"}}, {"difficulty", 1}},
                                             {{"chunks_type", {"cover", "simple"}}, {"difficulty", 1}}}}}}}}}}};
  Game::Configs::RemoteConfigSource::SetRemoteData(
      {{"event_data_config", schedule.dump()}, {"event_levels_config", structures.dump()}});
  Game::Var::SetRunningEventId("e1");
  // Wave and level count from 1, so this is the second level of the only wave, whose first chunk
  // type is cover.
  Game::DataStorage::Data::Preferences().Events.SetCurrentWave(1);
  Game::DataStorage::Data::Preferences().Events.SetCurrentLevelInWave(2);
  auto& w = LevelConfigWrapper::Instance();
  EXPECT_EQ(w.GetLevelType(5, false), LevelType::Boss) << "not in event play";
  Game::Var::IsEventPlayActive = true;
  EXPECT_EQ(w.GetLevelType(5, false), LevelType::CoverMode) << "the current event level starts with a cover group";
  // With true the answer steps back to the wave's first level, which starts with a simple chunk.
  // The number 5 no longer matters in event play.
  EXPECT_EQ(w.GetLevelType(5, true), LevelType::Simple) << "the level just played";
  Game::Var::IsEventPlayActive = false;
  // The clock is a local object, so the engine must let go of it before the test returns.
  Platform::Clock::Set(nullptr);
}

}  // namespace
