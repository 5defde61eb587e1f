/*
 * Sets off explosives through an ExplosionManager and checks who is hurt, how hard and when. A
 * blast picks one floor by its height, hurts the characters in reach on that floor once each,
 * queues neighbouring explosives for blasts of their own and shakes the camera's holder. The first
 * blast happens inside the call, while chained ones need ticks. The hostage shield hook and the
 * booster count are static, so the test that changes them puts them back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "WeaponsFixture.h"
#include "core/data/Var.h"
#include "core/pool/PoolManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/support/ServiceTestSupport.h"
#include "shooting/blast/ExplosionManager.h"
#include "shooting/explosions/Explosive.h"

using namespace Game;
using WeaponsTest::FakeKillable;

namespace {

class BlastTest : public WeaponsTest::WeaponsFixture {
 protected:
  void SetUp() override {
    WeaponsFixture::SetUp();
    cameraHolder = Make("CameraHolder");
    // The manager is given the camera, but the shake moves its parent, so that is where the tests
    // look for it.
    camera = Make("Camera", cameraHolder);
  }
  // An explosive whose blast centre is `at`.
  Explosive* Bomb(const Platform::Vector3& at, float radius = 4, int damage = 1000, float delay = 0.25f) {
    Platform::GameObject* go = Make("Bomb");
    go->SetLayer(LayerIndex(Layers::Explosive));
    go->GetTransform().SetPosition(at);
    go->AddComponent<Platform::SphereCollider>()->SetRadius(0.4f);
    // Kinematic, so blasts don't push it; the test about pushing turns this off for its own
    // explosive.
    go->AddComponent<Platform::Rigidbody>()->SetKinematic(true);
    auto* e = go->AddComponent<Explosive>();
    Explosive::Settings s;
    s.explosionRadius = radius;
    s.explosionForce = 1000;
    s.damage = damage;
    s.nextExplosionDelay = delay;
    e->SetSettings(s);
    Platform::Physics::SyncTransforms();
    return e;
  }
  // The single floor from -10 to 10 takes in the heights used by tests that don't pass their own,
  // so floors play no part there.
  ExplosionManager Manager(std::vector<ExplosionManager::FloorRange> floors = {{-10, 10}}) {
    return ExplosionManager(camera, std::move(floors));
  }
  Platform::GameObject* cameraHolder = nullptr;
  Platform::GameObject* camera = nullptr;
};

TEST_F(BlastTest, ChainWaitsForTheNeighboursDelayUnlessARocketStartedIt) {
  struct Case {
    const char* name;
    bool bullet;
    float delay;
    int quietFrames;  // frames of 1/60 s during which the second still waits
  };
  // A delay of 0.25 s is 15 frames, so the second must still wait after 14 and be done 3 frames
  // later. A rocket's blast skips the delay but not the queue: even then the second doesn't go off
  // inside the call.
  const Case cases[] = {
      {"a shot barrel: the neighbour waits its 0.25 s", false, 0.25f, 14},
      {"a rocket's blast: the neighbour goes at once", true, 0.25f, 0},
      {"a neighbour without delay", false, 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Explosive* first = Bomb({0, 1, 0});
    Explosive* second = Bomb({2, 1, 0}, 4, 1000, c.delay);
    // A hostage beside the second only: a chained blast is never a bullet one.
    FakeKillable* hostage = Character({4.5f, 0.1f, 0}, Layers::Hostage);
    ExplosionManager manager = Manager();
    manager.ExplodeExplosive(*first, c.bullet);
    EXPECT_TRUE(second->IsDestroyed()) << "queued at once";
    EXPECT_FALSE(second->HasExploded());
    Tick(c.quietFrames);
    EXPECT_FALSE(second->HasExploded());
    Tick(3);
    EXPECT_TRUE(second->HasExploded());
    EXPECT_EQ(hostage->blasts.size(), 1u);
    for (auto* go : {&first->GetGameObject(), &second->GetGameObject(), &hostage->GetGameObject()})
      Platform::Destroy(go);
    Tick();
  }
}

TEST_F(BlastTest, OnlyTheFloorOfTheBlastIsHurt) {
  ExplosionManager manager = Manager({{0, 3}, {3, 6}, {6, 9}});
  // The three characters' centres lie within 2.7 units of the blast, far inside its radius of 6,
  // so only the floor can spare two of them.
  Explosive* bomb = Bomb({0, 4, 0}, 6);
  FakeKillable* same = Character({1, 3.2f, 0});     // bounds centre 4.1: floor 3-6
  FakeKillable* below = Character({1, 1.0f, 0});    // 1.9: floor 0-3
  FakeKillable* above = Character({-1, 5.5f, 0});   // 6.4: floor 6-9
  manager.ExplodeExplosive(*bomb, false);
  EXPECT_EQ(same->blasts.size(), 1u);
  EXPECT_TRUE(below->blasts.empty());
  EXPECT_TRUE(above->blasts.empty());
}

TEST_F(BlastTest, FloorRangesComeFromTheHighestFloorBelowTheCentre) {
  struct Case {
    float y;
    float bottom, top;
  };
  const std::vector<ExplosionManager::FloorRange> floors{{0, 3}, {3, 6}};
  // A floor's bottom must lie strictly below the centre: 3 still belongs to 0-3, while 3.5 belongs
  // to 3-6. At 100 the top floor is chosen, but its range doesn't reach that high; at -1 there is
  // no floor below and the range is 0-0. In both cases nobody is hurt.
  const Case cases[] = {{1, 0, 3}, {3, 0, 3}, {3.5f, 3, 6}, {100, 3, 6}, {-1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    ExplosionManager manager = Manager(floors);
    // A character at the centre is hurt exactly when its centre lies in the range.
    Explosive* bomb = Bomb({0, c.y, 0}, 2);
    // Lowered by 0.9 so that the character's centre falls on the blast's centre.
    FakeKillable* k = Character({0, c.y - 0.9f, 0});
    manager.ExplodeExplosive(*bomb, false);
    const bool inRange = c.y >= c.bottom && c.y <= c.top && !(c.bottom == 0 && c.top == 0);
    EXPECT_EQ(k->blasts.size(), inRange ? 1u : 0u);
    Platform::Destroy(&bomb->GetGameObject());
    Platform::Destroy(&k->GetGameObject());
    Tick();
  }
}

TEST_F(BlastTest, ImpulseFallsWithTheSquareOfDistancePlusOne) {
  struct Case {
    float distance;
    float factor;
  };
  // The impulse is force * 0.1 / (distance + 1)^2: with a force of 1000 that is 100 at distance 0,
  // 25 at 1 and 6.25 at 3. The added 1 keeps it finite at the centre. The upward part stays at 3
  // whatever the distance.
  for (const Case c : {Case{0, 0.1f}, Case{1, 0.025f}, Case{3, 0.1f / 16}}) {
    SCOPED_TRACE(c.distance);
    ExplosionManager manager = Manager();
    Explosive* bomb = Bomb({0, 1, 0});
    FakeKillable* k = Character({c.distance, 0.1f, 0});
    manager.ExplodeExplosive(*bomb, false);
    ASSERT_EQ(k->blasts.size(), 1u);
    EXPECT_NEAR(k->blasts[0].impulse, 1000 * c.factor, 1e-2f);
    EXPECT_NEAR(k->blasts[0].upImpulse, 3.0f, 1e-4f);
    EXPECT_EQ(k->blasts[0].damage, 1000);
    EXPECT_TRUE(std::isfinite(k->blasts[0].direction.x)) << "a character at the centre gets no NaN direction";
    Platform::Destroy(&bomb->GetGameObject());
    Platform::Destroy(&k->GetGameObject());
    Tick();
  }
}

TEST_F(BlastTest, BulletBlastsSpareHostagesAndStillShakeAndShow) {
  ExplosionManager manager = Manager();
  Explosive* bomb = Bomb({0, 1, 0});
  FakeKillable* hostage = Character({1, 0.1f, 0}, Layers::Hostage);
  FakeKillable* enemy = Character({-1, 0.1f, 0});
  manager.ExplodeExplosive(*bomb, true);
  EXPECT_TRUE(hostage->blasts.empty());
  EXPECT_EQ(enemy->blasts.size(), 1u);
  Tick(10);
  EXPECT_NE(cameraHolder->GetTransform().LocalPosition(), Platform::Vector3(0, 0, 0)) << "shaking";
  Tick(80);
  // Compared exactly, without a tolerance: an offset left over here would shift the camera for
  // good.
  EXPECT_EQ(cameraHolder->GetTransform().LocalPosition(), Platform::Vector3(0, 0, 0)) << "back at rest";
}

TEST_F(BlastTest, EachCharacterOnceAndEachExplosiveOnce) {
  ExplosionManager manager = Manager();
  Explosive* bomb = Bomb({0, 1, 0});
  FakeKillable* k = Character({1, 0.1f, 0});
  // A second collider of the same character.
  Platform::GameObject* arm = Make("Arm", &k->GetGameObject());
  // Tied to the same killable below, so a search by collider can find this character twice, and
  // the manager must still hurt it once.
  arm->SetLayer(LayerIndex(Layers::Enemy));
  arm->SetTag(Tags::KillableRagdoll);
  arm->AddComponent<Platform::SphereCollider>()->SetRadius(0.2f);
  (void)arm->AddComponent<Skins::SkinContainer>()->Init(*k);
  Platform::Physics::SyncTransforms();
  manager.ExplodeExplosive(*bomb, false);
  // The first call has already used up the barrel, so this one adds neither a blast nor another
  // used TNT.
  manager.ExplodeExplosive(*bomb, false);  // a second bullet on the same barrel
  EXPECT_EQ(k->blasts.size(), 1u);
  EXPECT_EQ(Analytics::LogAnalytics::UsedTnt(), 1);
  EXPECT_FALSE(bomb->GetGameObject().ActiveSelf());
}

TEST_F(BlastTest, ExplosivesOutsideSequencesAreOnlyPushed) {
  ExplosionManager manager = Manager();
  Explosive* first = Bomb({0, 1, 0});
  Explosive* loner = Bomb({2, 1, 0});
  auto s = loner->GetSettings();
  s.participateInSequences = false;
  loner->SetSettings(s);
  // Bomb makes its body kinematic; freed here so that the push shows as velocity. The 30 frames
  // outlast the 0.25 s delay, after which a chained explosive would have gone off.
  loner->GetGameObject().GetComponent<Platform::Rigidbody>()->SetKinematic(false);
  manager.ExplodeExplosive(*first, false);
  Tick(30);
  EXPECT_FALSE(loner->IsDestroyed());
  EXPECT_GT(glm::length(loner->GetGameObject().GetComponent<Platform::Rigidbody>()->Velocity()), 0.0f);
}

TEST_F(BlastTest, HapticPowerOutsideTheEnumerationIsLogged) {
  TestSupport::LogCapture log;
  PlayExplosionFeedback(static_cast<ExplosionHapticPower>(7));
  EXPECT_EQ(log.Count("Unsupported explosion haptic power type"), 1);
  PlayExplosionFeedback(ExplosionHapticPower::High);
  EXPECT_EQ(log.Count("Unsupported explosion haptic power type"), 1);
}

}  // namespace

namespace {
// Record of what the hook was told, and the answer it gives. The hook is a plain function with no
// captures, so both pass through this global, which each case resets.
struct ShieldCall {
  Platform::GameObject* agent = nullptr;
  Platform::Vector3 direction{0, 0, 0};
  int calls = 0;
  bool raised = true;
} g_shield;
bool RaiseShield(Platform::GameObject& agent, const Platform::Vector3& direction) {
  ++g_shield.calls;
  g_shield.agent = &agent;
  g_shield.direction = direction;
  return g_shield.raised;
}
}  // namespace

// The manager asks the hook only while a booster is left, and a true answer spares the hostage.
// With no hook, no booster or a false answer the blast hurts as usual.
TEST_F(BlastTest, TheRunningHostagesShieldTakesTheBlastWhileABoosterIsLeft) {
  struct Case {
    const char* name;
    int boosters;
    bool hook;
    bool raised;  // the hostage carried a shield and it fired
    bool hurt;
  } cases[] = {
      {"a booster and a shield", 1, true, true, false},
      {"no booster", 0, true, true, true},
      {"no shield on the hostage", 1, true, false, true},
      {"no cover mode to ask", 1, false, true, true},
  };
  for (const Case& c : cases) {
    Var::SetShieldBoosterCount(c.boosters);
    ExplosionManager::SetHostageShieldHook(c.hook ? RaiseShield : nullptr);
    g_shield = {};
    g_shield.raised = c.raised;
    // The running hostage: the tagged root holds the killable, its body the collider.
    Platform::GameObject* agent = Make("Agent");
    agent->SetTag(Tags::RunningAgent);
    auto* k = agent->AddComponent<FakeKillable>();
    k->health = 100;
    Platform::GameObject* body = Make("Body", agent);
    body->SetLayer(LayerIndex(Layers::Hostage));
    body->SetTag(Tags::KillableRagdoll);
    body->GetTransform().SetPosition({1, 0, 0});
    body->AddComponent<Platform::SphereCollider>()->SetRadius(0.3f);
    (void)body->AddComponent<Skins::SkinContainer>()->Init(*k);
    Explosive* bomb = Bomb({0, 0, 0});
    ExplosionManager manager = Manager();
    // Not a bullet blast, since that would spare the hostage with or without a shield.
    manager.ExplodeExplosive(*bomb, false);
    EXPECT_EQ(k->blasts.empty(), !c.hurt) << c.name;
    EXPECT_EQ(g_shield.calls, c.hook && c.boosters > 0 ? 1 : 0) << c.name;
    if (g_shield.calls == 1) {
      EXPECT_EQ(g_shield.agent, agent) << c.name;
      EXPECT_NEAR(g_shield.direction.x, -1, 1e-4f) << c.name << ": from the hostage towards the blast";
    }
    engine->Destroy(agent);
    Tick(1);
  }
  // Both settings are static and would otherwise reach tests that run later.
  ExplosionManager::SetHostageShieldHook(nullptr);
  Var::SetShieldBoosterCount(0);
}
