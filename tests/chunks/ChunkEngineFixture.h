/*
 * Each test gets a started engine, a table from template ids to prefab paths and a root object to
 * build under. WithTemplates turns a list of ids into a chunk file, Build writes that file to
 * bytes and instantiates them below the root, and Built counts what appeared there. The table is
 * shared through GlobalSettings, so it must be set before a build and is cleared again when the
 * test ends.
 */
#pragma once
// An engine with the chunk, character and tutorial templates registered and
// a template table that also holds a few test-only templates.
#include <memory>

#include "../support/EngineFixture.h"
#include "ChunkFixtures.h"
#include "chunks/blocks/ChunkEditor.h"
#include "chunks/templates/ChunkTemplates.h"
#include "core/configs/ChunkPrefabConfig.h"
#include "core/settings/GlobalSettings.h"
#include "cover/tutorials/EnergySphereTutorial.h"
#include "cover/tutorials/TutorialExtension.h"
#include "platform/engine/Engine.h"
#include "shooting/enemies/DifficultyEnemyEnabler.h"
#include "shooting/enemies/Enemy.h"
#include "shooting/templates/ShootingTemplates.h"

namespace ChunkTests {

// Template ids of the table below.
enum TestTemplate : uint16_t {
  kFloor = 2,
  kWindow = 3,
  kDoor = 5,
  kCrate = 7,  // in the table, not registered: builds an empty object
  kEnemy = 11,
  kHostage = 14,
  kBarrel = 16,
  kChunkRoot = 19,
  kPhasedEnemy = 40,
  kSphereSpot = 41,
};

inline std::string ChunkPath(const char* name) {
  return std::string("Assets/Resources/Prefabs/") + name + ".prefab";
}

class ChunkEngineTest : public TestSupport::EngineTest {
 protected:
  // The base SetUp runs first because the root, and every object the templates make, belongs to
  // the running engine.
  void SetUp() override {
    EngineTest::SetUp();
    ChunkSaveSystem::RegisterChunkTemplates();
    Game::RegisterShootingTemplates();
    CoverMode::RegisterChunkExtensions();
    auto& registry = Platform::Registry::Instance();
    // The factory captures nothing and asks for the current engine at each call, so it does not
    // hold on to the engine of the test that registered it.
    registry.RegisterTemplate("Prefabs/Test/PhasedEnemy", [] {
      auto* go = Platform::Engine::Current().CreateGameObject("PhasedEnemy");
      go->AddComponent<Game::Enemy>()->SetPhases({{0.1f, 0.2f, 0.3f, 0.4f}, {0.5f, 0.6f, 0.7f, 0.8f}});
      go->AddComponent<Game::DifficultyEnemyEnabler>();
      return go;
    });
    registry.RegisterTemplate("Prefabs/Test/SphereSpot", [] {
      auto* go = Platform::Engine::Current().CreateGameObject("SphereSpot");
      go->AddComponent<CoverMode::EnergySphereTutorial>()->SetStartProgress(0.9f);
      return go;
    });
    auto table = std::make_shared<ChunkSaveSystem::ChunkPrefabConfig>();
    table->Add(kFloor, ChunkPath("Chunk/Floor"));
    table->Add(kWindow, ChunkPath("Chunk/Window"));
    table->Add(kDoor, ChunkPath("Chunk/Door"));
    table->Add(kCrate, ChunkPath("Chunk/Crate"));
    table->Add(kEnemy, ChunkPath("Chunk/SimpleEnemy"));
    table->Add(kEnemy, ChunkPath("Chunk/Hostage"));  // a second entry with the same id never wins
    table->Add(kHostage, ChunkPath("Chunk/Hostage"));
    table->Add(kBarrel, ChunkPath("Chunk/Explosive"));
    table->Add(kChunkRoot, ChunkPath("Chunk/ChunkRoot"));
    table->Add(kPhasedEnemy, ChunkPath("Test/PhasedEnemy"));
    table->Add(kSphereSpot, ChunkPath("Test/SphereSpot"));
    config = table;
    Game::GlobalSettings::SetChunkPrefabConfig(table);
    root = Make("GameRoot");
  }
  void TearDown() override {
    // The setting is global and would otherwise carry this test's table into the next one.
    Game::GlobalSettings::SetChunkPrefabConfig(nullptr);
    EngineTest::TearDown();
  }

  ChunkSaveSystem::ChunkBuildResult Build(const ChunkSaveSystem::ChunkFile& file) {
    // Going through the written bytes makes each test cover the writer and the reader as well as
    // the build.
    return ChunkSaveSystem::ChunkEditor::InstantiateChunk(ChunkSaveSystem::WriteChunkFile(file), &root->GetTransform());
  }
  ChunkSaveSystem::ChunkBuildResult Build(const Bytes& bytes) {
    return ChunkSaveSystem::ChunkEditor::InstantiateChunk(bytes, &root->GetTransform());
  }
  // Every object below the game root, depth first.
  size_t Built() const { return Count(root->GetTransform()) - 1; }
  // Counts `t` itself too: a root with two children, one of which has a child, gives 4, and Built
  // takes off 1 for the root.
  static size_t Count(const Platform::Transform& t) {
    size_t n = 1;
    for (auto* c : t.Children()) n += Count(*c);
    return n;
  }

  std::shared_ptr<const ChunkSaveSystem::ChunkPrefabConfig> config;
  Platform::GameObject* root = nullptr;
};

// Ids follow list order and no parents are set: {kChunkRoot, kDoor} gives id 0 "rec0" with
// template 19 and id 1 "rec1" with template 5.
inline ChunkSaveSystem::ChunkFile WithTemplates(std::initializer_list<uint16_t> prefabs) {
  ChunkSaveSystem::ChunkFile f;
  uint16_t i = 0;
  for (uint16_t p : prefabs) f.objects.push_back(Object(i, "rec" + std::to_string(i), p)), ++i;
  return f;
}

}  // namespace ChunkTests
