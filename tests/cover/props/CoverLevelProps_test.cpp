// The street props of the authored cover levels, met by the hostage on its
// run: loaded through the chunk loader with the game's templates, the level
// services ticking, terrorists off so the run is the hostage's alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <set>
#include <string>
#include <vector>

#include "../AuthoredLevelFixture.h"
#include "cover/obstacles/Obstacles.h"
#include "chunks/blocks/ChunkEditor.h"
#include "chunks/props/PlowParts.h"
#include "chunks/props/WorldProps.h"
#include "chunks/templates/ChunkTemplates.h"
#include "core/audio/AudioManager.h"
#include "core/configs/ChunkPrefabConfig.h"
#include "core/configs/HealthConfig.h"
#include "core/data/Var.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/ShouldExplodeEvent.h"
#include "core/events/UpdateWorldBackgroundEvent.h"
#include "core/levels/LevelChoice.h"
#include "core/palette/WorldPaletteChanger.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/scene/SceneLinksAdapter.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/WorldsSettings.h"
#include "cover/chunks/CoverModeExtension.h"
#include "cover/level/CoverPatternController.h"
#include "cover/props/CoverProps.h"
#include "cover/props/ExplosiveCover.h"
#include "cover/props/PlowSkinRagdoll.h"
#include "cover/reach/BookingManager.h"
#include "cover/runners/RunnerController.h"
#include "cover/templates/CoverPropTemplates.h"
#include "cover/templates/CoverRunnerTemplates.h"
#include "cover/tutorials/TutorialExtension.h"
#include "flow/backdrop/WorldTemplates.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Files.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Render.h"
#include "shooting/templates/ShootingTemplates.h"
#include "skins/content/SkinTemplates.h"

namespace {

using namespace ChunkSaveSystem;
using Game::GlobalEventDispatcher;
using Platform::GameObject;

// The explosive lists the level asked to set off, in order.
struct Explosions : Game::HandlerOwner {
  std::vector<std::vector<Game::Explosive*>> asked;
  Explosions() { GlobalEventDispatcher::Instance().AddListener(*this, &Explosions::On); }
  void On(const Game::ShouldExplodeEvent& e) { asked.emplace_back(e.Explosives.begin(), e.Explosives.end()); }
};

class CoverLevelPropsTest : public CoverTests::AuthoredLevelTest {
 protected:
  CoverLevelPropsTest() : AuthoredLevelTest(false) {}
  void SetUp() override {
    AuthoredLevelTest::SetUp();
    Game::AudioManager::Create();
  }
  void ForgetWatchers() override {
    explosions.reset();
    Game::WorldPaletteChanger::SetWorldSource({});
  }

  // Builds `name` and starts its run; null when it does not build.
  Game::CoverPatternController* Start(const std::string& name) {
    auto bytes = Platform::Files::ReadBytes(Platform::DefaultAssetsRoot() / "ChunksData" / (name + ".bytes"));
    EXPECT_TRUE(bytes) << name;
    if (!bytes) return nullptr;
    explosions = std::make_unique<Explosions>();
    GameObject* holder = Make("Level");
    ChunkBuildResult built = ChunkEditor::InstantiateChunk(*bytes, &holder->GetTransform());
    EXPECT_TRUE(built.Ok()) << name << ": " << built.error;
    if (!built.Ok()) return nullptr;
    root = built.root;
    auto* level = root->GetComponent<Game::CoverPatternController>();
    Tick(1);
    level->StartLevel();
    // Obstacles open at once: these runs are about the props on the way.
    std::vector<Game::ObstacleLogicBase*> obstacles;
    root->GetComponentsInChildren<Game::ObstacleLogicBase>(obstacles, true);
    for (Game::ObstacleLogicBase* obstacle : obstacles)
      if (auto* button = dynamic_cast<Game::ButtonAnyActivated*>(obstacle->Button()))
        button->Shoot(1, button->GetCenter(), {0, 0, 1});
    return level;
  }

  void Tick(int n) {
    for (int i = 0; i < n; ++i) {
      Game::LevelServices::Update();
      engine->Step(TestSupport::kFrame);
      NoteSounds();
    }
  }
  // Runs until the hostage is past `z` (at most a minute and a half); whether it got there.
  bool RunPast(Game::AgentRunnerController& hostage, float z) {
    for (int i = 0; i < 90 * 60 && hostage.GetTransform().Position().z <= z; ++i) Tick(1);
    return hostage.GetTransform().Position().z > z;
  }

  // The level's prop of that template nearest `z` along the street.
  GameObject* Find(const char* templateName, float z) const {
    GameObject* best = nullptr;
    for (Platform::Transform* child : root->GetTransform().Children()) {
      if (child->GetGameObject().Name() != templateName) continue;
      if (!best || std::abs(child->Position().z - z) < std::abs(best->GetTransform().Position().z - z))
        best = &child->GetGameObject();
    }
    return best;
  }
  std::vector<GameObject*> Children(GameObject& go, const char* prefix) const {
    std::vector<GameObject*> out;
    for (Platform::Transform* child : go.GetTransform().Children())
      if (child->GetGameObject().Name().starts_with(prefix)) out.push_back(&child->GetGameObject());
    return out;
  }

  // Effects the audio manager has sounded so far, by clip name.
  void NoteSounds() {
    Game::AudioManager* audio = Game::AudioManager::Instance();
    if (!audio) return;
    std::vector<Platform::AudioSource*> sources;
    audio->GetGameObject().GetComponents(sources);
    for (auto* s : sources)
      if (s->IsPlaying() && s->clip) sounds.insert(s->clip->Name());
  }
  bool Sounded(const std::string& effect) const {
    return std::any_of(sounds.begin(), sounds.end(),
                       [&](const std::string& s) { return s.find(effect) != std::string::npos; });
  }

  std::unique_ptr<Explosions> explosions;
  GameObject* root = nullptr;
  std::set<std::string> sounds;
};

// The two levels with their props, and where the hostage meets them.
struct Level {
  const char* name;
  float cratesZ, trapZ;
};
const Level kLevels[] = {{"cover_level_1", 58, 130}, {"cover_level_3", 62, 128}};

class CoverLevelPropsEachLevel : public CoverLevelPropsTest, public ::testing::WithParamInterface<Level> {};

// The plow trailing the hostage breaks each stack of crates it passes: the
// stack gives way to its loose crates, which drop after their short wait
// and are gone once their time is up.
TEST_P(CoverLevelPropsEachLevel, ThePlowBreaksTheCratesBehindTheHostageAndTheirPiecesDropAndGo) {
  const Level& c = GetParam();
  Game::CoverPatternController* level = Start(c.name);
  ASSERT_TRUE(level);
  Game::AgentRunnerController* hostage = level->Agent();
  GameObject* crates = Find("CoverCrates", c.cratesZ);
  ASSERT_TRUE(hostage && crates);
  Platform::Transform* stackT = crates->GetTransform().Find("Stack");
  ASSERT_TRUE(stackT);
  GameObject* stack = &stackT->GetGameObject();
  const auto pieces = Children(*crates, "Crate_");
  ASSERT_EQ(pieces.size(), 3u);
  ASSERT_TRUE(RunPast(*hostage, c.cratesZ - 3));
  EXPECT_TRUE(stack->ActiveSelf()) << "whole while the hostage is still short of it";
  ASSERT_TRUE(RunPast(*hostage, c.cratesZ + 1.5f));
  EXPECT_FALSE(stack->ActiveSelf()) << "broken as the near box passes";
  for (GameObject* p : pieces) EXPECT_TRUE(p->ActiveSelf()) << p->Name();
  const float restY = pieces.back()->GetTransform().Position().y;
  // Past the far box (2.5 m back, 1 m deep) and the longest wait, every crate has dropped.
  ASSERT_TRUE(RunPast(*hostage, c.cratesZ + 4.5f));
  Tick(static_cast<int>(CoverMode::kCratePieceDelay * 60) + 2);
  for (GameObject* p : pieces) {
    EXPECT_TRUE(p->GetComponent<Game::ActivatedByPlowChild>()->IsActivated()) << p->Name();
    EXPECT_FALSE(p->GetComponent<Platform::Rigidbody>()->IsKinematic()) << p->Name() << " still hangs";
  }
  Tick(20);
  EXPECT_LT(pieces.back()->GetTransform().Position().y, restY - 0.05f) << "the top crate drops";
  Tick(static_cast<int>(CoverMode::kCratePieceLifetime * 60) + 2);
  for (GameObject* p : pieces) EXPECT_FALSE(p->ActiveSelf()) << p->Name() << " outlived its time";
}

// The fence gives way to its planks, which fall; two seconds on, a plank
// still moving is gone and one at rest is frozen where it lies.
TEST_F(CoverLevelPropsTest, TheBrokenFencesPlanksFallThenVanishOrFreeze) {
  Game::CoverPatternController* level = Start("cover_level_1");
  ASSERT_TRUE(level);
  GameObject* fence = Find("CoverFence", 84);
  ASSERT_TRUE(fence);
  const auto planks = Children(*fence, "Plank_");
  ASSERT_EQ(planks.size(), 3u);
  for (GameObject* p : planks) EXPECT_FALSE(p->ActiveSelf());
  const float topY = planks.back()->GetTransform().Position().y;
  ASSERT_TRUE(RunPast(*level->Agent(), 84 + 1.5f));
  for (GameObject* p : planks) EXPECT_TRUE(p->ActiveSelf()) << p->Name() << " is out as the fence breaks";
  Tick(30);
  EXPECT_LT(planks.back()->GetTransform().Position().y, topY - 0.05f) << "the top plank falls";
  Tick(static_cast<int>(Game::DestroyedPiece::kSleepTimeout * 60));
  for (GameObject* p : planks) {
    auto* body = p->GetComponent<Platform::Rigidbody>();
    EXPECT_TRUE(!p->ActiveSelf() || (body->IsKinematic() && !body->UseGravity()))
        << p->Name() << " neither vanished nor froze";
  }
}

// Running through the trap asks once for both of its barrels, which stand
// back among the chasers, beyond a blast's reach of the hostage.
TEST_P(CoverLevelPropsEachLevel, TheHostageRunningThroughTheTrapSetsOffItsBarrelsBehindIt) {
  Game::CoverPatternController* level = Start(GetParam().name);
  ASSERT_TRUE(level);
  Game::AgentRunnerController* hostage = level->Agent();
  GameObject* trap = Find("CoverBarrelTrap", GetParam().trapZ);
  ASSERT_TRUE(trap);
  std::vector<Game::Explosive*> barrels;
  trap->GetComponentsInChildren(barrels, true);
  ASSERT_EQ(barrels.size(), 2u);
  const float z = trap->GetTransform().Position().z;
  ASSERT_TRUE(RunPast(*hostage, z - 1));
  EXPECT_TRUE(explosions->asked.empty());
  ASSERT_TRUE(RunPast(*hostage, z + 1));
  ASSERT_EQ(explosions->asked.size(), 1u);
  std::vector<Game::Explosive*> asked = explosions->asked.front();
  std::sort(asked.begin(), asked.end());
  std::sort(barrels.begin(), barrels.end());
  EXPECT_EQ(asked, barrels);
  for (Game::Explosive* b : barrels)
    EXPECT_GT(glm::distance(b->GetTransform().Position(), hostage->GetTransform().Position()),
              b->GetSettings().explosionRadius)
        << "a blast there would reach the hostage";
}

INSTANTIATE_TEST_SUITE_P(Levels, CoverLevelPropsEachLevel, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });

// Approaching the door the hostage hears a knock behind it; at the door it
// bursts open with a crash.
TEST_F(CoverLevelPropsTest, TheDoorIsKnockedOnAsTheHostageNearsItThenBurstsOpen) {
  Game::CoverPatternController* level = Start("cover_level_1");
  ASSERT_TRUE(level);
  Game::AgentRunnerController* hostage = level->Agent();
  GameObject* door = Find("CoverDoor", 142);
  ASSERT_TRUE(door);
  Platform::Transform* leaf = door->GetTransform().Find("Door");
  ASSERT_TRUE(leaf);
  auto* animator = leaf->GetGameObject().GetComponent<Platform::Animator>();
  ASSERT_TRUE(animator);
  const float z = door->GetTransform().Position().z;
  ASSERT_TRUE(RunPast(*hostage, z - 6));
  EXPECT_FALSE(Sounded(Game::DoorKnockSound::kSound));
  ASSERT_TRUE(RunPast(*hostage, z - 4.5f));
  EXPECT_TRUE(Sounded(Game::DoorKnockSound::kSound));
  EXPECT_FALSE(Sounded(CoverMode::kDoorOpenSound));
  EXPECT_EQ(animator->CurrentStateName(), "Closed");
  ASSERT_TRUE(RunPast(*hostage, z - 0.5f));
  Tick(12);
  EXPECT_TRUE(Sounded(CoverMode::kDoorOpenSound));
  EXPECT_EQ(animator->CurrentStateName(), "Open");
}

// The level block swaps a building's detailed colliders for the one box it
// carries.
TEST_F(CoverLevelPropsTest, ABuildingOfTheLevelStandsInOneGeneratedBox) {
  ASSERT_TRUE(Start("cover_level_1"));
  GameObject* building = Find("CoverBuilding", 60);
  ASSERT_TRUE(building);
  std::vector<Platform::Collider*> colliders;
  building->GetComponentsInChildren(colliders);
  ASSERT_EQ(colliders.size(), 1u);
  auto* box = dynamic_cast<Platform::BoxCollider*>(colliders.front());
  ASSERT_TRUE(box);
  auto* generated = building->GetComponent<Game::GeneratedBuilding>();
  ASSERT_TRUE(generated);
  EXPECT_EQ(box->Size(), generated->ColliderSize());
  EXPECT_EQ(box->Center(), generated->ColliderCenter());
}

// The street is dressed in the world's palette, then each floor swaps the
// palette for its own floor material, which takes the palette's texture.
TEST_F(CoverLevelPropsTest, TheStreetsFloorsTakeTheirOwnMaterialWithTheWorldsPaletteTexture) {
  auto world = std::make_shared<Game::WorldPaletteChanger::WorldInfo>();
  world->Id = "cover_mode_default";
  world->ArchitectureMaterialLink =
      ChunkSaveSystem::MaterialLink("Assets/Resources/Materials/Worlds/cover_mode_default_architecture.mat");
  world->GlassMaterialLink =
      ChunkSaveSystem::MaterialLink("Assets/Resources/Materials/Worlds/cover_mode_default_glass.mat");
  const auto palette = world->ArchitecturePalette();
  ASSERT_TRUE(palette);
  Game::WorldPaletteChanger::SetWorldSource([world] { return world; });
  ASSERT_TRUE(Start("cover_level_1"));
  std::vector<Platform::MeshRenderer*> floors;
  for (Platform::Transform* t : root->GetTransform().Find("Street")->Children())
    if (t->GetGameObject().Name() == "CoverFloor") floors.push_back(t->GetGameObject().GetComponent<Platform::MeshRenderer>());
  ASSERT_EQ(floors.size(), 8u);
  for (auto* floor : floors) {
    ASSERT_TRUE(floor && floor->material);
    EXPECT_NE(floor->material->name, palette->name) << "the palette is replaced by the floor's own material";
    EXPECT_EQ(floor->material, floors.front()->material) << "one floor material for the street";
    EXPECT_EQ(floor->material->texture, palette->texture);
  }
  // The architecture pieces' material is the palette itself, untouched.
  EXPECT_NE(floors.front()->material.get(), palette.get());
}

// The cover heavy's skin ploughs: a stack it runs into breaks at once, and
// the loose crates it touches drop without the wait the plow's boxes give them.
TEST_F(CoverLevelPropsTest, TheArmoredRunnersSkinBreaksTheCratesItRunsIntoAtOnce) {
  GameObject* runner = engine->Instantiate(Platform::Template{CoverMode::kArmoredRunnerTemplate});
  ASSERT_TRUE(runner);
  Tick(1);
  auto* ragdoll = runner->GetComponentInChildren<Game::PlowSkinRagdoll>();
  ASSERT_TRUE(ragdoll) << "the armored runner wears the plough ragdoll";
  auto* plough = runner->GetComponentInChildren<Game::PlowCollider>();
  ASSERT_TRUE(plough) << "its skin's full collider carries the plough's trigger";
  auto* full = plough->GetGameObject().GetComponent<Platform::CapsuleCollider>();
  ASSERT_TRUE(full);
  EXPECT_TRUE(full->IsTrigger());
  EXPECT_FALSE(ragdoll->GetRigidbodies().empty()) << "its bones fall as a ragdoll";

  GameObject* crates = engine->Instantiate(Platform::Template{"Prefabs/Chunk/CoverCrates"});
  ASSERT_TRUE(crates);
  crates->GetTransform().SetPosition(runner->GetTransform().Position() + Platform::Vector3{0, 0, 0.4f});
  GameObject* stack = &crates->GetTransform().Find("Stack")->GetGameObject();
  const auto pieces = Children(*crates, "Crate_");
  ASSERT_EQ(pieces.size(), 3u);
  Tick(3);
  EXPECT_FALSE(stack->ActiveSelf()) << "broken as the runner meets it";
  size_t dropped = 0;
  for (GameObject* p : pieces) {
    EXPECT_TRUE(p->ActiveSelf()) << p->Name();
    if (p->GetComponent<Game::ActivatedByPlowChild>()->IsActivated() &&
        !p->GetComponent<Platform::Rigidbody>()->IsKinematic())
      ++dropped;
  }
  EXPECT_GT(dropped, 0u) << "a crate the runner touches drops at once";
}

class CoverLevels final : public Game::ILevelChoice {
 public:
  Game::LevelType GetLevelType(int32_t, bool) override { return Game::LevelType::CoverMode; }
  std::shared_ptr<const Game::TutorialPatternsConfig> GetTutorialLevel(int32_t) override { return nullptr; }
};

// The street's start takes the start scenery of the level's world once the
// world is settled, and takes it anew, once, at each later announcement.
TEST_F(CoverLevelPropsTest, TheStreetsStartTakesItsWorldsStartSceneryOncePerAnnouncement) {
  Game::RegisterWorldTemplates();
  auto worlds = engine->GetResources().Load<Game::Configs::WorldsConfig>("Configs/WorldsConfig");
  ASSERT_TRUE(worlds);
  Game::GlobalSettings::Worlds.SetWorldConfig(worlds);
  CoverLevels levels;
  Game::LevelChoice::Install(&levels);
  struct Uninstall {
    ~Uninstall() { Game::LevelChoice::Install(nullptr); }
  } uninstall;
  auto& state = Game::DataStorage::Data::LevelState();
  state.UpdateWorld();
  ASSERT_TRUE(state.World());
  const std::string start = state.World()->BackgroundStart().path;
  ASSERT_FALSE(start.empty()) << state.World()->Id << " names no street start";

  ASSERT_TRUE(Start("cover_level_1"));
  GameObject* loader = Find("CoverBackgroundStart", 0);
  ASSERT_TRUE(loader);
  EXPECT_EQ(loader->GetTransform().ChildCount(), 0u) << "nothing before the world is announced";
  auto& bus = GlobalEventDispatcher::Instance();
  for (int i = 0; i < 2; ++i) {
    bus.Dispatch(Game::UpdateWorldBackgroundEvent{});
    Tick(1);
    ASSERT_EQ(loader->GetTransform().ChildCount(), 1u) << "announcement " << i + 1;
    EXPECT_NE(loader->GetTransform().GetChild(0)->GetGameObject().Name().find(
                  start.substr(start.rfind('/') + 1)),
              std::string::npos)
        << loader->GetTransform().GetChild(0)->GetGameObject().Name();
  }
}

}  // namespace
