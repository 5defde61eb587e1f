// The authored cover levels, as play loads them: through the chunk loader,
// with the packed cover links and template table. Each builds with its level
// record applied to the objects it names, captures back to its own bytes, and
// its baked navigation mesh carries the hostage from its start through its
// route to the finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "../../support/EngineFixture.h"
#include "chunks/authoring/ChunkCapture.h"
#include "chunks/authoring/ChunkJson.h"
#include "chunks/authoring/ChunkScene.h"
#include "chunks/blocks/ChunkEditor.h"
#include "chunks/format/BinaryWriter.h"
#include "chunks/format/ChunkFile.h"
#include "chunks/props/KillingObjects.h"
#include "chunks/templates/ChunkTemplates.h"
#include "core/configs/ChunkPrefabConfig.h"
#include "core/configs/HealthConfig.h"
#include "core/settings/GlobalSettings.h"
#include "core/utils/Layers.h"
#include "cover/camera/CamrigPathAnimator.h"
#include "cover/chunks/CoverModeExtension.h"
#include "cover/chunks/CoverScene.h"
#include "cover/level/CoverLevelConfig.h"
#include "cover/level/CoverModeCheckpoint.h"
#include "cover/level/CoverPatternController.h"
#include "cover/level/LevelFinish.h"
#include "cover/obstacles/BridgeImpulse.h"
#include "cover/obstacles/ObstacleLogicElevator.h"
#include "cover/runners/RunnerController.h"
#include "cover/runners/RunnerWaypoints.h"
#include "cover/spawners/Annihilator.h"
#include "cover/spawners/SecondaryHostageSpawner.h"
#include "cover/spawners/SpawnTrigger.h"
#include "cover/spawners/Spawner.h"
#include "cover/tutorials/TutorialExtension.h"
#include "platform/camera/SmoothPath.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Files.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "shooting/templates/ShootingTemplates.h"
#include "skins/content/SkinTemplates.h"

namespace {

using namespace ChunkSaveSystem;
namespace fs = std::filesystem;

const fs::path kAssets = Platform::DefaultAssetsRoot();
// The order counts, since the levels config is compared with this list index by index.
const char* const kLevels[] = {"cover_level_1", "cover_level_2", "cover_level_3"};

// Turns a vector of the file's record into the engine's type, unchanged, so the two can be
// compared exactly.
Platform::Vector3 V(const Vec3Data& v) {
  return {v.x, v.y, v.z};
}

// Keeps the templates, configs and links that a level build looks up in global state, and offers
// Load and On to the tests. Load gives the parsed record next to the built objects, so a test can
// hold one against the other.
class CoverLevelsTest : public TestSupport::EngineTest {
 protected:
  // All registration and configuration has to be done before the first Load, because building a
  // level resolves templates, prefabs and health settings through this global state.
  void SetUp() override {
    EngineTest::SetUp();
    RegisterChunkTemplates();
    Game::RegisterShootingTemplates();
    CoverMode::RegisterChunkExtensions();
    // The hostage dresses as it wakes; undressed it would be removed.
    Game::Skins::SkinTemplates::EnsureRegistered();
    Game::GlobalSettings::SetHealthConfig(engine->GetResources().Load<Game::HealthConfig>("Configs/HealthConfig"));
    config = engine->GetResources().Load<ChunkPrefabConfig>("Configs/ChunkPrefabConfig");
    // A failed assertion here keeps the test body from running, so the tests may dereference
    // config without checking it again.
    ASSERT_TRUE(config);
    // The same config is set globally for the loader and kept in the member for the tests that
    // capture or build a scene themselves.
    Game::GlobalSettings::SetChunkPrefabConfig(config);
    CoverMode::CoverModeExtension::SetSharedLinks(nullptr);  // the packed links, as play takes them
  }
  void TearDown() override {
    // These settings outlive the fixture, so they are cleared to keep one test's links and configs
    // from reaching the next.
    CoverMode::CoverModeExtension::SetSharedLinks(nullptr);
    Game::GlobalSettings::SetChunkPrefabConfig(nullptr);
    Game::GlobalSettings::SetHealthConfig(nullptr);
    EngineTest::TearDown();
  }

  // One loaded level in three forms: the raw bytes, the file parsed from them and the transforms
  // built from them. An object id of the record is an index into objects. Those pointers are good
  // only while the holder's tree exists.
  struct Level {
    std::vector<uint8_t> bytes;
    ChunkFile file;
    std::vector<Platform::Transform*> objects;
    Platform::GameObject* holder = nullptr;
    // Refers into this Level, so the reference must not outlive it.
    const CoverModeExtensionData& Record() const { return file.blocks.cover; }
  };

  // Loads `name` under a holder of its own; fails the test when it does not build.
  Level Load(const std::string& name) {
    // Failures are recorded with EXPECT because a fatal assertion cannot be used in a function
    // that returns a value. On a missing or unreadable file the level comes back with no objects,
    // so callers check that objects is not empty before they index it.
    Level level;
    auto bytes = Platform::Files::ReadBytes(kAssets / "ChunksData" / (name + ".bytes"));
    EXPECT_TRUE(bytes) << name << ": no chunk file";
    if (!bytes) return level;
    level.bytes = std::move(*bytes);
    // The bytes are parsed here for the record to compare against; the build below gets the raw
    // bytes and does not depend on this parsed copy.
    ChunkReadResult read = ReadChunkFile(level.bytes);
    EXPECT_TRUE(read.Ok()) << name << ": " << read.error;
    if (!read.Ok()) return level;
    level.file = std::move(*read.file);
    level.holder = Make("Level");
    ChunkBuildResult built = ChunkEditor::InstantiateChunk(level.bytes, &level.holder->GetTransform(), &level.objects);
    EXPECT_TRUE(built.Ok()) << name << ": " << built.error;
    return level;
  }

  template <typename T>
  static T* On(const Level& l, uint16_t id) {
    // An id outside the object list throws from at() instead of reading past the end. A null
    // result means that the object lacks the component, which callers check where they need it.
    return l.objects.at(id)->GetGameObject().GetComponent<T>();
  }

  std::shared_ptr<const ChunkPrefabConfig> config;
};

TEST_F(CoverLevelsTest, TheLevelsConfigNamesTheThreeLevels) {
  auto levels = Game::CoverLevelConfig::Load();
  ASSERT_TRUE(levels);
  // Equal sizes are asserted first, as the loop indexes the config by the position in kLevels. An
  // entry without a path compares as an empty string and so fails cleanly.
  ASSERT_EQ(levels->Levels.size(), std::size(kLevels));
  for (size_t i = 0; i < std::size(kLevels); ++i)
    EXPECT_EQ(levels->Levels[i].Path().value_or(""),
              std::string("Assets/Resources/ChunksData/") + kLevels[i] + ".bytes");
}

// Every item of the record reaches the object it names, and the built tree
// captures back to the very bytes it was loaded from.
TEST_F(CoverLevelsTest, EveryLevelBuildsAsRecordedAndCapturesBackToItsBytes) {
  for (const char* name : kLevels) {
    SCOPED_TRACE(name);
    const Level l = Load(name);
    ASSERT_FALSE(l.objects.empty());
    const auto& c = l.Record();
    ASSERT_TRUE(c.IsCorrect);
    // Prefab and mesh ids in the record mean nothing by themselves; the expectations below resolve
    // them through this table and compare the results with what the components hold.
    auto& links = *CoverMode::CoverModeExtension::SharedLinks();

    auto* root = On<Game::CoverPatternController>(l, c.ControllerId);
    ASSERT_NE(root, nullptr);
    // The controller is the root of the level, and the loader refuses a record that puts it
    // anywhere but at object 0.
    EXPECT_EQ(c.ControllerId, 0);
    EXPECT_EQ(root->Agent(), On<Game::AgentRunnerController>(l, c.AgentId));
    EXPECT_EQ(root->Finish(), l.objects[c.FinishId]);
    EXPECT_FLOAT_EQ(root->DistanceToDisableGlass(), c.DistanceToDisableGlass);
    ASSERT_NE(On<Game::LevelFinish>(l, c.FinishId), nullptr);
    // The finish has to be a trigger: a solid box would block the hostage instead of reporting its
    // arrival.
    EXPECT_TRUE(On<Platform::BoxCollider>(l, c.FinishId)->IsTrigger());

    auto* agent = On<Platform::NavMeshAgent>(l, c.AgentId);
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->Speed(), c.AgentSpeed);
    auto* route = On<Game::RunnerWaypoints>(l, c.AgentId);
    ASSERT_NE(route, nullptr);
    // The sizes are asserted before the loop, which would otherwise index the route beyond its end
    // if points had been lost.
    ASSERT_EQ(route->Waypoints().size(), c.AgentWaypoints.size());
    for (size_t i = 0; i < c.AgentWaypoints.size(); ++i) EXPECT_EQ(route->Waypoints()[i], V(c.AgentWaypoints[i]));

    auto* surface = On<Platform::NavMeshSurface>(l, c.NavMeshId);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->Data(), links.GetNavMeshData(c.NavMeshDataId));
    // Holding the right data is not enough; the surface must also have been placed for agents to
    // walk on it.
    EXPECT_TRUE(surface->IsPlaced());

    auto* camera = root->LevelCamera();
    ASSERT_NE(camera, nullptr);
    // The record names no target for the level camera, so the build has to wire both follow and
    // look-at to the hostage.
    EXPECT_EQ(camera->Follow(), l.objects[c.AgentId]);
    EXPECT_EQ(camera->LookAt(), l.objects[c.AgentId]);
    auto* animator = root->PathAnimator();
    ASSERT_NE(animator, nullptr);
    // A lost segment would shorten the rail and bring the camera to the finish early, so the count
    // is settled before the times are compared one by one.
    ASSERT_EQ(animator->Curves().size(), c.CamrigPath.size());
    for (size_t i = 0; i < c.CamrigPath.size(); ++i) EXPECT_FLOAT_EQ(animator->Curves()[i].Time, c.CamrigPath[i].Time);
    auto* path = animator->GetGameObject().GetComponent<Platform::SmoothPath>();
    ASSERT_EQ(path->Waypoints().size(), c.Waypoints.size());

    for (const auto& p : c.SpawnPoints) {
      auto* spawner = On<Game::Spawner>(l, p.Id);
      ASSERT_NE(spawner, nullptr) << "spawn point " << p.Id;
      EXPECT_EQ(spawner->Trigger(), On<Game::SpawnTrigger>(l, p.TriggerId)) << "spawn point " << p.Id;
      // Two missing triggers would compare equal above, so the trigger is also required to exist.
      EXPECT_NE(spawner->Trigger(), nullptr);
      EXPECT_EQ(spawner->EnemyPrefab().path, links.GetEnemyPrefab(p.PrefabId).path);
      EXPECT_EQ(spawner->SpawnCount(), p.Count);
      EXPECT_EQ(spawner->SpawnEnemiesCount(), p.SpawnEnemiesCount);
      // The point type decides which class must be on the object. The cast gives null for a plain
      // spawner, which has no armored health to compare.
      if (p.PointType == static_cast<uint8_t>(SpawnPointType::Armored)) {
        auto* armored = dynamic_cast<Game::SpawnerArmored*>(spawner);
        ASSERT_NE(armored, nullptr);
        EXPECT_EQ(armored->HealthPoints(), p.ArmoredHealth);
      }
    }
    for (const auto& s : c.SecondaryHostages) {
      auto* spawner = On<Game::SecondaryHostageSpawner>(l, s.Id);
      ASSERT_NE(spawner, nullptr);
      EXPECT_EQ(spawner->Trigger(), On<Game::SpawnTrigger>(l, s.TriggerId));
      EXPECT_EQ(spawner->HostagePrefab().path, links.GetHostagePrefab(s.PrefabId).path);
    }
    for (uint16_t id : c.SpawnPath) EXPECT_NE(On<Game::SpawnerPath>(l, id), nullptr);
    for (const auto& k : c.KillingRigidbodies)
      EXPECT_FLOAT_EQ(On<Game::KillingRigidbody>(l, k.Id)->Impulse(), k.Impulse);
    for (const auto& k : c.KillingAnimated)
      EXPECT_EQ(On<Game::KillingRigidbodyAnimated>(l, k.Id)->GetPath().targetPosition, V(k.TargetPosition));
    // The controller must have gathered as many checkpoints as the record lists; the numbers are
    // then read from the components themselves.
    ASSERT_EQ(root->Checkpoints().size(), c.Checkpoints.size());
    for (const auto& k : c.Checkpoints)
      EXPECT_EQ(On<Game::CoverModeCheckpoint>(l, k.Id)->CheckpointIndex(), k.CheckpointNumber);
    for (const auto& a : c.Annihilators) EXPECT_FLOAT_EQ(On<Game::Annihilator>(l, a.Id)->Distance(), a.Distance);
    for (const auto& e : c.Elevators) {
      auto* elevator = On<Game::ObstacleLogicElevator>(l, e.Id);
      EXPECT_FLOAT_EQ(elevator->ElevateTime(), e.ElevateTime);
      EXPECT_EQ(elevator->HostagePathPoint(), e.HostagePoint);
    }
    for (const auto& b : c.BridgeImpulseDatas) EXPECT_FLOAT_EQ(On<Game::BridgeImpulse>(l, b.Id)->Impulse(), b.Impulse);

    // The capture reads every cover component back: equal bytes mean each was applied as recorded.
    EXPECT_EQ(WriteChunkFile(CaptureChunk(*config, l.objects, l.file.objects)), l.bytes);
    // And the dump's JSON packs back into the same bytes.
    EXPECT_EQ(WriteChunkFile(ChunkFileFromJson(ChunkFileToJson(l.file))), l.bytes);
  }
}

// What each level is made of.
TEST_F(CoverLevelsTest, EachLevelHoldsWhatItIsAuthoredFor) {
  // Counts are written out by hand instead of being taken from the files, so an accidental change
  // to an authored level shows up here even if it still builds and round-trips.
  const struct {
    const char* name;
    size_t triggers, spawners, armored, pathSpawners, checkpoints, secondary, bridges, elevators;
    size_t segments;  // of the camera rail
    float pathTime;   // seconds the camera takes to the finish: the hostage's run at its pace
  } kCases[] = {
      {"cover_level_1", 4, 5, 1, 1, 2, 0, 0, 0, 13, 52},
      {"cover_level_2", 4, 4, 0, 1, 3, 2, 1, 1, 18, 64.5f},
      {"cover_level_3", 4, 4, 2, 1, 2, 1, 1, 1, 15, 54.5f},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.name);
    const Level l = Load(k.name);
    const auto& c = l.Record();
    EXPECT_EQ(c.AgentWaypoints.size(), 6u);
    EXPECT_FLOAT_EQ(c.AgentSpeed, 3);
    EXPECT_TRUE(c.AgentEnabled);
    ASSERT_EQ(c.CamrigPath.size(), k.segments);
    // A rail of n segments joins n + 1 waypoints: the 13 segments of the first level need 14. With
    // one too few the last segment would have no end point.
    EXPECT_EQ(c.Waypoints.size(), k.segments + 1);
    float pathTime = 0;
    for (const auto& s : c.CamrigPath) {
      // The animator divides a segment's run by its time, so zero is not a usable value, and the
      // loader refuses it too.
      EXPECT_GT(s.Time, 0);
      pathTime += s.Time;
    }
    // The times are summed as floats, so the total is compared with a small tolerance.
    EXPECT_NEAR(pathTime, k.pathTime, 0.01f);
    EXPECT_FLOAT_EQ(c.DistanceToDisableGlass, 11);
    EXPECT_EQ(c.SpawnTriggers.size(), k.triggers);
    EXPECT_EQ(c.SpawnPoints.size(), k.spawners);
    size_t armored = 0;
    for (const auto& p : c.SpawnPoints) {
      EXPECT_FLOAT_EQ(p.SpeedMin, 3.6f);
      EXPECT_FLOAT_EQ(p.SpeedMax, 4.4f);
      // Type 1 is the armored point. The separate count below makes sure that this health check
      // ran as often as expected and was not passed by finding none.
      if (p.PointType == 1) {
        ++armored;
        EXPECT_EQ(p.ArmoredHealth, 600);
      }
    }
    EXPECT_EQ(armored, k.armored);
    EXPECT_EQ(c.SpawnPath.size(), k.pathSpawners);
    ASSERT_EQ(c.Checkpoints.size(), k.checkpoints);
    // Checkpoint numbers start at 1 and rise without gaps in record order, so entry 0 carries
    // number 1.
    for (size_t i = 0; i < c.Checkpoints.size(); ++i) EXPECT_EQ(c.Checkpoints[i].CheckpointNumber, i + 1);
    ASSERT_EQ(c.Annihilators.size(), 1u);
    EXPECT_FLOAT_EQ(c.Annihilators[0].Distance, 30);
    EXPECT_EQ(c.SecondaryHostages.size(), k.secondary);
    EXPECT_EQ(c.BridgeImpulseDatas.size(), k.bridges);
    EXPECT_EQ(c.Elevators.size(), k.elevators);
    // Skipped for the first level, which has no elevator; the count above has already ruled out
    // that one went missing from the other two.
    for (const auto& e : c.Elevators) {
      EXPECT_FLOAT_EQ(e.EnterTime, 1.2f);
      EXPECT_FLOAT_EQ(e.ElevateTime, 3);
      EXPECT_FLOAT_EQ(e.ExitTime, 1);
      EXPECT_EQ(e.HostagePoint, 4);
    }
    EXPECT_EQ(c.KillingRigidbodies.size(), 1u);
    EXPECT_EQ(c.KillingAnimated.size(), 1u);
    // The cover props each level places.
    for (const char* prop : {"CoverBarrel", "CoverPane", "CoverPlow", "CoverBeam", "CoverContainer"}) {
      // Prefab id 0 means that the object has no prefab, so it is passed over before the lookup.
      // The slash in front of the name makes the last part of the path match whole: a path ending
      // in /OldCoverBarrel would not count as CoverBarrel.
      bool placed = false;
      for (const auto& o : l.file.objects)
        placed = placed || (o.PrefabId && config->TryGetPrefab(o.PrefabId).path.ends_with(std::string("/") + prop));
      EXPECT_TRUE(placed) << prop;
    }
  }
}

// The baked mesh is the level's floors: baking them again gives the packed
// blob, the hostage finds a whole path from its start through each route
// point to the finish, and every checkpoint stands on the mesh.
TEST_F(CoverLevelsTest, TheBakedMeshCarriesTheHostageThroughItsRouteToTheFinish) {
  auto& nav = Platform::NavigationSystem::Of(*engine);
  for (const char* name : kLevels) {
    SCOPED_TRACE(name);
    const Level l = Load(name);
    ASSERT_FALSE(l.objects.empty());
    const auto& c = l.Record();
    // No frame runs between the load and the path queries, so the navigation system is flushed by
    // hand before it is asked for a mesh.
    nav.Flush();
    ASSERT_TRUE(nav.HasMesh());

    // The stops are the start, the six route points and the finish, eight in total, which makes
    // seven legs. Route points are stored in the level's own space and go through the holder's
    // transform; the object positions are used as they are.
    std::vector<Platform::Vector3> stops{l.objects[c.AgentId]->Position()};
    for (const auto& w : c.AgentWaypoints) stops.push_back(l.holder->GetTransform().TransformPoint(V(w)));
    Platform::Vector3 finish = l.objects[c.FinishId]->Position();
    finish.y = stops.back().y;  // on the street of the last waypoint
    stops.push_back(finish);
    // Leg i runs from stop i - 1 to stop i. As the start is stop 0, stop i is route point i - 1
    // counted from zero, so an elevator with HostagePoint 4 marks the leg that ends at the fourth
    // route point.
    for (size_t i = 1; i < stops.size(); ++i) {
      Platform::NavMeshPath path;
      EXPECT_TRUE(nav.CalculatePath(stops[i - 1], stops[i], path)) << "leg " << i;
      // The leg out at an elevator's resume point is ridden: it is walked
      // only as far as the cabin.
      const Platform::Transform* cabin = nullptr;
      for (const auto& e : c.Elevators)
        if (i == e.HostagePoint) cabin = l.objects[e.Id];
      // A ridden leg without any corners is not let through here: it falls to the check for a
      // complete path below and fails there.
      if (cabin && !path.corners.empty()) {
        // The last corner is where walking stops. Height is dropped from the distance because the
        // cabin's origin need not be level with the floor beside it.
        const Platform::Vector3 d = path.corners.back() - cabin->Position();
        EXPECT_LT(glm::length(Platform::Vector3{d.x, 0, d.z}), 2.0f) << "leg " << i << " ends at the cabin";
        continue;
      }
      EXPECT_EQ(path.status, Platform::NavMeshPathStatus::Complete) << "leg " << i;
    }
    for (const auto& k : c.Checkpoints) {
      Platform::NavMeshHit hit;
      // The last argument bounds the search, so a checkpoint more than 1 unit away from the mesh
      // fails.
      EXPECT_TRUE(nav.SamplePosition(l.objects[k.Id]->Position(), hit, 1)) << "checkpoint " << k.CheckpointNumber;
    }

    const auto packed = Platform::Files::ReadBytes(kAssets / "Navigation" / (std::string(name) + ".bytes"));
    ASSERT_TRUE(packed);
    auto* surface = On<Platform::NavMeshSurface>(l, c.NavMeshId);
    // Baking is limited to the floor layer, so that props and other colliders of the level do not
    // cut into the mesh or add to it.
    surface->layerMask = static_cast<uint32_t>(Game::LayerMaskCustom::CoverModeFloor);
    ASSERT_TRUE(surface->BuildNavMesh(std::string("Navigation/") + name));
    // Comparing whole blobs catches a level whose floors were changed without baking its mesh
    // again. It also requires the bake to give the same bytes for the same input.
    EXPECT_EQ(surface->Data()->ToBytes(), *packed);
    // The levels share one navigation system, so this one is removed at once; otherwise its mesh
    // could still be there when the next level's paths are calculated.
    engine->DestroyImmediate(l.holder);
  }
}

// A level whose record the loader could not carry out whole builds nothing.
TEST_F(CoverLevelsTest, AMutatedLevelIsRefusedWholeNamingWhatIsWrong) {
  // Each case spoils a single field of a level that otherwise loads, so the refusal can be traced
  // to that field. The expected text is a fragment of the message, enough to show that the loader
  // names the value at fault.
  const struct {
    const char* level;
    const char* what;
    void (*mutate)(CoverModeExtensionData&);
    const char* error;
  } kCases[] = {
      {"cover_level_1", "root", [](CoverModeExtensionData& c) { c.ControllerId = 5; },
       "ControllerId 5 is not object 0"},
      {"cover_level_1", "camera", [](CoverModeExtensionData& c) { c.CamerasPrefabId = 3; }, "camera 3 of 1"},
      {"cover_level_1", "armored on a plain point", [](CoverModeExtensionData& c) { c.SpawnPoints[0].PointType = 1; },
       "is armored but carries a plain Spawner"},
      {"cover_level_1", "checkpoint twice", [](CoverModeExtensionData& c) { c.Checkpoints[1].CheckpointNumber = 1; },
       "number 1 is used twice"},
      {"cover_level_1", "segment time", [](CoverModeExtensionData& c) { c.CamrigPath[2].Time = 0; },
       "time 0 is not a positive"},
      {"cover_level_2", "elevator point", [](CoverModeExtensionData& c) { c.Elevators[0].HostagePoint = 9; },
       "HostagePoint 9 of 6"},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    const auto bytes = Platform::Files::ReadBytes(kAssets / "ChunksData" / (std::string(k.level) + ".bytes"));
    ASSERT_TRUE(bytes);
    // The file is read afresh for every case, which keeps an earlier mutation out of the later
    // ones.
    ChunkReadResult read = ReadChunkFile(*bytes);
    ASSERT_TRUE(read.Ok());
    k.mutate(read.file->blocks.cover);
    Platform::GameObject* holder = Make("Level");
    // The spoiled record is written back to bytes and goes in through the same entry as a real
    // level, so the refusal has to come from the loader and not from the test's own parsing.
    const ChunkBuildResult built = ChunkEditor::InstantiateChunk(WriteChunkFile(*read.file), &holder->GetTransform());
    EXPECT_FALSE(built.Ok());
    EXPECT_NE(built.error.find(k.error), std::string::npos) << built.error;
    // A refusal must not leave a half-built level behind: the holder stays without children.
    EXPECT_EQ(holder->GetTransform().ChildCount(), 0u);
    engine->DestroyImmediate(holder);
  }
}

// Shots meet the hostage's skin, not the root that takes the level's triggers.
TEST_F(CoverLevelsTest, ARayAtBodyHeightHitsTheHostagesSkin) {
  const Level l = Load("cover_level_1");
  ASSERT_FALSE(l.objects.empty());
  // The hostage puts on its skin as it wakes, so a frame passes before the rays look for the
  // skin's colliders.
  Frames(1);
  const Platform::Transform& hostage = *l.objects.at(l.Record().AgentId);
  // Three heights are tried because a skin has several parts, and a gap at one of them would let
  // the shot through to the root.
  for (float height : {1.0f, 1.375f, 1.75f}) {
    SCOPED_TRACE(height);
    // The ray starts 4 units before the hostage on z and is 8 long, so it passes right through and
    // ends 4 units behind.
    const Platform::Vector3 from = hostage.Position() + Platform::Vector3{0, height, -4};
    auto hits = Platform::Physics::RaycastAll(from, {0, 0, 1}, 8, Game::LayerMaskCustom::Hostage);
    ASSERT_FALSE(hits.empty());
    // The order of the hits is not relied on: sorting by distance puts the collider that a shot
    // would meet first at the front.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    const Platform::GameObject* first = &hits.front().GetCollider()->GetGameObject();
    // Both checks are needed: the nearest collider must not be on the root itself, yet it must
    // belong to this hostage's tree and not to some other object on the same layer.
    EXPECT_NE(first, &hostage.GetGameObject()) << "the root's capsule takes the shot";
    EXPECT_TRUE(first->GetTransform().IsChildOf(hostage)) << first->Name();
  }
}

// Chunk sources refuse what the capture could not carry, naming the object.
TEST_F(CoverLevelsTest, ASourceNamesWhatItCannotBuild) {
  const std::string street = R"({"name": "Street", "parent": "Root", "navMesh": {"data": "Navigation/test"}})";
  // The objects are fragments of a JSON array, placed after a plain root. A case may hold several
  // objects separated by commas, as the one with health does to supply a trigger that exists, so
  // that the health key is the sole thing wrong.
  const struct {
    const char* what;
    std::string objects;
    const char* error;
  } kCases[] = {
      {"a mesh with no floor below it", street, "no floor below it to bake 'Navigation/test'"},
      {"a spawner whose trigger is not in the scene",
       R"({"name": "Point", "parent": "Root", "template": "CoverSpawnPoint", "spawner": {"trigger": "Nowhere"}})",
       "spawn trigger 'Nowhere' is not an object of the scene"},
      {"health on a plain spawner",
       R"({"name": "T", "parent": "Root", "spawnTrigger": {"size": [1, 1, 1]}},
          {"name": "Point", "parent": "Root", "template": "CoverSpawnPoint", "spawner": {"trigger": "T", "health": 600}})",
       "'health' on a spawner that is not armored"},
      {"a checkpoint key on an object without a checkpoint", R"({"name": "Gate", "parent": "Root", "checkpoint": 1})",
       "'checkpoint' on an object whose template has no"},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    const auto scene = nlohmann::json::parse(R"({"objects": [{"name": "Root"}, )" + k.objects + "]}");
    // A build that returns normally is a failure here. Only the chunk writer's own error is
    // caught, so an exception of another type also fails the test instead of passing for a
    // refusal.
    try {
      (void)ChunkScene::Build(scene, *config);
      ADD_FAILURE() << "built";
    } catch (const ChunkWriteError& e) {
      EXPECT_NE(std::string(e.what()).find(k.error), std::string::npos) << e.what();
    }
  }
  // Refused sources must leave no baked mesh waiting to be taken, or a later build could pick up
  // data from a scene that was never completed.
  EXPECT_TRUE(CoverMode::TakeBakedNavMeshes().empty());
}

}  // namespace
