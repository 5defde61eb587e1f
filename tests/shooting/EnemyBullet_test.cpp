/*
 * Fires pooled enemy bullets at the player's head and checks what follows: the line test at
 * launch, which may raise the shield and start the kill camera, the flight past a prop to a wall,
 * and the shield's deflection. The later tests call Kill on the player directly and follow the
 * slow-motion death up to KillCameraFinished. Shield count, event flag, camera animation and time
 * scale are static state, so tests set the values they rely on and stop or restore some of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ShootingFixture.h"
#include "core/contracts/IHitTarget.h"
#include "core/data/Var.h"
#include "core/pool/PoolManager.h"
#include "core/remote/RemoteConfigSource.h"
#include "core/scene/SceneLinks.h"
#include "core/services/LevelServices.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/LevelEndEvents.h"
#include "core/time/TimeController.h"
#include "platform/engine/Time.h"
#include "shooting/camera/KillCameraAnimator.h"
#include "shooting/camera/KillEnemyCameraAnimator.h"
#include "shooting/player/Player.h"
#include "shooting/player/PlayerTemplate.h"
#include "shooting/player/ShieldBooster.h"
#include "shooting/projectiles/EnemyBulletController.h"

using namespace Game;
using ShootingTest::LogLines;

namespace {

class Nudged final : public Platform::Component, public IHitTarget {
 public:
  Nudged() { SetFrameHooks(0); }
  void Shoot(float impulse, const Platform::Vector3&, const Platform::Vector3&) override { impulses.push_back(impulse); }
  std::vector<float> impulses;
};

class EnemyBulletTest : public ShootingTest::ShootingFixture {
 protected:
  void SetUp() override {
    ShootingFixture::SetUp();
    Platform::GameObject* go = engine->Instantiate(Platform::Template{kPlayerTemplate});
    player = go->GetComponent<Player>();
    // Code that looks the player up through the scene links finds this one.
    DataStorage::Data::SceneLinks().PlayerRef = player;
    Tick(1);
  }
  // Init acts at once: shield and camera can be checked right after this call without a tick, so a
  // wall meant for the line test must already stand. The last argument, 3, is the impulse a prop
  // receives.
  EnemyBulletController* Fire(const Platform::Vector3& from, float dispersion = 0, float speed = 40) {
    Platform::GameObject* go = PoolManager::SpawnObject(PoolItemType::EnemyPistolBullet, from, Platform::QuatIdentity);
    auto* b = go->GetComponent<EnemyBulletController>();
    b->Init(speed, *player->Head(), nullptr, dispersion, 3);
    return b;
  }
  Platform::GameObject* Block(const Platform::Vector3& at, const Platform::Vector3& size, Layers layer = Layers::Hard) {
    Platform::GameObject* go = Make("Block");
    go->SetLayer(LayerIndex(layer));
    go->GetTransform().SetPosition(at);
    go->AddComponent<Platform::BoxCollider>()->SetSize(size);
    // Lets a physics query see the new collider at its place without waiting for a frame.
    Platform::Physics::SyncTransforms();
    return go;
  }
  Player* player = nullptr;
};

TEST_F(EnemyBulletTest, AStandingCameraGivesNoLeadAndNoDispersionKeepsTheSpeed) {
  const Platform::Vector3 from{0, 1.5f, 12};
  EnemyBulletController* b = Fire(from);
  const Platform::Vector3 toHead = glm::normalize(player->Head()->Position() - from);
  EXPECT_NEAR(glm::length(b->Velocity()), 40, 1e-3f);
  EXPECT_NEAR(glm::dot(glm::normalize(b->Velocity()), toHead), 1, 1e-5f);
  EnemyBulletController* scattered = Fire(from, 0.3f);
  // Scatter changes the length of the velocity as well as its direction, so a speed other than 40
  // shows that dispersion was applied.
  EXPECT_GT(std::abs(glm::length(scattered->Velocity()) - 40), 1e-4f);
}

TEST_F(EnemyBulletTest, HardGeometryOnTheLineSuppressesShieldAndCameraButNotTheBullet) {
  struct Case {
    const char* name;
    float wallZ;  // none when 0
    bool shieldAndCamera;
  };
  // A z of 0 stands for no wall. The wall at -8 is behind the player yet suppresses both effects
  // too, so the line test runs on past its target.
  const Case cases[] = {{"open line", 0, true}, {"a wall between", 6, false}, {"a wall behind the player", -8, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Var::SetShieldBoosterCount(1);
    Platform::GameObject* wall = c.wallZ != 0 ? Block({0, 1.5f, c.wallZ}, {6, 6, 0.3f}) : nullptr;
    EnemyBulletController* b = Fire({0, 1.5f, 12});
    EXPECT_EQ(player->Shield()->Activated(), c.shieldAndCamera);
    EXPECT_EQ(KillCameraAnimator::IsAnimation(), c.shieldAndCamera);
    EXPECT_TRUE(b->GetGameObject()->ActiveSelf()) << "it flies anyway";
    KillCameraAnimator::Stop();
    if (wall) Platform::Destroy(wall);
    b->ReturnToPool();
    Tick(60);
  }
}

TEST_F(EnemyBulletTest, EventLevelsWithoutEventShieldsNeverRaiseTheShield) {
  Var::SetShieldBoosterCount(1);
  Var::IsEventPlayActive = true;
  Fire({0, 1.5f, 12});
  // EXPECT rather than ASSERT, so that a failure still reaches the reset of the static flag below.
  EXPECT_FALSE(player->Shield()->Activated());
  EXPECT_EQ(Var::ShieldBoosterCount(), 1);
  Var::IsEventPlayActive = false;
}

TEST_F(EnemyBulletTest, AWallStopsTheBulletAndItStillNudgesThePropsBeforeIt) {
  Block({0, 1.5f, 3}, {6, 6, 0.3f});  // after the line test, so shield and camera are untouched
  Platform::GameObject* prop = Block({0, 1.5f, 4}, {2, 2, 0.2f}, Layers::SoftCustomInteraction);
  auto* nudged = prop->AddComponent<Nudged>();
  EnemyBulletController* b = Fire({0, 1.5f, 12});
  // At speed 40 the prop, 8 units away, is reached in about 12 frames and the wall in about 14, so
  // 30 are enough.
  for (int i = 0; i < 30 && b->GetGameObject()->ActiveSelf(); ++i) Tick(1);
  EXPECT_FALSE(b->GetGameObject()->ActiveSelf()) << "back in the pool at the wall";
  ASSERT_EQ(nudged->impulses.size(), 1u);
  EXPECT_FLOAT_EQ(nudged->impulses[0], 3);
  EXPECT_FALSE(player->IsDead());
}

TEST_F(EnemyBulletTest, ARaisedShieldDeflectsAlsoOnAPausedFrame) {
  Var::SetShieldBoosterCount(1);
  EnemyBulletController* b = Fire({0, 1.5f, 12});
  ASSERT_TRUE(player->Shield()->Activated());
  KillCameraAnimator::Stop();
  // A frame with no time: the bullet stands inside the bubble's reach and nothing breaks.
  b->GetTransform().SetPosition(player->Shield()->Position() + Platform::Vector3{0, 0, 0.5f});
  // At scale 0 the frame's scaled delta is 0, and a division by it would turn the velocity into
  // NaN or infinity.
  Platform::Time::SetTimeScale(0);
  Tick(1);
  EXPECT_TRUE(Platform::IsFinite(b->Velocity()));
  Platform::Time::SetTimeScale(1);
  for (int i = 0; i < 60; ++i) Tick(1);
  EXPECT_FALSE(player->IsDead());
}

TEST_F(EnemyBulletTest, TheDeathSlowsTimeUntilKillCameraFinishedAndKillsOnce) {
  Var::SetShieldBoosterCount(0);
  player->SetKillTimescale(Platform::AnimationCurve::Linear(0, 0.25f, 1, 1), 1);
  int finished = 0;
  GlobalEventDispatcher::Instance().AddListener<KillCameraFinished>(
      Handler<const KillCameraFinished&>::Bind(*player, [&finished](const KillCameraFinished&) { ++finished; }));
  player->Kill({0, 0, -1});
  EXPECT_TRUE(player->IsDead());
  player->Kill({0, 0, -1});  // nothing more
  Tick(1);
  EXPECT_NEAR(Platform::Time::TimeScale(), 0.25f, 0.02f) << "slowed from the next frame";
  // The curve runs over the death's scaled seconds, so slow motion stretches
  // the second into more frames than real time would take.
  std::vector<float> scales{Platform::Time::TimeScale()};
  while (scales.size() < 1200 && finished == 0) {
    Tick(1);
    // The frame that reports the end is left out: time may already run at full speed in it, which
    // would break the check that the scales stay below 1.
    if (finished == 0) scales.push_back(Platform::Time::TimeScale());
  }
  const int frames = static_cast<int>(scales.size());
  EXPECT_LT(*std::max_element(scales.begin(), scales.end()), 1) << "slow until the end";
  EXPECT_TRUE(std::is_sorted(scales.begin(), scales.end())) << "speeding up along the curve";
  EXPECT_EQ(finished, 1);
  // After p scaled seconds the scale is 0.25 + 0.75p, so the death lasts ln(4) / 0.75 = 1.85 s of
  // real time, about 111 frames. A curve run over real seconds would end after 60.
  EXPECT_GT(frames, 90) << frames << " frames: one second from a quarter to full speed";
  EXPECT_LT(frames, 130) << frames;
  for (int i = 0; i < 120; ++i) Tick(1);
  EXPECT_EQ(finished, 1);
}

TEST_F(EnemyBulletTest, ADeathCurveAtZeroIsRaisedSoTheLossStillComes) {
  LogLines log;
  // The curve runs on scaled time, so a scale of 0 would stop its own clock and the end would not
  // come. At 0.05 the 0.1 s take 2 s of real time, about 120 frames, well within the 400 allowed
  // below.
  player->SetKillTimescale(Platform::AnimationCurve::Constant(0, 1, 0), 0.1f);
  player->Kill({0, 0, -1});
  int finished = 0;
  GlobalEventDispatcher::Instance().AddListener<KillCameraFinished>(
      Handler<const KillCameraFinished&>::Bind(*player, [&finished](const KillCameraFinished&) { ++finished; }));
  Tick(3);
  EXPECT_NEAR(Platform::Time::TimeScale(), 0.05f, 1e-4f);
  for (int i = 0; i < 400 && finished == 0; ++i) Tick(1);
  EXPECT_EQ(finished, 1);
  EXPECT_NE(log.Warnings().find("raised to 0.05"), std::string::npos);
}

TEST_F(EnemyBulletTest, AfterAWinNoBulletStartsTheDeath) {
  player->Deactivate();
  player->Kill({0, 0, -1});
  int finished = 0;
  GlobalEventDispatcher::Instance().AddListener<KillCameraFinished>(
      Handler<const KillCameraFinished&>::Bind(*player, [&finished](const KillCameraFinished&) { ++finished; }));
  Tick(400);
  EXPECT_EQ(finished, 0);
}

}  // namespace
