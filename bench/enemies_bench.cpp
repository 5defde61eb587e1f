// A frame of a classic chunk's enemies: 30 active enemies with their states,
// fall checks and health bars, plus five floating damage numbers, headless.
// Goals: the frame under 0.1 ms of enemy work; the 30 fall checks 20 us; no
// heap allocation in steady frames (allocations_per_frame 0). Walking
// enemies' checks are measured apart: they cannot reuse an answer.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "core/configs/HealthConfig.h"
#include "core/contracts/IPatternChunk.h"
#include "core/contracts/IPatternProgress.h"
#include "core/pool/PoolConfig.h"
#include "core/pool/PoolManager.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinksAdapter.h"
#include "core/services/GameServices.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/utils/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "shooting/display/HitValueObject.h"
#include "shooting/enemies/Enemy.h"
#include "shooting/templates/ShootingTemplates.h"
#include "skins/catalogs/SkinCatalogs.h"
#include "skins/content/SkinTemplates.h"

// The program's allocations are counted while g_counting is on.
#include "../tests/support/CountingAllocator.h"
#include "platform/engine/DefaultAssets.h"

namespace {
// Measures a chunk of thirty armored enemies in its steady state: the whole frame with its
// allocations, and the floor check by itself, standing and shifted. The scene loads the configs,
// registers the templates, starts the services with a fixed chunk and progress, and places the
// enemies on a floor. It then runs 120 warm-up frames, so first-use work is over before counting
// starts. The frame benchmark steps the engine, while the two check benchmarks only query physics
// and leave the enemies where they are.
std::atomic<bool>& g_counting = TestSupport::g_countAllocations;
std::atomic<long>& g_allocations = TestSupport::g_allocations;
}  // namespace

using namespace Game;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEnemies = 30;

// Reports itself as neither finished nor inactive, so the level stays on this chunk however many
// frames a benchmark runs. It has no frame method of its own and sets its hooks to 0, which keeps
// it out of the measured work.
class Chunk final : public Platform::Component, public IPatternChunk {
 public:
  Chunk() { SetFrameHooks(0); }
  [[nodiscard]] float YSize() const override { return 10; }
  [[nodiscard]] bool IsFinished() const override { return false; }
  [[nodiscard]] bool IsInactive() const override { return false; }
  [[nodiscard]] Platform::GameObject& ChunkObject() override { return GetGameObject(); }
};

// Holds the progress still at 0.5 with no transition, so the enemies see the same state in every
// frame. The chunk pointer is borrowed: the engine owns the component.
class Progress final : public IPatternProgress {
 public:
  [[nodiscard]] IPatternChunk* CurrentChunk() const noexcept override { return chunk; }
  [[nodiscard]] bool InTransition() const noexcept override { return false; }
  [[nodiscard]] float PatternPercent() const noexcept override { return p; }
  IPatternChunk* chunk = nullptr;
  float p = 0.5f;
};

struct Scene {
  Platform::MemoryPreferences prefs;
  std::unique_ptr<Platform::Engine> engine;
  std::vector<Enemy*> enemies;

  Scene() {
    // The preferences are installed before the engine is created and withdrawn after it is
    // destroyed, so the engine does not outlive the store it may read.
    Platform::PreferencesStore::SetCurrent(&prefs);
    Platform::EngineConfig cfg;
    cfg.assetsRoot = Platform::DefaultAssetsRoot();
    engine = std::make_unique<Platform::Engine>(cfg);
    Platform::Log::SetLevel(Platform::LogLevel::Off);
    auto& res = engine->GetResources();
    GlobalSettings::SetCharactersConfig(res.Load<Configs::CharacterCustomizationConfig>("Configs/CharacterCustomizationConfig"));
    GlobalSettings::SetWeaponConfig(res.Load<Configs::WeaponCustomizationConfig>("Configs/WeaponCustomizationConfig"));
    GlobalSettings::Worlds.SetWorldConfig(res.Load<Configs::WorldsConfig>("Configs/WorldsConfig"));
    GlobalSettings::SetHealthConfig(res.Load<HealthConfig>("Configs/HealthConfig"));
    PoolManager::SetPoolConfig(res.Load<PoolConfig>("Configs/PoolConfig"));
    Skins::SkinTemplates::EnsureRegistered();
    RegisterShootingTemplates();
    engine->CreateGameObject("SceneLinks")->AddComponent<DataStorage::SceneLinksAdapter>()->_isGameplayScene = true;
    DataStorage::Data::Init();
    LevelServices::Init(true);
    Platform::GameObject* chunkObject = engine->CreateGameObject("Chunk");
    auto progress = std::make_unique<Progress>();
    progress->chunk = chunkObject->AddComponent<Chunk>();
    // Ownership of the progress passes to the services here, so the local pointer is empty from
    // now on; the chunk had to be set before.
    GameServices::Init(std::move(progress));
    Platform::GameObject* floor = engine->CreateGameObject("Floor", &chunkObject->GetTransform());
    floor->SetLayer(LayerIndex(Layers::Hard));
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<Platform::BoxCollider>()->SetSize({60, 1, 60});
    DataStorage::Data::LevelState().InitGame();
    for (int i = 0; i < kEnemies; ++i) {
      Platform::GameObject* go = engine->Instantiate(Platform::Template{"Prefabs/Chunk/ArmoredEnemy"},
                                                     &chunkObject->GetTransform());
      // Six enemies a row, 3 units apart: enemy 29 stands at x 15, z 12. The whole block lies on
      // the floor, which reaches 30 units each way from the origin.
      go->GetTransform().SetPosition({3.0f * static_cast<float>(i % 6), 0, 3.0f * static_cast<float>(i / 6)});
      auto* enemy = go->GetComponent<Enemy>();
      // Cycling after their shot: the steady state of most of a chunk.
      enemy->SetAttentionPercent(0.1f);
      // Both thresholds, 0.1 and 0.2, lie below the constant progress of 0.5, so they are already
      // passed when the enemy is activated.
      enemy->SetShootPercent(0.2f);
      enemy->Activate();
      enemies.push_back(enemy);
    }
    // Numbers are shown every 5th frame here against every 40th when measured. If a burst lives 40
    // frames, eight bursts or 40 numbers overlap, well above the five of the measured loop, so the
    // warm-up is the heavier load.
    for (int i = 0; i < 120; ++i) Frame(i % 5 == 0);
  }
  ~Scene() {
    // The services go first because the progress they own points at a chunk component that dies
    // with the engine. The skin catalogs are forgotten only when no engine object is left.
    GameServices::DeInit();
    LevelServices::DeInit();
    DataStorage::Data::DeInit();
    engine.reset();
    Skins::SkinCatalogs::ForgetAll();
    Platform::PreferencesStore::SetCurrent(nullptr);
  }
  void Frame(bool numbers) {
    if (numbers)
      for (int i = 0; i < 5; ++i) HitValueObject::Show(25, {static_cast<float>(i), 2, 0}, 1);
    engine->Step(kFrame);
    LevelServices::Update();
  }
};

void BM_ThirtyEnemiesFrame(benchmark::State& state) {
  Scene scene;
  long frames = 0;
  // Cleared after the scene is built, so loading and warm-up do not enter the average.
  g_allocations = 0;
  for (auto _ : state) {
    g_counting = true;
    // The count starts at 0, so the first measured frame shows a burst. Showing the numbers is
    // inside the counted part: an allocation there would break the goal as well.
    scene.Frame(frames % 40 == 0);  // five numbers live through each 40-frame span
    g_counting = false;
    ++frames;
  }
  state.counters["allocations_per_frame"] = static_cast<double>(g_allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_ThirtyEnemiesFrame)->Unit(benchmark::kMicrosecond);

void BM_ThirtyFallChecks(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    int onFloor = 0;
    // Nothing moves between iterations, so each enemy asks the same question again, as a standing
    // enemy does.
    for (Enemy* enemy : scene.enemies)
      onFloor += Platform::Physics::CheckBox(enemy->GetTransform().Position(), Enemy::kGravityCheckBox,
                                             enemy->GetTransform().Rotation(), Enemy::kGravityCheckMask)
                     ? 1
                     : 0;
    // Handing the sum to the library keeps the compiler from dropping checks whose result is
    // otherwise unused.
    benchmark::DoNotOptimize(onFloor);
  }
}
BENCHMARK(BM_ThirtyFallChecks)->Unit(benchmark::kMicrosecond);

// Walking enemies ask from a new point each frame: no kept answer serves them.
void BM_ThirtyFallChecksWhileWalking(benchmark::State& state) {
  Scene scene;
  long step = 0;
  for (auto _ : state) {
    // The shift runs from 0.001 up to 0.999 and returns to 0 at step 1000, so each iteration asks
    // from another point than the one before. It stays below one unit, which keeps the checks over
    // the floor: the farthest enemy asks at x 15.999 at most.
    const float dx = 0.001f * static_cast<float>(++step % 1000);
    int onFloor = 0;
    for (Enemy* enemy : scene.enemies)
      onFloor += Platform::Physics::CheckBox(enemy->GetTransform().Position() + Platform::Vector3(dx, 0, 0),
                                             Enemy::kGravityCheckBox, enemy->GetTransform().Rotation(),
                                             Enemy::kGravityCheckMask)
                     ? 1
                     : 0;
    benchmark::DoNotOptimize(onFloor);
  }
}
BENCHMARK(BM_ThirtyFallChecksWhileWalking)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
