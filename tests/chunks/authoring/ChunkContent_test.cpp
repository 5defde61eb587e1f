// The chunk files the levels and worlds configurations name: each classic one
// exists and builds, and each one a level plays holds an enemy the win waits
// for on every difficulty (a chunk without one would be finished unplayed).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chunks/blocks/ChunkEditor.h"
#include "chunks/flow/PatternController.h"
#include "chunks/templates/ChunkTemplates.h"
#include "core/configs/ChunkPrefabConfig.h"
#include "core/settings/GlobalSettings.h"
#include "cover/tutorials/TutorialExtension.h"
#include "platform/engine/Files.h"
#include "shooting/enemies/DifficultyEnemyEnabler.h"
#include "shooting/enemies/Enemy.h"
#include "shooting/templates/ShootingTemplates.h"
#include "support/EngineFixture.h"

using nlohmann::json;

namespace {

const std::filesystem::path kAssets = VANTAGE_ASSETS_DIR;

std::string ChunkName(const std::string& link) { return std::filesystem::path(link).stem().string(); }

struct ChunkUse {
  std::string config;
  bool played = true;  // a level's chunk, not a world's roof
};

// Chunk name → where the classic game uses it. Cover levels and worlds are
// left out: their chunks come with cover mode.
std::map<std::string, ChunkUse> ClassicChunks() {
  std::map<std::string, ChunkUse> out;
  auto read = [](const char* path) { return json::parse(*Platform::Files::ReadText(kAssets / path)); };
  const json levels = read("Configs/Levels/KelvarroLevelsConfig2.json");
  for (const json& t : levels.at("tutorialLevels"))
    for (const json& l : t.at("patternsSequence")) out[ChunkName(l)] = {"tutorialLevels"};
  for (auto& [list, links] : levels.at("randomLevels").items())
    for (const json& l : links) out[ChunkName(l)] = {"randomLevels." + list};
  for (const json& p : levels.at("eventLevels").at("levelPatterns"))
    if (!p.at("isCover").get<bool>())
      for (const json& l : p.at("prefabs")) out[ChunkName(l)] = {"eventLevels." + p.at("name").get<std::string>()};
  const json overridden = read("Configs/overridden_levels.json");
  for (const json& o : overridden.at("config"))
    if (o.at("type") != "cover_mode")
      for (const json& n : o.at("chunks")) out[n.get<std::string>()] = {"overridden_levels"};
  constexpr int kCoverMode = 3;
  const json worlds = read("Configs/WorldsConfig.json");
  for (const json& w : worlds.at("infos"))
    if (w.at("gameMode").get<int>() != kCoverMode)
      for (const json& l : w.at("roofs")) out.emplace(ChunkName(l), ChunkUse{"worlds." + w.at("id").get<std::string>(), false});
  return out;
}

class ChunkContentTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ChunkSaveSystem::RegisterChunkTemplates();
    Game::RegisterShootingTemplates();
    CoverMode::RegisterChunkExtensions();
    auto config = engine->GetResources().Load<ChunkSaveSystem::ChunkPrefabConfig>("Configs/ChunkPrefabConfig");
    ASSERT_TRUE(config);
    Game::GlobalSettings::SetChunkPrefabConfig(config);
  }
  void TearDown() override {
    Game::GlobalSettings::SetChunkPrefabConfig(nullptr);
    EngineTest::TearDown();
  }
};

bool CountedOnEveryDifficulty(const Game::Enemy& enemy) {
  const auto* e = enemy.GetGameObject().GetComponent<Game::DifficultyEnemyEnabler>();
  return !e || (e->EnableOnDefault() && e->EnableOnEasy() && e->EnableOnNormal() && e->EnableOnHard());
}

TEST_F(ChunkContentTest, EveryClassicChunkExistsBuildsAndHoldsACountedEnemy) {
  const auto chunks = ClassicChunks();
  ASSERT_TRUE(chunks.contains("tutorial_entrance") && chunks.contains("default_roof_1"));
  for (const auto& [name, use] : chunks) {
    SCOPED_TRACE(use.config + ": " + name);
    auto bytes = Platform::Files::ReadBytes(kAssets / "ChunksData" / (name + ".bytes"));
    ASSERT_TRUE(bytes) << "names no chunk file";
    Platform::GameObject* holder = Make("Level");
    ChunkSaveSystem::ChunkBuildResult built = ChunkSaveSystem::ChunkEditor::InstantiateChunk(*bytes, &holder->GetTransform());
    ASSERT_TRUE(built.Ok()) << built.error;
    if (use.played) {
      EXPECT_TRUE(holder->GetComponentInChildren<ChunkSaveSystem::PatternController>()) << "a level chunk needs its controller";
      std::vector<Game::Enemy*> enemies;
      holder->GetComponentsInChildren<Game::Enemy>(enemies);
      EXPECT_TRUE(std::any_of(enemies.begin(), enemies.end(), [](auto* e) { return CountedOnEveryDifficulty(*e); }))
          << "no enemy the win waits for";
    }
    engine->DestroyImmediate(holder);
  }
}

}  // namespace
