// A shooting frame: 30 enemies standing among walls, 20 player bullets in
// flight sweeping them, headless. Goals: the frame's shooting work (bullets
// and their queries) under 0.12 ms; a steady frame allocates nothing
// (allocations_per_frame 0). A blast among the 30 is measured on its own.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "core/contracts/IKillable.h"
#include "core/pool/PoolConfig.h"
#include "core/pool/PoolManager.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinksAdapter.h"
#include "core/services/LevelServices.h"
#include "core/utils/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "shooting/blast/ExplosionManager.h"
#include "shooting/explosions/Explosive.h"
#include "shooting/projectiles/BulletController.h"
#include "shooting/templates/ShootingTemplates.h"
#include "skins/SkinContainer.h"

// The program's allocations are counted while g_counting is on.
#include "../tests/support/CountingAllocator.h"
#include "platform/engine/DefaultAssets.h"

namespace {
// Both benchmarks that count allocations switch this on just around the frame, so set-up, warm-up
// and refilling stay out of the count.
std::atomic<bool>& g_counting = TestSupport::g_countAllocations;
std::atomic<long>& g_allocations = TestSupport::g_allocations;
}  // namespace

using namespace Game;

namespace {

// A character that takes no lasting harm, so the scene stays the same frame after frame.
class Dummy final : public Platform::Component, public IKillable {
 public:
  Dummy() { SetFrameHooks(0); }
  HandlerList<>& Damaged() override { return _damaged; }
  Platform::GameObject& CharacterObject() const override { return GetGameObject(); }
  // Never killed and always at 100 health, with empty damage methods. A hit that reaches Shoot
  // therefore ends there, and the benchmark measures the bullets and not a character's reaction.
  bool IsKilled() const override { return false; }
  bool IsAlive() const override { return true; }
  Platform::Vector3 Center() const override { return GetTransform().Position(); }
  HealthType GetHealthType() const override { return HealthType::Simple; }
  int32_t CurrentHealth() const override { return 100; }
  int32_t MaxHealth() const override { return 100; }
  float HealthBarHeight() const override { return 0; }
  void SetHealthBarHeight(float) override {}
  void SetExternalHealth(int32_t) override {}
  void Activate() override {}
  void Deactivate() override {}
  void Shoot(float, const Platform::Vector3&, const Platform::Vector3&, float, float, Platform::Collider*, int32_t, bool,
             const PlayerBulletEffect&, bool, DamageCause) override {}
  void MakeInvincible() override {}
  void SetFullDamage(DamageCause) override {}
  bool CanKill(int32_t) const override { return false; }
  void Explode(DamageCause, float, const Platform::Vector3&, int32_t, float) override {}
  void Annihilate(bool, DamageCause) override {}

 private:
  HandlerList<> _damaged;
};

// Owns the whole test world. The preferences are declared before the engine and so outlive it even
// without the explicit order in the destructor.
struct Scene {
  Platform::MemoryPreferences prefs;
  std::unique_ptr<Platform::Engine> engine;
  std::vector<BulletController*> bullets;
  std::unique_ptr<ExplosionManager> blasts;
  Platform::GameObject* camera = nullptr;

  Scene() {
    // The set-up order matters: preferences, engine, pool and templates, scene data, level
    // services, then blasts. The destructor takes them down in reverse, so a new step here needs
    // its undoing at the matching place there.
    Platform::PreferencesStore::SetCurrent(&prefs);
    Platform::EngineConfig cfg;
    cfg.assetsRoot = Platform::DefaultAssetsRoot();
    engine = std::make_unique<Platform::Engine>(cfg);
    Platform::Log::SetLevel(Platform::LogLevel::Error);
    // The pool configuration is loaded through the engine's resources, so the engine has to exist
    // by now. Refill spawns its bullets from this pool.
    PoolManager::SetPoolConfig(engine->GetResources().Load<PoolConfig>("Configs/PoolConfig"));
    RegisterShootingTemplates();
    engine->CreateGameObject("SceneLinks")->AddComponent<DataStorage::SceneLinksAdapter>();
    DataStorage::Data::Init();
    LevelServices::Init(false);
    Platform::GameObject* holder = engine->CreateGameObject("CameraParent");
    camera = engine->CreateGameObject("Camera", &holder->GetTransform());
    // 30 enemies on a 6 x 5 grid 3 m apart, a wall behind each row.
    for (int i = 0; i < 30; ++i) {
      Platform::GameObject* go = engine->CreateGameObject("Enemy");
      go->SetLayer(LayerIndex(Layers::Enemy));
      go->SetTag(Tags::KillableRagdoll);
      // The columns run from x = -7.5 to 7.5 and the rows from z = 10 to 22. Enemy 8 is in column
      // 2 of row 1, at x = -1.5, z = 13.
      go->GetTransform().SetPosition({3.0f * static_cast<float>(i % 6) - 7.5f, 0, 10.0f + 3.0f * static_cast<float>(i / 6)});
      auto* capsule = go->AddComponent<Platform::CapsuleCollider>();
      capsule->SetRadius(0.35f);
      capsule->SetHeight(1.8f);
      // Half the height of 1.8, so the capsule reaches from the ground to 1.8 m and the bullets,
      // starting at 1 m, meet its middle.
      capsule->SetCenter({0, 0.9f, 0});
      auto* dummy = go->AddComponent<Dummy>();
      (void)go->AddComponent<Skins::SkinContainer>()->Init(*dummy);
    }
    for (int row = 0; row < 5; ++row) {
      Platform::GameObject* wall = engine->CreateGameObject("Wall");
      wall->SetLayer(LayerIndex(Layers::Hard));
      // Each wall is 1.5 m behind its row and spans x from -1 to 1, between the two middle columns
      // at -1.5 and 1.5.
      wall->GetTransform().SetPosition({0, 1, 11.5f + 3.0f * static_cast<float>(row)});
      wall->AddComponent<Platform::BoxCollider>()->SetSize({2, 2, 0.2f});
    }
    // The colliders were placed through their transforms, and this brings physics up to date
    // before anything queries them.
    Platform::Physics::SyncTransforms();
    blasts = std::make_unique<ExplosionManager>(camera, std::vector<ExplosionManager::FloorRange>{{-1, 10}});
    // Empty slots count as spent bullets, so the first Refill fills them. The frame after it gets
    // first-frame work done before a benchmark starts its own loop.
    for (int i = 0; i < 20; ++i) bullets.push_back(nullptr);
    Refill();
    Frame();
  }
  ~Scene() {
    blasts.reset();
    LevelServices::DeInit();
    DataStorage::Data::DeInit();
    engine.reset();
    Platform::PreferencesStore::SetCurrent(nullptr);
  }
  // Twenty bullets in flight, fanned over the grid.
  void Refill() {
    // Slots whose bullet is still active and not dead are left alone, so calling this every frame
    // replaces only what has been used up.
    for (size_t i = 0; i < bullets.size(); ++i) {
      // A reference to the slot, so the assignment below updates the vector itself.
      BulletController*& b = bullets[i];
      if (b && b->GetGameObject()->ActiveSelf() && !b->IsDead()) continue;
      Platform::GameObject* go = PoolManager::SpawnObject(PoolItemType::PlayerPistolBullet,
                                                          {static_cast<float>(i) * 0.4f - 4, 1.0f, 0}, Platform::QuatIdentity);
      // A failed spawn leaves the slot empty, and the next Refill tries it again.
      b = go ? go->GetComponent<BulletController>() : nullptr;
      // The sideways part grows from -0.5 to 0.45 against 80 forward. The paths thus spread only
      // slightly: the first bullet drifts about 0.14 m by the last row at z = 22.
      if (b) b->Init({0.05f * static_cast<float>(i) - 0.5f, 0, 80}, 1, 100, false, 0, 0, 1, false);
    }
  }
  void Frame() {
    // The services are updated after the engine's step, and both are inside the time and the
    // allocation count of a frame.
    engine->Step(1.0f / 60.0f);
    LevelServices::Update();
  }
};

void BM_ShootingFrame(benchmark::State& state) {
  Scene scene;
  // Six hundred frames are 10 seconds of game time.
  for (int i = 0; i < 600; ++i) {  // warm the pool (hit effects live for seconds) and the buffers
    scene.Refill();
    scene.Frame();
  }
  long frames = 0, allocations = 0;
  for (auto _ : state) {
    // Refilling is timed but not counted, as counting starts after it. An allocation made while
    // spawning a bullet therefore does not show in the counter.
    scene.Refill();
    g_allocations = 0;
    g_counting = true;
    scene.Frame();
    g_counting = false;
    // The shared counter restarts from zero each frame, so the total is kept here.
    allocations += g_allocations;
    ++frames;
  }
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_ShootingFrame)->Unit(benchmark::kMicrosecond);

// The same scene without bullets: what the engine's frame costs by itself.
void BM_SceneFrameWithoutBullets(benchmark::State& state) {
  Scene scene;
  // The constructor has already fired twenty bullets. They go back to the pool, and since Refill
  // is not called again, no new ones appear.
  for (auto* b : scene.bullets)
    if (b) b->ReturnToPool();
  // One second of game time for what the first bullets left behind to settle. Subtracting this
  // benchmark's time from that of BM_ShootingFrame gives an estimate of what the bullets cost.
  for (int i = 0; i < 60; ++i) scene.Frame();
  long frames = 0, allocations = 0;
  for (auto _ : state) {
    g_allocations = 0;
    g_counting = true;
    scene.Frame();
    g_counting = false;
    allocations += g_allocations;
    ++frames;
  }
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_SceneFrameWithoutBullets)->Unit(benchmark::kMicrosecond);

void BM_BlastAmongThirty(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    // Only the explosion call is timed. Every iteration needs a new barrel, and making and
    // removing it happens while the clock is stopped.
    state.PauseTiming();
    Platform::GameObject* go = scene.engine->CreateGameObject("Barrel");
    go->SetLayer(LayerIndex(Layers::Explosive));
    // With a radius of 4 m, the blast has four enemies' centre lines in reach on the ground: those
    // at x = -1.5 and 1.5 in the rows at z = 13 and 16. The nearest two are about 1.8 m away.
    go->GetTransform().SetPosition({0, 1, 14});
    go->AddComponent<Platform::SphereCollider>()->SetRadius(0.4f);
    auto* e = go->AddComponent<Explosive>();
    Explosive::Settings s;
    s.explosionRadius = 4;
    s.explosionForce = 1000;
    s.damage = 1000;
    e->SetSettings(s);
    // No engine step runs between placing the barrel and the blast, so physics has to be told of
    // its position here.
    Platform::Physics::SyncTransforms();
    state.ResumeTiming();
    scene.blasts->ExplodeExplosive(*e, false);
    state.PauseTiming();
    // Removed at once, since no frame runs in this loop and the next iteration puts another barrel
    // in the same place.
    scene.engine->DestroyImmediate(go);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BlastAmongThirty)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
