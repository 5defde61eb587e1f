// Headless runs of the game's own scenes, from start-up through a level.
#include <gtest/gtest.h>

#include "LevelRunFixture.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/events/LevelEndEvents.h"
#include "core/scene/SceneLoader.h"
#include "flow/level/LevelSceneLoader.h"
#include "flow/level/PauseLogic.h"
#include "ui/menus/PauseScreen.h"
#include "ui/results/LoseScreen.h"

using namespace Game;
using FlowTest::LevelRunTest;

namespace {

TEST_F(LevelRunTest, LoadingThenLevelOneThenAWinThenLevelTwo) {
  ASSERT_TRUE(engine->LoadScene(kLoadingScene));
  ASSERT_TRUE(Until([&] { return engine->ActiveSceneName() == LevelSceneLoader::kGameplayScene && Menu(); }, 6))
      << "scene " << engine->ActiveSceneName();
  EXPECT_EQ(Var::CurrentLevel(), 1);
  // The player taps start once the level is built and the menu waits for it.
  ASSERT_TRUE(Until(
      [&] {
        if (UI::MainMenu* menu = Menu()) menu->OnStartClick();
        return Round() && Round()->IsStarted();
      },
      8))
      << "the round did not start";
  ASSERT_TRUE(Until(
      [&] {
        KillEveryEnemy();
        return Screen(UIScreens::LevelCompleteScreen) != nullptr;
      },
      20))
      << "no win";
  EXPECT_EQ(Var::CurrentLevel(), 2);
  Screen(UIScreens::LevelCompleteScreen)->Close();
  ASSERT_TRUE(Until([&] { return DataStorage::Data::LevelState().LevelNumber == 2 && Menu(); }, 6))
      << "level 2 did not open";
}

TEST_F(LevelRunTest, ARestartAfterALossSkipsTheMenus) {
  ASSERT_TRUE(engine->LoadScene(kLoadingScene));
  ASSERT_TRUE(Until(
      [&] {
        if (UI::MainMenu* menu = Menu()) menu->OnStartClick();
        return Round() && Round()->IsStarted();
      },
      12));
  Round()->GameOver({Analytics::FailCharacter::Kind::Enemy, "Terrorist", ""}, false);
  EXPECT_EQ(Var::GetGameoversInARowCount(), 1);
  GlobalEventDispatcher::Instance().Dispatch(KillCameraFinished(GameOverReason::PlayerKilled));
  auto* lose = dynamic_cast<UI::LoseScreen*>(Screen(UIScreens::GameOverScreen));
  ASSERT_NE(lose, nullptr) << "the lose screen opens when the kill camera has ended";
  lose->RestartButtonClicked.Invoke();
  EXPECT_TRUE(GlobalSettings::Switches.StartImmediately);
  bool menuSeen = false;
  ASSERT_TRUE(Until(
      [&] {
        menuSeen = menuSeen || (Menu() != nullptr && Driver() && Driver()->Sequence());
        return !SceneLoader::IsActive() && Round() && Round()->IsStarted();
      },
      10))
      << "the restarted round did not start by itself";
  EXPECT_FALSE(menuSeen) << "a restart runs the start-immediately list, without the menus";
  EXPECT_EQ(Var::CurrentLevel(), 1);
}

// A hostage loss ends the kill camera at once: the lose screen is up in the frame of the loss.
TEST_F(LevelRunTest, AHostageLossShowsTheLoseScreenAtOnce) {
  ASSERT_TRUE(engine->LoadScene(kLoadingScene));
  ASSERT_TRUE(Until(
      [&] {
        if (UI::MainMenu* menu = Menu()) menu->OnStartClick();
        return Round() && Round()->IsStarted();
      },
      12));
  Platform::GameObject* hostage = Make("Hostage");
  GlobalEventDispatcher::Instance().Dispatch(HostageDownEvent(hostage, DamageCause::Explosion));
  EXPECT_NE(Screen(UIScreens::GameOverScreen), nullptr);
  EXPECT_EQ(Driver()->LastGameOverReason(), GameOverReason::HostageDown);
  EXPECT_FALSE(DataStorage::Data::LevelState().GameStarted) << "the round is over";
  EXPECT_TRUE(Var::IsRestarted());
}

TEST_F(LevelRunTest, LeavingTheAppPausesOnlyARunningRound) {
  ASSERT_TRUE(engine->LoadScene(kLoadingScene));
  ASSERT_TRUE(Until([&] { return Menu() != nullptr; }, 6));
  Driver()->OnApplicationFocus(false);
  EXPECT_FALSE(PauseLogic::IsGamePaused()) << "in the main menu nothing pauses";
  EXPECT_EQ(Screen(UIScreens::PauseScreen), nullptr);
  ASSERT_TRUE(Until(
      [&] {
        if (UI::MainMenu* menu = Menu()) menu->OnStartClick();
        return Round() && Round()->IsStarted();
      },
      8));
  Driver()->OnApplicationPause(true);
  EXPECT_TRUE(PauseLogic::IsGamePaused());
  EXPECT_NE(Screen(UIScreens::PauseScreen), nullptr);

  // Home from the pause screen: the level loads again and starts unpaused.
  GlobalEventDispatcher::Instance().Dispatch(UI::PauseScreen::HomeButtonPressedEvent{});
  EXPECT_TRUE(SceneLoader::IsActive());
  ASSERT_TRUE(Until([&] { return !SceneLoader::IsActive() && Menu() != nullptr; }, 6));
  EXPECT_FALSE(PauseLogic::IsGamePaused());
}

TEST_F(LevelRunTest, WithoutTheHudALossReloadsWithoutTheLoseScreen) {
  GlobalSettings::Switches.HudEnabled = false;
  ASSERT_TRUE(engine->LoadScene(kLoadingScene));
  ASSERT_TRUE(Until(
      [&] {
        if (UI::MainMenu* menu = Menu()) menu->OnStartClick();
        return Round() && Round()->IsStarted();
      },
      12));
  GlobalEventDispatcher::Instance().Dispatch(HostageDownEvent(Make("Hostage"), DamageCause::Shot));
  EXPECT_EQ(Screen(UIScreens::GameOverScreen), nullptr);
  EXPECT_TRUE(SceneLoader::IsActive());
  EXPECT_FALSE(GlobalSettings::Switches.StartImmediately) << "a reload, not a restart";
}

}  // namespace
