// The tutorials the authored chunks place, as play loads them: the cover
// levels' zones, each of its type and pointing at the thing it was placed by;
// the armored tutorial; the energy tutorial chunks' sphere.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "../../support/EngineFixture.h"
#include "chunks/blocks/ChunkEditor.h"
#include "chunks/props/Glass.h"
#include "chunks/templates/ChunkTemplates.h"
#include "core/contracts/IEnergySphere.h"
#include "core/configs/ChunkPrefabConfig.h"
#include "core/configs/HealthConfig.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/utils/Layers.h"
#include "cover/chunks/CoverModeExtension.h"
#include "cover/obstacles/Obstacles.h"
#include "cover/tutorials/ArmoredTutorial.h"
#include "cover/tutorials/CoverModeTutorial.h"
#include "cover/tutorials/CoverTutorialLogics.h"
#include "cover/tutorials/EnergySphereTutorial.h"
#include "cover/tutorials/TutorialExtension.h"
#include "cover/tutorials/TutorialMessageLink.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Scenes.h"
#include "platform/physics/BoxCollider.h"
#include "shooting/explosions/Explosive.h"
#include "shooting/templates/ShootingTemplates.h"
#include "skins/content/SkinTemplates.h"

namespace {

using CoverMode::TutorialType;

// Accepts each message but drops its close handler, so a tutorial shown in these tests stays open.
// They look only at what was placed and what was targeted.
class Host final : public CoverMode::ITutorialMessageHost {
 public:
  bool Show(Game::Handler<>) override { return true; }
  void Init(const Platform::Vector3&, const std::string&, bool) override {}
  void SetPosition(const Platform::Vector3&) override {}
  void Hide() override {}
};

class CoverLevelTutorialsTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The templates and extensions are registered before a test builds its chunk, since the packed
    // data is turned into objects through them.
    ChunkSaveSystem::RegisterChunkTemplates();
    Game::RegisterShootingTemplates();
    CoverMode::RegisterChunkExtensions();
    Game::Skins::SkinTemplates::EnsureRegistered();
    Game::GlobalSettings::SetHealthConfig(engine->GetResources().Load<Game::HealthConfig>("Configs/HealthConfig"));
    auto config = engine->GetResources().Load<ChunkSaveSystem::ChunkPrefabConfig>("Configs/ChunkPrefabConfig");
    // A fatal failure here makes the framework skip the test body, while TearDown still runs. That
    // is why TearDown resets everything without asking how far the set-up came.
    ASSERT_TRUE(config);
    Game::GlobalSettings::SetChunkPrefabConfig(config);
    // The shared links are static. They are cleared before and after each test, so that none
    // carries over from another level.
    CoverMode::CoverModeExtension::SetSharedLinks(nullptr);
    Game::LevelServices::Init(false);
    CoverMode::TutorialMessageLink::Install(std::make_unique<Host>());
  }
  void TearDown() override {
    CoverMode::TutorialMessageLink::Install(nullptr);
    Game::LevelServices::DeInit();
    Game::GlobalEventDispatcher::Instance().Clear();
    CoverMode::CoverModeExtension::SetSharedLinks(nullptr);
    Game::GlobalSettings::SetChunkPrefabConfig(nullptr);
    Game::GlobalSettings::SetHealthConfig(nullptr);
    EngineTest::TearDown();
  }
  // Builds the packed chunk `name` under a holder of its own and runs its
  // start-up; the holder, or null when it does not build.
  Platform::GameObject* Build(const std::string& name) {
    auto bytes = Platform::Files::ReadBytes(Platform::DefaultAssetsRoot() / "ChunksData" / (name + ".bytes"));
    // A non-fatal check followed by a return, because the fatal ASSERT macros cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(bytes) << name;
    if (!bytes) return nullptr;
    Platform::GameObject* holder = Make("Level");
    auto built = ChunkSaveSystem::ChunkEditor::InstantiateChunk(*bytes, &holder->GetTransform());
    EXPECT_TRUE(built.Ok()) << built.error;
    // The frame runs even after a failed build. The result is judged on the line below, and a
    // failed holder is left to the engine's teardown.
    Frames(1);
    return built.Ok() ? holder : nullptr;
  }
  // The level's zones by type, once built and started.
  std::map<TutorialType, CoverMode::CoverModeTutorial*> Zones(const std::string& name) {
    // A failed build gives an empty map, so the caller's size check stops the test before it looks
    // up a zone.
    if (!Build(name)) return {};
    std::vector<CoverMode::CoverModeTutorial*> found;
    // The search covers the whole engine and not just the new holder, so a test should build one
    // level only, or the zones of both would mix.
    engine->FindObjectsOfType(found);
    std::map<TutorialType, CoverMode::CoverModeTutorial*> out;
    for (auto* z : found) {
      // Emplace keeps the first zone of a type and reports the second, where an assignment would
      // silently replace it.
      EXPECT_TRUE(out.emplace(z->Type(), z).second) << "two zones of type " << static_cast<int>(z->Type());
    }
    return out;
  }
  // The hostage's stand-in walks into the zone.
  void Enter(CoverMode::CoverModeTutorial& zone) {
    Platform::GameObject* hostage = Make("Walker");
    // The layer is what marks the walker as the hostage, so it is set before the collider reaches
    // the zone. The trigger is called directly, with no physics step involved.
    hostage->SetLayer(Game::LayerIndex(Game::Layers::Hostage));
    zone.OnTriggerEnter(*hostage->AddComponent<Platform::BoxCollider>());
  }
};

TEST_F(CoverLevelTutorialsTest, LevelOnePointsAtTheFirstBarrelAndTheFirstPane) {
  auto zones = Zones("cover_level_1");
  ASSERT_EQ(zones.size(), 3u);
  // These checks guard the lookups below: operator[] on a missing type would insert a null zone,
  // and Enter would then dereference it.
  ASSERT_TRUE(zones.contains(TutorialType::CoverModeKillEnemy));
  ASSERT_TRUE(zones.contains(TutorialType::CoverModeExplosion));
  ASSERT_TRUE(zones.contains(TutorialType::CoverModeBrokeGlass));
  EXPECT_NE(dynamic_cast<CoverMode::CoverModeSoftTutorial*>(zones[TutorialType::CoverModeBrokeGlass]), nullptr);

  CoverMode::CoverModeTutorial* glass = zones[TutorialType::CoverModeBrokeGlass];
  // The target is read only after the zone has been entered.
  Enter(*glass);
  auto* glassLogic = dynamic_cast<CoverMode::CoverModeBrokeGlassTutorial*>(glass->Logic());
  ASSERT_NE(glassLogic, nullptr);
  ASSERT_NE(glassLogic->TargetGlass(), nullptr);
  // The pane is recognised by its place along the level. If the authored chunk is moved, this
  // number has to move with it.
  EXPECT_EQ(glassLogic->TargetGlass()->GetTransform().Position().z, 35) << "Pane_1";
  ASSERT_TRUE(glassLogic->Showing()) << "the hit box stands in for the pane";
  const Platform::Transform* box = glassLogic->GetTutorialTarget();
  ASSERT_NE(box, nullptr);
  // The target is the box and not the pane, yet it has to sit exactly on the pane's centre for the
  // message to point at the right spot.
  EXPECT_EQ(box->Position(), glassLogic->TargetGlass()->GetCenter());
  EXPECT_EQ(box->GetGameObject().Layer(), Game::LayerIndex(Game::Layers::HardCustomInteraction));

  CoverMode::CoverModeTutorial* explosion = zones[TutorialType::CoverModeExplosion];
  Enter(*explosion);
  auto* logic = dynamic_cast<CoverMode::CoverModeExplosiveTutorial*>(explosion->Logic());
  ASSERT_NE(logic, nullptr);
  ASSERT_NE(logic->TargetExplosive(), nullptr);
  // As with the pane, depth tells the barrels apart: 45 belongs to the first one.
  EXPECT_EQ(logic->TargetExplosive()->GetTransform().Position().z, 45) << "Barrel_1";
}

TEST_F(CoverLevelTutorialsTest, LevelTwoPointsAtTheNearestObstacleAndTheSecondBarrel) {
  auto zones = Zones("cover_level_2");
  ASSERT_EQ(zones.size(), 2u);
  ASSERT_TRUE(zones.contains(TutorialType::CoverModeObstacle));
  ASSERT_TRUE(zones.contains(TutorialType::CoverModeCrushing));
  CoverMode::CoverModeTutorial* obstacle = zones[TutorialType::CoverModeObstacle];
  Enter(*obstacle);
  auto* obstacleLogic = dynamic_cast<CoverMode::CoverModeObstacleTutorial*>(obstacle->Logic());
  ASSERT_NE(obstacleLogic, nullptr);
  // The nearest obstacle to the zone: the bridge once it carries its logic.
  std::vector<Game::ObstacleLogicBase*> obstacles;
  engine->FindObjectsOfType(obstacles);
  // With an empty list min_element returns the end iterator, and dereferencing it below would be
  // undefined.
  ASSERT_FALSE(obstacles.empty());
  const Platform::Vector3 at = obstacle->GetTransform().Position();
  // The expected obstacle is worked out here from plain distances to the zone, so the test does
  // not lean on the logic's own search. On a tie the first one found wins.
  const Game::ObstacleLogicBase* nearest = *std::min_element(obstacles.begin(), obstacles.end(), [&](auto* a, auto* b) {
    return glm::length(a->GetTransform().Position() - at) < glm::length(b->GetTransform().Position() - at);
  });
  // Compared by address, so another obstacle at the same position would not pass.
  EXPECT_EQ(obstacleLogic->GetTutorialTarget(), &nearest->GetTransform());

  CoverMode::CoverModeTutorial* crushing = zones[TutorialType::CoverModeCrushing];
  Enter(*crushing);
  // The crushing zone's logic passes the same cast as the explosion zone's, so its target is also
  // read as an explosive.
  auto* logic = dynamic_cast<CoverMode::CoverModeExplosiveTutorial*>(crushing->Logic());
  ASSERT_NE(logic, nullptr);
  ASSERT_NE(logic->TargetExplosive(), nullptr);
  EXPECT_EQ(logic->TargetExplosive()->GetTransform().Position().z, 88) << "Barrel_2";
}

// The first armored chunk teaches the armored enemy.
TEST_F(CoverLevelTutorialsTest, ArmoredOneCarriesTheArmoredTutorial) {
  // The null check comes first: without it a chunk that failed to build would look like one that
  // lacks the tutorial.
  ASSERT_NE(Build("armored_1"), nullptr);
  EXPECT_NE(engine->FindObjectOfType<CoverMode::ArmoredTutorial>(), nullptr);
}

// A minimal sphere that counts its Init calls. It is a component so that it can sit on the
// prefab's object and be found there, and an IEnergySphere so that the code under test can drive
// it.
class Sphere final : public Platform::Component, public Game::IEnergySphere {
 public:
  void Init(const Platform::Vector3&) override { ++inits; }
  void Hide() override {}
  [[nodiscard]] Game::HandlerList<>& CollectedEvent() noexcept override { return collected; }
  Game::HandlerList<> collected;
  int inits = 0;
};

// The chunks the level generator swaps in while a live event runs: the
// meta-game's sphere, carrying its tutorial from three tenths of the chunk.
TEST_F(CoverLevelTutorialsTest, TheEnergyTutorialChunksCarryTheSphereAndItsTutorial) {
  // The meta-game's sphere as the game registers it at start-up.
  Platform::Registry::Instance().RegisterTemplate("Prefabs/EnergySphere/Energy_Sphere", [] {
    Platform::GameObject* go = Platform::Engine::Current().CreateGameObject("Energy_Sphere");
    go->AddComponent<Sphere>();
    return go;
  });
  for (const char* name : {"Tutorial_event_Ek_cot_116", "Tutorial_event_Ek_midl_20"}) {
    SCOPED_TRACE(name);
    Platform::GameObject* holder = Build(name);
    ASSERT_NE(holder, nullptr);
    std::vector<CoverMode::EnergySphereTutorial*> tutorials;
    engine->FindObjectsOfType(tutorials);
    // Exactly one: a second would mean that the chunk places two, or that the previous round's
    // objects are still alive.
    ASSERT_EQ(tutorials.size(), 1u);
    EXPECT_FLOAT_EQ(tutorials[0]->StartProgress(), 0.3f);
    const auto* sphere = tutorials[0]->GetGameObject().GetComponent<Sphere>();
    ASSERT_NE(sphere, nullptr);
    // Once and no more, so the count catches both a sphere that was never set up and one set up
    // twice.
    EXPECT_EQ(sphere->inits, 1) << "its flight box is set around its chunk";
    // The search above covers the whole engine, so the first chunk must be gone, with a frame to
    // complete the removal, before the second is counted. Otherwise the second round would find
    // two tutorials.
    Platform::Destroy(holder);
    Frames(1);
  }
}

}  // namespace
