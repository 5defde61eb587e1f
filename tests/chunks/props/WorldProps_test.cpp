// Decor bound to the level's world and the distant background.
#include <nlohmann/json.hpp>

#include "PropFixtures.h"
#include "chunks/props/WorldProps.h"
#include "core/data/Var.h"
#include "core/levels/LevelChoice.h"

namespace PropTests {
namespace {

// Switches the current world and checks that decor and backgrounds follow it. The fixture
// registers empty backdrop templates, installs a config with worlds A and B, and puts in this
// level choice, which calls every level simple and has no tutorials. ChooseWorld then drives the
// decor, while the background loaders wait for their own event on the bus.
class PlainLevels final : public Game::ILevelChoice {
 public:
  Game::LevelType GetLevelType(int32_t, bool) override { return Game::LevelType::Simple; }
  std::shared_ptr<const Game::TutorialPatternsConfig> GetTutorialLevel(int32_t) override { return nullptr; }
};

class WorldPropsTest : public LevelPropTest {
 protected:
  void SetUp() override {
    LevelPropTest::SetUp();
    auto& registry = Platform::Registry::Instance();
    // The registry is shared between tests, so a name registered by an earlier one is left alone.
    for (const char* name : {"Backdrops/A", "Backdrops/AStart", "Backdrops/B"})
      if (!registry.HasTemplate(name))
        registry.RegisterTemplate(name, [name] { return Platform::Engine::Current().CreateGameObject(name); });
    auto worlds = std::make_shared<Game::Configs::WorldsConfig>();
    // The config holds full asset paths, while templates go by the short name:
    // Assets/Resources/Backdrops/A.prefab is loaded as Backdrops/A.
    nlohmann::json{{"infos",
                    {{{"id", "A"},
                      {"background", "Assets/Resources/Backdrops/A.prefab"},
                      {"backgroundStart", "Assets/Resources/Backdrops/AStart.prefab"}},
                     {{"id", "B"}, {"background", "Assets/Resources/Backdrops/B.prefab"}}}}}
        .get_to(*worlds);
    Game::GlobalSettings::Worlds.SetWorldConfig(worlds);
    Game::LevelChoice::Install(&levels);
    ChooseWorld("A");
  }
  void TearDown() override {
    // The level choice is a member of this fixture, so the installed pointer must be cleared
    // before the fixture goes.
    Game::LevelChoice::Install(nullptr);
    LevelPropTest::TearDown();
  }
  static void ChooseWorld(const char* id) {
    Game::Var::SetCurrentWorld(id);
    Game::DataStorage::Data::LevelState().UpdateWorld();
  }
  PlainLevels levels;
};

TEST_F(WorldPropsTest, WorldDecorShowsOnlyInItsWorldAndNeverWithDecorSwitchedOff) {
  Game::DataStorage::Data::LevelState().LevelStarted = true;
  auto* go = Make("Palm");
  auto* decor = go->AddComponent<Game::WorldMonoObject>();
  decor->SetWorldId("A");
  Tick(1);
  EXPECT_TRUE(go->ActiveSelf());
  ChooseWorld("B");
  EXPECT_FALSE(go->ActiveSelf());
  // The palm is inactive by now, so it must keep listening while hidden or it could never come
  // back.
  ChooseWorld("A");
  EXPECT_TRUE(go->ActiveSelf());
  Game::GlobalSettings::Switches.PerformanceTurnOff = true;
  // Choosing the same world again makes the decor look at the switch, which was changed without
  // any event.
  ChooseWorld("A");
  EXPECT_FALSE(go->ActiveSelf());
  engine->Destroy(go);
  Tick(1);
  EXPECT_EQ(Game::GlobalEventDispatcher::Instance().ListenerCount<Game::Events::WorldUpdatedEvent>(), 0u);
}

TEST_F(WorldPropsTest, EachBackgroundEventLeavesExactlyOneBackgroundOfTheCurrentWorld) {
  auto* far = Make("Far");
  far->AddComponent<Game::BackgroundPartLoader>();
  auto* start = Make("Start");
  start->AddComponent<Game::BackgroundPartLoader>()->SetStartPart(true);
  auto& bus = Game::GlobalEventDispatcher::Instance();
  bus.Dispatch(Game::UpdateWorldBackgroundEvent{});
  ChooseWorld("B");
  // Two events come before a single tick, so the background of A has to be gone as well as that of
  // B added.
  bus.Dispatch(Game::UpdateWorldBackgroundEvent{});
  Tick(1);
  ASSERT_EQ(far->GetTransform().ChildCount(), 1u);
  EXPECT_EQ(far->GetTransform().GetChild(0)->GetGameObject().Name(), "Backdrops/B(Clone)");
  EXPECT_EQ(start->GetTransform().ChildCount(), 0u);  // world B has no start part
  ChooseWorld("A");
  bus.Dispatch(Game::UpdateWorldBackgroundEvent{});
  Tick(1);
  ASSERT_EQ(start->GetTransform().ChildCount(), 1u);
  EXPECT_EQ(start->GetTransform().GetChild(0)->GetGameObject().Name(), "Backdrops/AStart(Clone)");
  engine->Destroy(far);
  engine->Destroy(start);
  Tick(1);
  EXPECT_EQ(bus.ListenerCount<Game::UpdateWorldBackgroundEvent>(), 0u);
}

}  // namespace
}  // namespace PropTests
