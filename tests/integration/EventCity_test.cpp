// A live event through the whole game's wiring: the home screen starts the
// event whose window holds, the city is entered as the event banner enters
// it, plays its flight and shows the level bar, and its way out leads back
// to the level scene; its play button starts an event level whose win leads
// back to the city.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/data/Var.h"
#include "core/scene/SceneLoader.h"
#include "flow/city/EventSceneController.h"
#include "flow/level/LevelSceneLoader.h"
#include "integration/RoadRun.h"
#include "integration/StandInPlayer.h"
#include "meta/events/city/TerroristDummy.h"
#include "meta/currency/EnergyAgent.h"
#include "meta/events/EventManager.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/support/ServiceTestSupport.h"
#include "ui/events/EventMainMenu.h"
#include "ui/events/EventRewardScreen.h"
#include "ui/results/LoseScreen.h"
#include "ui/framework/ScreenManager.h"

namespace {

using namespace RoadTests;

// The remote file of a run with one event row, "night_city_test". Its default
// window holds the road's clock (2023-11-14 22:13:20); so does one of the
// shipped schedule's: only the id tells which table the game read.
std::filesystem::path EventRemoteConfig(const std::filesystem::path& folder,
                                        const std::string& start = "2023-11-14 12:00:00", int duration = 86400) {
  const nlohmann::json table = {{"config",
                                 {{{"id", "night_city_test"},
                                   {"name", "night_city"},
                                   {"event_type", "night_city"},
                                   {"start_date_time", start},
                                   {"duration_seconds", duration}}}}};
  nlohmann::json settings = {{"cover_mode_generate_random_levels", 0}, {"event_data_config", table.dump()}};
  const auto remote = folder / ("remote-" + start.substr(0, 10) + ".json");
  std::ofstream(remote) << nlohmann::json{{"game_settings", settings}}.dump();
  return remote;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The home screen with the event started: nothing asks for the schedule
// before it, as the first ask builds it for good and during loading the
// remote values are not in yet.
bool HomeWithTheEventStarted() {
  return UI::ScreenManager::Instance() && UI::ScreenManager::Instance()->IsScreenShown(Game::UIScreens::MainMenu) &&
         Game::Meta::EventUtils::IsRunningEvent();
}

TEST(EventCity, TheHomeScreenStartsTheEventAndTheCityLeadsBackToTheLevel) {
  TestSupport::TempFolder tmp;
  RoadRun run;
  run.dataDir = tmp.Path() / "data";
  run.remoteConfig = EventRemoteConfig(tmp.Path());
  run.frames = 60 * 20;
  run.storedInts = {{"level", 21}};
  enum class Stage { Home, City, Back } stage = Stage::Home;
  int cityFrames = 0;
  // The child's own copies: the parent reads only what the run stored.
  run.betweenFrames = [&](Platform::Engine& engine) {
    using Game::EventSceneController;
    if (Game::SceneLoader::IsActive()) return;
    switch (stage) {
      case Stage::Home:
        if (HomeWithTheEventStarted()) {
          Game::SceneLoader::Load(EventSceneController::kSceneName, 0.4f, {});
          stage = Stage::City;
        }
        break;
      case Stage::City:
        if (engine.ActiveSceneName() != EventSceneController::kSceneName) break;
        // Out the way the city's back button goes, once the flight is over.
        if (++cityFrames == 60 * 4) {
          Game::LevelSceneLoader::LoadLevel(Game::Var::CurrentLevel(), 0.4f, {});
          stage = Stage::Back;
        }
        break;
      case Stage::Back:
        break;
    }
  };
  const RoadOutcome outcome = Play(run);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.narration;
  EXPECT_NE(outcome.state.find("\n  RunningEventId = night_city_test\n"), std::string::npos)
      << "the event started is the remote table's\n"
      << outcome.state.substr(0, outcome.state.find("\nlevel "));
  EXPECT_NE(outcome.journal.find("popup_show"), std::string::npos) << "the start reports its popup";
  EXPECT_NE(outcome.journal.find("event_start"), std::string::npos) << "the first city visit reports itself";
  EXPECT_EQ(outcome.StoredInt("EventScreenShown"), 1) << outcome.state;
  EXPECT_EQ(outcome.StoredInt("EnergyCount"), 18) << "the event's start energy, untouched by the city";
  // Loaded twice: the first home screen, and again after the city.
  const std::string loaded = "level 21 loaded";
  const size_t first = outcome.narration.find(loaded);
  ASSERT_NE(first, std::string::npos) << outcome.narration;
  EXPECT_NE(outcome.narration.find(loaded, first + 1), std::string::npos) << outcome.narration;
}

// The way into an event level a player takes: the home screen with the
// event started, the city, its play button, the energy's flight. `InLevel`
// answers true from the first frame of the level scene on.
class CityPlay {
 public:
  bool InLevel(Platform::Engine& engine) {
    using Game::EventSceneController;
    const bool inCity = engine.ActiveSceneName() == EventSceneController::kSceneName;
    UI::ScreenManager* screens = UI::ScreenManager::Instance();
    switch (_stage) {
      case Stage::Home:
        if (HomeWithTheEventStarted()) {
          Game::SceneLoader::Load(EventSceneController::kSceneName, 0.4f, {});
          _stage = Stage::City;
        }
        return false;
      case Stage::City:
        if (!inCity || !screens) return false;
        if (auto* menu = dynamic_cast<UI::EventMainMenu*>(screens->TryGetScreen(Game::UIScreens::EventMain)))
          if (Platform::Button* play = menu->_playButton.GetAlive(); play && !menu->IsStartingLevel()) {
            play->onClick.Invoke();
            _stage = Stage::Flight;
          }
        return false;
      case Stage::Flight:
        // The energy flies into the play button before the level loads.
        if (inCity) return false;
        _stage = Stage::Level;
        return true;
      case Stage::Level:
        return true;
    }
    return false;
  }

 private:
  enum class Stage { Home, City, Flight, Level } _stage = Stage::Home;
};

// Played from the city: the level costs its energy, is won by the stand-in
// player, and back in the city the won level's group is blown up.
TEST(EventCity, AnEventLevelPlayedFromTheCityCostsItsEnergyAndItsWinBlowsUpItsGroup) {
  TestSupport::TempFolder tmp;
  RoadRun run;
  run.dataDir = tmp.Path() / "data";
  run.remoteConfig = EventRemoteConfig(tmp.Path());
  run.frames = 60 * 45;
  run.storedInts = {{"level", 21}};
  const auto marks = tmp.Path() / "marks.txt";
  int cityAgainFrames = 0;
  CityPlay way;
  enum class Stage { Level, CityAgain, Done } stage = Stage::Level;
  run.betweenFrames = [&](Platform::Engine& engine) {
    if (Game::SceneLoader::IsActive() || !way.InLevel(engine)) return;
    switch (stage) {
      case Stage::Level:
        if (engine.ActiveSceneName() == Game::EventSceneController::kSceneName) {
          stage = Stage::CityAgain;
          break;
        }
        StartFromTheMenu();
        DownEveryEnemy(engine);
        LeaveTheWinScreen();
        break;
      case Stage::CityAgain: {
        std::vector<Game::Meta::TerroristDummy*> dummies;
        engine.FindObjectsOfType(dummies);
        int down = 0;
        for (const auto* d : dummies) down += d->IsAnimated() ? 0 : 1;
        // Standing as the city shows again; down once the bomb goes off.
        if (cityAgainFrames++ == 0) std::ofstream(marks) << "on entry " << down << " down of " << dummies.size() << "\n";
        if (down > 0) {
          std::ofstream(marks, std::ios::app) << "blown " << down << " after " << cityAgainFrames << " frames\n";
          stage = Stage::Done;
        }
        break;
      }
      case Stage::Done:
        break;
    }
  };
  const RoadOutcome outcome = Play(run);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.narration;
  EXPECT_EQ(outcome.StoredInt("EnergyCount"), 13) << "18 at the start, 5 for the level\n" << outcome.narration;
  EXPECT_NE(outcome.narration.find(" won"), std::string::npos) << outcome.narration;
  EXPECT_EQ(outcome.StoredInt("EventPlayerPreferences.CurrentLevelInWave"), 2) << "the win moves the wave on";
  const std::string marked = Platform::Files::ReadText(marks).value_or("");
  EXPECT_NE(marked.find("on entry 0 down of "), std::string::npos) << marked;
  EXPECT_NE(marked.find("blown "), std::string::npos) << "no dummy of the won level's group fell\n" << marked;
}

// Three launches on one data folder: the first starts the event, the second
// keeps it (its energy as left, no second start), the third comes after its
// window has passed and the home screen ends it.
TEST(EventCity, ARelaunchKeepsTheStartedEventAndOneWhoseWindowPassedEndsAtHome) {
  TestSupport::TempFolder tmp;
  RoadRun run;
  run.dataDir = tmp.Path() / "data";
  run.remoteConfig = EventRemoteConfig(tmp.Path());
  run.frames = 60 * 6;
  run.storedInts = {{"level", 21}};
  const RoadOutcome first = Play(run);
  ASSERT_EQ(first.exitCode, 0) << first.narration;
  ASSERT_EQ(first.StoredInt("EnergyCount"), 18) << first.state;
  ASSERT_NE(first.state.find("\n  RunningEventId = night_city_test\n"), std::string::npos);

  run.storedInts = {{"EnergyCount", 7}};
  const RoadOutcome second = Play(run);
  ASSERT_EQ(second.exitCode, 0) << second.narration;
  EXPECT_NE(second.state.find("\n  RunningEventId = night_city_test\n"), std::string::npos);
  EXPECT_EQ(second.StoredInt("EnergyCount"), 7) << "a second start would give the start energy again";
  EXPECT_EQ(Count(second.journal, "\"popup_show\""), 1u) << "one start in both launches";
  EXPECT_EQ(Count(second.journal, "\"timeout\""), 0u);

  // The same row, its window now over a day before the clock.
  run.remoteConfig = EventRemoteConfig(tmp.Path(), "2023-11-13 00:00:00", 3600);
  run.storedInts = {};
  const RoadOutcome third = Play(run);
  ASSERT_EQ(third.exitCode, 0) << third.narration;
  EXPECT_NE(third.state.find("\n  RunningEventId = NO_EVENT_RUNNING\n"), std::string::npos);
  EXPECT_EQ(third.StoredInt("EnergyCount"), 0);
  EXPECT_EQ(Count(third.journal, "\"timeout\""), 1u) << third.journal;
}

// A lost event level shows the event's lose screen; its restart charges the
// level's energy again and plays the level anew.
TEST(EventCity, ARestartAfterALostEventLevelCostsItsEnergyAgain) {
  TestSupport::TempFolder tmp;
  RoadRun run;
  run.dataDir = tmp.Path() / "data";
  run.remoteConfig = EventRemoteConfig(tmp.Path());
  run.frames = 60 * 45;
  run.storedInts = {{"level", 21}};
  CityPlay way;
  bool restarted = false;
  // No enemy is downed: they shoot the player.
  run.betweenFrames = [&](Platform::Engine& engine) {
    if (Game::SceneLoader::IsActive() || !way.InLevel(engine)) return;
    StartFromTheMenu();
    UI::ScreenManager* screens = UI::ScreenManager::Instance();
    if (restarted || !screens) return;
    if (auto* lose = dynamic_cast<UI::LoseScreen*>(screens->TryGetScreen(Game::UIScreens::GameOverScreen))) {
      lose->OnBack();  // the back key restarts, as the restart button does
      restarted = true;
    }
  };
  const RoadOutcome outcome = Play(run);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.narration;
  EXPECT_NE(outcome.narration.find("level 21 lost: player killed"), std::string::npos) << outcome.narration;
  EXPECT_EQ(Count(outcome.narration, "level 21 started"), 2u) << outcome.narration;
  EXPECT_EQ(outcome.StoredInt("EnergyCount"), 8) << "18 at the start, 5 for the level, 5 for its restart";
  EXPECT_EQ(outcome.StoredInt("EventPlayerPreferences.CurrentLevelInWave"), 1) << "a loss keeps the progress";
}

// A wave of ten levels won one after another from the city: the tenth win
// pays the wave's reward once and the event moves to its second wave. The
// stand-in tops the energy up before each level as a buyer would.
TEST(EventCity, TenWinsFinishTheFirstWaveAndPayItsRewardOnce) {
  TestSupport::TempFolder tmp;
  RoadRun run;
  run.dataDir = tmp.Path() / "data";
  run.remoteConfig = EventRemoteConfig(tmp.Path());
  run.frames = 60 * 150;
  run.storedInts = {{"level", 21}};
  bool started = false;
  run.betweenFrames = [&](Platform::Engine& engine) {
    using Game::EventSceneController;
    if (Game::SceneLoader::IsActive()) return;
    UI::ScreenManager* screens = UI::ScreenManager::Instance();
    if (!started) {
      if (HomeWithTheEventStarted()) {
        Game::SceneLoader::Load(EventSceneController::kSceneName, 0.4f, {});
        started = true;
      }
      return;
    }
    if (engine.ActiveSceneName() != EventSceneController::kSceneName) {
      StartFromTheMenu();
      DownEveryEnemy(engine);
      LeaveTheWinScreen();
      return;
    }
    if (!screens) return;
    if (auto* reward = dynamic_cast<UI::EventRewardScreen*>(screens->TryGetScreen(Game::UIScreens::EventReward))) {
      if (Platform::Button* next = reward->_continueButton.GetAlive(); next && next->GetGameObject().ActiveInHierarchy())
        next->onClick.Invoke();
      return;
    }
    if (auto* menu = dynamic_cast<UI::EventMainMenu*>(screens->TryGetScreen(Game::UIScreens::EventMain))) {
      Platform::Button* play = menu->_playButton.GetAlive();
      if (!play || menu->IsStartingLevel() || !play->GetGameObject().ActiveInHierarchy()) return;
      if (Game::Meta::EnergyAgent::GetRealEnergyCount() < 5) Game::Meta::EnergyAgent::SetRealEnergyCount(18, false);
      play->onClick.Invoke();
    }
  };
  const RoadOutcome outcome = Play(run);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.narration;
  EXPECT_GE(Count(outcome.narration, "level 21 won"), 10u) << outcome.narration;
  EXPECT_EQ(Count(outcome.narration, " lost"), 0u) << outcome.narration;
  EXPECT_EQ(outcome.StoredInt("EventWaveRewardGot"), 1) << outcome.state.substr(0, outcome.state.find("\nlevel "));
  EXPECT_EQ(outcome.StoredInt("EventPlayerPreferences.CurrentWave"), 2);
  EXPECT_EQ(Count(outcome.journal, "\"reward\""), 1u) << "the wave's reward is told once";
}

}  // namespace
