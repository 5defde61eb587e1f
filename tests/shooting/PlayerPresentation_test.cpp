// How the player's shots and the camera look: the shot animation of each gun
// handle, the slow-motion zoom narrowing the camera's view and giving it back,
// and the camera animations' events reaching the bus.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "ShootingFixture.h"
#include "core/data/Var.h"
#include "core/scene/SceneLinks.h"
#include "platform/animation/Animator.h"
#include "platform/render/Render.h"
#include "shooting/camera/CameraAnimationListener.h"
#include "shooting/camera/CameraRig.h"
#include "shooting/camera/CameraZoomBlend.h"
#include "shooting/camera/ZoomCameraAnimator.h"
#include "shooting/enemies/PathSegment.h"
#include "shooting/player/Player.h"
#include "shooting/player/PlayerTemplate.h"
#include "shooting/weapons/WeaponHolder.h"
#include "skins/roles/BaseSkinAnimator.h"

using namespace ShootingTest;

namespace {

class PlayerPresentationTest : public ShootingFixture {
 protected:
  // The scene's camera rig, its holder's animator as the main camera animator.
  void MakeRig() {
    // The rig comes from its template, and the way down to the camera is by position: first child
    // the holder with the animator, then two more first children to the camera. Nothing here
    // checks for null, so a change in the template's child order breaks every test that calls
    // this.
    rig = engine->Instantiate(Platform::Template{Game::kCameraRigTemplate});
    Platform::Transform& holder = *rig->GetTransform().GetChild(0);
    camera = holder.GetChild(0)->GetChild(0)->GetGameObject().GetComponent<Platform::Camera>();
    cameraAnimator = holder.GetGameObject().GetComponent<Platform::Animator>();
    // The zoom and the segments are never handed the rig by these tests, so it is published in the
    // shared scene links. This has to happen before the frames whose camera view is measured.
    auto& links = Game::DataStorage::Data::SceneLinks();
    links.SetMainCamera(camera);
    links.MainCameraTransform = &camera->GetTransform();
    links.MainCameraHolder = &holder;
    links.SetMainCameraAnimator(cameraAnimator);
  }

  // These stay null until a test calls MakeRig; the weapon tests below do without a rig.
  Platform::GameObject* rig = nullptr;
  Platform::Camera* camera = nullptr;
  Platform::Animator* cameraAnimator = nullptr;
};

// Walks through six weapon skins that differ in handle type and in being a pair, and checks which
// state of the shot layer each one plays.
TEST_F(PlayerPresentationTest, TheShotPlaysTheAnimationItsWeaponsHandleNames) {
  auto weapons = std::make_shared<Game::Configs::WeaponCustomizationConfig>();
  const char* pistol = "Assets/Resources/Weapons/pistol.prefab";
  // All six entries share one prefab, so a difference in the animation can come only from the
  // handle type or from doubleHanded.
  nlohmann::json{{"defaultSkinId", 1},
                 {"skinInfos",
                  {{{"id", 1}, {"name", "Pistol"}, {"gunHandleType", 0}, {"skinPrefabLink", pistol}},
                   {{"id", 2}, {"name", "Rifle"}, {"gunHandleType", 1}, {"skinPrefabLink", pistol}},
                   {{"id", 3}, {"name", "Rocket"}, {"gunHandleType", 2}, {"skinPrefabLink", pistol}},
                   {{"id", 4}, {"name", "Minigun"}, {"gunHandleType", 3}, {"skinPrefabLink", pistol}},
                   {{"id", 5}, {"name", "Pair"}, {"gunHandleType", 0}, {"doubleHanded", true}, {"skinPrefabLink", pistol}},
                   {{"id", 6}, {"name", "RocketPair"}, {"gunHandleType", 2}, {"doubleHanded", true}, {"skinPrefabLink", pistol}}}}}
      .get_to(*weapons);
  Game::GlobalSettings::SetWeaponConfig(weapons);
  Platform::GameObject* go = engine->Instantiate(Platform::Template{Game::kPlayerTemplate});
  ASSERT_TRUE(go);
  auto* holder = go->GetComponent<Game::WeaponHolder>();
  Game::Skins::SkinContainer* skin = go->GetComponent<Game::Player>()->SkinContainer();
  ASSERT_TRUE(holder && skin);
  Platform::Animator* animator = skin->SkinAnimator()->Animator();
  // Shots play on a layer of their own, found by name; a negative index would mean the controller
  // has no such layer.
  const int shots = animator->GetLayerIndex("Shoot Layer");
  ASSERT_GE(shots, 0);

  // Opened after the player is set up, so it holds just what the weapon changes and the shots
  // write.
  LogLines log;
  const struct {
    int id;
    // Handle types 0 to 3 give Shoot1, Shoot2, Shoot4 and the minigun state. A pair overrides the
    // handle type: ids 5 and 6 have types 0 and 2, yet both expect Shoot3.
    const char* state;
  } cases[] = {{1, "Shoot1"}, {2, "Shoot2"}, {3, "Shoot4"}, {4, "Shoot_minigun"}, {5, "Shoot3"}, {6, "Shoot3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    Game::Var::SetWeaponSkinInfoId(c.id);
    // The id alone changes nothing in the hands: UpdateWeapon has to run after it and before
    // Shoot, so that the shot belongs to the newly chosen skin.
    holder->UpdateWeapon();
    holder->Shoot();
    Frames(2);
    EXPECT_EQ(animator->CurrentStateName(shots), c.state);
    EXPECT_EQ(animator->CurrentStateName(0), "Stay") << "the gun pose stays under the shot";
    // Half a second lets the shot finish. The layer must be back in Ready, which also gives the
    // next weapon a clean start.
    Frames(30);
    EXPECT_EQ(animator->CurrentStateName(shots), "Ready");
  }
  EXPECT_EQ(log.Warnings(), "");
  EXPECT_EQ(log.Errors(), "");
}

TEST_F(PlayerPresentationTest, ASkinWithACoverPlaceMovesItsFirstWeaponThereAndBack) {
  auto weapons = std::make_shared<Game::Configs::WeaponCustomizationConfig>();
  const char* pistol = "Assets/Resources/Weapons/pistol.prefab";
  nlohmann::json{{"defaultSkinId", 1},
                 {"skinInfos",
                  {{{"id", 1}, {"name", "Pistol"}, {"gunHandleType", 0}, {"skinPrefabLink", pistol}},
                   {{"id", 2},
                    {"name", "Covered"},
                    {"gunHandleType", 0},
                    {"skinPrefabLink", pistol},
                    {"useCoverModeCustomPosition", true},
                    {"coverModeCustomPosition", {0.1f, -0.3f, 0.4f}}}}}}
      .get_to(*weapons);
  Game::GlobalSettings::SetWeaponConfig(weapons);
  Platform::GameObject* go = engine->Instantiate(Platform::Template{Game::kPlayerTemplate});
  ASSERT_TRUE(go);
  auto* holder = go->GetComponent<Game::WeaponHolder>();
  ASSERT_TRUE(holder);
  // Id 1 has no cover place, so the cover call must leave its weapon where it is. Id 2 has one and
  // must move to exactly the configured local position.
  for (int id : {1, 2}) {
    SCOPED_TRACE(id);
    Game::Var::SetWeaponSkinInfoId(id);
    holder->UpdateWeapon();
    ASSERT_FALSE(holder->CurrentWeapons().empty());
    // Fetched anew in each round, after UpdateWeapon, because the reference belongs to the weapon
    // held for this id.
    Platform::Transform& first = holder->CurrentWeapons().front().GetAlive()->GetTransform();
    // Read before the cover call, as it is the value that SetDefaultPosition has to restore.
    const Platform::Vector3 own = first.LocalPosition();
    holder->SetCoverModeCustomPosition();
    EXPECT_EQ(first.LocalPosition(), id == 2 ? Platform::Vector3(0.1f, -0.3f, 0.4f) : own);
    holder->SetDefaultPosition();
    EXPECT_EQ(first.LocalPosition(), own);
  }
}

TEST_F(PlayerPresentationTest, ASlowMotionSegmentNarrowsTheCameraViewAndGivesItBack) {
  MakeRig();
  // Without this object a zoom request does nothing, and the view would stay at its normal width
  // through the whole segment.
  Game::ZoomCameraAnimator::Create();
  Frames(2);
  // Taken after two frames with no zoom requested, as the reference for both the narrowed and the
  // restored view.
  const float normal = camera->fieldOfView;
  ASSERT_GT(normal, 0);

  Platform::GameObject* go = Make("Segment", chunkObject);
  Game::Enemy* enemy = Spawn("Prefabs/Chunk/SimpleEnemy", {0, 0, 0}, go);
  // The enemy is there to keep the segment going: a segment whose last enemy dies ends its slow
  // motion early. These values keep it from attacking meanwhile.
  enemy->SetAttentionPercent(2);
  enemy->SetShootPercent(2);
  enemy->Activate();
  auto* segment = go->AddComponent<Game::PathSegment>();
  segment->segmentStart = 0.2f;
  segment->segmentEnd = 0.8f;
  segment->restoreTime = 0.5f;
  segment->timeCurve = Platform::AnimationCurve::Constant(0, 1, 0.3f);
  // One frame at 0.1, before the segment's start at 0.2, so that the following steps enter it from
  // outside.
  Step(0.1f);
  // Progress stands still at 0.3 while 120 frames pass. The zoom needs about 1.4 real seconds, so
  // it is complete when the view is measured, even though game time is slowed.
  for (int i = 0; i < 120; ++i) Step(0.3f);  // two real seconds inside
  ASSERT_TRUE(segment->InProcess());
  EXPECT_NEAR(camera->fieldOfView, normal * Game::CameraZoomBlend::kDefaultZoomedScale, 1e-3f);

  // 0.9 lies past the end at 0.8. Two seconds cover both the climb of the time scale and the
  // zoom's way back.
  for (int i = 0; i < 120; ++i) Step(0.9f);  // out again
  EXPECT_FALSE(segment->InProcess());
  EXPECT_NEAR(camera->fieldOfView, normal, 1e-3f);
}

TEST_F(PlayerPresentationTest, ATurnOfTheScreenDuringTheZoomBecomesTheNewNormalView) {
  MakeRig();
  auto* blend = rig->GetComponentInChildren<Game::CameraZoomBlend>();
  ASSERT_TRUE(blend);
  // Sets the blend parameter directly. No ZoomCameraAnimator is created in this test, so the
  // parameter stays at 1.
  cameraAnimator->SetFloat("Blend", 1);
  Frames(1);
  const float zoomed = camera->fieldOfView;
  // A value written from outside while zoomed in has to be taken as a new unzoomed view. The next
  // frame then narrows it again, giving 50 times the zoomed scale rather than leaving 50 or
  // returning to the old view.
  camera->fieldOfView = 50;  // the screen fit after a turn
  Frames(1);
  EXPECT_FLOAT_EQ(blend->BaseFieldOfView(), 50);
  EXPECT_NEAR(camera->fieldOfView, 50 * Game::CameraZoomBlend::kDefaultZoomedScale, 1e-4f);
  // Rules out that the blend simply wrote its old result again. This needs a rig whose normal view
  // is not itself 50.
  EXPECT_NE(camera->fieldOfView, zoomed);
}

TEST_F(PlayerPresentationTest, TheCameraStartRaisesShowShieldOnTheBus) {
  MakeRig();
  int shows = 0;
  Game::GlobalEventDispatcher::Instance().AddListener<Game::CameraAnimationListener::Event>(
      Game::Handler<const Game::CameraAnimationListener::Event&>::Bind(
          *rig, [&shows](const Game::CameraAnimationListener::Event& e) {
            // The comparison adds 1 for ShowShield and 0 for other event types, so further events
            // from the same animation do not disturb the count.
            shows += e.Type == Game::CameraAnimationListener::EventType::ShowShield;
          }));
  // Frames before the trigger show that the idle rig raises nothing by itself.
  Frames(2);
  EXPECT_EQ(shows, 0);
  cameraAnimator->SetTrigger("Start");
  // A second and a half runs well beyond the moment of the event, so a second one would be counted
  // too.
  Frames(90);
  EXPECT_EQ(shows, 1) << "once, half-way through the flight in";
}

}  // namespace
