// Cover shooting on a small headless level: the shot's cover steps, the
// hostage's shield against close enemies and the stun it leaves.
#include <gtest/gtest.h>

#include "../runners/RunnerFixture.h"
#include "core/configs/TuningAssets.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/StartGameAnimationTriggeredEvent.h"
#include "core/types/TutorialType.h"
#include "core/utils/Layers.h"
#include "cover/obstacles/Obstacles.h"
#include "cover/runners/AgentRunnerController.h"
#include "cover/runners/EnemyRunnerController.h"
#include "cover/shooting/CoverModeShieldActivaor.h"
#include "cover/shooting/CoverModeShieldActivateEvent.h"
#include "cover/shooting/CoverModeShieldBulletproofActivaor.h"
#include "cover/shooting/CoverModeShootLogic.h"
#include "cover/shooting/CoverShootingHooks.h"
#include "cover/shooting/StunController.h"
#include "cover/templates/CoverObstacleTemplates.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Render.h"
#include "shooting/player/Player.h"
#include "shooting/player/ShieldBooster.h"
#include "shooting/projectiles/BulletController.h"
#include "shooting/projectiles/BulletControllerShield.h"
#include "shooting/projectiles/BulletEvents.h"
#include "shooting/weapons/DirectShooter.h"
#include "shooting/weapons/ShotEvents.h"

namespace {

using namespace Game;
using RunnerTests::Heard;
using RunnerTests::RunnerTest;

// Fixture for headless cover scenes. The coverScene flag is raised before the base SetUp so that
// it already holds while the base builds the level; setting it afterwards would be too late for
// anything decided there.
class CoverShootingTest : public RunnerTest {
 protected:
  void SetUp() override {
    coverScene = true;
    RunnerTest::SetUp();
  }
  // A shield on a standing hostage, with the reach logic of its own.
  CoverModeShieldActivaor* ShieldOn(AgentRunnerController* hostage) {
    // The shield object is made under the hostage's object. That is its sole tie to this hostage,
    // since neither the tuning nor a later call names the runner.
    Platform::GameObject* go = Make("HostageShield", &hostage->GetGameObject());
    auto* shield = go->AddComponent<CoverModeShieldActivaor>();
    CoverModeShieldActivaor::Tuning t;
    t.activationRadius = 1.5f;
    t.rechargeInterval = 3;
    shield->SetTuning(t);
    return shield;
  }
};

TEST_F(CoverShootingTest, TheCoverShotStepsAimFarAndPreferExplosives) {
  Platform::GameObject* cameraObject = Make("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<Platform::Camera>();
  // The logic is given no camera, so it has to find this one by its tag. Its z of -10 is what the
  // expected point below is measured from.
  cameraObject->GetTransform().SetPosition({1, 5, -10});
  CoverModeShootLogic logic(Configs::ShootModeConfig::Rect4{}, 10);
  DirectShooter shooter(std::make_shared<Configs::ShootModeConfig>(), GameMode::Cover);

  // The ray passed in starts at the origin, but the default hit is measured from the camera: -10 +
  // 30 = 20. Measured from the ray's own start, z would be 30.
  const Platform::RaycastHit empty = logic.DefaultRaycastHit({0, 0, 0}, {0, 0, 1});
  EXPECT_FLOAT_EQ(empty.distance, 30);
  EXPECT_FLOAT_EQ(empty.point.z, 20) << "30 units out from the camera along the ray";

  const auto masks = logic.GetLayerMasksForApproxCheck();
  ASSERT_EQ(masks.size(), 2u);
  // The order of the masks is the order of preference: explosives come before enemies, so swapping
  // the two entries would change what an approximate shot picks.
  EXPECT_EQ(masks[0], static_cast<uint32_t>(LayerMaskCustom::Explosive));
  EXPECT_EQ(masks[1], static_cast<uint32_t>(LayerMaskCustom::Enemy));

  // A runner's hit is led by the flight time; a shooter with no bullet
  // speed has none, and leaves the hit as it was.
  auto* enemy = Enemy({0, 0, 5});
  auto* collider = enemy->GetGameObject().AddComponent<Platform::SphereCollider>();
  Platform::RaycastHit onRunner;
  onRunner.point = {0, 1, 5};
  onRunner.distance = 20;
  onRunner.collider = collider;
  const Platform::RaycastHit kept = logic.AddShootCorrection(onRunner, shooter);
  EXPECT_EQ(kept.point, onRunner.point);
  EXPECT_FLOAT_EQ(kept.distance, 20);
  // This hit has no collider, so there is no runner to lead and the correction must cope with the
  // null and return the point as it came.
  Platform::RaycastHit nothing;
  nothing.point = {3, 3, 3};
  EXPECT_EQ(logic.AddShootCorrection(nothing, shooter).point, nothing.point);
}

TEST_F(CoverShootingTest, TheShieldFiresAtTheClosestEnemyOfItsOwnHostageOnceUntilItRecharges) {
  Var::SetShieldBoosterCount(1);
  auto* hostage = Hostage({0, 0, 0});
  auto* far = Hostage({15, 0, 0});
  CoverPatternController* level = Make("Level")->AddComponent<CoverPatternController>();
  DataStorage::Data::SceneLinks().Cover()->Init(nullptr, nullptr, nullptr, level, nullptr);
  // Both hostages are registered with the reach logic, because the shield's decision depends on
  // which hostage the closest enemy threatens, not just on its own distance to enemies.
  level->ReachLogic()->AddAgent(hostage);
  level->ReachLogic()->AddAgent(far);
  auto* shield = ShieldOn(hostage);
  Heard<CoverModeShieldActivateEvent> activations;
  Heard<ShieldBoosterUsedEvent> used;

  // Near the other hostage: not this shield's threat.
  auto* other = Enemy({15, 0, 2.2f});
  Tick(3);
  EXPECT_FALSE(shield->IsActive()) << "the closest hostage is another one";

  // At a distance of 2 this enemy beats the other one's 2.2. Placed farther away than that, it
  // would leave the other pair the closest and the shield would stay down.
  auto* near = Enemy({0, 0, 2});  // now the closest of all
  Tick(3);
  EXPECT_TRUE(shield->IsActive());
  EXPECT_EQ(activations.events.size(), 1u);
  EXPECT_EQ(used.events.size(), 1u) << "one booster per activation";
  Tick(30);
  EXPECT_EQ(activations.events.size(), 1u) << "nothing more while active";
  // The wait is slightly longer than the 3 second recharge interval from ShieldOn, so the end of
  // the activation does not hang on a single frame.
  Seconds(3.1f);
  EXPECT_FALSE(shield->IsActive()) << "recharged";
  GlobalEventDispatcher::Instance().Dispatch(EnemyKilled(*near));
  GlobalEventDispatcher::Instance().Dispatch(EnemyKilled(*other));
  // The kill events are dispatched by hand, one per enemy. The count must reach zero for both,
  // including the enemy that threatened the other hostage, or the shield would hold on to dead
  // runners.
  EXPECT_EQ(shield->TrackedEnemies(), 0u);
}

TEST_F(CoverShootingTest, WithoutBoostersTheShieldGoesAtTheStartAnimation) {
  // Each row sets the booster count and the debug switch before its shield is created, and says
  // whether the shield is still there after the start animation.
  struct Case {
    const char* name;
    int boosters;
    bool infinite;
    bool stays;
  } cases[] = {
      {"no booster", 0, false, false},
      {"a booster", 1, false, true},
      {"infinite by the debug switch", 0, true, true},
  };
  for (const Case& c : cases) {
    Var::SetShieldBoosterCount(c.boosters);
    GlobalSettings::Switches.InfiniteShields = c.infinite;
    auto* shield = ShieldOn(Hostage({0, 0, 0}));
    // The handle tells whether the component still exists. The raw pointer cannot be used for
    // that, since it dangles once the shield is destroyed.
    Platform::Handle<CoverModeShieldActivaor> handle(shield);
    // One frame lets the new shield start up before the event is sent, and the one after the event
    // lets a destruction take effect before the handle is asked.
    Tick(1);
    GlobalEventDispatcher::Instance().Dispatch(StartGameAnimationTriggeredEvent{});
    Tick(1);
    EXPECT_EQ(handle.GetAlive() != nullptr, c.stays) << c.name;
  }
}

TEST_F(CoverShootingTest, AStunSlowsTheRunnerAndASecondOneExtendsItByItsInterval) {
  // Each row gives the moment the slowdown must end. A second stun of 1 s at 0.5 s ends at 1 + 1 =
  // 2 s, not at 0.5 + 1 = 1.5 s: its interval is added to the first one's end.
  struct Case {
    const char* name;
    float secondAt;  // seconds after the first; below 0 for none
    float slowedUntil;
  } cases[] = {
      {"one stun of 1 s", -1, 1},
      {"a second stun half way in", 0.5f, 2},
  };
  for (const Case& c : cases) {
    auto* enemy = Enemy({0, 0, 0}, nullptr, 4);
    auto* stun = enemy->GetGameObject().AddComponent<StunController>();
    // The enemy's speed is 4, so a factor of 0.25 brings it down to 1. The second stun's 0.9 would
    // give 3.6, which is how the speed check below tells which factor is in force.
    stun->Activate(enemy, 1, 0.25f);
    float t = 0;
    // Starting as true when there is no second stun keeps the loop from ever sending one for that
    // row.
    bool second = c.secondAt < 0;
    // The loop stops about 0.1 s before the expected end, and the 0.2 s that follow carry the run
    // to about 0.1 s past it, so both sides of the end are checked without depending on the exact
    // frame.
    while (t < c.slowedUntil - 0.1f) {
      Tick(1);
      t += TestSupport::kFrame;
      if (!second && t >= c.secondAt) {
        stun->Activate(enemy, 1, 0.9f);
        second = true;
      }
    }
    EXPECT_TRUE(stun->Stunned()) << c.name;
    EXPECT_FLOAT_EQ(enemy->NavMeshAgent()->Speed(), 1) << c.name << ": the first stun's factor stays";
    Seconds(0.2f);
    EXPECT_FALSE(stun->Stunned()) << c.name;
    EXPECT_FLOAT_EQ(enemy->NavMeshAgent()->Speed(), 4) << c.name;
  }
}

TEST_F(CoverShootingTest, TheBulletproofShieldSlowsOnceRisesAndTurnsThePlayersBulletAway) {
  // With its last booster used the shield watches no more bullets.
  Var::SetShieldBoosterCount(2);
  Platform::GameObject* playerObject = Make("Player");
  playerObject->GetTransform().SetPosition({0, 1, -20});
  DataStorage::Data::SceneLinks().PlayerRef = playerObject->AddComponent<Player>();
  auto* hostage = Hostage({0, 0, 0});
  // What the player's bullets meet first on their way to the hostage.
  Platform::GameObject* guard = Make("Guard", &hostage->GetGameObject());
  guard->SetLayer(LayerIndex(Layers::Shield));
  auto* sphere = guard->AddComponent<Platform::SphereCollider>();
  // The radius is smaller than the shield's activation radius of 1.5, so the shield rises before
  // the bullet reaches this sphere and can be turned away by it.
  sphere->SetRadius(1.2f);
  sphere->SetTrigger(true);
  auto* shield = Make("HostageShield", &hostage->GetGameObject())->AddComponent<CoverModeShieldBulletproofActivaor>();
  CoverModeShieldActivaor::Tuning t;
  t.activationRadius = 1.5f;
  t.rechargeInterval = 3;
  shield->SetTuning(t);
  // The first value, 2.5, is the slow-time radius. Being larger than the activation radius of 1.5,
  // it makes slow motion start while the shield is still down.
  shield->SetBulletproofTuning({2.5f, 1.0f, false, 0.5f});
  Tick(1);
  Heard<CoverModeShieldActivateEvent> slowed;
  Heard<ShieldBoosterUsedEvent> used;

  // A thrown wave is the shield's own: not watched.
  Platform::GameObject* waveObject = Make("Wave");
  waveObject->AddComponent<BulletControllerShield>()->Init({0, 0, 1}, 1, 1, false, 0, 1, 1, false);
  EXPECT_EQ(shield->TrackedBullets(), 0u);

  Platform::GameObject* bulletObject = Make("Bullet");
  bulletObject->GetTransform().SetPosition({0, 0, -4});
  auto* bullet = bulletObject->AddComponent<BulletController>();
  bullet->Init({0, 0, 6}, 1, 10, false, 0, 0, 1, false);
  // No frame runs between Init and this check, so the shield must learn of a new bullet while Init
  // is being carried out.
  ASSERT_EQ(shield->TrackedBullets(), 1u);
  // At speed 6 the bullet covers 1.8 in 0.3 s and stands 2.2 from the hostage: inside 2.5, outside
  // 1.5. After 0.2 s more it would be 1 away, inside both radii.
  Seconds(0.3f);
  EXPECT_EQ(slowed.events.size(), 1u) << "within the slow-time radius";
  EXPECT_FALSE(shield->IsActive()) << "not yet within the activation radius";
  Seconds(0.2f);
  EXPECT_TRUE(shield->IsActive());
  EXPECT_EQ(used.events.size(), 1u);
  Seconds(0.2f);
  EXPECT_LT(bullet->CurrVelocity().y, 0) << "glanced off downward";
  // The bullet came in at 6 along z with no vertical part, so both the downward direction and the
  // speed of 3 come from the deflection.
  EXPECT_NEAR(glm::length(bullet->CurrVelocity()), 3, 0.05f) << "at about half its speed";
  EXPECT_EQ(slowed.events.size(), 1u) << "one slow motion per activation";
}

TEST_F(CoverShootingTest, TheCoverKillCameraWantsALineOfFiveInTheMiddleOfThePath) {
  std::vector<EnemyRunnerController*> line;
  for (int i = 0; i < 5; ++i) {
    // The five stand at z 3, 5, 7, 9 and 11, straight along the ray that the check casts from z
    // -1.
    line.push_back(Enemy({0, 0, 3.0f + 2.0f * static_cast<float>(i)}));
    line.back()->GetGameObject().AddComponent<Platform::SphereCollider>()->SetRadius(0.5f);
  }
  // No frame runs in this test, so the new positions and colliders must be pushed to physics by
  // hand. The same is needed again after each row switches enemies on or off.
  Platform::Physics::SyncTransforms();
  // The first row meets every condition, and each later row breaks just one of them, so a refusal
  // points to the condition it names. On a path of 10 s, 5 is allowed while 3 and 9 are not.
  struct Case {
    const char* name;
    int level, camerasShown;
    float pathTime;  // of 10 s
    int inLine;      // enemies left in the line
    bool allowed;
  } cases[] = {
      {"five in a line half way", 12, 0, 5, 5, true},
      {"one camera a scene", 12, 1, 5, 5, false},
      {"never on level 1", 1, 0, 5, 5, false},
      {"too early on the path", 12, 0, 3, 5, false},
      {"too late on the path", 12, 0, 9, 5, false},
      {"four are not enough", 12, 0, 5, 4, false},
  };
  for (const Case& c : cases) {
    auto& state = DataStorage::Data::LevelState();
    state.LevelNumber = c.level;
    state.CountKillEnemyCameras = c.camerasShown;
    DataStorage::Data::Cover()->FullPathTime = 10;
    DataStorage::Data::Cover()->CurrentPathTime = c.pathTime;
    // Enemies are hidden from the far end: with 4 left, the one at z 11 goes and the nearest stays
    // the same.
    for (size_t i = 0; i < line.size(); ++i) line[i]->GetGameObject().SetActive(static_cast<int>(i) < c.inLine);
    Platform::Physics::SyncTransforms();
    // The check writes to both reach and target when it allows the camera, so they are set afresh
    // for each row.
    float reach = 40;
    Platform::Vector3 target{0, 0, 0};
    EXPECT_EQ(CoverKillCameraCheck({0, 0, -1}, {0, 0, 1}, reach, target, 10), c.allowed) << c.name;
    if (c.allowed) {
      // The target is on the sphere's surface, not at the runner's center: 3 - 0.5 = 2.5. From the
      // start at z -1 that is a reach of 3.5, down from the 40 passed in.
      EXPECT_NEAR(target.z, 2.5f, 0.05f) << c.name << ": the nearest of the line";
      EXPECT_NEAR(reach, 3.5f, 0.05f) << c.name;
    }
  }
}

// The listener is a plain function, which cannot capture a local, so it leaves its result here.
// Being a plain function also lets RemoveListener find it again by its address.
Platform::Collider* touched = nullptr;
// The hit is taken from before the correction, as that is what the finger met; the corrected one
// may have been moved.
void NoteTheTouch(const PlayerFiredEvent& e) { touched = e.InfoBeforeCorrection.GetCollider(); }

// The obstacles' call buttons take a tap: the finger's hit, which the
// obstacle tutorial waits for, is the button, below its obstacle.
TEST_F(CoverShootingTest, ATapOnAnObstaclesButtonTouchesTheButton) {
  Platform::GameObject* cameraObject = Make("Main Camera");
  cameraObject->SetTag("MainCamera");
  const Platform::Camera* camera = cameraObject->AddComponent<Platform::Camera>();
  CoverModeShootLogic logic(Configs::ShootModeConfig::Rect4{0.5f, 0.5f, 0.5f, 0.5f}, 10);
  DirectShooter shooter(std::make_shared<Configs::ShootModeConfig>(), GameMode::Cover);
  Var::CompleteTutorial(CoverMode::TutorialType::Hostage);
  GlobalEventDispatcher::Instance().AddListener(&NoteTheTouch);
  const struct {
    const char* name;
    Platform::GameObject* (*make)();
  } obstacles[] = {{"bridge", CoverMode::BridgeObstacle}, {"elevator", CoverMode::ElevatorObstacle}};
  for (const auto& o : obstacles) {
    SCOPED_TRACE(o.name);
    Platform::GameObject* root = o.make();
    root->GetTransform().SetPosition({0, 0, 20});
    Tick(1);
    const auto* obstacle = root->GetComponent<ObstacleLogicBase>();
    ASSERT_NE(obstacle, nullptr);
    const auto* button = dynamic_cast<const ButtonAnyActivated*>(obstacle->Button());
    ASSERT_NE(button, nullptr);
    // The player stands down the street, facing it.
    const Platform::Vector3 center = button->GetCenter();
    // The camera stands 10 back and 2 above the button and looks at its center. Projecting that
    // same center to the screen then gives a tap whose ray leads to the button.
    cameraObject->GetTransform().SetPosition(center + Platform::Vector3{0, 2, -10});
    cameraObject->GetTransform().LookAt(center);
    Platform::Physics::SyncTransforms();
    // Cleared for each obstacle, otherwise the collider noted for the bridge, already destroyed,
    // could pass for a touch on the elevator.
    touched = nullptr;
    logic.ShootPositionWithShooter(camera->WorldToScreenPoint(center), shooter);
    ASSERT_NE(touched, nullptr) << "the tap touched nothing";
    // The game objects are compared, so a hit on the obstacle's own body in front of the button
    // fails the test.
    EXPECT_EQ(&touched->GetGameObject(), &button->GetGameObject());
    // Both obstacles are placed at the same spot, so the first must be gone, with a frame to take
    // effect, before the second is built.
    Platform::Destroy(root);
    Tick(1);
  }
  GlobalEventDispatcher::Instance().RemoveListener(&NoteTheTouch);
}

}  // namespace
