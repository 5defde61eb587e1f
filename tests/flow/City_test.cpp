// The city scene headless: what a visit plays from the event's wave and level
// and the stored flags, and where it leaves to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelRunFixture.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/SceneLoader.h"
#include "core/services/LevelServices.h"
#include "flow/city/EventSceneController.h"
#include "meta/currency/MoneyAgent.h"
#include "meta/events/EventBusEvents.h"
#include "meta/events/EventManager.h"
#include "meta/events/EventUtils.h"
#include "meta/events/city/EventAnimatorController.h"
#include "meta/events/city/TerroristDummyPath.h"
#include "meta/events/city/TerroristDummyPoint.h"
#include "platform/engine/Clock.h"

using namespace Game;
using FlowTest::LevelRunTest;

namespace {

class CityTest : public LevelRunTest {
 protected:
  void SetUp() override {
    LevelRunTest::SetUp();
    Meta::EventManager::ResetForTests();
    Configs::EventLevelsConfig::ResetForTests();
    Platform::Clock::Set(&clock);
    // Handed over by the loading scene, which these visits skip.
    UI::ScreenManager::SetMapping(engine->GetResources().Load<UI::UIPrefabMapping>(UI::UIPrefabMapping::kResourcePath));
  }
  void TearDown() override {
    Meta::EventManager::ResetForTests();
    Configs::EventLevelsConfig::ResetForTests();
    Platform::Clock::Set(nullptr);
    LevelRunTest::TearDown();
  }
  // A started event with waves of `lengths` levels, open now.
  void StartEvent(const std::vector<int>& lengths) {
    nlohmann::json waves = nlohmann::json::array();
    for (int n : lengths) {
      nlohmann::json levels = nlohmann::json::array();
      for (int i = 0; i < n; ++i) levels.push_back({{"chunks_type", {"simple"}}, {"difficulty", 1}});
      waves.push_back({{"levels", levels}});
    }
    Set({{"event_min_level", 1},
         {"event_wave_money_rewards", "100"},
         {"event_wave_rewards_config", R"({"config": []})"},
         {"event_levels_config", nlohmann::json{{"config", {{{"name", "city"}, {"waves", waves}}}}}.dump()},
         {"event_data_config",
          R"({"config": [{"id": "e", "name": "city", "event_type": "night_city",
              "start_date_time": "2030-06-01 11:00:00", "duration_seconds": 7200}]})"}});
    Meta::EventManager::Instance().UpdateEventsState();
    Meta::EventManager::Instance().StartWaitingEvent();
    ASSERT_TRUE(Meta::EventUtils::IsRunningEvent());
  }
  // Wins `n` event levels, as the win logic does.
  static void Win(int n) {
    for (int i = 0; i < n; ++i) {
      Meta::EventUtils::NextLevel();
      Var::SetNightCityEventWinAnimationPlayed(false);
    }
  }
  bool EnterCity() {
    finished = 0;
    if (!engine->LoadScene(EventSceneController::kSceneName)) return false;
    Frames(1);  // the switch, at the end of the frame
    GlobalEventDispatcher::Instance().AddListener<EventAnimationFinished>(&CountFinished);
    Frames(1);  // the scene's Start
    return City() != nullptr;
  }
  // Seconds of play, a frame at a time.
  void Play(double seconds) { Frames(static_cast<int>(seconds * 60)); }
  EventSceneController* City() const { return engine->FindObjectOfType<EventSceneController>(); }
  Meta::EventAnimatorController* Animator() const { return engine->FindObjectOfType<Meta::EventAnimatorController>(); }
  Meta::TerroristDummyPath* Path() const { return City() ? City()->Path(City()->PathIndex()) : nullptr; }
  // Dummies standing at a step of the path in use, and how many of them are animated.
  std::pair<int, int> Dummies(int step) const {
    std::pair<int, int> n{0, 0};
    Platform::GameObject* group = Path() ? Path()->Group(step) : nullptr;
    if (!group) return n;
    for (Platform::Transform* t : group->GetTransform().Children())
      if (auto* point = t->GetGameObject().GetComponent<Meta::TerroristDummyPoint>(); point && point->Dummy()) {
        ++n.first;
        n.second += point->Dummy()->IsAnimated() ? 1 : 0;
      }
    return n;
  }
  static void CountFinished(const EventAnimationFinished&) { ++finished; }
  static inline int finished = 0;
  // 2030-06-01 12:00:00 local.
  Platform::ManualClock clock{1906545600};
};

TEST_F(CityTest, AWonLevelBlowsItsGroupUpThenTheCameraFliesOneStepOn) {
  StartEvent({10, 3});
  Win(4);  // level 4 of 10 won: the stored level is 5, at step 5
  ASSERT_TRUE(EnterCity());
  EXPECT_TRUE(Var::NightCityEventWinAnimationPlayed()) << "set at once: a restart does not replay it";
  Play(1.0);
  EXPECT_EQ(Dummies(4), std::make_pair(3, 3)) << "the beaten group stands until 1.5 s";
  EXPECT_EQ(Dummies(5), std::make_pair(3, 3));
  EXPECT_FALSE(Animator()->IsFlight()) << "the camera stands at step 4";
  Play(1.0);
  EXPECT_EQ(Dummies(4), std::make_pair(3, 0)) << "blown up: ragdolls";
  EXPECT_EQ(Dummies(5), std::make_pair(3, 3));
  Play(3.0);
  EXPECT_EQ(finished, 1) << "the flight reached step 5";
  EXPECT_EQ(Animator()->StepIndex(), 5);
  EXPECT_NE(Screen(UIScreens::LevelBar), nullptr);

  // The next visit only flies in; nothing explodes again.
  ASSERT_TRUE(EnterCity());
  Play(2.5);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Dummies(4), std::make_pair(0, 0)) << "a plain visit places the current step's group only";
  EXPECT_EQ(Dummies(5), std::make_pair(3, 3));
}

TEST_F(CityTest, AShortWaveUsesTheLastStepsAndItsFirstLevelFliesIn) {
  StartEvent({1, 3});
  Win(1);
  Var::SetEventWaveRewardsGot(1);  // wave 1's reward taken
  ASSERT_TRUE(EnterCity());
  EXPECT_TRUE(Animator()->IsFlight());
  EXPECT_EQ(Animator()->StepIndex(), 8) << "3 levels: steps 8 to 10";
  EXPECT_EQ(Dummies(8), std::make_pair(3, 3));
  Play(2.5);
  EXPECT_EQ(finished, 1);
  EXPECT_NE(Screen(UIScreens::LevelBar), nullptr);
}

TEST_F(CityTest, AWaveEndPaysOnceAndMovesToAnotherPathEvenAfterAnExitBeforeTheGrant) {
  StartEvent({2, 2});
  Win(2);
  const int money = Meta::MoneyAgent::GetCurrentAmountOfMoney();
  ASSERT_TRUE(EnterCity());
  const int path = City()->PathIndex();
  Play(1.0);
  // The game goes away after the flag, before the grant.
  ASSERT_TRUE(Var::NightCityEventWinAnimationPlayed());
  ASSERT_TRUE(EnterCity());
  EXPECT_EQ(Dummies(10), std::make_pair(3, 3)) << "the wave's end plays again: its reward is not taken";
  Play(5.0);
  EXPECT_NE(Path()->CurrentFirework(), nullptr) << "not the last wave: the small firework";
  Play(2.5);
  EXPECT_EQ(Meta::MoneyAgent::GetCurrentAmountOfMoney(), money + 100);
  EXPECT_EQ(Var::EventWaveRewardsGot(), 1);
  EXPECT_NE(City()->PathIndex(), path) << "a fresh path";
  EXPECT_EQ(Var::EventPathIndex(), City()->PathIndex());
  // Closing the reward screen starts the flight to the new wave.
  ASSERT_NE(Screen(UIScreens::EventReward), nullptr);
  Screen(UIScreens::EventReward)->Close();
  ASSERT_TRUE(Until([&] { return Animator()->StepIndex() == 9; }, 1));
  Play(2.5);
  EXPECT_EQ(finished, 2);

  ASSERT_TRUE(EnterCity());
  Play(5.0);
  EXPECT_EQ(Meta::MoneyAgent::GetCurrentAmountOfMoney(), money + 100) << "paid once";
}

TEST_F(CityTest, TheLastWaveFinishesTheEventAndLeavesForTheLevelScene) {
  StartEvent({1});
  Win(1);
  ASSERT_TRUE(EnterCity());
  Play(4.0);
  EXPECT_NE(Path()->CurrentFirework(), nullptr) << "the large firework";
  ASSERT_TRUE(Until([] { return !Meta::EventUtils::IsRunningEvent(); }, 5)) << "the last reward finishes the event";
  ASSERT_TRUE(Until(
      [&] {
        if (UI::BaseScreen* reward = Screen(UIScreens::EventReward)) reward->Close();
        return engine->ActiveSceneName() != EventSceneController::kSceneName;
      },
      3));
  EXPECT_EQ(Var::EventWaveRewardsGot(), 1);
}

// The road as far as the event screens are built: an event level won in the
// level scene, its win screen closed, the city plays that win.
TEST_F(CityTest, AWonEventLevelLeadsToTheCityWhichAnimatesTheWin) {
  StartEvent({10});
  Var::SetPrevEventWorld("cuba");
  Var::IsEventPlayActive = true;
  ASSERT_TRUE(engine->LoadScene(kLoadingScene));
  ASSERT_TRUE(Until([&] { return Round() && Round()->IsStarted(); }, 12)) << "the event level starts";
  ASSERT_TRUE(Until(
      [&] {
        KillEveryEnemy();
        return Screen(UIScreens::LevelCompleteScreen) != nullptr;
      },
      20));
  EXPECT_EQ(Meta::EventUtils::GetCurrentLevelInWave(), 2);
  EXPECT_FALSE(Var::NightCityEventWinAnimationPlayed());
  ASSERT_TRUE(Until(
      [&] {
        if (UI::ScreenManager* m = UI::ScreenManager::Instance()) m->Hide(UIScreens::LevelCompleteScreen);
        return engine->ActiveSceneName() == EventSceneController::kSceneName;
      },
      10))
      << "the win screen's close goes to the city";
  ASSERT_TRUE(Until([&] { return City() != nullptr && Var::NightCityEventWinAnimationPlayed(); }, 3));
  GlobalEventDispatcher::Instance().AddListener<EventAnimationFinished>(&CountFinished);
  finished = 0;
  EXPECT_EQ(Dummies(1), std::make_pair(3, 3));
  Play(2.0);
  EXPECT_EQ(Dummies(1), std::make_pair(3, 0)) << "level 1's group blew up";
  ASSERT_TRUE(Until([] { return finished == 1; }, 4));
  EXPECT_EQ(Animator()->StepIndex(), 2);
  EXPECT_NE(Screen(UIScreens::LevelBar), nullptr);
}

TEST_F(CityTest, ADriverGoneBeforeItsFirstFrameLeavesTheScenesServicesAlone) {
  StartEvent({10});
  ASSERT_TRUE(EnterCity());
  ASSERT_NE(LevelServices::Timer(), nullptr);
  // As the content check makes every template: made, then destroyed at once.
  engine->Destroy(engine->Instantiate(Platform::Template{"City/EventSceneController"}));
  Frames(2);
  EXPECT_NE(LevelServices::Timer(), nullptr) << "the visit's services still run";
}

TEST_F(CityTest, WithoutAStartedEventTheCityLeavesForTheLevelScene) {
  ASSERT_TRUE(EnterCity());
  EXPECT_TRUE(SceneLoader::IsActive());
  ASSERT_TRUE(Until([&] { return engine->ActiveSceneName() != EventSceneController::kSceneName; }, 3));
}

TEST_F(CityTest, TheAnimatorPlacesOnTheFirstEventAndAStartReEntersThePath) {
  StartEvent({10});
  ASSERT_TRUE(EnterCity());
  Play(2.5);
  ASSERT_EQ(finished, 1) << "the first level's flight from step 0 to 1";
  Meta::EventAnimatorController* animator = Animator();
  // The arrival stopped the clip: a jump re-enters the path at speed 0 and no
  // event comes, so nothing places the camera nor arrives.
  animator->ResetStarted();
  animator->JumpTo(1, 6);
  Play(2.0);
  EXPECT_FALSE(animator->IsStarted());
  EXPECT_EQ(finished, 1);
  // A flight re-enters at speed 1: event 0 places it, then it arrives.
  animator->ResetStarted();
  animator->FlightTo(0, 3);
  Play(1.5);
  EXPECT_TRUE(animator->IsStarted());
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(animator->StepIndex(), 3);
}

}  // namespace
