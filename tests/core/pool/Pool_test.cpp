/*
 * Exercises the object pool, first with small templates built in code and then with the shipped
 * configuration. A static configuration maps kinds to templates; constructing a pool preloads free
 * objects from it and makes that pool the instance behind the static spawn calls. Objects go out
 * through a spawn and come back through their own component, either when its time is up or on an
 * explicit return. The configuration must therefore be set before a pool is built, and an engine
 * must be alive throughout. Tests that build a pool end it with DeInit before the configuration is
 * cleared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/pool/EffectParticles.h"
#include "core/pool/PoolConfig.h"
#include "core/pool/PoolEffectTemplates.h"
#include "core/pool/PoolItemParticleSystem.h"
#include "core/pool/PoolItemTime.h"
#include "core/pool/PoolManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "core/reports/CustomExceptionEvent.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Render.h"

using namespace Game;
using Platform::Engine;
using Platform::GameObject;

namespace {

// A particle system stand-in that counts what the effect asks of it.
class CountingEmitter final : public Platform::Component, public IParticleEmitter {
 public:
  CountingEmitter() { SetFrameHooks(0); }
  void Emit(int count) override { emitted += count; }
  void Clear() override { ++cleared; }
  // Sum of the requested counts, not the number of calls, whereas `cleared` counts calls. A value
  // of 1 thus means a single emission of one.
  int emitted = 0;
  int cleared = 0;
};

// An item whose object is gone as far as the pool can tell.
class ObjectlessItem final : public Platform::Component, public IPoolItem {
 public:
  ObjectlessItem() { SetFrameHooks(0); }
  [[nodiscard]] PoolItemType GetPoolItemType() const override { return _type; }
  void SetPoolItemType(PoolItemType type) override { _type = type; }
  // The component does sit on a live object; only this answer hides it. That drives the spawn form
  // that takes a position into its error report.
  [[nodiscard]] GameObject* GetGameObject() override { return nullptr; }
  void PrepareSpawn() override {}
  void ReturnToPool() override { PoolManager::ReturnToPool(*this); }

 private:
  PoolItemType _type = PoolItemType::None;
};

// Runs before each fixture test although the registry is a singleton. The templates ask for
// Engine::Current() when they are called, so they build into the engine alive at that moment and
// not into one from an earlier test.
void RegisterTestTemplates() {
  auto& r = Platform::Registry::Instance();
  r.RegisterTemplate("PoolTest/Timed", [] {
    GameObject* go = Engine::Current().CreateGameObject("Timed");
    // Half a second here against a quarter in the low template, so LifeTime() tells a test which
    // of the two an object was built from.
    go->AddComponent<PoolItemTime>(0.5f);
    return go;
  });
  r.RegisterTemplate("PoolTest/Particles", [] {
    GameObject* go = Engine::Current().CreateGameObject("Particles");
    auto* emitter = go->AddComponent<CountingEmitter>();
    // A life time of 0 sends the item back on its first frame, which lets a test complete a whole
    // spawn and return cycle with one step.
    go->AddComponent<PoolItemParticleSystem>(0.0f)->AddParticleSystem(*emitter);
    return go;
  });
  r.RegisterTemplate("PoolTest/LowTimed", [] {
    GameObject* go = Engine::Current().CreateGameObject("LowTimed");
    go->AddComponent<PoolItemTime>(0.25f);
    return go;
  });
  // Has no pool component, so the pool cannot manage the object and a spawn of this kind must
  // yield null.
  r.RegisterTemplate("PoolTest/Plain", [] { return Engine::Current().CreateGameObject("Plain"); });
  r.RegisterTemplate("PoolTest/Objectless", [] {
    GameObject* go = Engine::Current().CreateGameObject("Objectless");
    go->AddComponent<ObjectlessItem>();
    return go;
  });
}

// Turns "PoolTest/Timed" into "Assets/Resources/PoolTest/Timed.prefab", the asset path form that
// links carry; loading it leads back to the template registered under the short name.
ChunkSaveSystem::GameObjectLink Link(const char* path) { return ChunkSaveSystem::GameObjectLink(std::string("Assets/Resources/") + path + ".prefab"); }

class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTemplates();
    // BulletHit and Papers share a template, but BulletHit is preloaded while Papers starts with
    // an empty free list. That is why the tests that count or compare individual objects use
    // Papers.
    std::vector<PoolConfig::PoolItemInfo> items{
        {PoolItemType::BulletHit, Link("PoolTest/Timed")},
        {PoolItemType::EnemyBlood, Link("PoolTest/Particles")},
        {PoolItemType::Papers, Link("PoolTest/Timed")},
        {PoolItemType::Dust, Link("PoolTest/Plain")},
        {PoolItemType::ParticleLeaf, Link("PoolTest/Objectless")},
    };
    // Papers stands in both lists, so low effects replace it; DustLow stands only here, so low
    // effects add it.
    std::vector<PoolConfig::PoolItemInfo> low{
        {PoolItemType::Papers, Link("PoolTest/LowTimed")},
        {PoolItemType::DustLow, Link("PoolTest/LowTimed")},
    };
    PoolManager::SetPoolConfig(std::make_shared<PoolConfig>(std::move(items), std::move(low)));
    Analytics::CustomExceptionEvent::ForgetSent();
  }
  void TearDown() override { PoolManager::SetPoolConfig(nullptr); }

  // Being a member, the engine exists before SetUp and outlives TearDown, so the templates have a
  // current engine for the whole test.
  Engine engine;
};

TEST_F(PoolTest, PreloadFillsTheFreeListsInactive) {
  PoolManager pool(false);
  EXPECT_EQ(PoolManager::Instance(), &pool);
  EXPECT_EQ(pool.FreeCount(PoolItemType::EnemyBlood), 3u);
  EXPECT_EQ(pool.FreeCount(PoolItemType::BulletHit), 5u);
  // Kinds without a template in this configuration preload nothing.
  EXPECT_EQ(pool.FreeCount(PoolItemType::C4Explosion), 0u);
  size_t inactive = 0;
  // Adds 1 for each root that is not active. No other object exists yet, so the expected total is
  // the 3 blood effects plus the 5 bullet hits, 8.
  for (GameObject* r : engine.Roots()) inactive += !r->ActiveSelf();
  EXPECT_EQ(inactive, 8u);
  int total = 0;
  for (const auto& p : PoolManager::PreloadList()) total += p.count;
  // This is the sum over the whole preload list, whatever the configuration; only 8 of the 19
  // become inactive objects with the fixture's templates.
  EXPECT_EQ(total, 19);
  pool.DeInit();
}

TEST_F(PoolTest, ReuseIsLastInFirstOut) {
  PoolManager pool(false);
  GameObject* a = PoolManager::SpawnObject(PoolItemType::Papers);
  GameObject* b = PoolManager::SpawnObject(PoolItemType::Papers);
  GameObject* c = PoolManager::SpawnObject(PoolItemType::Papers);
  ASSERT_TRUE(a && b && c);
  EXPECT_TRUE(a->ActiveSelf());
  // Returned in the order a, b, c, so c lies on top of the free list and the spawns below must
  // give c, b, a.
  for (GameObject* go : {a, b, c}) go->GetComponent<IPoolItem>()->ReturnToPool();
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(PoolManager::SpawnObject(PoolItemType::Papers), c);
  EXPECT_EQ(PoolManager::SpawnObject(PoolItemType::Papers), b);
  EXPECT_EQ(PoolManager::SpawnObject(PoolItemType::Papers), a);
  // The list is empty now: a new object is made.
  GameObject* d = PoolManager::SpawnObject(PoolItemType::Papers);
  EXPECT_TRUE(d && d != a && d != b && d != c);
  pool.DeInit();
}

TEST_F(PoolTest, SpawnFormsPlaceBeforePreparing) {
  PoolManager pool(false);
  GameObject* parent = engine.CreateGameObject("Parent");
  parent->GetTransform().SetPosition({5, 0, 0});
  GameObject* under = PoolManager::SpawnObject(PoolItemType::Papers, parent->GetTransform());
  ASSERT_NE(under, nullptr);
  EXPECT_EQ(under->GetTransform().Parent(), &parent->GetTransform());
  // The local position is zero, so the object sits at its parent's place, (5, 0, 0) in the world.
  // The position form below is checked in world space instead.
  EXPECT_EQ(under->GetTransform().LocalPosition(), Platform::Vec3::Zero);

  GameObject* placed = PoolManager::SpawnObject(PoolItemType::Papers, {1, 2, 3}, Platform::QuatIdentity);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->GetTransform().Position(), Platform::Vector3(1, 2, 3));

  // Back in the pool an object sits at the scene root.
  under->GetComponent<IPoolItem>()->ReturnToPool();
  EXPECT_EQ(under->GetTransform().Parent(), nullptr);
  pool.DeInit();
}

TEST_F(PoolTest, NothingForNoneMissingTemplatesAndTemplatesWithoutItem) {
  PoolManager pool(false);
  const size_t roots = engine.Roots().size();
  EXPECT_EQ(PoolManager::SpawnObject(PoolItemType::None), nullptr);
  EXPECT_EQ(PoolManager::SpawnObject(PoolItemType::Shield), nullptr);  // not configured
  EXPECT_EQ(PoolManager::SpawnObject(PoolItemType::Dust), nullptr);    // template without a pooled component
  // A template has to be built before its lack of a pool component can show. The step gives a
  // pending destruction time to run, so that the root count reveals any object left behind.
  engine.Step(0.016f);
  EXPECT_EQ(engine.Roots().size(), roots);
  pool.DeInit();
}

TEST_F(PoolTest, PositionFormReportsAnItemWithoutObject) {
  PoolManager pool(false);
  EXPECT_EQ(PoolManager::SpawnObject(PoolItemType::ParticleLeaf, {0, 0, 0}, Platform::QuatIdentity), nullptr);
  const auto& sent = Analytics::CustomExceptionEvent::Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].label, "PoolManager.SpawnObject");
  // The detail is the kind's name alone, enough to find the faulty entry in the configuration.
  EXPECT_EQ(sent[0].detail, "ParticleLeaf");
  pool.DeInit();
}

TEST_F(PoolTest, LowEffectsReplaceAndAddTemplates) {
  {
    // The inner block ends the first pool before the second is built, as the static spawn calls
    // work through one current instance.
    PoolManager pool(false);
    GameObject* standard = PoolManager::SpawnObject(PoolItemType::Papers);
    ASSERT_NE(standard, nullptr);
    EXPECT_FLOAT_EQ(standard->GetComponent<PoolItemTime>()->LifeTime(), 0.5f);
    EXPECT_EQ(PoolManager::SpawnObject(PoolItemType::DustLow), nullptr);
    pool.DeInit();
  }
  PoolManager pool(true);
  GameObject* low = PoolManager::SpawnObject(PoolItemType::Papers);
  ASSERT_NE(low, nullptr);
  EXPECT_FLOAT_EQ(low->GetComponent<PoolItemTime>()->LifeTime(), 0.25f);
  EXPECT_NE(PoolManager::SpawnObject(PoolItemType::DustLow), nullptr);
  pool.DeInit();
}

TEST_F(PoolTest, DoubleReturnAndReturnAfterDeInitAreRefused) {
  // Held by pointer so the pool can be destroyed in the middle of the test while objects it handed
  // out are still alive.
  auto pool = std::make_unique<PoolManager>(false);
  GameObject* go = PoolManager::SpawnObject(PoolItemType::Papers);
  auto* item = go->GetComponent<IPoolItem>();
  item->ReturnToPool();
  item->ReturnToPool();
  // A second entry for the same object would make the count 2, and the next two spawns would then
  // both receive `go`.
  EXPECT_EQ(pool->FreeCount(PoolItemType::Papers), 1u);
  GameObject* first = PoolManager::SpawnObject(PoolItemType::Papers);
  GameObject* second = PoolManager::SpawnObject(PoolItemType::Papers);
  EXPECT_EQ(first, go);
  EXPECT_NE(second, go);  // never handed to two owners

  pool->DeInit();
  EXPECT_EQ(PoolManager::Instance(), nullptr);
  EXPECT_EQ(PoolManager::SpawnObject(PoolItemType::Papers), nullptr);
  first->GetComponent<IPoolItem>()->ReturnToPool();  // refused with a log line, no crash
  pool.reset();

  PoolManager next(false);
  // The new pool starts with empty lists; the item returned after DeInit has not found its way
  // into them.
  EXPECT_EQ(next.FreeCount(PoolItemType::Papers), 0u);
  next.DeInit();
}

TEST_F(PoolTest, FreeItemsDestroyedWithAParentLeaveTheLists) {
  PoolManager pool(false);
  GameObject* parent = engine.CreateGameObject("Parent");
  GameObject* go = PoolManager::SpawnObject(PoolItemType::Papers);
  go->GetComponent<IPoolItem>()->ReturnToPool();
  go->GetTransform().SetParent(&parent->GetTransform());  // someone keeps a free item under their object
  engine.Destroy(parent);
  // Destroy takes effect during the step, and the free item goes with its parent. The list must
  // drop it then, or the next spawn would hand out a dead object.
  engine.Step(0.016f);
  EXPECT_EQ(pool.FreeCount(PoolItemType::Papers), 0u);
  GameObject* fresh = PoolManager::SpawnObject(PoolItemType::Papers);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->ActiveSelf());
  pool.DeInit();
}

TEST_F(PoolTest, TimedItemsFollowScaledTime) {
  PoolManager pool(false);
  GameObject* go = PoolManager::SpawnObject(PoolItemType::Papers);
  Platform::Time::SetTimeScale(0);
  // Ten steps of 0.1 make a full second, twice the item's life of 0.5, yet at time scale 0 none of
  // it counts.
  for (int i = 0; i < 10; ++i) engine.Step(0.1f);
  EXPECT_TRUE(go->ActiveSelf());  // paused: stays out
  Platform::Time::SetTimeScale(1);
  engine.Step(0.3f);
  EXPECT_TRUE(go->ActiveSelf());
  // After the pause the item ages 0.3 and then 0.6 in total, so it passes its 0.5 life in this
  // second step and not in the first.
  engine.Step(0.3f);
  EXPECT_FALSE(go->ActiveSelf());
  EXPECT_EQ(pool.FreeCount(PoolItemType::Papers), 1u);
  pool.DeInit();
}

TEST_F(PoolTest, ParticleEffectRestoresScaleAndEmitsOncePerSpawn) {
  PoolManager pool(false);
  GameObject* parent = engine.CreateGameObject("Scaled");
  parent->GetTransform().SetLocalScale({3, 3, 3});
  GameObject* go = PoolManager::SpawnObject(PoolItemType::EnemyBlood, parent->GetTransform());
  ASSERT_NE(go, nullptr);
  auto* emitter = go->GetComponent<CountingEmitter>();
  // Emission belongs to the spawn: preloading the same object has cleared it but emitted nothing.
  EXPECT_EQ(emitter->emitted, 1);
  // Leaves a wrong scale on the object on purpose, so the next spawn has something to restore.
  go->GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});
  engine.Step(0.016f);  // a life time of 0 goes back on its first frame
  EXPECT_FALSE(go->ActiveSelf());
  EXPECT_EQ(emitter->cleared, 2);  // once by the preload, once now

  GameObject* again = PoolManager::SpawnObject(PoolItemType::EnemyBlood);
  // Two other preloaded effects are free as well, but the last one returned comes out first.
  // Without that the scale check would look at an untouched object.
  EXPECT_EQ(again, go);
  EXPECT_EQ(go->GetTransform().LocalScale(), Platform::Vector3(1, 1, 1));
  pool.DeInit();
}

TEST(PoolAssets, ShippedConfigurationCoversEveryKind) {
  Engine engine;
  auto config = engine.GetResources().Load<PoolConfig>(PoolConfig::kResourcePath);
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->PoolItemInfos().size(), static_cast<size_t>(kPoolItemTypeCount));
  // Must run before the links below are loaded, because the prefabs they name are templates
  // registered in code.
  PoolEffectTemplates::EnsureRegistered();
  for (const auto& info : config->PoolItemInfos()) {
    // Kinds owned elsewhere still count towards the size check above, but their prefabs are not
    // required to load here. The low list below has no such exemption.
    if (PoolEffectTemplates::IsOwnedElsewhere(info.Type)) continue;
    EXPECT_TRUE(info.Prefab.Load().Valid()) << ToString(info.Type);
  }
  for (const auto& info : config->LowPoolItems()) EXPECT_TRUE(info.Prefab.Load().Valid()) << ToString(info.Type);

  PoolManager::SetPoolConfig(config);
  PoolManager pool(true);
  EXPECT_EQ(pool.FreeCount(PoolItemType::BulletHit), 5u);
  EXPECT_EQ(pool.FreeCount(PoolItemType::FireSmallOnFloor), 1u);
  EXPECT_NE(PoolManager::SpawnObject(PoolItemType::DustLow), nullptr);
  pool.DeInit();
  PoolManager::SetPoolConfig(nullptr);
}

TEST(PoolAssets, BadEntriesAreSkipped) {
  auto doc = nlohmann::json::parse(R"({"poolItemInfos": [
      {"type": "BulletHit", "prefab": "Assets/Resources/Pool/BulletHit.prefab"},
      {"type": "NoSuchKind", "prefab": "x"}, {"type": 8}, {"type": 5000, "prefab": "y"},
      {"type": 9, "prefab": "Assets/Resources/Pool/BarrelExplosion.prefab"}],
    "lowPoolItems": 3})");
  auto config = doc.get<PoolConfig>();
  // Of five entries two survive, the first and the last. An unknown name, an entry without a
  // prefab and the out of range number 5000 are dropped without failing the document, and a low
  // list that is no array reads as empty.
  ASSERT_EQ(config.PoolItemInfos().size(), 2u);
  // A kind may be given by number as well as by name: 9 reads as BarrelExplosion.
  EXPECT_EQ(config.PoolItemInfos()[1].Type, PoolItemType::BarrelExplosion);
  EXPECT_EQ(config.PoolItemInfos()[1].Prefab.GetName(), "BarrelExplosion");
  EXPECT_TRUE(config.LowPoolItems().empty());
}

TEST(PoolAssets, ShippedEffectsShowParticlesOfTheirKindWhileOut) {
  // Colours are judged by the relation between their channels and not by exact values, so shades
  // can be tuned without touching the test.
  enum class Tint { Blood, Spark, Fire, Grey };
  struct Case {
    PoolItemType type;
    bool low;
    Tint tint;
    bool burning;  // still emitting a second after the spawn
  };
  const Case cases[] = {
      {PoolItemType::EnemyBlood, false, Tint::Blood, false},
      {PoolItemType::BulletHit, false, Tint::Spark, false},
      {PoolItemType::BarrelExplosion, false, Tint::Fire, false},
      {PoolItemType::BarrelExplosion, true, Tint::Fire, false},
      {PoolItemType::FireOnFloor, false, Tint::Fire, true},
      {PoolItemType::Dust, false, Tint::Grey, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.type)) + (c.low ? " low" : ""));
    // Each case gets a fresh engine, and the pool lives in an inner block so that it is gone
    // before the configuration is cleared and the engine destroyed.
    Engine engine;
    auto config = engine.GetResources().Load<PoolConfig>(PoolConfig::kResourcePath);
    ASSERT_NE(config, nullptr);
    PoolManager::SetPoolConfig(config);
    {
      PoolManager pool(c.low);
      GameObject* go = PoolManager::SpawnObject(c.type);
      ASSERT_NE(go, nullptr);
      auto* system = go->GetComponent<Platform::ParticleSystem>();
      ASSERT_NE(system, nullptr);
      const ParticleTemplate t = EffectParticles::For(c.type, c.low);
      EXPECT_GT(t.burst, 1);
      // Checked before any step: the whole burst is emitted by the spawn itself, not by the first
      // frame.
      EXPECT_EQ(system->ParticleCount(), static_cast<size_t>(t.burst));
      engine.Step(1.0f / 60);
      // The static cast is unchecked and relies on an engine built without a configuration drawing
      // to the null backend, which keeps the last frame for inspection.
      const auto& frame = static_cast<Platform::NullRenderBackend&>(engine.RenderBackend()).LastFrame();
      ASSERT_FALSE(frame.particles.empty()) << "the effect is not drawn";
      // Taking the first particle is enough, since the spawned effect is the only active one;
      // preloaded objects are inactive and draw nothing.
      const Platform::Color col = frame.particles[0].color;
      EXPECT_FLOAT_EQ(frame.particles[0].size, t.size);
      switch (c.tint) {
        case Tint::Blood:
          EXPECT_TRUE(col.r > 3 * col.g && col.r > 3 * col.b);
          break;
        case Tint::Spark:
          EXPECT_TRUE(col.r > 0.8f && col.g > 0.8f);
          break;
        case Tint::Fire:
          EXPECT_TRUE(col.r > col.g && col.g > col.b && col.r > 0.9f);
          break;
        case Tint::Grey:
          EXPECT_TRUE(std::abs(col.r - col.g) < 0.1f && std::abs(col.g - col.b) < 0.1f);
          break;
      }
      // Once the burst's particles have died, only a burning effect still shows.
      const float life = PoolEffectTemplates::LifeTime(c.type, c.low);
      const float burstOver = t.lifetime + 0.1f;
      // If the burst outlasted the item, the object would already be back in the pool and the
      // burning check below would prove nothing.
      ASSERT_LT(burstOver, life);
      // Starts at one frame because a step has already been taken above. Both loops share this
      // clock, so the second continues where the first stopped.
      float out = 1.0f / 60;
      for (; out < burstOver; out += 1.0f / 60) engine.Step(1.0f / 60);
      ASSERT_TRUE(go->ActiveSelf());
      EXPECT_EQ(system->ParticleCount() > 0, c.burning);
      // The extra 0.1 second covers the frame length and the rounding gathered by adding 1/60
      // repeatedly.
      for (; out < life + 0.1f; out += 1.0f / 60) engine.Step(1.0f / 60);
      EXPECT_FALSE(go->ActiveSelf());
      EXPECT_EQ(system->ParticleCount(), 0u) << "back in the pool with nothing left to draw";
      pool.DeInit();
    }
    PoolManager::SetPoolConfig(nullptr);
  }
  // The low replacements are lighter than the full effects.
  EXPECT_LT(EffectParticles::For(PoolItemType::BarrelExplosion, true).burst,
            EffectParticles::For(PoolItemType::BarrelExplosion, false).burst);
}

// The shield plate is a drawn mesh, not particles, and still goes back
// after its life; the plate the cover shield turns is its first child.
TEST(PoolAssets, TheShieldPlateIsATimedMeshWithItsPlateFirst) {
  Engine engine;
  auto config = engine.GetResources().Load<PoolConfig>(PoolConfig::kResourcePath);
  ASSERT_NE(config, nullptr);
  PoolManager::SetPoolConfig(config);
  {
    PoolManager pool(false);
    GameObject* go = PoolManager::SpawnObject(PoolItemType::ShieldDecor);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<Platform::ParticleSystem>(), nullptr);
    auto* timed = go->GetComponent<PoolItemTime>();
    ASSERT_NE(timed, nullptr);
    // Fatal on purpose: the next line reads child 0, which must exist.
    ASSERT_GT(go->GetTransform().ChildCount(), 0u);
    EXPECT_NE(go->GetTransform().GetChild(0)->GetGameObject().GetComponent<Platform::MeshRenderer>(), nullptr);
    float out = 0;
    // Looks 0.1 second before and after the end of life instead of at the exact moment, which
    // whole frames would not hit reliably.
    for (; out < timed->LifeTime() - 0.1f; out += 1.0f / 60) engine.Step(1.0f / 60);
    EXPECT_TRUE(go->ActiveSelf());
    for (; out < timed->LifeTime() + 0.1f; out += 1.0f / 60) engine.Step(1.0f / 60);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(PoolManager::SpawnObject(PoolItemType::ShieldDecor), go) << "taken back and handed out again";
    pool.DeInit();
  }
  PoolManager::SetPoolConfig(nullptr);
}

}  // namespace
