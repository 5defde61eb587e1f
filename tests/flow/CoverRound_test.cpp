// Headless runs of the cover scene through the real flow: start-up, the
// fixed cover level 12, its start steps, frames of play, the win into level
// 13 and the loss with its lose screen and restart.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CoverRoundFixture.h"
#include "core/data/Var.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/scene/Data.h"
#include "core/scene/SceneCameras.h"
#include "core/scene/SceneLoader.h"
#include "cover/camera/HelicopterCameraSpring.h"
#include "cover/finish/ShootOnWinAnimation.h"
#include "cover/level/CoverPatternController.h"
#include "cover/runners/AgentRunnerController.h"
#include "cover/runners/RunnerController.h"
#include "cover/spawners/SecondaryHostageSpawner.h"
#include "cover/spawners/SpawnTrigger.h"
#include "flow/cover/CoverModeController.h"
#include "flow/cover/CoverModeGameController.h"
#include "flow/cover/CoverModeScene.h"
#include "flow/level/LevelSceneLoader.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Engine.h"
#include "shooting/player/Player.h"
#include "support/LogLines.h"
#include "ui/results/LoseScreen.h"

using namespace Game;

namespace {

using FlowTest::CoverRoundTest;

TEST_F(CoverRoundTest, TheCoverLevelStartsAndShootsOnTheStartSignal) {
  ASSERT_TRUE(StartCoverRound(12)) << "scene " << engine->ActiveSceneName();
  EXPECT_EQ(engine->ActiveSceneName(), LevelSceneLoader::kCoverScene);
  ASSERT_NE(Level(), nullptr);
  EXPECT_EQ(Level()->GetGameObject().GetTransform().Parent()->Parent(), &CoverDriver()->GetTransform())
      << "the level stands under the driver's game root";
  SceneCameras* cameras = DataStorage::Data::SceneLinks().Cover()->SceneCamerasSet.GetAlive();
  ASSERT_NE(cameras, nullptr);
  EXPECT_TRUE(cameras->startTimeline.GetAlive()->IsPlaying()) << "the flight in plays";
  EXPECT_TRUE(CoverDriver()->Sequence()->IsDone());

  // A tap during the flight waits for the start signal, then fires at its point.
  CoverRound()->OnShootClick({10, 20, 0});
  Frames(2);
  EXPECT_FALSE(CoverRound()->CanShoot());
  EXPECT_TRUE(CoverRound()->IsShotQueued());
  ASSERT_TRUE(Until([&] { return CoverRound()->CanShoot(); }, kCoverStartGameSignal + 0.5));
  Frames(1);
  EXPECT_FALSE(CoverRound()->IsShotQueued()) << "fired in the first late frame that may shoot";
  Frames(120);
  EXPECT_TRUE(DataStorage::Data::LevelState().GameStarted) << "the level plays on";
}

// The start flight's camera has the round only while it flies; then the
// level camera rides its rail and the main camera with it.
TEST_F(CoverRoundTest, AfterTheStartFlightTheMainCameraRidesTheLevelRail) {
  ASSERT_TRUE(StartCoverRound(12));
  CoverPatternController* level = Level();
  ASSERT_NE(level, nullptr);
  Platform::VirtualCamera* rail = level->LevelCamera();
  ASSERT_NE(rail, nullptr);
  Platform::CameraBrain* brain = DataStorage::Data::SceneLinks().Cover()->CamrigBrain();
  ASSERT_NE(brain, nullptr);
  Platform::Transform& camera = brain->GetTransform();
  EXPECT_NE(brain->ActiveVirtualCamera(), rail) << "the flight in has the view first";

  ASSERT_TRUE(Until([&] { return brain->ActiveVirtualCamera() == rail && !brain->IsBlending(); },
                    kCoverStartDuration + 3));
  float lastZ = camera.Position().z;
  for (int second = 0; second < 3; ++second) {
    Frames(60);
    EXPECT_EQ(brain->ActiveVirtualCamera(), rail) << "after " << second + 1 << " s on the rail";
    const Platform::Vector3 at = camera.Position();
    const Platform::Vector3 onRail = rail->State().position;
    EXPECT_NEAR(at.x, onRail.x, 0.01f);
    EXPECT_NEAR(at.y, onRail.y, 0.01f);
    EXPECT_NEAR(at.z, onRail.z, 0.01f);
    EXPECT_GT(at.y, 1.0f) << "above the street, not on it";
    EXPECT_GT(at.z, lastZ) << "the rail carries the camera down the street";
    lastZ = at.z;
  }
}

// The menu looks at the helicopter through the menu rig, whose animator takes
// the menu screens' camera triggers; the run takes both out of it.
TEST_F(CoverRoundTest, TheMenuShowsTheHelicopterThroughTheMenuRigUntilTheRunStarts) {
  Overridden({{{"level", 12}, {"type", "cover_mode"}, {"chunks", {"cover_level_1"}}, {"world", "cover_mode_light"}}});
  Var::SetCurrentLevel(12);
  ASSERT_TRUE(engine->LoadScene(kLoadingScene));
  ASSERT_TRUE(Until([&] { return Menu() != nullptr && DataStorage::Data::SceneLinks().Cover(); }, 12));
  auto& links = DataStorage::Data::SceneLinks();
  ASSERT_TRUE(Until([&] { return links.Cover()->SceneCamerasSet.GetAlive() != nullptr; }, 2));
  SceneCameras* cameras = links.Cover()->SceneCamerasSet.GetAlive();
  Platform::Transform* camera = links.MainCameraTransform.Get();
  Platform::GameObject* helicopter = cameras->helicopter.GetAlive();
  ASSERT_TRUE(camera && helicopter);
  EXPECT_EQ(links.MainCameraAnimator(), cameras->menuCameraAnimator.GetAlive());
  ASSERT_NE(links.MainCameraAnimator(), nullptr) << "the menu screens' camera triggers need an animator";
  EXPECT_EQ(camera->Parent(), &cameras->menuCameraAnimatorContent.GetAlive()->GetTransform());
  EXPECT_EQ(helicopter->GetTransform().Parent(), &cameras->menuHelicopterRoot.GetAlive()->GetTransform());

  ASSERT_TRUE(Until(
      [&] {
        if (UI::MainMenu* menu = Menu()) menu->OnStartClick();
        DeclineTheBoosterOffer();
        return CoverRound() && CoverRound()->IsStarted();
      },
      12));
  EXPECT_EQ(camera->Parent(), links.Cover()->MainCameraParent.Get());
  EXPECT_NE(helicopter->GetTransform().Parent(), &cameras->menuHelicopterRoot.GetAlive()->GetTransform())
      << "the helicopter left the menu rig";
  EXPECT_FALSE(cameras->menuCamera.GetAlive()->ActiveSelf()) << "the menu rig is off once the run starts";
}

TEST_F(CoverRoundTest, TheFinishWinsIntoTheNextLevel) {
  ASSERT_TRUE(StartCoverRound(12));
  const int coverLevel = Var::CurrentCoverLevel();
  Finish();
  Finish();  // a second hostage in the finish changes nothing
  EXPECT_TRUE(CoverDriver()->GameFinished());
  EXPECT_EQ(CoverDriver()->Controller(), nullptr) << "the round is let go at the win";
  EXPECT_FALSE(DataStorage::Data::LevelState().GameStarted);
  // The spring heard the finish first and put the helicopter back under the
  // level camera; the finish then moved it to its look-alike's place.
  SceneCameras* cameras = DataStorage::Data::SceneLinks().Cover()->SceneCamerasSet.GetAlive();
  ASSERT_NE(cameras, nullptr);
  Platform::GameObject* helicopter = cameras->helicopter.GetAlive();
  ASSERT_NE(helicopter, nullptr);
  EXPECT_TRUE(helicopter->GetComponent<HelicopterCameraSpring>()->IsFinished());
  EXPECT_EQ(helicopter->GetTransform().Parent(), cameras->fakeHelicopter->GetTransform().Parent());
  EXPECT_FALSE(cameras->fakeHelicopter->ActiveSelf());
  EXPECT_TRUE(cameras->endTimeline->IsPlaying()) << "the finish plays";
  EXPECT_EQ(Var::CurrentCoverLevel(), coverLevel) << "the win waits for the finish";
  // Meanwhile the player's weapon celebrates, a little upwards.
  Player* player = DataStorage::Data::SceneLinks().PlayerRef.GetAlive();
  ASSERT_NE(player, nullptr);
  auto* shooting = player->GetGameObject().GetComponent<ShootOnWinAnimation>();
  ASSERT_NE(shooting, nullptr);
  EXPECT_GT(shooting->PlayerForward().y, 0.05f);
  ASSERT_TRUE(Until([&] { return Var::CurrentCoverLevel() == coverLevel + 1; }, kCoverEndGameSignal + 0.5));
  Frames(1);
  if (Player* still = DataStorage::Data::SceneLinks().PlayerRef.GetAlive()) {
    EXPECT_EQ(still->GetGameObject().GetComponent<ShootOnWinAnimation>(), nullptr) << "the win activity stops it";
  }
  ASSERT_TRUE(Until([] { return Var::CurrentLevel() == 13; }, 6));
  // A late reach of the hostage reaches nobody.
  GlobalEventDispatcher::Instance().Dispatch(EnemyReachedAgentEvent(nullptr));
  Frames(2);
  EXPECT_EQ(Screen(UIScreens::GameOverScreen), nullptr);
}

// Every hostage of the level runs and reaches the finish, the secondary ones
// a moment after the main one, as they chase it; the win screen follows the
// end flight without a tap however many jumped into the helicopter.
struct WinScreenCase {
  const char* chunk;
  size_t secondaryHostages;
  friend void PrintTo(const WinScreenCase& c, std::ostream* os) { *os << c.chunk; }
};

class CoverWinScreenTest : public CoverRoundTest, public testing::WithParamInterface<WinScreenCase> {};

TEST_P(CoverWinScreenTest, TheWinScreenFollowsTheEndFlightWithoutATap) {
  ASSERT_TRUE(StartCoverRound(12, GetParam().chunk));
  std::vector<SecondaryHostageSpawner*> spawners;
  engine->FindObjectsOfType(spawners);
  ASSERT_EQ(spawners.size(), GetParam().secondaryHostages);
  for (SecondaryHostageSpawner* s : spawners) {
    ASSERT_NE(s->Trigger(), nullptr);
    s->Trigger()->TriggerEntered().Invoke();
  }
  Frames(2);
  TestSupport::LogLines log;
  Finish();
  for (SecondaryHostageSpawner* s : spawners) {
    Frames(20);
    AgentRunnerController* hostage = s->SpawnedHostage();
    ASSERT_NE(hostage, nullptr);
    GlobalEventDispatcher::Instance().Dispatch(AgentReachedFinish(&hostage->GetGameObject()));
  }
  ASSERT_TRUE(CoverDriver()->GameFinished());
  EXPECT_TRUE(Until([&] { return Screen(UIScreens::LevelCompleteScreen) != nullptr; }, 12))
      << "no win screen after the end flight";
  // The net and the helicopter take their triggers.
  for (const char* fault : {"without a controller", "does not exist"})
    EXPECT_EQ(log.Warnings().find(fault), std::string::npos) << log.Warnings();
}

INSTANTIATE_TEST_SUITE_P(Hostages, CoverWinScreenTest,
                         testing::Values(WinScreenCase{"cover_level_1", 0}, WinScreenCase{"cover_level_2", 2}),
                         [](const testing::TestParamInfo<WinScreenCase>& info) {
                           return std::to_string(info.param.secondaryHostages + 1) + "Hostages";
                         });

TEST_F(CoverRoundTest, ALossShowsTheLoseScreenTwoSecondsLaterAndARestartRevives) {
  ASSERT_TRUE(StartCoverRound(12));
  GlobalEventDispatcher::Instance().Dispatch(EnemyReachedAgentEvent(nullptr));
  EXPECT_TRUE(CoverRound()->IsGameOver());
  EXPECT_FALSE(CoverRound()->IsStarted()) << "no more shots";
  Finish();  // the hostage reaching the finish after the reach is no win
  EXPECT_FALSE(CoverRound()->WinSequenceStarted());
  Frames(90);
  EXPECT_EQ(Screen(UIScreens::GameOverScreen), nullptr) << "not before 2 s";
  ASSERT_TRUE(Until([&] { return Screen(UIScreens::GameOverScreen) != nullptr; }, 1.0));
  EXPECT_EQ(Var::GetGameoversInARowCount(), 1);
  auto* lose = dynamic_cast<UI::LoseScreen*>(Screen(UIScreens::GameOverScreen));
  ASSERT_NE(lose, nullptr);
  lose->RestartButtonClicked.Invoke();
  EXPECT_TRUE(Var::IsRevived());
  bool menuSeen = false;
  ASSERT_TRUE(Until(
      [&] {
        menuSeen = menuSeen || Menu() != nullptr;
        DeclineTheBoosterOffer();
        return !SceneLoader::IsActive() && CoverRound() && CoverRound()->IsStarted();
      },
      12))
      << "the restarted round did not start";
  EXPECT_FALSE(menuSeen) << "the revive list has no menus";
  EXPECT_FALSE(Var::IsRevived()) << "the revive list's first step clears it";
  EXPECT_EQ(Var::CurrentLevel(), 12);
}

TEST_F(CoverRoundTest, HomeWithinTwoSecondsOfALossReloadsWithoutTheLoseScreen) {
  ASSERT_TRUE(StartCoverRound(12));
  GlobalEventDispatcher::Instance().Dispatch(EnemyReachedAgentEvent(nullptr));
  // The loss would be told during the reload's fade, after the round is let go.
  Frames(110);
  GlobalEventDispatcher::Instance().Dispatch(UI::PauseScreen::HomeButtonPressedEvent{});
  ASSERT_TRUE(Until([&] { return !SceneLoader::IsActive() && CoverDriver() && CoverDriver()->Sequence(); }, 6));
  Frames(150);
  EXPECT_EQ(Screen(UIScreens::GameOverScreen), nullptr) << "the old round's loss dies with its scene";
  EXPECT_EQ(Var::GetGameoversInARowCount(), 0);
}

}  // namespace
