// Dressing enemies (template, container Init, three parts bound to the 15
// bones) and one dissolve step. Goals: 20 enemies in a frame (one iteration) under 1 ms;
// the dissolve step allocates nothing (allocations_per_step 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/pool/PoolConfig.h"
#include "core/pool/PoolManager.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinksAdapter.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "skins/KillableSkinGenerator.h"
#include "skins/SkinContainer.h"
#include "skins/content/SkinTemplates.h"
#include "skins/renderers/DissolvableSkinMeshRenderer.h"
#include "skins/roles/BaseSkinMeshRenderer.h"

// The program's allocations are counted while g_counting is on.
#include "../tests/support/CountingAllocator.h"
#include "platform/engine/DefaultAssets.h"

namespace {
// Both are references, so a write here reaches the counting allocator's own flag and total.
std::atomic<bool>& g_counting = TestSupport::g_countAllocations;
std::atomic<long>& g_allocations = TestSupport::g_allocations;
}  // namespace

using namespace Game;

namespace {

// Sets process-wide state (current preferences, configs, level services), so one Scene should be
// alive at a time. prefs is a member because the store keeps a pointer to it until the destructor
// clears that pointer.
struct Scene {
  Platform::MemoryPreferences prefs;
  std::unique_ptr<Platform::Engine> engine;
  // The order matters: preferences are in place before the engine is built, the configs come from
  // the engine's resources, and Data and LevelServices start last, once the configs and the links
  // object exist.
  Scene() {
    Platform::PreferencesStore::SetCurrent(&prefs);
    Platform::EngineConfig cfg;
    cfg.assetsRoot = Platform::DefaultAssetsRoot();
    engine = std::make_unique<Platform::Engine>(cfg);
    Platform::Log::SetLevel(Platform::LogLevel::Error);
    auto& res = engine->GetResources();
    GlobalSettings::SetCharactersConfig(res.Load<Configs::CharacterCustomizationConfig>("Configs/CharacterCustomizationConfig"));
    GlobalSettings::Worlds.SetWorldConfig(res.Load<Configs::WorldsConfig>("Configs/WorldsConfig"));
    PoolManager::SetPoolConfig(res.Load<PoolConfig>("Configs/PoolConfig"));
    Skins::SkinTemplates::EnsureRegistered();
    engine->CreateGameObject("SceneLinks")->AddComponent<DataStorage::SceneLinksAdapter>();
    DataStorage::Data::Init();
    LevelServices::Init(false);
  }
  // Undoes the constructor backwards. The store's pointer is cleared last, while prefs is still
  // alive.
  ~Scene() {
    LevelServices::DeInit();
    DataStorage::Data::DeInit();
    engine.reset();
    Platform::PreferencesStore::SetCurrent(nullptr);
  }
  // Enemies of a level stand apart (3 m here), as they do among the buildings.
  Skins::SkinContainer* Dress(int slot = 0) {
    // Integer division picks the row and the remainder the column: slot 7 gives column 2, row 1,
    // so x = 6 and z = 3. Slots 0 to 19 fill 5 columns by 4 rows.
    Platform::GameObject* go = engine->Instantiate(Skins::KillableSkinGenerator::GetSkin(HealthType::Simple),
                                                   {3.0f * static_cast<float>(slot % 5), 0, 3.0f * static_cast<float>(slot / 5)},
                                                   Platform::QuatIdentity);
    auto* skin = go->GetComponent<Skins::SkinContainer>();
    skin->Init();
    return skin;
  }
};

// The reported time covers all 20 enemies, so the 1 ms goal reads as 1000 microseconds.
void BM_DressTwentyEnemies(benchmark::State& state) {
  Scene scene;
  std::vector<Skins::SkinContainer*> skins;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) skins.push_back(scene.Dress(i));
    state.PauseTiming();
    // Removal and the frame after it run with the timer paused, so their cost is not charged to
    // dressing.
    for (auto* s : skins) scene.engine->Destroy(&s->GetGameObject());
    skins.clear();
    scene.engine->Step(1.0f / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DressTwentyEnemies)->Unit(benchmark::kMicrosecond);

void BM_DissolveStep(benchmark::State& state) {
  Scene scene;
  Skins::SkinContainer* skin = scene.Dress();
  // The cast is unchecked: the template behind Dress must give a DissolvableSkinMeshRenderer here.
  auto* renderer = static_cast<Skins::DissolvableSkinMeshRenderer*>(skin->MeshRenderer());
  PlayerBulletEffect effect;
  effect.IsCustomDeath = true;
  effect.DeathTime = 1e9f;  // never finishes while measured
  effect.DeathMaterial = std::make_shared<Platform::Material>();
  renderer->DeathEffect(&effect, {0, 1, 0});
  scene.engine->Step(1.0f / 60);
  renderer->DeathUpdate();  // first writes create the entries
  long steps = 0;
  // Zeroed after the warm-up step, so setup allocations stay out of the total.
  g_allocations = 0;
  g_counting = true;
  for (auto _ : state) {
    renderer->DeathUpdate();
    ++steps;
  }
  // Switched off before the counter is stored, because adding to state.counters can allocate.
  g_counting = false;
  // The floor of 1 avoids dividing by zero. 50 allocations over 5000 steps would show as 0.01.
  state.counters["allocations_per_step"] =
      static_cast<double>(g_allocations.load()) / static_cast<double>(std::max(steps, 1L));
}
BENCHMARK(BM_DissolveStep);

}  // namespace

BENCHMARK_MAIN();
