// A live event through the whole game's wiring: the home screen starts the
// event whose window holds, the city is entered as the event banner enters
// it, plays its flight and shows the level bar, and its way out leads back
// to the level scene. The event screens themselves are not part of this road.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/data/Var.h"
#include "core/scene/SceneLoader.h"
#include "flow/city/EventSceneController.h"
#include "flow/level/LevelSceneLoader.h"
#include "integration/RoadRun.h"
#include "meta/events/EventManager.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Engine.h"
#include "platform/support/ServiceTestSupport.h"
#include "ui/framework/ScreenManager.h"

namespace {

using namespace RoadTests;

TEST(EventCity, TheHomeScreenStartsTheEventAndTheCityLeadsBackToTheLevel) {
  TestSupport::TempFolder tmp;
  // The road's clock reads 2023-11-14 22:13:20; this window holds it. The
  // shipped schedule has one that holds it too: only the id tells which table
  // the game read.
  nlohmann::json settings = {{"cover_mode_generate_random_levels", 0},
                             {"event_data_config",
                              R"({"config": [{"id": "night_city_test", "name": "night_city", "event_type": "night_city",
           "start_date_time": "2023-11-14 12:00:00", "duration_seconds": 86400}]})"}};
  const auto remote = tmp.Path() / "remote.json";
  std::ofstream(remote) << nlohmann::json{{"game_settings", settings}}.dump();

  RoadRun run;
  run.dataDir = tmp.Path() / "data";
  run.remoteConfig = remote;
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
        // Nothing asks for the schedule before the home screen: the first ask
        // builds it for good, and during loading the remote values are not in.
        if (UI::ScreenManager::Instance() &&
            UI::ScreenManager::Instance()->IsScreenShown(Game::UIScreens::MainMenu) &&
            Game::Meta::EventUtils::IsRunningEvent()) {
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

}  // namespace
