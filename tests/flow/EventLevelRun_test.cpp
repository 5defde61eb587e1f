// Event levels played through the level scene: a loss keeps the event's
// progress and offers the city, a win moves the event on.
#include <gtest/gtest.h>

#include "LevelRunFixture.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/LevelEndEvents.h"
#include "core/scene/SceneLoader.h"
#include "chunks/flow/PatternController.h"
#include "meta/events/EventManager.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Clock.h"
#include "platform/ui/Button.h"
#include "ui/results/LoseScreen.h"

using namespace Game;
using FlowTest::LevelRunTest;

namespace {

// Runs event levels in the real level scene under a fixed clock. The event manager, the event
// levels configuration and the clock are reached through statics, so both ends of a test reset
// them and nothing leaks into the next one.
class EventLevelRunTest : public LevelRunTest {
 protected:
  void SetUp() override {
    LevelRunTest::SetUp();
    Meta::EventManager::ResetForTests();
    Configs::EventLevelsConfig::ResetForTests();
    // The manual clock goes in before the event data is set. It stands at 12:00, and the event
    // opens at 11:00 for 7200 seconds, so it is halfway through.
    Platform::Clock::Set(&clock);
    // Waves of 2 and 1 levels, open now; any level may start it.
    Set({{"event_min_level", 1},
         {"event_levels_config",
          R"({"config": [{"name": "city", "waves": [
              {"levels": [{"chunks_type": ["simple"], "difficulty": 1}, {"chunks_type": ["simple"], "difficulty": 1}]},
              {"levels": [{"chunks_type": ["simple"], "difficulty": 1}]}]}]})"},
         {"event_data_config",
          R"({"config": [{"id": "e", "name": "city", "event_type": "night_city",
              "start_date_time": "2030-06-01 11:00:00", "duration_seconds": 7200}]})"}});
  }
  void TearDown() override {
    Meta::EventManager::ResetForTests();
    Configs::EventLevelsConfig::ResetForTests();
    // The clock is a member of this fixture, so the static pointer to it has to be cleared before
    // the fixture is destroyed.
    Platform::Clock::Set(nullptr);
    LevelRunTest::TearDown();
  }
  // A round of the level scene turned into event play once it runs.
  bool StartEventRound() {
    // The event must be running before the scene loads. If a step fails, the function returns
    // false before the world and the event flag are touched, and the tests stop at their
    // ASSERT_TRUE.
    Meta::EventManager::Instance().UpdateEventsState();
    Meta::EventManager::Instance().StartWaitingEvent();
    if (!Meta::EventUtils::IsRunningEvent() || !engine->LoadScene(kLoadingScene) || !StartRound(12)) return false;
    // The world to return to after event play. Both the loss and the win expect "cuba" to be
    // current again.
    Var::SetPrevEventWorld("cuba");
    Var::IsEventPlayActive = true;
    return true;
  }
  // 2030-06-01 12:00:00 local.
  Platform::ManualClock clock{1906545600};
};

TEST_F(EventLevelRunTest, ALossShowsTheEventLoseScreenKeepsTheProgressAndOffersTheCity) {
  ASSERT_TRUE(StartEventRound());
  // Moves the progress from level 1 to level 2 of the first wave. A loss that reset the wave would
  // give 1, so the 2 expected below shows that it was kept.
  Meta::EventUtils::NextLevel();
  Round()->GameOver({Analytics::FailCharacter::Kind::Enemy, "Terrorist", ""}, false);
  // Sent by hand in place of the kill camera's own end, so the lose screen is looked up without
  // running frames in between.
  GlobalEventDispatcher::Instance().Dispatch(KillCameraFinished(GameOverReason::PlayerKilled));
  auto* lose = dynamic_cast<UI::LoseScreen*>(Screen(UIScreens::GameOverScreen));
  ASSERT_NE(lose, nullptr) << "a lost event level is not reloaded behind the player's back";
  EXPECT_FALSE(SceneLoader::IsActive());
  EXPECT_FALSE(Var::IsEventPlayActive) << "event play is left";
  EXPECT_EQ(Var::CurrentWorld(), "cuba");
  EXPECT_EQ(Meta::EventUtils::GetCurrentLevelInWave(), 2) << "a loss keeps the progress";
  Platform::Button* city = lose->_toTheCityButton.GetAlive();
  ASSERT_NE(city, nullptr);
  // The buttons come in one after another.
  EXPECT_TRUE(Until(
      [&] {
        // The click is repeated at each poll, because one made before the button has come in may
        // have no effect. The wait ends as soon as the scene loader is active.
        city->onClick.Invoke();
        return SceneLoader::IsActive();
      },
      3))
      << "the city button leaves the level";
}

TEST_F(EventLevelRunTest, AWinMovesTheEventOnAndLeavesEventPlay) {
  ASSERT_TRUE(StartEventRound());
  // Remembered before the win, since an event win must advance the event's level and leave the
  // regular one alone.
  const int level = Var::CurrentLevel();
  ASSERT_TRUE(Until(
      [&] {
        // Kills at each poll instead of once, so enemies that become active later in the level are
        // caught too.
        KillEveryEnemy();
        return Screen(UIScreens::LevelCompleteScreen) != nullptr;
      },
      20))
      << "no win";
  EXPECT_EQ(Meta::EventUtils::GetCurrentLevelInWave(), 2);
  EXPECT_EQ(Var::CurrentLevel(), level) << "the regular level stays";
  EXPECT_FALSE(Var::IsEventPlayActive);
  EXPECT_EQ(Var::CurrentWorld(), "cuba");
}

// From the loading scene straight into event play, as the city's play button leaves it.
TEST_F(EventLevelRunTest, AnEventLevelIsATowerOfTheEventsChunksAndStartsItsWaveOnce) {
  // Replaces the small waves of SetUp before the event state is updated, so the event that starts
  // is the one named "night_city".
  Set({{"event_data_config",
        R"({"config": [{"id": "e", "name": "night_city", "event_type": "night_city",
            "start_date_time": "2030-06-01 11:00:00", "duration_seconds": 7200}]})"},
       {"event_levels_config", "outfile:event_levels_config"}});
  Meta::EventManager::Instance().UpdateEventsState();
  Meta::EventManager::Instance().StartWaitingEvent();
  ASSERT_TRUE(Meta::EventUtils::IsRunningEvent());
  Var::SetCurrentWorld("cuba");
  Var::SetPrevEventWorld("cuba");
  // Here the flag is set before the scene loads, unlike in StartEventRound. The scene therefore
  // builds an event level from the start and must begin without a tap on the menu.
  Var::IsEventPlayActive = true;
  ASSERT_TRUE(engine->LoadScene(kLoadingScene));
  ASSERT_TRUE(Until([&] { return Round() && Round()->IsStarted(); }, 12)) << "the event level starts without the menu";
  EXPECT_EQ(Round()->CurrentGameMode, GameMode::AroundTower);
  EXPECT_EQ(WorldId(), "default") << "the event type's own world";
  std::vector<ChunkSaveSystem::PatternController*> floors;
  engine->FindObjectsOfType(floors);
  // A lower bound only: the level may have more floors than the wave's level lists chunk types.
  EXPECT_GE(floors.size(), Meta::EventUtils::GetCurrentLevelChunksType().size()) << "one floor per chunk type";
  EXPECT_TRUE(Var::EventWaveStarted()) << "the wave's first level reports its start";
  EXPECT_EQ(Screen(UIScreens::MapGpsScreen), nullptr);
}

}  // namespace
