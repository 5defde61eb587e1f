/*
 * Plays whole rounds on packed chunk files in the tower, street and cottage modes. BuildLevel
 * builds and places the floors with one fixture enemy each, then Play runs the start animation and
 * works through the chunks from the last index down to 0. At each stop it compares the rig with
 * Expected, kills the enemy, lets the update logic finish the chunk and records the checkpoint.
 * The round must be started before the animation and the logic are fetched, and a chunk must be
 * active before it becomes the current pattern. A separate test builds the packed floor files one
 * by one and checks their components.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PatternFlowFixture.h"
#include "chunks/blocks/ChunkEditor.h"
#include "chunks/flow/PatternsUpdateLogic.h"
#include "chunks/flow/StartGameAnimation.h"
#include "chunks/templates/ChunkTemplates.h"
#include "core/configs/ChunkPrefabConfig.h"
#include "core/data/Var.h"
#include "cover/tutorials/TutorialExtension.h"
#include "flow/level/ModeServicesFabric.h"
#include "platform/engine/Files.h"
#include "shooting/templates/ShootingTemplates.h"
#include "platform/engine/DefaultAssets.h"

using namespace ChunkTests;
using ChunkSaveSystem::PatternController;

namespace {

class ClassicRunTest : public PatternFlowFixture {
 protected:
  void SetUp() override {
    PatternFlowFixture::SetUp();
    ChunkSaveSystem::RegisterChunkTemplates();
    Game::RegisterShootingTemplates();
    CoverMode::RegisterChunkExtensions();
    auto config = engine->GetResources().Load<ChunkSaveSystem::ChunkPrefabConfig>("Configs/ChunkPrefabConfig");
    ASSERT_TRUE(config);
    Game::GlobalSettings::SetChunkPrefabConfig(config);
    cottages = engine->GetResources().Load<Game::Configs::CottagesConfig>("Configs/CottagesConfig");
    ASSERT_TRUE(cottages);
  }
  void TearDown() override {
    // Undone before the base class tears the engine down, since the global would otherwise keep
    // this test's table.
    Game::GlobalSettings::SetChunkPrefabConfig(nullptr);
    PatternFlowFixture::TearDown();
  }
  Platform::GameObject* BuildChunk(const std::string& name) {
    auto bytes = engine->GetResources().Load<Platform::BytesAsset>("ChunksData/" + name);
    EXPECT_TRUE(bytes) << name;
    // EXPECT records the failure without stopping, so the null return is needed to keep the
    // missing bytes from being dereferenced; callers assert on the result.
    if (!bytes) return nullptr;
    auto built = ChunkSaveSystem::ChunkEditor::InstantiateChunk(*bytes, &gameRoot->GetTransform());
    EXPECT_TRUE(built.Ok()) << name << ": " << built.error;
    if (built.root) built.root->SetName(name);
    return built.root;
  }
  // The level generator's part: floors built, set up and placed; one fixture enemy each.
  void BuildLevel(Game::GameMode mode, const std::vector<std::string>& names) {
    StartLevel(mode);
    const size_t n = names.size();
    float height = 0;
    for (size_t i = 0; i < n; ++i) {
      Platform::GameObject* root = BuildChunk(names[i]);
      ASSERT_TRUE(root);
      auto* chunk = root->GetComponent<PatternController>();
      ASSERT_TRUE(chunk) << names[i];
      // StartInit measures ySize during the call, and the tower case below needs it at once to
      // place the next floor. The rest of the set-up waits for the Tick after the loop.
      chunk->StartInit(nullptr);
      EXPECT_GT(chunk->ySize, 0) << names[i];
      auto& t = root->GetTransform();
      switch (mode) {
        case Game::GameMode::AroundTower:
          // Each floor stands on the sum of the heights below it: heights of 3 and 4 put the first
          // three roots at y 0, 3 and 7. The last name is thus the top floor.
          t.SetPosition({0, height, 0});
          height += chunk->ySize;
          break;
        // Runs backwards in steps of 12: with three chunks, indices 0, 1 and 2 get x 24, 12 and 0,
        // so the chunk played first stands at the origin.
        case Game::GameMode::BetweenBuildings: t.SetPosition({12.0f * static_cast<float>(n - 1 - i), 0, 0}); break;
        default:
          t.SetPositionAndRotation(cottages->GetPosition(static_cast<int>(i)), cottages->GetRotation(static_cast<int>(i)));
      }
      FixtureEnemy* enemy = AddEnemy(*chunk);
      // The same enemy goes into the map the update logic works from and into the list the test
      // kills by index.
      enemies[chunk].emplace_back(*enemy);
      fixtureEnemies.push_back(enemy);
      chunks.push_back(chunk);
    }
    // One frame completes the set-up of all chunks, since each StartInit was called before it.
    Tick();
    for (auto* chunk : chunks) ASSERT_TRUE(chunk->IsInitialised());
  }
  // Index of the lowest active chunk, or -1 when none is active, which is passed on to the update
  // logic as it is.
  int FirstActive() const {
    for (size_t i = 0; i < chunks.size(); ++i)
      if (!chunks[i]->isInactivePattern) return static_cast<int>(i);
    return -1;
  }
  // Where the rig waits at chunk k.
  Platform::Vector3 Expected(Game::GameMode mode, size_t k) const {
    const auto& t = chunks[k]->GetTransform();
    // Tower: on the axis at the floor's height. Street: at the x where the chunk's progress
    // starts. Cottages: the offset is turned with the house and subtracted, so an unrotated house
    // at x 10, z 20 with an offset of x 1, z 5 expects x 9, z 15; the height comes from the
    // separate camera offset.
    switch (mode) {
      case Game::GameMode::AroundTower: return {0, t.Position().y, 0};
      case Game::GameMode::BetweenBuildings:
        return {chunks[k]->GetGameObject().GetComponent<ChunkSaveSystem::StraightPatternBounds>()->PatternStart(),
                t.Position().y, 0};
      default: {
        const Platform::Vector3 c = cottages->ChunkOffset();
        const Platform::Vector3 p = t.Position();
        return {p.x - t.Right().x * c.x - t.Forward().x * c.z, p.y + cottages->CameraOffset().y,
                p.z - t.Right().z * c.x - t.Forward().z * c.z};
      }
    }
  }

  void Play(Game::GameMode mode, const std::vector<std::string>& names) {
    BuildLevel(mode, names);
    // The cottages use the tower's kind of progress; the street alone has its own.
    if (mode == Game::GameMode::BetweenBuildings)
      StartRound<Game::BetweenBuildingsCurveProgress>();
    else
      StartRound<Game::AroundTowerCurveProgress>();
    auto* progress = Game::GameServices::CurveProgress<Game::CurveProgress>();
    // Known starting value for the checkpoint, which the finished chunks then raise.
    Game::Var::SetStartFromChunk(1);

    // Just the tower's start animation is given a facing, taken from the last chunk because that
    // is where play begins. The other modes pass it empty.
    std::optional<float> facing;
    if (mode == Game::GameMode::AroundTower)
      facing = ChunkSaveSystem::StartAroundTowerGameAnimation::TargetFacing(*chunks.back());
    auto animation = Game::ModeServicesFabric::GetStartGameAnimation(mode, chunks, rig->GetTransform(), facing);
    bool started = false;
    animation->Play([&] { started = true; });
    // The cap turns an animation that never calls back into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 600 && !started; ++i) Tick();
    ASSERT_TRUE(started);
    // Relies on the start having activated a chunk: -1 cast to size_t would index far outside the
    // list.
    progress->SetCurrentPattern(chunks[static_cast<size_t>(FirstActive())]);

    auto logic = Game::ModeServicesFabric::GetPatternsUpdateLogic(mode, enemies, chunks, rig->GetTransform());
    const size_t n = chunks.size();
    std::vector<int> checkpoints;
    // Testing before decrementing lets the unsigned index reach 0 without wrapping: three chunks
    // give 2, 1, 0.
    for (size_t k = n; k-- > 0;) {
      SCOPED_TRACE("chunk " + std::to_string(k));
      // Wait out the transit to chunk k.
      for (int i = 0; i < 1200 && (progress->InTransition() || chunks[k]->isInactivePattern); ++i) {
        Tick();
        logic->UpdatePatterns(FirstActive());
      }
      ASSERT_FALSE(progress->InTransition());
      ASSERT_EQ(FirstActive(), static_cast<int>(k));
      const Platform::Vector3 at = rig->GetTransform().LocalPosition();
      const Platform::Vector3 expected = Expected(mode, k);
      EXPECT_NEAR(at.x, expected.x, 1e-2f);
      EXPECT_NEAR(at.y, expected.y, 1e-2f);
      EXPECT_NEAR(at.z, expected.z, 1e-2f);
      EXPECT_EQ(progress->CurrentChunk(), chunks[k]);

      // One more round of updates with the enemy alive shows that arriving does not finish a chunk
      // by itself.
      Tick();
      logic->UpdatePatterns(FirstActive());
      EXPECT_FALSE(chunks[k]->IsFinished()) << "its enemy still stands";
      fixtureEnemies[k]->killed = true;
      // No frame passes between the kill and this call, so the logic itself has to notice the
      // death and finish the chunk.
      logic->UpdatePatterns(FirstActive());
      ASSERT_TRUE(chunks[k]->IsFinished());
      // The last chunk, index 0, has no next one to start from and is left out. With three chunks
      // the values read after k = 2 and k = 1 must be 2 and 3.
      if (k > 0) checkpoints.push_back(Game::Var::StartFromChunk());
    }
    for (auto* chunk : chunks) EXPECT_TRUE(chunk->IsFinished());
    std::vector<int> expectedCheckpoints;
    for (size_t s = 2; s <= n; ++s) expectedCheckpoints.push_back(static_cast<int>(s));
    EXPECT_EQ(checkpoints, expectedCheckpoints);
  }

  std::shared_ptr<const Game::Configs::CottagesConfig> cottages;
  // Shares its index with fixtureEnemies: entry k of both belongs to the same floor. The scene
  // owns the objects; these are plain pointers.
  std::vector<PatternController*> chunks;
  ChunkSaveSystem::PatternEnemies enemies;
  std::vector<FixtureEnemy*> fixtureEnemies;
};

TEST_F(ClassicRunTest, ThreeFloorTower) {
  // Listed from the ground up, so middle_1 is the top floor and is played first.
  Play(Game::GameMode::AroundTower, {"middle_hstg_1", "boss_1", "middle_1"});
}

TEST_F(ClassicRunTest, Street) { Play(Game::GameMode::BetweenBuildings, {"middle_1", "boss_1", "middle_hstg_1"}); }

// One file built three times still gives three separate chunks, because the enemies are keyed by
// controller and not by name.
TEST_F(ClassicRunTest, Cottages) { Play(Game::GameMode::Cottages, {"cottage_1", "cottage_1", "cottage_1"}); }

// Every packed floor has its controller and both bounds; roofs and cover levels have none.
TEST_F(ClassicRunTest, EveryPackedFloorCarriesItsControllerAndBothBounds) {
  StartLevel(Game::GameMode::AroundTower);
  int floors = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(Platform::DefaultAssetsRoot()) / "ChunksData")) {
    const std::string name = e.path().stem().string();
    // Filters on the file name without its extension, as BuildChunk takes it.
    if (name.find("roof") != std::string::npos || name.starts_with("cover_")) continue;
    SCOPED_TRACE(name);
    Platform::GameObject* root = BuildChunk(name);
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->GetComponent<PatternController>());
    EXPECT_TRUE(root->GetComponent<ChunkSaveSystem::RoundPatternBounds>());
    EXPECT_TRUE(root->GetComponent<ChunkSaveSystem::StraightPatternBounds>());
    ++floors;
  }
  // Keeps the test from passing when the folder holds too few floors to check.
  EXPECT_GE(floors, 6);
}

}  // namespace
