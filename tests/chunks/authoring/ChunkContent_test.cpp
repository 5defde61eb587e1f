// The chunk files the levels and worlds configurations name: each classic one
// exists and builds, and each one a level plays holds an enemy the win waits
// for on every difficulty (a chunk without one would be finished unplayed),
// and a player can tap one of them: seen from the level camera as the round
// places it, it comes inside the tap area at some heading of the turn, and
// stays there long enough before it shoots for a hurried player to down it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "chunks/blocks/ChunkEditor.h"
#include "chunks/flow/CurveProgress.h"
#include "chunks/flow/PatternsUpdateLogic.h"
#include "chunks/format/ChunkFile.h"
#include "chunks/flow/RoundPatternBounds.h"
#include "chunks/flow/PatternController.h"
#include "chunks/templates/ChunkTemplates.h"
#include "core/catalogs/WeaponCustomizationConfig.h"
#include "core/configs/ChunkPrefabConfig.h"
#include "core/configs/HealthConfig.h"
#include "core/configs/TuningAssets.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/settings/GlobalSettings.h"
#include "core/utils/Layers.h"
#include "core/utils/TransformExtension.h"
#include "flow/game/GameplayScene.h"
#include "flow/level/ModeServicesFabric.h"
#include "cover/tutorials/TutorialExtension.h"
#include "platform/engine/Files.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "platform/engine/Transform.h"
#include "shooting/aim/ShootLogic.h"
#include "shooting/camera/CameraScaler.h"
#include "shooting/enemies/DifficultyEnemyEnabler.h"
#include "shooting/enemies/Enemy.h"
#include "shooting/templates/ShootingTemplates.h"
#include "shooting/weapons/WeaponData.h"
#include "skins/content/SkinTemplates.h"
#include "chunks/flow/PatternFlowFixture.h"
#include "support/EngineFixture.h"
#include "platform/engine/DefaultAssets.h"

using nlohmann::json;

namespace {

const std::filesystem::path kAssets = Platform::DefaultAssetsRoot();

std::string ChunkName(const std::string& link) { return std::filesystem::path(link).stem().string(); }

struct ChunkUse {
  std::string config;
  bool played = true;     // a level's chunk, not a world's roof
  bool cottage = false;   // played in the cottages layout
};

// Chunk name → where the classic game uses it. Cover levels and worlds are
// left out: their chunks come with cover mode.
std::map<std::string, ChunkUse> ClassicChunks() {
  std::map<std::string, ChunkUse> out;
  auto read = [](const char* path) { return json::parse(*Platform::Files::ReadText(kAssets / path)); };
  const json levels = read("Configs/Levels/KelvarroLevelsConfig2.json");
  int tutorialLevel = 0;
  for (const json& t : levels.at("tutorialLevels")) {
    ++tutorialLevel;
    int floor = 0;
    for (const json& l : t.at("patternsSequence"))
      out[ChunkName(l)] = {fmt::format("tutorialLevels: level {} floor {}", tutorialLevel, floor++)};
  }
  for (auto& [list, links] : levels.at("randomLevels").items())
    for (const json& l : links) out[ChunkName(l)] = {"randomLevels." + list, true, list.starts_with("cottages")};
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

// What is wrong with the chunk a configuration names; empty when nothing.
std::string ChunkProblem(Platform::Engine& engine, const std::string& name, bool played) {
  auto bytes = Platform::Files::ReadBytes(kAssets / "ChunksData" / (name + ".bytes"));
  if (!bytes) return "names no chunk file";
  // The loader makes an object whose template is not built an empty one, so
  // a lost template would otherwise pass unseen.
  const ChunkSaveSystem::ChunkReadResult read = ChunkSaveSystem::ReadChunkFile(*bytes);
  if (!read.Ok()) return "does not read: " + read.error;
  const auto templates = Game::GlobalSettings::GetChunkPrefabConfig();
  for (const auto& o : read.file->objects)
    if (o.PrefabId != 0 && !templates->TryGetPrefab(o.PrefabId).Valid())
      return fmt::format("object '{}' names template {}, which is not built", o.Name, o.PrefabId);
  Platform::GameObject* holder = engine.CreateGameObject("Level");
  ChunkSaveSystem::ChunkBuildResult built = ChunkSaveSystem::ChunkEditor::InstantiateChunk(*bytes, &holder->GetTransform());
  std::string problem;
  if (!built.Ok()) {
    problem = "does not build: " + built.error;
  } else if (played) {
    std::vector<Game::Enemy*> enemies;
    holder->GetComponentsInChildren<Game::Enemy>(enemies);
    if (!holder->GetComponentInChildren<ChunkSaveSystem::PatternController>())
      problem = "a level chunk needs its controller";
    else if (std::none_of(enemies.begin(), enemies.end(), [](auto* e) { return CountedOnEveryDifficulty(*e); }))
      problem = "no enemy the win waits for";
  }
  engine.DestroyImmediate(holder);
  return problem;
}

TEST_F(ChunkContentTest, EveryClassicChunkExistsBuildsAndHoldsACountedEnemy) {
  const auto chunks = ClassicChunks();
  ASSERT_TRUE(chunks.contains("tutorial_entrance") && chunks.contains("default_roof_1"));
  for (const auto& [name, use] : chunks) EXPECT_EQ(ChunkProblem(*engine, name, use.played), "") << use.config << ": " << name;
}

// The check above is only worth its pass if it fails where content is
// missing: a chunk name without its file, a chunk whose template is gone.
TEST_F(ChunkContentTest, AMissingChunkOrTemplateIsNamed) {
  EXPECT_EQ(ChunkProblem(*engine, "no_such_chunk", true), "names no chunk file");

  json table = json::parse(*Platform::Files::ReadText(kAssets / "Configs/ChunkPrefabConfig.json"));
  for (json& prefab : table.at("prefabs"))
    if (prefab.at("path").get<std::string>().ends_with("/Floor.prefab")) prefab["path"] = "Assets/Resources/Prefabs/Chunk/Gone.prefab";
  auto withoutFloor = std::make_shared<ChunkSaveSystem::ChunkPrefabConfig>(table.get<ChunkSaveSystem::ChunkPrefabConfig>());
  Game::GlobalSettings::SetChunkPrefabConfig(withoutFloor);
  const std::string problem = ChunkProblem(*engine, "tutorial_entrance", true);
  EXPECT_EQ(problem.substr(0, 7), "object ") << problem;
  EXPECT_NE(problem.find("names template 2, which is not built"), std::string::npos) << problem;
}

// A chunk seen from the level camera as a round turns it: the rig goes where
// the layout's update logic sends it, starts with its back along the chunk's
// start direction and turns as the camera mover does, a whole turn, while the
// round's own progress is read. Each counted enemy keeps the progress at
// which its centre first came inside the tap area.
class ChunkSightTest : public ChunkTests::PatternFlowFixture {
 protected:
  void SetUp() override {
    PatternFlowFixture::SetUp();
    ChunkSaveSystem::RegisterChunkTemplates();
    Game::RegisterShootingTemplates();
    CoverMode::RegisterChunkExtensions();
    // The enemies dress when they wake; their centre is the dressed body's.
    Game::Skins::SkinTemplates::EnsureRegistered();
    auto& res = engine->GetResources();
    Game::GlobalSettings::SetHealthConfig(res.Load<Game::HealthConfig>("Configs/HealthConfig"));
    Game::GlobalSettings::SetChunkPrefabConfig(res.Load<ChunkSaveSystem::ChunkPrefabConfig>("Configs/ChunkPrefabConfig"));
    shoot = res.Load<Game::Configs::ShootModeConfig>("Configs/ShootModeConfig");
    cottages = res.Load<Game::Configs::CottagesConfig>("Configs/CottagesConfig");
    ASSERT_TRUE(shoot && cottages);
    // The gameplay scene's camera: off the rig where the helicopter hovers,
    // its field of view fitted to the screen.
    camera->GetTransform().Parent()->SetLocalPosition(Game::kCameraOffset);
    camera->AddComponent<Game::CameraScaler>();
  }
  void TearDown() override {
    Game::GlobalSettings::SetChunkPrefabConfig(nullptr);
    Game::GlobalSettings::SetHealthConfig(nullptr);
    PatternFlowFixture::TearDown();
  }

  struct Sighting {
    std::string enemy;
    float firstShot = 0;  // progress of its first shot
    std::optional<float> seenAt;
    float inSightBeforeShot = 0;  // progress it spends inside the tap area, in clear sight, before it shoots
    int32_t health = 0;
  };

  std::vector<Sighting> Watch(const std::string& name, bool cottage) {
    const Game::GameMode mode = cottage ? Game::GameMode::Cottages : Game::GameMode::AroundTower;
    StartLevel(mode);
    std::vector<Sighting> out;
    auto bytes = Platform::Files::ReadBytes(kAssets / "ChunksData" / (name + ".bytes"));
    if (!bytes) {
      ADD_FAILURE() << "names no chunk file";
      return out;
    }
    auto built = ChunkSaveSystem::ChunkEditor::InstantiateChunk(*bytes, &gameRoot->GetTransform());
    auto* pattern = built.Ok() ? built.root->GetComponent<ChunkSaveSystem::PatternController>() : nullptr;
    if (!pattern) {
      ADD_FAILURE() << "does not build with its controller: " << built.error;
      return out;
    }
    Platform::Transform& t = pattern->GetTransform();
    if (cottage) {
      // Floor 0 of the cottages layout, at the first cottage point.
      t.SetRotation(cottages->GetRotation(0));
      const Platform::Vector3& offset = cottages->ChunkOffset();
      t.SetPosition(cottages->GetPosition(0) + offset.z * t.Forward() + offset.x * t.Right() + offset.y * t.Up());
    }
    Tick();
    std::vector<Game::Enemy*> enemies;
    built.root->GetComponentsInChildren<Game::Enemy>(enemies);
    std::vector<Game::Enemy*> counted;
    for (Game::Enemy* e : enemies) {
      if (!CountedOnEveryDifficulty(*e)) continue;
      counted.push_back(e);
      const float first = e->Phases().empty() ? e->ShootPercent() : e->Phases().front()._startShootPercent;
      out.push_back({Game::TransformExtension::GetFullPath(e->GetTransform()), first, std::nullopt, 0, e->MaxHealth()});
    }

    pattern->ActivatePhysics(true);  // as the start animation wakes the first chunk
    auto& progress = StartRound<Game::AroundTowerCurveProgress>();
    progress.SetCurrentPattern(pattern);
    auto logic = Game::ModeServicesFabric::GetPatternsUpdateLogic(mode, {}, {pattern}, rig->GetTransform());
    Platform::Transform& r = rig->GetTransform();
    constexpr float kStep = 1;  // degrees
    r.SetLocalPosition({logic->GetCameraX(pattern), logic->GetCameraY(pattern), logic->GetCameraZ(pattern)});
    const auto* bounds = built.root->GetComponent<ChunkSaveSystem::RoundPatternBounds>();
    // Half a step past the start: on the start itself rounding may read a whole turn.
    r.SetRotation(Platform::QuatFromEuler({0, YawOf(-bounds->PatternStartDirection()) - kStep / 2, 0}));
    const Game::ShootLogic gate(shoot->ScreenShootRect, shoot->ScreenShootRadius);
    auto* view = camera->GetComponent<Platform::Camera>();
    for (float turned = 0; turned < 360; turned += kStep) {
      progress.Update();
      for (size_t i = 0; i < counted.size(); ++i) {
        const Platform::Vector3 p = view->WorldToScreenPoint(counted[i]->Center());
        if (!(p.z > 0 && gate.InShootArea(p) && InClearSight(*counted[i]))) continue;
        if (!out[i].seenAt) out[i].seenAt = progress.PatternPercent();
        if (progress.PatternPercent() < out[i].firstShot) out[i].inSightBeforeShot += kStep / 360;
      }
      r.Rotate({0, -kStep, 0}, false);
    }
    EndLevel();
    engine->DestroyImmediate(built.root);
    return out;
  }

  // No wall, column or floor between the lens and the enemy's centre: the
  // solid layers a shot's aim stops at.
  bool InClearSight(const Game::Enemy& enemy) const {
    const Platform::Vector3 from = camera->GetTransform().Position();
    const Platform::Vector3 to = enemy.Center();
    const float distance = glm::length(to - from);
    return !Platform::Physics::Raycast(from, (to - from) / distance, distance, Game::LayerMaskCustom::HardAll,
                                       Platform::QueryTriggerInteraction::Ignore);
  }

  std::shared_ptr<const Game::Configs::ShootModeConfig> shoot;
  std::shared_ptr<const Game::Configs::CottagesConfig> cottages;
};

// How long a hurried player takes to down a character with the gun every
// player starts with: a tap every 0.2 s (as the recorded road taps), of which
// the gun takes those its shot interval allows, each a hit.
struct HurriedPlayer {
  static constexpr float kTapInterval = 0.2f;  // seconds
  int32_t damage = 0;
  float shotInterval = 0;  // seconds between the shots it gets

  [[nodiscard]] float KillSeconds(int32_t health) const {
    const int32_t shots = damage > 0 ? (health + damage - 1) / damage : 0;
    return static_cast<float>(shots) * shotInterval;
  }
};

HurriedPlayer StartingGunPlayer(Platform::Engine& engine) {
  auto weapons = engine.GetResources().Load<Game::Configs::WeaponCustomizationConfig>("Configs/WeaponCustomizationConfig");
  const auto skin = weapons ? weapons->GetSkinInfo(weapons->DefaultSkinId()) : nullptr;
  Platform::GameObject* model = skin ? engine.Instantiate(skin->Prefab()) : nullptr;
  const auto* gun = model ? model->GetComponent<Game::WeaponData>() : nullptr;
  HurriedPlayer player;
  if (gun) {
    player.damage = gun->Damage() * gun->BurstCount();
    // A tap inside the gun's interval is dropped: the next shot waits for the tap after it.
    const float taps = std::ceil(gun->ShootRate() / HurriedPlayer::kTapInterval - 1e-4f);
    player.shotInterval = std::max(1.0f, taps) * HurriedPlayer::kTapInterval;
  }
  if (model) engine.DestroyImmediate(model);
  return player;
}

TEST_F(ChunkSightTest, EveryClassicFloorHoldsACountedEnemyTheCameraBringsIntoTheTapArea) {
  for (const auto& [name, use] : ClassicChunks()) {
    if (!use.played) continue;
    SCOPED_TRACE(use.config + ": " + name);
    const auto seen = Watch(name, use.cottage);
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](auto& s) { return s.seenAt.has_value(); }))
        << "no counted enemy comes inside the tap area in a whole turn of the level camera";
  }
}

// An enemy that shoots before the player can first tap it downs the player
// on every attempt: the level can never be won.
TEST_F(ChunkSightTest, EveryCountedEnemyComesIntoTheTapAreaBeforeItShoots) {
  for (const auto& [name, use] : ClassicChunks()) {
    if (!use.played) continue;
    SCOPED_TRACE(use.config + ": " + name);
    for (const Sighting& s : Watch(name, use.cottage)) {
      if (!s.seenAt)
        ADD_FAILURE() << s.enemy << " never comes inside the tap area; it shoots at " << s.firstShot;
      else
        EXPECT_LT(*s.seenAt, s.firstShot) << s.enemy << " comes inside the tap area only after it shoots";
    }
  }
}

// A counted enemy must stay in the tap area, before its first shot, for as
// long as the hurried player needs to down it with the starting gun while the
// camera turns at its fastest; else it shoots first on every attempt (the
// boss floors lost 11 of 11 such runs). Stuns from hits and slow motion only
// give the player more time, so they are left out.
TEST_F(ChunkSightTest, EveryCountedEnemyIsInTheTapAreaLongEnoughForAHurriedKillBeforeItShoots) {
  const HurriedPlayer player = StartingGunPlayer(*engine);
  ASSERT_GT(player.damage, 0);
  ASSERT_GT(player.shotInterval, 0);
  const float degreesPerSecond = Game::Configs::RemoteConfigWrapper::DifficultyMax();
  for (const auto& [name, use] : ClassicChunks()) {
    if (!use.played) continue;
    SCOPED_TRACE(use.config + ": " + name);
    for (const Sighting& s : Watch(name, use.cottage)) {
      const float needed = player.KillSeconds(s.health) * degreesPerSecond / 360;
      EXPECT_GE(s.inSightBeforeShot, needed)
          << s.enemy << " (health " << s.health << ") is in the tap area for " << s.inSightBeforeShot
          << " of a turn before it shoots at " << s.firstShot << "; its kill takes " << needed;
    }
  }
}

}  // namespace
