/*
 * Builds small levels with the real generators and checks where floors, roofs and the camera base
 * end up. The fixture registers the chunk templates, sets up a world with one roof and starts the
 * level services. Generate then takes the generator for a mode, subscribes to its announcement and
 * ticks it until the level stands. The tests read the result from the generator's patterns and
 * from the children of the platform.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "chunks/templates/ChunkTemplates.h"
#include "core/configs/ChunkPrefabConfig.h"
#include "core/scene/SceneLinksAdapter.h"
#include "core/services/LevelServices.h"
#include "cover/tutorials/TutorialExtension.h"
#include "flow/generators/LayoutGenerators.h"
#include "flow/level/ModeServicesFabric.h"
#include "shooting/templates/ShootingTemplates.h"
#include "skins/content/SkinTemplates.h"

using namespace Game;
using FlowTest::FlowFixture;

namespace {

constexpr const char* kMiddle = "Assets/Resources/ChunksData/middle_1.bytes";
constexpr const char* kRoof = "Assets/Resources/ChunksData/default_roof_1.bytes";

class GeneratorTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    // A static initialised by a lambda runs once per process, so the templates are registered by
    // the first test only and not again by each SetUp.
    static const bool registered = [] {
      ChunkSaveSystem::RegisterChunkTemplates();
      RegisterShootingTemplates();
      CoverMode::RegisterChunkExtensions();
      Skins::SkinTemplates::EnsureRegistered();
      return true;
    }();
    (void)registered;
    GlobalSettings::SetChunkPrefabConfig(
        engine->GetResources().Load<ChunkSaveSystem::ChunkPrefabConfig>("Configs/ChunkPrefabConfig"));
    auto worlds = std::make_shared<Configs::WorldsConfig>();
    // Replaces the worlds of FlowFixture by a single one with a single roof, so the roof's name is
    // known and Roofs can search for it.
    nlohmann::json{{"infos", {{{"id", "default"}, {"roofs", {kRoof}}}}}}.get_to(*worlds);
    GlobalSettings::Worlds.SetWorldConfig(worlds);
    Make("SceneLinks")->AddComponent<DataStorage::SceneLinksAdapter>()->_isGameplayScene = true;
    platform = Make("GameRoot");
    // The platform stands at height 2, not 0, so a generator that ignored its position would miss
    // the heights expected below.
    platform->GetTransform().SetPosition({0, 2, 0});
    DataStorage::Data::Init();
    LevelServices::Init(true);
  }
  void TearDown() override {
    // The generator goes first, while the services and the data it was built on are still up.
    // These then close in the reverse order of SetUp.
    generator.reset();
    LevelServices::DeInit();
    DataStorage::Data::DeInit();
    GlobalSettings::SetChunkPrefabConfig(nullptr);
    FlowFixture::TearDown();
  }
  // Repeats the same middle chunk for each floor. With 0 floors the sequence is empty, which the
  // random level test relies on.
  static LevelPatterns Fixed(int floors) {
    auto config = std::make_shared<TutorialPatternsConfig>();
    nlohmann::json{{"patternsSequence", std::vector<std::string>(static_cast<size_t>(floors), kMiddle)}}.get_to(*config);
    return std::shared_ptr<const TutorialPatternsConfig>(config);
  }
  // Builds the level as the generation step does: a floor per tick, then the set-ups.
  void Generate(GameMode mode, int floors) {
    generator = ModeServicesFabric::GetLevelGenerator(mode, Fixed(floors), &platform->GetTransform(),
                                                      GlobalSettings::GameDifficulty::Normal, LevelType::Simple, 0);
    // Subscribed before the generation starts, so an announcement cannot be missed.
    generator->LevelGenerated.Add(Handler<>::Bind(owner, [this] { ++generated; }));
    generator->StartGeneration();
    // Three ticks more than there are floors leave room for the set-ups: 3 floors get 6 ticks.
    for (int i = 0; i < floors + 3; ++i) {
      Frames(1);
      generator->Update();
    }
    Frames(2);
  }
  // Looks only at direct children of the platform and finds roofs by object name.
  std::vector<Platform::GameObject*> Roofs() const {
    std::vector<Platform::GameObject*> out;
    for (Platform::Transform* child : platform->GetTransform().Children())
      if (child && child->GetGameObject().Name() == "default_roof_1") out.push_back(&child->GetGameObject());
    return out;
  }

  Platform::GameObject* platform = nullptr;
  std::shared_ptr<LevelGenerator> generator;
  HandlerOwner owner;
  int generated = 0;
};

TEST_F(GeneratorTest, ATowerStacksItsFloorsAndPutsTheRoofOnTop) {
  for (int floors : {1, 3}) {
    SCOPED_TRACE(floors);
    // Both passes share one fixture, so the count of the first pass has to be cleared.
    generated = 0;
    Generate(GameMode::AroundTower, floors);
    ASSERT_EQ(generator->CountFloors(), floors);
    const auto patterns = generator->Patterns();
    ASSERT_EQ(patterns.size(), static_cast<size_t>(floors));
    // Starts at the platform's height and adds each floor's size, so it is the expected base of
    // the next floor and, after the loop, of the roof.
    float height = 2;
    for (auto* p : patterns) {
      EXPECT_FLOAT_EQ(p->GetTransform().Position().y, height);
      // Without a size above zero, floors all lying at the same height would pass the check too.
      EXPECT_GT(p->ySize, 0);
      height += p->ySize;
    }
    const auto roofs = Roofs();
    ASSERT_EQ(roofs.size(), 1u) << "a level of one floor still gets its roof";
    EXPECT_FLOAT_EQ(roofs[0]->GetTransform().Position().y, height);
    EXPECT_EQ(generated, 1) << "announced once, after the last set-up";
    EXPECT_FLOAT_EQ(generator->GetBaseCameraPosition().y, height);
    generator->Update();
    Frames(2);
    EXPECT_EQ(generated, 1) << "ticks after that change nothing";
    // Clears the platform for the second pass, which would otherwise find the first tower's roof
    // as well and fail the count of one.
    for (Platform::Transform* child : platform->GetTransform().Children())
      if (child) engine->Destroy(&child->GetGameObject());
    Frames(1);
  }
}

TEST_F(GeneratorTest, AStreetPutsABuildingWithItsRoofEvery14Metres) {
  Generate(GameMode::BetweenBuildings, 3);
  const auto patterns = generator->Patterns();
  ASSERT_EQ(patterns.size(), 3u);
  // Measured from the last building, the one with the lowest x: building 1 stands 14 further and
  // building 0 stands 28 further.
  const float x0 = patterns[2]->GetTransform().Position().x;
  EXPECT_FLOAT_EQ(patterns[0]->GetTransform().Position().x - x0, 28);
  EXPECT_FLOAT_EQ(patterns[1]->GetTransform().Position().x - x0, 14);
  const auto roofs = Roofs();
  ASSERT_EQ(roofs.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // Each building is one floor high and starts at the platform, so its roof lies at 2 plus its
    // own size and not on a running sum.
    EXPECT_FLOAT_EQ(roofs[i]->GetTransform().Position().y, 2 + patterns[i]->ySize) << i;
    EXPECT_FLOAT_EQ(patterns[i]->GetTransform().Position().y, 2) << i;
  }
  EXPECT_FLOAT_EQ(generator->GetBaseCameraPosition().y, 2) << "the street's base is the platform";
  EXPECT_EQ(generated, 1);
}

TEST_F(GeneratorTest, ARoofOnlyListIsBuiltFromTheRandomLevels) {
  Generate(GameMode::AroundTower, 0);
  EXPECT_GT(generator->CountFloors(), 0) << "a level without a floor is replaced by a random one";
  EXPECT_EQ(generated, 1);
}

TEST_F(GeneratorTest, TheStartChunkIsHeldToTheFloors) {
  // The stored number is held to 1 to 3 and then subtracted from the 3 floors. So 1 gives index 2
  // and 3 gives 0, while 0 and -4 act as 1, and 9 acts as 3.
  const std::pair<int, int> cases[] = {{1, 2}, {3, 0}, {0, 2}, {9, 0}, {-4, 2}};
  for (auto [stored, index] : cases) {
    Var::SetStartFromChunk(stored);
    EXPECT_EQ(LevelGenerator::StartFloorIndex(3), index) << stored;
  }
  // Without floors there is no valid index, and -1 says so.
  EXPECT_EQ(LevelGenerator::StartFloorIndex(0), -1);
}

}  // namespace
