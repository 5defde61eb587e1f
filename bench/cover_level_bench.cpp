// Loading the first cover level as play does: the chunk built under the game
// root, its navigation mesh placed and the mesh brought up to date. Goal: at
// most 25 ms a load (Release); the links are loaded once, as play does.
#include <benchmark/benchmark.h>

#include <memory>

#include "chunks/blocks/ChunkEditor.h"
#include "chunks/templates/ChunkTemplates.h"
#include "core/configs/ChunkPrefabConfig.h"
#include "core/configs/HealthConfig.h"
#include "core/settings/GlobalSettings.h"
#include "cover/chunks/CoverModeExtension.h"
#include "cover/tutorials/TutorialExtension.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/navigation/NavigationSystem.h"
#include "shooting/templates/ShootingTemplates.h"
#include "skins/content/SkinTemplates.h"

using namespace ChunkSaveSystem;

namespace {

// Times building a cover chunk from bytes read once into memory, with and without the navigation
// mesh bake. The fixture fills shared settings and its destructor empties them again while the
// engine member still exists. Each timed pass builds under the root, and an untimed part then
// removes the children, so the next pass starts from an empty root. With the mesh, the navigation
// system is flushed twice a pass: timed after the build, untimed after the removal.
struct Scene {
  Scene() {
    spdlog::set_level(spdlog::level::err);
    RegisterChunkTemplates();
    Game::RegisterShootingTemplates();
    CoverMode::RegisterChunkExtensions();
    Game::Skins::SkinTemplates::EnsureRegistered();
    auto& res = engine.GetResources();
    Game::GlobalSettings::SetHealthConfig(res.Load<Game::HealthConfig>("Configs/HealthConfig"));
    Game::GlobalSettings::SetChunkPrefabConfig(res.Load<ChunkPrefabConfig>("Configs/ChunkPrefabConfig"));
    // Dropping the links and then asking for them puts their load here, outside the timed loops,
    // so no pass pays for it.
    CoverMode::CoverModeExtension::SetSharedLinks(nullptr);
    (void)CoverMode::CoverModeExtension::SharedLinks();
    // The member is still empty at this point, so a failed read leaves it empty and the benchmarks
    // stop with an error instead of timing a build from no data.
    bytes =
        Platform::Files::ReadBytes(Platform::DefaultAssetsRoot() / "ChunksData/cover_level_1.bytes").value_or(bytes);
    root = engine.CreateGameObject("GameRoot");
  }
  ~Scene() {
    CoverMode::CoverModeExtension::SetSharedLinks(nullptr);
    Game::GlobalSettings::SetChunkPrefabConfig(nullptr);
    Game::GlobalSettings::SetHealthConfig(nullptr);
  }
  void Clear() {
    // The loop ends only because DestroyImmediate takes the child off the list at once; with a
    // delayed removal the count would not fall.
    while (root->GetTransform().ChildCount() > 0)
      engine.DestroyImmediate(&root->GetTransform().GetChild(0)->GetGameObject());
  }

  Platform::Engine engine;
  Platform::GameObject* root = nullptr;
  std::vector<uint8_t> bytes;
};

void BM_CoverLevelLoad(benchmark::State& state) {
  Scene scene;
  if (scene.bytes.empty()) {
    state.SkipWithError("no cover_level_1.bytes");
    return;
  }
  auto& nav = Platform::NavigationSystem::Of(scene.engine);
  for (auto _ : state) {
    ChunkBuildResult built = ChunkEditor::InstantiateChunk(scene.bytes, &scene.root->GetTransform());
    nav.Flush();
    if (!built.Ok() || !nav.HasMesh()) {
      state.SkipWithError(built.Ok() ? "no navigation mesh" : built.error.c_str());
      break;
    }
    state.PauseTiming();
    scene.Clear();
    // Without this flush the removal of the old mesh would still be pending and would be charged
    // to the next timed load.
    nav.Flush();
    state.ResumeTiming();
  }
  state.SetLabel("goal: at most 25 ms a load");
}
BENCHMARK(BM_CoverLevelLoad)->Unit(benchmark::kMillisecond);

// The same load with the mesh left unbuilt: what the bake adds is the difference.
void BM_CoverLevelLoadWithoutMesh(benchmark::State& state) {
  Scene scene;
  if (scene.bytes.empty()) {
    state.SkipWithError("no cover_level_1.bytes");
    return;
  }
  for (auto _ : state) {
    ChunkBuildResult built = ChunkEditor::InstantiateChunk(scene.bytes, &scene.root->GetTransform());
    if (!built.Ok()) {
      state.SkipWithError(built.error.c_str());
      break;
    }
    state.PauseTiming();
    scene.Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CoverLevelLoadWithoutMesh)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
