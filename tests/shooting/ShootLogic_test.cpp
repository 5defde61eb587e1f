/*
 * Checks how ShootLogic turns a screen point into a shot: which points count, when a tap is
 * swallowed and which target the aim settles on. AimTest sets up a tagged camera, a DirectShooter
 * and a far wall, and a listener appends PlayerFiredEvents to a shared list. The tests call
 * ShootPositionWithShooter directly, without touch input, then read that list for the number of
 * shots and where they were aimed. The list keeps growing within a test, so cases that loop must
 * clear it before they shoot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WeaponsFixture.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/types/TutorialType.h"
#include "platform/engine/Input.h"
#include "platform/render/Render.h"
#include "shooting/aim/ShootLogic.h"
#include "shooting/camera/KillCameraAnimator.h"
#include "shooting/camera/KillEnemyCameraAnimator.h"
#include "shooting/weapons/DirectShooter.h"
#include "shooting/weapons/ShotEvents.h"

using namespace Game;

namespace {

class AimTest : public WeaponsTest::WeaponsFixture {
 protected:
  void SetUp() override {
    WeaponsFixture::SetUp();
    // With the hostage tutorial still open, the first tap at a hostage is swallowed, so it is
    // closed here; the tutorial test opens it again.
    Var::CompleteTutorial(CoverMode::TutorialType::Hostage);
    Platform::GameObject* cam = Make("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Platform::Camera>();
    shooter = std::make_unique<DirectShooter>(std::make_shared<Configs::ShootModeConfig>(), GameMode::AroundTower);
    GlobalEventDispatcher::Instance().AddListener<PlayerFiredEvent>(
        Handler<const PlayerFiredEvent&>::Bind(*cam, [this](const PlayerFiredEvent& e) { shots.push_back(e); }));
    Wall({0, 0, 20}, {40, 40, 0.5f});  // the building behind everything
  }
  void TearDown() override {
    // Released before the base teardown, so the shooter is destroyed while the fixture's scene is
    // still in place.
    shooter.reset();
    WeaponsFixture::TearDown();
  }
  Platform::Vector3 Centre() const {
    const auto& input = engine->GetInput();
    return {input.ScreenWidth() / 2.0f, input.ScreenHeight() / 2.0f, 0};
  }
  ShootLogic Logic(Configs::ShootModeConfig::Rect4 rect = {0.5f, 0.5f, 0.5f, 0.5f}) { return ShootLogic(rect, 0.05f); }

  Platform::Camera* camera = nullptr;
  std::unique_ptr<DirectShooter> shooter;
  std::vector<PlayerFiredEvent> shots;
};

TEST_F(AimTest, OnlyTapsInsideTheShootingAreaShoot) {
  const auto& input = engine->GetInput();
  const float w = static_cast<float>(input.ScreenWidth()), h = static_cast<float>(input.ScreenHeight());
  // Fractions of the screen measured from its centre; the third reaches down and the fourth up.
  // For a height of 1000 the area runs from y = 500 - 420 = 80 to y = 500 + 400 = 900, borders
  // included, so 79 and 901 are out. The two halves cover the full width.
  const Configs::ShootModeConfig::Rect4 rect{0.5f, 0.5f, 0.42f, 0.4f};
  struct Case {
    const char* name;
    Platform::Vector3 point;
    bool shoots;
  };
  const Case cases[] = {
      {"centre", {w / 2, h / 2, 0}, true},
      {"bottom border", {w / 2, h / 2 - 0.42f * h, 0}, true},
      {"top border", {w / 2, h / 2 + 0.4f * h, 0}, true},
      {"below the area", {w / 2, h / 2 - 0.42f * h - 1, 0}, false},
      {"above the area", {w / 2, h / 2 + 0.4f * h + 1, 0}, false},
      {"left edge of the screen", {0, h / 2, 0}, true},
      {"right edge of the screen", {w, h / 2, 0}, true},
  };
  ShootLogic logic = Logic(rect);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shots.clear();
    // The event is raised inside this call, so the list can be read without running a frame.
    logic.ShootPositionWithShooter(c.point, *shooter);
    EXPECT_EQ(shots.size(), c.shoots ? 1u : 0u);
  }
  ShootLogic whole = Logic();
  shots.clear();
  whole.ShootPositionWithShooter({0, 0, 0}, *shooter);
  whole.ShootPositionWithShooter({w, h, 0}, *shooter);
  EXPECT_EQ(shots.size(), 2u) << "a rectangle of halves is the whole screen";
}

TEST_F(AimTest, NoShotWhileAKillCameraPlays) {
  ShootLogic logic = Logic();
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which);
    Platform::GameObject* go = Make("KillCamera");
    if (which == 0) go->AddComponent<KillEnemyCameraAnimator>();
    else go->AddComponent<KillCameraAnimator>();
    shots.clear();
    logic.ShootPositionWithShooter(Centre(), *shooter);
    EXPECT_TRUE(shots.empty());
    // Having the component in the scene is enough to block shots. The tick lets the destruction
    // take effect before the same tap is tried again.
    Platform::Destroy(go);
    Tick();
    logic.ShootPositionWithShooter(Centre(), *shooter);
    EXPECT_EQ(shots.size(), 1u);
  }
}

TEST_F(AimTest, TheFirstTapOnAHostageShowsTheTutorialOnce) {
  Var::ResetTutorial(CoverMode::TutorialType::Hostage);
  Character({0, -0.9f, 8}, Layers::Hostage);
  Wall({0, 0, 10}, {4, 4, 0.3f});
  ShootLogic logic = Logic();
  logic.ShootPositionWithShooter(Centre(), *shooter);
  EXPECT_TRUE(shots.empty()) << "swallowed";
  EXPECT_TRUE(Var::IsTutorialComplete(CoverMode::TutorialType::Hostage));
  logic.ShootPositionWithShooter(Centre(), *shooter);
  EXPECT_EQ(shots.size(), 1u);
}

TEST_F(AimTest, AProbeFindsAnEnemyPastTheEdgeOfAWall) {
  // Probe 0 leans to the left (offsets turn d toward d × up); the wall hides
  // the centre and the right.
  Wall({1.7f, 0, 10}, {4, 4, 0.3f});
  // The wall spans x from -0.3 to 3.7 and so covers the centre ray. With a lean of 0.05 per unit
  // of depth, as the next test assumes, the left probe is at x = -0.49 by the wall's front and
  // -0.6 at z = 12, close to this enemy.
  Character({-0.8f, -0.9f, 12});
  ShootLogic logic = Logic();
  logic.ShootPositionWithShooter(Centre(), *shooter);
  ASSERT_EQ(shots.size(), 1u);
  const Platform::RaycastHit& touch = shots[0].InfoBeforeCorrection;
  ASSERT_TRUE(touch.GetGameObject());
  EXPECT_EQ(touch.GetGameObject()->Layer(), LayerIndex(Layers::Enemy));
  EXPECT_EQ(shots[0].Info.point, touch.point);
  EXPECT_NEAR(touch.point.z, 12, 0.5f);
}

TEST_F(AimTest, TheNearerProbeHitWins) {
  struct Case {
    const char* name;
    float leftZ, rightZ;  // enemies on probe 0 (left) and probe 4 (right)
    bool left;
  };
  const Case cases[] = {{"right nearer", 14, 8, false}, {"left nearer", 8, 14, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both enemies stand on their probe's line, for example x = -0.7 at depth 14 and x = 0.4 at
    // depth 8, so depth decides, and the sign of the hit's x tells which one won.
    auto* l = Character({-0.05f * c.leftZ, -0.9f, c.leftZ});
    auto* r = Character({0.05f * c.rightZ, -0.9f, c.rightZ});
    shots.clear();
    ShootLogic logic = Logic();
    logic.ShootPositionWithShooter(Centre(), *shooter);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].Info.point.x < 0, c.left);
    // Both must be gone before the next case, or they would remain as targets.
    Platform::Destroy(&l->GetGameObject());
    Platform::Destroy(&r->GetGameObject());
    Tick();
  }
}

TEST_F(AimTest, FailedAimAssistHandsOnTheFarPoint) {
  ShootLogic logic = Logic();
  logic.ShootPositionWithShooter(Centre(), *shooter);
  ASSERT_EQ(shots.size(), 1u);
  // The building is centred at z = 20 and 0.5 thick, so its front face lies at 19.75.
  EXPECT_NEAR(shots[0].Info.point.z, 19.75f, 0.05f) << "the building behind";
  EXPECT_EQ(shots[0].InfoBeforeCorrection.point, shots[0].Info.point) << "not the world origin";
}

}  // namespace
