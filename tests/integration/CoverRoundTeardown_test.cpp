// A cover round left while its characters still hold their health bars: the
// scene's controller takes the pool down before the characters go, and the
// bars must neither be handed to a pool that is gone nor outlive the round.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/types/UIScreens.h"
#include "cover/runners/AgentRunnerController.h"
#include "integration/CoverGameFixture.h"
#include "integration/StandInPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "shooting/display/HealthBar.h"
#include "shooting/killables/Killable.h"
#include "support/LogLines.h"
#include "ui/framework/ScreenManager.h"
#include "ui/results/LoseScreen.h"

namespace {

class CoverRoundTeardown : public ::testing::Test, protected RoadTests::CoverGameFixture {
 protected:
  CoverRoundTeardown() : CoverGameFixture("vantage-cover-teardown") {}

  bool StartCoverLevel() {
    Platform::PreferencesStore::Current().SetInt("DebugCoverLevelIndex", 0);
    Game::Var::SetCurrentLevel(12);
    if (!engine->LoadScene("Loading")) return false;
    Step();  // the scene changes at the next frame
    return RoundRuns();
  }
  bool RoundRuns() {
    for (int i = 0; i < 60 * 15; ++i) {
      RoadTests::StartFromTheMenu();
      if (Playing() && Level()) return true;
      Step();
    }
    return false;
  }
  // The bars the round's characters hold; plays on until at least one
  // runner besides the hostage holds one.
  std::vector<Platform::Handle<Game::HealthBar>> HeldBars() {
    std::vector<Platform::Handle<Game::HealthBar>> bars;
    for (int i = 0; i < 60 * 20 && bars.size() < 2 && Playing(); ++i) {
      Step();
      bars.clear();
      std::vector<Game::Killable*> killables;
      engine->FindObjectsOfType(killables);
      for (Game::Killable* k : killables)
        if (Game::HealthBar* bar = k->CurrentHealthBar()) bars.emplace_back(bar);
    }
    return bars;
  }
  static void Lose() { Game::GlobalEventDispatcher::Instance().Dispatch(Game::EnemyReachedAgentEvent(nullptr)); }
  UI::LoseScreen* LoseScreenShown() {
    for (int i = 0; i < 60 * 4; ++i) {
      Step();
      UI::ScreenManager* screens = UI::ScreenManager::Instance();
      if (auto* lose =
              screens ? dynamic_cast<UI::LoseScreen*>(screens->TryGetScreen(Game::UIScreens::GameOverScreen)) : nullptr)
        return lose;
    }
    return nullptr;
  }
};

TEST_F(CoverRoundTeardown, BarsHeldAtTheRoundsEndGoWithItAndNoPoolIsAskedToTakeThem) {
  const struct {
    const char* name;
    bool restartAfterLoss;  // else the game goes back to its loading scene
  } cases[] = {{"restart after a loss", true}, {"scene left mid-round", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(StartCoverLevel());
    const std::vector<Platform::Handle<Game::HealthBar>> bars = HeldBars();
    ASSERT_GE(bars.size(), 2u) << "the hostage and a runner carry bars";

    TestSupport::LogLines log;
    if (c.restartAfterLoss) {
      Lose();
      UI::LoseScreen* lose = LoseScreenShown();
      ASSERT_NE(lose, nullptr);
      lose->RestartButtonClicked.Invoke();
      ASSERT_TRUE(RoundRuns());
    } else {
      ASSERT_TRUE(engine->LoadScene("Loading"));
      Step(2);
    }
    EXPECT_EQ(log.Errors().find("no pool alive"), std::string::npos) << log.Errors();
    for (const auto& bar : bars) EXPECT_EQ(bar.GetAlive(), nullptr) << "a bar outlived its round";
  }
}

}  // namespace
