// Building a 500-object chunk (400 instances of six templates, 150 block
// records) against the least any loader must do: copy the bytes and make the
// same objects, parents and poses. Goal: at least a quarter of the
// baseline's objects per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "chunks/blocks/ChunkEditor.h"
#include "chunks/format/ChunkFile.h"
#include "chunks/templates/ChunkTemplates.h"
#include "core/configs/ChunkPrefabConfig.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "shooting/templates/ShootingTemplates.h"

using namespace ChunkSaveSystem;

namespace {

// Times two ways of making the same scene: one goes through ChunkEditor from the file bytes, the
// other copies those bytes and builds from records already in memory. Both use a single Scene,
// built once, that holds the engine, the prefab table, the records and the bytes written from
// them. An iteration fills the shared root and then empties it with the timer paused, so the next
// one starts from a bare root. Both report objects per second, so the two rates compare directly.
constexpr uint16_t kTemplates[] = {2, 8, 11, 16, 3, 5};  // floor, column, enemy, barrel, window, door
constexpr size_t kObjects = 500;
constexpr size_t kInstances = 400;

struct Scene {
  Scene() {
    spdlog::set_level(spdlog::level::err);
    RegisterChunkTemplates();
    Game::RegisterShootingTemplates();
    auto table = std::make_shared<ChunkPrefabConfig>(
        engine.GetResources().Load<ChunkPrefabConfig>("Configs/ChunkPrefabConfig")
            ? *engine.GetResources().Load<ChunkPrefabConfig>("Configs/ChunkPrefabConfig")
            : ChunkPrefabConfig{});
    config = table;
    Game::GlobalSettings::SetChunkPrefabConfig(table);
    root = engine.CreateGameObject("GameRoot");

    for (size_t i = 0; i < kObjects; ++i) {
      ChunkTransformData d;
      d.Id = static_cast<uint16_t>(i);
      d.Name = "object_" + std::to_string(i);
      // Ids 1 to 400 cycle through the list: id 1 gets 8, id 2 gets 11, id 6 wraps round to 2. Id
      // 0 and the ids from 401 up keep the default PrefabId.
      if (i > 0 && i <= kInstances) d.PrefabId = kTemplates[i % 6];
      d._positionX = static_cast<float>(i % 20);
      d._positionZ = static_cast<float>(i / 20);
      // Held in tenths of a degree, which the baseline divides by 10: each object turns 15 degrees
      // further, starting over after 24, so the value stays within int16_t.
      d._rotationY = static_cast<int16_t>((i * 150) % 3600);
      file.objects.push_back(d);
      // Object 0 has no parent record. Instances hang under it, the rest under ids 1 to 6: for
      // object 401, 401 % 6 is 5, so its parent is 6.
      if (i > 0) file.parents.push_back({d.Id, static_cast<uint16_t>(i <= kInstances ? 0 : 1 + i % 6)});
    }
    size_t records = 0;
    // Six ids in a row yield four records, so id 222 brings the total to 148 and the two from id
    // 224 make it exactly 150.
    for (size_t i = 1; i <= kInstances && records < 150; ++i) {
      const uint16_t id = static_cast<uint16_t>(i);
      switch (file.objects[i].PrefabId) {
        case 11:
          file.blocks.Get<EnemyData>().push_back({id, 0.2f, 0.5f, 1, 0, 1, 1, false, {{0.1f, 0.2f, 0.3f, 0.1f}}});
          file.blocks.Get<DifficultyEnemyEnablerData>().push_back({id, true, true, true, false});
          records += 2;
          break;
        case 16:
          file.blocks.Get<ExplosiveData>().push_back({id, 3, 500, 0.1f, 100, true, 2, 9}), ++records;
          break;
        case 2:
          file.blocks.hidden.push_back({id}), ++records;
          break;
        default:
          break;
      }
    }
    bytes = WriteChunkFile(file);
  }
  void Clear() {
    // The loop ends only if destroying a child takes it off the root at once; a deferred destroy
    // would leave the count unchanged.
    while (root->GetTransform().ChildCount() > 0)
      engine.DestroyImmediate(&root->GetTransform().GetChild(0)->GetGameObject());
  }

  Platform::Engine engine;
  std::shared_ptr<const ChunkPrefabConfig> config;
  Platform::GameObject* root = nullptr;
  ChunkFile file;
  std::vector<uint8_t> bytes;
};

Scene& Shared() {
  static Scene scene;
  return scene;
}

void BM_InstantiateChunk(benchmark::State& state) {
  Scene& s = Shared();
  for (auto _ : state) {
    ChunkBuildResult r = ChunkEditor::InstantiateChunk(s.bytes, &s.root->GetTransform());
    if (!r.Ok()) state.SkipWithError(r.error.c_str());
    state.PauseTiming();
    s.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kObjects));
}

// Copy the bytes; make the same objects, parents and poses from records at hand.
void BM_Baseline(benchmark::State& state) {
  Scene& s = Shared();
  std::vector<Platform::Transform*> transforms;
  for (auto _ : state) {
    std::vector<uint8_t> copy = s.bytes;
    benchmark::DoNotOptimize(copy.data());
    transforms.clear();
    for (const auto& d : s.file.objects) {
      Platform::GameObject* go = nullptr;
      if (d.PrefabId) go = s.engine.Instantiate(s.config->TryGetPrefab(d.PrefabId), &s.root->GetTransform());
      if (!go) go = s.engine.CreateGameObject(d.Name, &s.root->GetTransform());
      transforms.push_back(&go->GetTransform());
    }
    // Ids equal list positions, so they index transforms directly. Parents are set before the
    // poses, which are local to them.
    for (const auto& p : s.file.parents) transforms[p.Id]->SetParent(transforms[p.ParentId], false);
    for (const auto& d : s.file.objects) {
      transforms[d.Id]->SetLocalPositionAndRotation({d._positionX, d._positionY, d._positionZ},
                                                    Platform::QuatFromEuler({0, d._rotationY / 10.0f, 0}));
      transforms[d.Id]->SetLocalScale({d._scaleX, d._scaleY, d._scaleZ});
    }
    state.PauseTiming();
    s.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kObjects));
}

BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstantiateChunk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
