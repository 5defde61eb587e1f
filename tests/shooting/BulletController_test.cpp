#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "WeaponsFixture.h"
#include "core/contracts/IPatternProgress.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/pool/PoolManager.h"
#include "core/services/GameServices.h"
#include "core/settings/GlobalSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "shooting/projectiles/BulletController.h"
#include "shooting/projectiles/BulletEvents.h"

using namespace Game;
using WeaponsTest::FakeKillable;

namespace {

class FixedProgress final : public IPatternProgress {
 public:
  explicit FixedProgress(bool transition) : _transition(transition) {}
  IPatternChunk* CurrentChunk() const noexcept override { return nullptr; }
  bool InTransition() const noexcept override { return _transition; }
  float PatternPercent() const noexcept override { return 0; }

 private:
  bool _transition;
};

class BulletTest : public WeaponsTest::WeaponsFixture {
 protected:
  void TearDown() override {
    GameServices::DeInit();
    WeaponsFixture::TearDown();
  }
  // A pooled pistol bullet at `from` flying along +x at `speed`.
  BulletController* Fire(const Platform::Vector3& from, float speed = 60, int damage = 100) {
    Platform::GameObject* go = PoolManager::SpawnObject(PoolItemType::PlayerPistolBullet, from, Platform::QuatIdentity);
    auto* b = go ? go->GetComponent<BulletController>() : nullptr;
    if (b) b->Init({speed, 0, 0}, 1, damage, false, 0, 0, 1, false);
    return b;
  }
};

TEST_F(BulletTest, RingLengthSetsHowManyFramesASweepCovers) {
  struct Case {
    int setting;
    size_t ring;
  };
  for (const Case c : {Case{1, 1}, Case{3, 3}, Case{0, 1}, Case{-2, 1}}) {
    SCOPED_TRACE(c.setting);
    GlobalSettings::Switches.CoverModeBulletReversTraceCount = c.setting;
    auto* b = Make("Bullet")->AddComponent<BulletController>();
    EXPECT_EQ(b->RingLength(), c.ring);
    b->Init({10, 0, 0}, 1, 10, false, 0, 0, 1, false);
    Tick(3);  // a ring of one sweeps nothing, and nothing crashes
  }
}

TEST_F(BulletTest, OneShotPerCharacterPerFlightAcrossOverlappingSweeps) {
  GlobalSettings::Switches.CoverModeBulletReversTraceCount = 3;
  FakeKillable* thick = Character({3, -0.9f, 0}, Layers::Enemy, 1000);
  BulletController* b = Fire({0, 0, 0}, 30);  // half a unit a frame through a 0.7 wide body
  ASSERT_TRUE(b);
  Tick(20);
  EXPECT_EQ(thick->shots.size(), 1u);
  EXPECT_EQ(thick->shots[0].cause, DamageCause::Shot);
  EXPECT_TRUE(b->Miss()) << "wounded, not killed";
}

TEST_F(BulletTest, AWallStopsTheBulletAfterTheCharactersBeforeIt) {
  FakeKillable* first = Character({2, -0.9f, 0});
  FakeKillable* second = Character({3, -0.9f, 0});
  Wall({4, 0, 0}, {0.2f, 4, 4});
  FakeKillable* behind = Character({5, -0.9f, 0});
  // Fast enough to cross all of it in one frame.
  BulletController* b = Fire({0, 0, 0}, 600);
  int deaths = 0;
  GlobalEventDispatcher::Instance().AddListener<BulletDieEvent>(
      Handler<const BulletDieEvent&>::Bind(*b, [&deaths](const BulletDieEvent&) { ++deaths; }));
  Tick(1);
  EXPECT_EQ(first->shots.size(), 1u);
  EXPECT_EQ(second->shots.size(), 1u);
  EXPECT_TRUE(behind->shots.empty());
  EXPECT_TRUE(b->IsDead());
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(b->Miss()) << "it killed";
}

TEST_F(BulletTest, AtMostFiveHitsPerSweep) {
  std::vector<FakeKillable*> line;
  for (int i = 0; i < 7; ++i) line.push_back(Character({1.0f + i, -0.9f, 0}));
  Fire({0, 0, 0}, 900);
  Tick(1);
  int shot = 0;
  for (auto* k : line) shot += static_cast<int>(k->shots.size());
  EXPECT_EQ(shot, 5);
  EXPECT_EQ(line[0]->shots.size(), 1u) << "the nearest are kept";
  EXPECT_TRUE(line[6]->shots.empty());
}

TEST_F(BulletTest, CharactersAreLeftAloneWhileTheCameraTravels) {
  struct Case {
    bool started, transition;
    size_t shots;
  };
  for (const Case c : {Case{true, true, 0}, Case{true, false, 1}, Case{false, true, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.started << c.transition);
    GameServices::DeInit();
    GameServices::Init(std::make_unique<FixedProgress>(c.transition));
    DataStorage::Data::LevelState().GameStarted = c.started;
    FakeKillable* k = Character({2, -0.9f, 0});
    Fire({0, 0, 0}, 300);
    Tick(1);
    EXPECT_EQ(k->shots.size(), c.shots);
    Platform::Destroy(&k->GetGameObject());
    Tick(70);
  }
}

TEST_F(BulletTest, ExplosivesAreReportedAndFlownThrough) {
  Platform::GameObject* barrel = Wall({2, 0, 0}, {0.5f, 1, 1}, Layers::Explosive);
  FakeKillable* behind = Character({3, -0.9f, 0});
  std::vector<Platform::GameObject*> reported;
  GlobalEventDispatcher::Instance().AddListener<BulletCollideObjectEvent>(
      Handler<const BulletCollideObjectEvent&>::Bind(
          *barrel, [&reported](const BulletCollideObjectEvent& e) { reported.push_back(e.Other.Get()); }));
  BulletController* b = Fire({0, 0, 0}, 300);
  Tick(1);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], barrel);
  EXPECT_EQ(behind->shots.size(), 1u);
  EXPECT_FALSE(b->IsDead());
}

TEST_F(BulletTest, TheHitEffectStandsOnTheHitNormalOfEverySurface) {
  const Platform::Vector3 normals[] = {
      {0, 1, 0},  {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1},
      glm::normalize(Platform::Vector3{0, 1, -1}),  // a slope
      glm::normalize(Platform::Vector3{1, 0, 1}),   // a wall at 45 degrees
  };
  for (const Platform::Vector3& n : normals) {
    SCOPED_TRACE(::testing::Message() << n.x << " " << n.y << " " << n.z);
    // A thin slab, one of whose broad faces faces n, shot straight at.
    Platform::GameObject* slab = Wall({0, 10, 20}, {4, 0.2f, 4});
    const Platform::Vector3 axis = glm::cross(Platform::Vec3::Up, n);
    if (glm::length(axis) > 1e-4f)
      slab->GetTransform().SetRotation(glm::angleAxis(std::acos(glm::dot(Platform::Vec3::Up, n)), glm::normalize(axis)));
    ASSERT_NEAR(std::abs(glm::dot(slab->GetTransform().Rotation() * Platform::Vec3::Up, n)), 1.0f, 1e-5f);
    Platform::Physics::SyncTransforms();
    const Platform::Vector3 from = Platform::Vector3{0, 10, 20} + n * 3.0f;
    Platform::GameObject* go = PoolManager::SpawnObject(PoolItemType::PlayerPistolBullet, from, Platform::QuatIdentity);
    auto* b = go->GetComponent<BulletController>();
    b->Init(-n * 120.0f, 1, 100, false, 0, 0, 1, false);
    Tick(2);
    ASSERT_TRUE(b->IsDead());
    ASSERT_EQ(slab->GetTransform().ChildCount(), 1u) << "the hit effect sits on the surface";
    const Platform::Quaternion q = slab->GetTransform().GetChild(0)->Rotation();
    ASSERT_TRUE(Platform::IsFinite(q));
    const Platform::Vector3 up = q * Platform::Vec3::Up;
    EXPECT_NEAR(glm::dot(up, n), 1.0f, 1e-4f) << "up " << up.x << " " << up.y << " " << up.z;
    Platform::Destroy(slab);
    Tick(30);
  }
}

TEST_F(BulletTest, ABulletThatDiesAtCharactersDiesOnlyAtOnesItMeetsForTheFirstTime) {
  struct Case {
    const char* name;
    bool killable;  // a character above the collider
    bool active;
    int colliders;  // of that one character along the path
    int deaths;
    size_t shots;
  };
  const Case cases[] = {
      {"a character", true, true, 1, 1, 1},
      {"a character not yet activated", true, false, 1, 1, 0},
      {"a character met twice in one sweep", true, true, 2, 1, 1},
      {"a character layer with nobody above it", false, true, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::GameObject* character = nullptr;
    FakeKillable* k = nullptr;
    if (c.killable) {
      k = Character({2, -0.9f, 0});
      k->active = c.active;
      character = &k->GetGameObject();
    } else {
      character = Wall({2, 0, 0}, {0.4f, 2, 2}, Layers::Enemy);
    }
    if (c.colliders > 1) {
      // A second body part further along: the same character once more.
      Platform::GameObject* part = Make("Part", character);
      part->SetLayer(LayerIndex(Layers::Enemy));
      part->GetTransform().SetPosition({3, 0, 0});
      part->AddComponent<Platform::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
      Platform::Physics::SyncTransforms();
    }
    Platform::GameObject* go = PoolManager::SpawnObject(PoolItemType::PlayerPistolBullet, {0, 0, 0}, Platform::QuatIdentity);
    auto* b = go->GetComponent<BulletController>();
    BulletController::Template t = b->GetTemplate();
    t.destroyOnCharacterHit = true;
    b->SetTemplate(t);
    b->Init({600, 0, 0}, 1, 10, false, 0, 0, 1, false);
    int deaths = 0;
    GlobalEventDispatcher::Instance().AddListener<BulletDieEvent>(
        Handler<const BulletDieEvent&>::Bind(*character, [&deaths](const BulletDieEvent&) { ++deaths; }));
    Tick(1);
    EXPECT_EQ(deaths, c.deaths);
    EXPECT_EQ(b->IsDead(), c.deaths > 0);
    if (k) {
      EXPECT_EQ(k->shots.size(), c.shots);
    }
    t.destroyOnCharacterHit = false;
    b->SetTemplate(t);
    Platform::Destroy(character);
    Tick(70);
  }
}

TEST_F(BulletTest, AFlightEndsAtDeathOrReturnAndKeepsItsMissFlag) {
  BulletController* b = Fire({0, 0, 0}, 10);
  FlightRef flight(b);
  EXPECT_FALSE(flight.Ended());
  Tick(61);  // a second of life, no target
  EXPECT_FALSE(b->GetGameObject()->ActiveSelf()) << "back in the pool";
  EXPECT_TRUE(flight.Ended());
  EXPECT_TRUE(flight.EndedMissed());
  // The same object flies again for someone else: the old flight stays ended.
  BulletController* again = Fire({0, 0, 0}, 10);
  ASSERT_EQ(again, b);
  again->SetMiss(false);
  EXPECT_TRUE(flight.Ended());
  EXPECT_TRUE(flight.EndedMissed());
  EXPECT_FALSE(FlightRef(again).Ended());
}

TEST_F(BulletTest, AShieldDeflectsOnceDownwardAtFortyFiveDegrees) {
  BulletController* b = Fire({0, 0, 0}, 10);
  b->BulletHitShield({1, 0, 0}, {0, 0.5f, -1}, 2, false);
  const Platform::Vector3 v = b->CurrVelocity();
  EXPECT_NEAR(glm::length(v), 20, 1e-3f) << "the flat normal is unit here";
  EXPECT_LE(v.y, 0.0f);
  EXPECT_NEAR(std::abs(v.y), std::abs(v.z), 1e-3f) << "45 degrees";
  b->BulletHitShield({1, 0, 0}, {0, 0, 1}, 5, false);
  EXPECT_EQ(b->CurrVelocity(), v) << "once per flight";
}

}  // namespace

TEST_F(BulletTest, AHostageInTheCoverFinishEndsEveryFlyingBullet) {
  BulletController* flying = Fire({0, 0, 0}, 10);
  BulletController* dead = Fire({0, 0, 1}, 10);
  Tick(1);
  dead->GetGameObject()->SetActive(false);  // back in the pool before the finish
  int deaths = 0;
  struct Counter : Game::HandlerOwner {
    int* n;
    void On(const BulletDieEvent&) { ++*n; }
  } counter;
  counter.n = &deaths;
  GlobalEventDispatcher::Instance().AddListener(counter, &Counter::On);
  GlobalEventDispatcher::Instance().Dispatch(AgentReachedFinish({}));
  EXPECT_TRUE(flying->IsDead());
  EXPECT_EQ(deaths, 1) << "the pooled one is no flight";
  GlobalEventDispatcher::Instance().Dispatch(AgentReachedFinish({}));
  EXPECT_EQ(deaths, 1) << "a dead bullet does not die again";
  GlobalEventDispatcher::Instance().RemoveListener(counter, &Counter::On);
}
