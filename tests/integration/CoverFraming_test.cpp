// What the player sees of the authored cover levels: the round played
// headless as the game plays it, through the rail camera from the end of the
// start flight to the finish. Taps need their targets on screen: the hostage
// low in the picture, the runners on the street ahead of it, the obstacle
// buttons while the hostage waits at them and the tutorial targets while the
// game is frozen on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "cover/level/CoverPatternController.h"
#include "cover/obstacles/Obstacles.h"
#include "cover/runners/AgentRunnerController.h"
#include "cover/runners/EnemyRunnerController.h"
#include "cover/tutorials/BaseCoverModeShootTutorialLogic.h"
#include "cover/tutorials/CoverModeTutorial.h"
#include "flow/cover/CoverModeController.h"
#include "flow/cover/CoverModeGameController.h"
#include "integration/CoverGameFixture.h"
#include "integration/StandInPlayer.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Transform.h"
#include "platform/render/Render.h"
#include "support/InstalledGame.h"

namespace {

using Platform::Vector3;

class CoverFraming : public ::testing::Test, protected RoadTests::CoverGameFixture {
 protected:
  CoverFraming() : CoverGameFixture("vantage-cover-framing") {}

  // Where a world point shows (x, y from the bottom left, 0 .. 1 on screen);
  // z is its depth in front of the camera.
  static Vector3 OnScreen(const Vector3& world) { return Platform::Camera::Main()->WorldToViewportPoint(world); }
  static bool Inside(const Vector3& v, float margin = 0) {
    return v.z > 0 && v.x >= margin && v.x <= 1 - margin && v.y >= margin && v.y <= 1 - margin;
  }
  static std::string Say(const Vector3& v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
  }

  struct Seen {
    int moments = 0, runners = 0, buttons = 0, tutorials = 0;
  };

  // Plays the level to its finish, checking the picture four times a second.
  // The stand-in player takes runners away before they reach the hostage,
  // taps an obstacle's button once the hostage waits at it, and closes each
  // tutorial message once its target has been checked.
  Seen PlayThrough() {
    Seen seen;
    Game::CoverPatternController* level = Level();
    Platform::CameraBrain* brain = Game::DataStorage::Data::SceneLinks().Cover()->CamrigBrain();
    Platform::VirtualCamera* rail = level->LevelCamera();
    Platform::Transform* finish = level->Finish();
    if (!brain || !rail || !finish) {
      ADD_FAILURE() << "no brain, rail camera or finish";
      return seen;
    }
    for (int i = 0; i < 60 * 10 && !(brain->ActiveVirtualCamera() == rail && !brain->IsBlending()); ++i) Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), rail) << "the rail has the view after the start flight";

    std::vector<Game::ObstacleLogicBase*> tapped;
    for (int tick = 0; tick < 4 * 150 && Playing(); ++tick) {
      Step(15);
      if (!Playing()) break;
      Game::AgentRunnerController* hostage = level->Agent();
      if (!hostage) break;
      const Vector3 at = hostage->GetTransform().Position();
      if (std::abs(at.z - finish->Position().z) < 1.5f) break;
      const Platform::Transform& camera = Platform::Camera::Main()->GetTransform();
      const std::string when = "hostage at z " + std::to_string(at.z);
      ++seen.moments;
      EXPECT_EQ(brain->ActiveVirtualCamera(), rail) << when;
      const float pitch = glm::degrees(std::asin(-camera.Forward().y));
      EXPECT_GT(pitch, 15) << when << ": the camera looks along the street";
      EXPECT_LT(pitch, 42) << when << ": the camera does not look down on the hostage";
      const Vector3 h = OnScreen(at);
      EXPECT_TRUE(Inside(h, 0.15f) && h.y < 0.5f) << when << ": the hostage low on screen, shows at " << Say(h);

      std::vector<CoverMode::CoverModeTutorial*> zones;
      engine->FindObjectsOfType(zones);
      for (CoverMode::CoverModeTutorial* zone : zones) {
        auto* logic = dynamic_cast<CoverMode::BaseCoverModeShootTutorialLogic*>(zone->Logic());
        if (!zone->Frozen() || !logic || !logic->Showing() || !logic->GetTutorialTarget()) continue;
        ++seen.tutorials;
        const Vector3 target = logic->GetTutorialTargetPoint();
        EXPECT_TRUE(Inside(OnScreen(target), 0.02f))
            << when << ": the target of " << zone->GetGameObject().Name() << " at " << Say(target) << " shows at "
            << Say(OnScreen(target));
        logic->OnTutorialMessageClosed();
      }

      std::vector<Game::EnemyRunnerController*> runners;
      engine->FindObjectsOfType(runners);
      for (Game::EnemyRunnerController* runner : runners) {
        const Vector3 p = runner->GetTransform().Position();
        if (p.z - at.z > 4 && p.z - at.z < 40) {
          ++seen.runners;
          EXPECT_TRUE(Inside(OnScreen(p + Vector3{0, 1, 0})))
              << when << ": a runner at " << Say(p) << " shows at " << Say(OnScreen(p + Vector3{0, 1, 0}));
        }
        if (glm::distance(p, at) < 8) Platform::Destroy(&runner->GetGameObject());
      }

      std::vector<Game::ObstacleLogicBase*> obstacles;
      level->GetGameObject().GetComponentsInChildren<Game::ObstacleLogicBase>(obstacles, true);
      for (Game::ObstacleLogicBase* obstacle : obstacles) {
        auto* button = dynamic_cast<Game::ButtonAnyActivated*>(obstacle->Button());
        if (!button || !obstacle->IsActivated() || obstacle->IsFinished() || obstacle->Blockers().empty()) continue;
        if (std::find(tapped.begin(), tapped.end(), obstacle) != tapped.end()) continue;
        tapped.push_back(obstacle);
        ++seen.buttons;
        EXPECT_TRUE(Inside(OnScreen(button->GetCenter())))
            << when << ": the button of " << obstacle->GetGameObject().Name() << " shows at "
            << Say(OnScreen(button->GetCenter()));
        button->Shoot(1, button->GetCenter(), {0, 0, 1});
      }
    }
    const Game::AgentRunnerController* hostage = level->Agent();
    EXPECT_TRUE(hostage && std::abs(hostage->GetTransform().Position().z - finish->Position().z) < 2)
        << "the hostage reaches the finish; round on " << Playing() << ", hostage at "
        << (hostage ? Say(hostage->GetTransform().Position()) : "-");
    return seen;
  }
};

TEST_F(CoverFraming, TheRailCameraFramesTheRoundToTheFinishInEveryAuthoredLevel) {
  const struct {
    int index;
    const char* name;
    float finishZ;
    int tutorials;  // at least: a zone whose target is gone by then completes unseen
  } levels[] = {{0, "cover_level_1", 157, 2}, {1, "cover_level_2", 147, 1}, {2, "cover_level_3", 147, 0}};
  int buttons = 0;
  for (const auto& l : levels) {
    SCOPED_TRACE(l.name);
    ASSERT_TRUE(StartCoverLevel(l.index));
    ASSERT_NE(Level()->Finish(), nullptr);
    ASSERT_FLOAT_EQ(Level()->Finish()->Position().z, l.finishZ) << "the level asked for";
    const Seen seen = PlayThrough();
    if (HasFatalFailure()) return;
    EXPECT_GT(seen.moments, 60);
    EXPECT_GT(seen.runners, 0) << "runners came down the street";
    EXPECT_GE(seen.tutorials, l.tutorials) << "tutorials frozen on their target";
    buttons += seen.buttons;
  }
  EXPECT_GT(buttons, 0) << "the hostage waited at an obstacle";
}

}  // namespace
