// Building chunks: objects, parents and poses, every block's effect, and the
// all-or-nothing refusal of chunks that cannot be built.
#include <gtest/gtest.h>

#include "../ChunkEngineFixture.h"
#include "chunks/blocks/ChildTransformLink.h"
#include "chunks/flow/PatternController.h"
#include "chunks/flow/RoundPatternBounds.h"
#include "cover/tutorials/Tutorial.h"
#include "platform/physics/Rigidbody.h"
#include "shooting/enemies/AirEnemyMovement.h"
#include "shooting/enemies/PathSegment.h"
#include "shooting/explosions/Explosive.h"

using namespace ChunkSaveSystem;
using namespace ChunkTests;

namespace {

// The tests fill a ChunkFile in memory, build it under the fixture's root object and inspect the
// scene that results. WithTemplates makes one object per template id, in order, so a position in
// that list is the index that parents and block records use. A build hands back either the chunk's
// root object or an error text. Which templates an id can reach depends on the prefab table held
// in GlobalSettings, which some tests replace before they build.
class ChunkLoaderTest : public ChunkEngineTest {};

// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the 0.9999 limit lets the two differ by about 1.6 degrees.
bool SameRotation(const Platform::Quaternion& a, const Platform::Quaternion& b) {
  return std::abs(glm::dot(a, b)) > 0.9999f;
}

Platform::GameObject& Child(Platform::GameObject* parent, size_t i) {
  return parent->GetTransform().GetChild(i)->GetGameObject();
}

TEST_F(ChunkLoaderTest, GoldenFileBuildsOneEmptyObjectUnderRoot) {
  ChunkBuildResult r = Build(GoldenBytes());
  ASSERT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(root->GetTransform().ChildCount(), 1u);
  // The result's root is the chunk's first object, not the holder it was built under.
  EXPECT_EQ(&Child(root, 0), r.root);
  EXPECT_EQ(r.root->Name(), "");
  EXPECT_EQ(r.root->Components().size(), 0u);
}

TEST_F(ChunkLoaderTest, ObjectsNamesParentsAndPoses) {
  // Id 0 asks for a plain object and 999 is in no table entry; both give an empty object that
  // keeps the name from the file.
  ChunkFile f = WithTemplates({kChunkRoot, kEnemy, 0, 999, kFloor});
  // An object made from a template takes the template's name, so this one must not show up in the
  // scene.
  f.objects[1].Name = "NotUsed";
  f.objects[2].Name = "Plain";
  f.objects[3].Name = "Unknown";
  // Rotations are stored in tenths of a degree: 900 is 90 degrees, -900 is -90 and 1800 is 180.
  f.objects[1]._rotationX = 900;
  f.objects[2]._rotationY = -900;
  f.objects[3]._rotationZ = 1800;
  f.objects[4]._positionX = 2;
  f.objects[4]._scaleY = 3;
  // Each pair is child, then parent: the enemy goes under object 0 and the floor under the enemy.
  f.parents = {{1, 0}, {4, 1}};  // object 2 and 3 keep to the game root
  ChunkBuildResult r = Build(f);
  ASSERT_TRUE(r.Ok()) << r.error;
  // Objects 0, 2 and 3 sit directly under the root, in file order; 1 and 4 are deeper.
  ASSERT_EQ(root->GetTransform().ChildCount(), 3u);
  EXPECT_EQ(r.root->Name(), "ChunkRoot");
  Platform::GameObject& enemy = Child(r.root, 0);
  EXPECT_EQ(enemy.Name(), "SimpleEnemy");  // the first table entry with id 11, without "(Clone)"
  EXPECT_TRUE(enemy.GetComponent<Game::Enemy>());
  EXPECT_EQ(Child(root, 1).Name(), "Plain");
  EXPECT_EQ(Child(root, 2).Name(), "Unknown");
  EXPECT_TRUE(Child(root, 2).Components().empty());
  EXPECT_TRUE(SameRotation(enemy.GetTransform().LocalRotation(), Platform::QuatFromEuler({90, 0, 0})));
  EXPECT_TRUE(SameRotation(Child(root, 1).GetTransform().LocalRotation(), Platform::QuatFromEuler({0, -90, 0})));
  EXPECT_TRUE(SameRotation(Child(root, 2).GetTransform().LocalRotation(), Platform::QuatFromEuler({0, 0, 180})));
  Platform::Transform& floor = Child(&enemy, 1).GetTransform();  // after the enemy's placeholder
  EXPECT_EQ(floor.GetGameObject().Name(), "Floor");
  EXPECT_EQ(floor.LocalPosition(), Platform::Vector3(2, 0, 0));  // local to its final parent
  EXPECT_EQ(floor.LocalScale(), Platform::Vector3(1, 3, 1));
}

TEST_F(ChunkLoaderTest, BlocksConfigureWhatTheyName) {
  ChunkFile f = WithTemplates({kChunkRoot, kPhasedEnemy, kEnemy, kWindow, kBarrel, kDoor, 0, kSphereSpot});
  auto& b = f.blocks;
  b.Get<PatternControllerExtensionData>().emplace_back(0);
  b.Get<RoundPatternBoundsExtensionData>().push_back({0, 15, 30});
  b.Get<TutorialExtensionData>().push_back({6, 0.25f, 2, 0});
  // The last value picks the component: this type gives an EnergySphereTutorial and no Tutorial.
  // Its target, 60000, is far past the eight objects, and the build still succeeds.
  b.Get<TutorialExtensionData>().push_back({7, 0.5f, 60000, kEnergySphereTutorial});
  b.Get<DifficultyEnemyEnablerData>().push_back({2, true, false, true, false});
  b.Get<EnemyData>().push_back({1, 0.3f, 0.6f, 3, 5, 9, 2, true, {}});  // no phases replaces the template's
  b.Get<EnemyData>().push_back({2, 0.4f, 0.7f, 12, 8, 1, 1, false, {{0.1f, 0.2f, 0.3f, 0.4f}}});
  // The links name an enemy, a window, no object and another enemy, to show what becomes of
  // entries that lead to no enemy.
  b.Get<PathSegmentData>().push_back({6, 0.2f, 0.8f, 1.5f, {}, {2, 3, kNoObjectId, 1}});
  b.Get<ExplosiveData>().push_back({4, 3, 400, 0.1f, 50, true, 2, 17});
  b.Get<RigidbodyData>().push_back({5, 42});
  // Positions and scales are in hundredths and rotations in tenths of a degree: 150 becomes 1.5,
  // -25 becomes -0.25, 900 becomes 90 degrees and 100 becomes 1. The leading flag says whether the
  // child is active. The window template links two children, so the third entry is surplus and is
  // accepted.
  b.Get<ChildTransformLinkData>().push_back(
      {3, {{true, 150, -25, 0, 0, 900, 0, 100, 100, 100}, {false, 0, 0, 0, 0, 0, 0, 50, 50, 50}, {true}}});
  // The end point is in hundredths as well: -1050 and 200 become -10.5 and 2.
  b.Get<AirEnemyMovementData>().push_back({6, -1050, 200, 0, {}, true, true});
  b.hidden.push_back({2});
  ChunkBuildResult r = Build(f);
  ASSERT_TRUE(r.Ok()) << r.error;
  // No parents are set, so all eight objects lie directly under the root and o[i] is object i of
  // the file.
  std::vector<Platform::GameObject*> o;
  for (auto* t : root->GetTransform().Children()) o.push_back(&t->GetGameObject());
  ASSERT_EQ(o.size(), 8u);

  EXPECT_TRUE(o[0]->GetComponent<PatternController>());
  EXPECT_EQ(o[0]->GetComponent<RoundPatternBounds>()->patternStartDirection, 30);
  auto* tutorial = o[6]->GetComponent<CoverMode::Tutorial>();
  ASSERT_TRUE(tutorial);
  EXPECT_EQ(tutorial->targetObject.Get(), o[2]);
  EXPECT_EQ(tutorial->tutorialType, CoverMode::TutorialType::KillEnemy);
  EXPECT_FLOAT_EQ(o[7]->GetComponent<CoverMode::EnergySphereTutorial>()->StartProgress(), 0.5f);
  EXPECT_FALSE(o[7]->GetComponent<CoverMode::Tutorial>());

  auto* phased = o[1]->GetComponent<Game::Enemy>();
  EXPECT_TRUE(phased->Phases().empty());
  EXPECT_EQ(phased->IdleState(), Game::EnemyIdleState::Sit);
  EXPECT_TRUE(phased->IsKillByGravity());
  auto* hidden = o[2]->GetComponent<Game::Enemy>();
  EXPECT_EQ(hidden->AimShootState(), Game::EnemyAimShootState::Shotgun);
  ASSERT_EQ(hidden->Phases().size(), 1u);
  EXPECT_FLOAT_EQ(hidden->Phases()[0]._endShootPercent, 0.3f);
  EXPECT_FALSE(o[2]->GetComponent<Game::DifficultyEnemyEnabler>()->EnableOnEasy());
  EXPECT_FALSE(o[2]->ActiveSelf());  // configured, then hidden

  auto* segment = o[6]->GetComponent<Game::PathSegment>();
  // Links that lead to no enemy stay as null entries, so the list keeps its four places and their
  // order.
  ASSERT_EQ(segment->LinkedEnemies().size(), 4u);
  EXPECT_EQ(segment->LinkedEnemies()[0].Get(), hidden);
  EXPECT_EQ(segment->LinkedEnemies()[1].Get(), nullptr);  // a window is no enemy
  EXPECT_EQ(segment->LinkedEnemies()[2].Get(), nullptr);
  EXPECT_EQ(segment->LinkedEnemies()[3].Get(), phased);

  EXPECT_EQ(o[4]->GetComponent<Game::Explosive>()->GetSettings().damage, 50);
  EXPECT_EQ(o[5]->GetComponent<Platform::Rigidbody>()->Mass(), 42);

  auto* link = o[3]->GetComponent<ChildTransformLink>();
  Platform::GameObject* pane = link->Links()[0].Get();
  EXPECT_EQ(pane->GetTransform().LocalPosition(), Platform::Vector3(1.5f, -0.25f, 0));
  EXPECT_EQ(pane->GetTransform().LocalScale(), Platform::Vector3(1, 1, 1));
  EXPECT_TRUE(SameRotation(pane->GetTransform().LocalRotation(), Platform::QuatFromEuler({0, 90, 0})));
  EXPECT_FALSE(link->Links()[1].Get()->ActiveSelf());

  auto* flight = o[6]->GetComponent<Game::AirEnemyMovement>();
  ASSERT_TRUE(flight);  // added to an object that had none
  EXPECT_EQ(flight->EndPoint(), Platform::Vector3(-10.5f, 2, 0));
  EXPECT_TRUE(flight->Loop());
}

TEST_F(ChunkLoaderTest, UnbuildableChunksBuildNothing) {
  struct Case {
    const char* name;
    std::function<void(ChunkFile&)> edit;
    const char* expect;
  };
  // Each edit adds one record that its object cannot take, and the expected text is the part of
  // the error that tells this refusal from the others.
  const Case cases[] = {
      {"enemy block on a crate",
       [](ChunkFile& f) {
         f.blocks.Get<EnemyData>().push_back({2, 0, 0, 1, 0, 1, 0, false, {}});
       },
       "carries no Enemy"},
      {"enabler on a plain object", [](ChunkFile& f) { f.blocks.Get<DifficultyEnemyEnablerData>().push_back({3}); },
       "no template"},
      {"explosive on an enemy",
       [](ChunkFile& f) {
         f.blocks.Get<ExplosiveData>().push_back({1, 0, 0, 0, 0, false, 0, 17});
       },
       "carries no Explosive"},
      {"mass on an enemy",
       [](ChunkFile& f) {
         f.blocks.Get<RigidbodyData>().push_back({1, 3});
       },
       "rigid body"},
      {"child poses on an enemy",
       [](ChunkFile& f) {
         f.blocks.Get<ChildTransformLinkData>().push_back({1, {}});
       },
       "ChildTransformLink"},
      {"too few child entries",
       [](ChunkFile& f) {
         // The window links two children and gets one entry. Too few entries are refused, while a
         // surplus one is not.
         f.blocks.Get<ChildTransformLinkData>().push_back({4, {{}}});
       },
       "1 child entries for 2"},
      {"energy sphere on an enemy",
       [](ChunkFile& f) {
         f.blocks.Get<TutorialExtensionData>().push_back({1, 0, 0, kEnergySphereTutorial});
       },
       "EnergySphereTutorial"},
  };
  for (const Case& k : cases) {
    // The indices used by the edits are 1 for the enemy, 2 for the crate, 3 for the plain object
    // and 4 for the window. Without an edit, all of these are ordinary objects.
    ChunkFile f = WithTemplates({kChunkRoot, kEnemy, kCrate, 0, kWindow});
    k.edit(f);
    ChunkBuildResult r = Build(f);
    EXPECT_FALSE(r.Ok()) << k.name;
    EXPECT_NE(r.error.find(k.expect), std::string::npos) << k.name << ": " << r.error;
    // A refused chunk must leave nothing behind, including the objects that come before the bad
    // record.
    EXPECT_EQ(root->GetTransform().ChildCount(), 0u) << k.name;
    // rfind with position 0 can match only at the start, so this asks whether the error begins
    // with "offset ".
    EXPECT_EQ(r.error.rfind("offset ", 0), 0u) << k.name << ": " << r.error;  // where the record starts
  }
  Bytes truncated = WriteChunkFile(WithTemplates({kChunkRoot, kEnemy}));
  // One missing byte at the end is enough for the whole chunk to be refused.
  truncated.resize(truncated.size() - 1);
  EXPECT_FALSE(Build(truncated).Ok());
  // The golden bytes build when a prefab table is set, as the first test shows, so here the
  // refusal comes from the missing table alone.
  Game::GlobalSettings::SetChunkPrefabConfig(nullptr);
  EXPECT_FALSE(Build(GoldenBytes()).Ok());
  EXPECT_EQ(root->GetTransform().ChildCount(), 0u);
}

// Records a field in Awake and in Start, to show when block values land.
class EnemyWatcher final : public Platform::Component {
 public:
  // Reads the Enemy beside it without a null check, so the template has to add the Enemy before
  // this component.
  void Awake() override {
    awake = GetComponent<Game::Enemy>()->StunTime();
    ++awakenings;
  }
  // Static, so that it counts instances the test cannot reach. It outlives a build and has to be
  // set to 0 before the one being measured.
  static inline int awakenings = 0;
  void Start() override { start = GetComponent<Game::Enemy>()->StunTime(); }
  // -1 is neither of the expected values, 0 and 7, so a callback that never ran cannot pass for
  // one that did.
  float awake = -1, start = -1;
};

TEST_F(ChunkLoaderTest, InstancesWakeWhenMadeAndBlockValuesArriveBeforeStart) {
  Platform::Registry::Instance().RegisterTemplate("Prefabs/Test/Watched", [] {
    auto* go = Platform::Engine::Current().CreateGameObject("Watched");
    go->AddComponent<Game::Enemy>();
    go->AddComponent<EnemyWatcher>();
    return go;
  });
  // Id 50 is added to a copy, which leaves the fixture's own table as it was.
  auto table = std::make_shared<ChunkPrefabConfig>(*config);
  table->Add(50, ChunkPath("Test/Watched"));
  Game::GlobalSettings::SetChunkPrefabConfig(table);
  ChunkFile f = WithTemplates({50});
  // The 7 is the stun time, chosen to differ from the template's 0 so that the two moments can be
  // told apart.
  f.blocks.Get<EnemyData>().push_back({0, 0, 0, 1, 0, 1, 7, false, {}});
  EnemyWatcher::awakenings = 0;
  ChunkBuildResult r = Build(f);
  ASSERT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(EnemyWatcher::awakenings, 1);  // the template probe never woke
  auto* w = r.root->GetComponent<EnemyWatcher>();
  // Block values are written after Awake has run, so a component that reads its settings in Awake
  // sees the template's and not the chunk's.
  EXPECT_EQ(w->awake, 0);  // the template's value
  // Start waits for the first frame, and by then the block's 7 is in place.
  Frames(1);
  EXPECT_EQ(w->start, 7);
}

}  // namespace
