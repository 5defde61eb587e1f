// Headless runs of the game's own scenes, from start-up through a level.
#include <gtest/gtest.h>

#include "LevelRunFixture.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/events/LevelEndEvents.h"
#include "core/scene/SceneLoader.h"
#include "flow/level/LevelSceneLoader.h"
#include "flow/level/PauseLogic.h"
#include "meta/boosters/BoosterDescription.h"
#include "flow/loading/LoadingScene.h"
#include "platform/sdk/TolvKit.h"
#include "services/ads/TolvKitApp.h"
#include "shooting/templates/ShootingTemplates.h"
#include "skins/content/SkinTemplates.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/LevelBar.h"
#include "ui/menus/MainMenu.h"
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
  ASSERT_TRUE(StartRound(8))
      << "the round did not start";
  // The kill is repeated on each pass because one call reaches just the enemies that exist at that
  // moment; those that appear later need another.
  ASSERT_TRUE(Until(
      [&] {
        KillEveryEnemy();
        return Screen(UIScreens::LevelCompleteScreen) != nullptr;
      },
      20))
      << "no win";
  // The stored level moves on with the win, while the complete screen is still open. Closing that
  // screen is what leads to the next scene, so the level state is waited for afterwards.
  EXPECT_EQ(Var::CurrentLevel(), 2);
  Screen(UIScreens::LevelCompleteScreen)->Close();
  ASSERT_TRUE(Until([&] { return DataStorage::Data::LevelState().LevelNumber == 2 && Menu(); }, 6))
      << "level 2 did not open";
}

TEST_F(LevelRunTest, ARestartAfterALossSkipsTheMenus) {
  ASSERT_TRUE(engine->LoadScene(kLoadingScene));
  ASSERT_TRUE(StartRound(12));
  // Ends the round directly. The lose screen does not follow from this alone: it waits for the end
  // of the kill camera, which the test announces itself below.
  Round()->GameOver({Analytics::FailCharacter::Kind::Enemy, "Terrorist", ""}, false);
  EXPECT_EQ(Var::GetGameoversInARowCount(), 1);
  GlobalEventDispatcher::Instance().Dispatch(KillCameraFinished(GameOverReason::PlayerKilled));
  auto* lose = dynamic_cast<UI::LoseScreen*>(Screen(UIScreens::GameOverScreen));
  ASSERT_NE(lose, nullptr) << "the lose screen opens when the kill camera has ended";
  lose->RestartButtonClicked.Invoke();
  EXPECT_TRUE(GlobalSettings::Switches.StartImmediately);
  // Remembers a menu seen on any pass, since a menu that opened and closed again would be gone by
  // the final check. StartRound can't be used here because it would tap start and hide a round
  // that fails to start by itself.
  bool menuSeen = false;
  ASSERT_TRUE(Until(
      [&] {
        menuSeen = menuSeen || (Menu() != nullptr && Driver() && Driver()->Sequence());
        // Waiting for the scene change to finish keeps the round of the scene being left from
        // being taken for the restarted one.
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
  ASSERT_TRUE(StartRound(12));
  Platform::GameObject* hostage = Make("Hostage");
  // Neither GameOver nor KillCameraFinished is sent here, and no frame runs before the checks:
  // this one event has to end the round and open the screen.
  GlobalEventDispatcher::Instance().Dispatch(HostageDownEvent(hostage, DamageCause::Explosion));
  EXPECT_NE(Screen(UIScreens::GameOverScreen), nullptr);
  EXPECT_EQ(Driver()->LastGameOverReason(), GameOverReason::HostageDown);
  EXPECT_FALSE(DataStorage::Data::LevelState().GameStarted) << "the round is over";
  EXPECT_TRUE(Var::IsRestarted());
}

TEST_F(LevelRunTest, LeavingTheAppPausesOnlyARunningRound) {
  ASSERT_TRUE(engine->LoadScene(kLoadingScene));
  ASSERT_TRUE(Until([&] { return Menu() != nullptr; }, 6));
  // The same driver gets the signal before and after the start, so the difference comes from the
  // round running and not from the scene.
  Driver()->OnApplicationFocus(false);
  EXPECT_FALSE(PauseLogic::IsGamePaused()) << "in the main menu nothing pauses";
  EXPECT_EQ(Screen(UIScreens::PauseScreen), nullptr);
  ASSERT_TRUE(StartRound(8));
  Driver()->OnApplicationPause(true);
  EXPECT_TRUE(PauseLogic::IsGamePaused());
  EXPECT_NE(Screen(UIScreens::PauseScreen), nullptr);

  // Home from the pause screen: the level loads again and starts unpaused.
  GlobalEventDispatcher::Instance().Dispatch(UI::PauseScreen::HomeButtonPressedEvent{});
  EXPECT_TRUE(SceneLoader::IsActive());
  // Both conditions are needed: a menu found during the scene change could still belong to the old
  // scene.
  ASSERT_TRUE(Until([&] { return !SceneLoader::IsActive() && Menu() != nullptr; }, 6));
  EXPECT_FALSE(PauseLogic::IsGamePaused());
}

// A revive by video brings the booster the lose screen names; the next scene
// runs the revive list.
TEST_F(LevelRunTest, AReviveGrantsItsBoosterAndReloadsRevived) {
  // The second case revives with no booster, to show that the shield comes from the value passed
  // on and not from the revive itself.
  const struct {
    std::optional<BoosterType> booster;
    int shieldsGained;
  } cases[] = {{BoosterType::Shield, 1}, {std::nullopt, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.booster ? "with a shield" : "without a booster");
    ASSERT_TRUE(engine->LoadScene(kLoadingScene));
    ASSERT_TRUE(StartRound(12));
    Round()->GameOver({Analytics::FailCharacter::Kind::Enemy, "Terrorist", ""}, false);
    GlobalEventDispatcher::Instance().Dispatch(KillCameraFinished(GameOverReason::PlayerKilled));
    auto* lose = dynamic_cast<UI::LoseScreen*>(Screen(UIScreens::GameOverScreen));
    ASSERT_NE(lose, nullptr);
    // Read just before the revive, so that a shield gained in the first case does not upset the
    // second.
    const int shields = Var::ShieldBoosterCount();
    lose->ReviveButtonVideoSuccess.Invoke(c.booster);
    EXPECT_EQ(Var::ShieldBoosterCount(), shields + c.shieldsGained);
    EXPECT_TRUE(Var::IsRevived());
    EXPECT_TRUE(SceneLoader::IsActive());
    // Lets the scene change end before the next case asks for the loading scene again.
    ASSERT_TRUE(Until([&] { return !SceneLoader::IsActive(); }, 6));
  }
}

// A floor whose chunk has no controller is left out of the level: the level
// bar counts the floors the round plays, not the entries of the chunk list.
TEST_F(LevelRunTest, TheLevelBarCountsOnlyTheFloorsTheRoundPlays) {
  // Set before the scene is loaded, because the level is built from it. Three chunks are listed
  // and the roof drops out, so the round, the bar and its progress points must all come to 2.
  Overridden({{{"level", 1}, {"type", "simple"}, {"chunks", {"tutorial_entrance", "default_roof_1", "tutorial_kill"}}}});
  ASSERT_TRUE(engine->LoadScene(kLoadingScene));
  ASSERT_TRUE(StartRound(12));
  ASSERT_EQ(Round()->Patterns().size(), 2u) << "the roof has no chunk controller";
  auto* bar = dynamic_cast<UI::LevelBar*>(Screen(UIScreens::LevelBar));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->FloorsCount(), 2);
  ASSERT_NE(bar->ProgressComponent(), nullptr);
  EXPECT_EQ(bar->ProgressComponent()->ProgressPoints(), 2);
}

TEST_F(LevelRunTest, WithoutTheHudALossReloadsWithoutTheLoseScreen) {
  // Has to be off before the scene loads, so that the whole level runs without it.
  GlobalSettings::Switches.HudEnabled = false;
  ASSERT_TRUE(engine->LoadScene(kLoadingScene));
  ASSERT_TRUE(StartRound(12));
  // The same event opens the lose screen when the HUD is on. Here the scene change starts at once
  // instead, with no button pressed.
  GlobalEventDispatcher::Instance().Dispatch(HostageDownEvent(Make("Hostage"), DamageCause::Shot));
  EXPECT_EQ(Screen(UIScreens::GameOverScreen), nullptr);
  EXPECT_TRUE(SceneLoader::IsActive());
  // The restart button sets this flag, which makes the next scene skip the menus; an automatic
  // reload must leave it unset.
  EXPECT_FALSE(GlobalSettings::Switches.StartImmediately) << "a reload, not a restart";
}

}  // namespace
