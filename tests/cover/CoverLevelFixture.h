/*
 * Describes a cover level in memory and sends it through the real chunk loader, so that tests can
 * inspect the objects it builds. SetUp registers the templates, enters their ids in the prefab
 * table and installs the shared links, all of which must be in place before a level is built. A
 * test then takes the file from Level, changes it if it likes, passes it to BuildLevel and looks
 * up components with On. Object ids tie these together: one id is a position in the template list,
 * a reference inside the cover block and an index into the built objects.
 */
#pragma once
// A small cover level naming every step of its level block once, with the
// test templates and cover links it needs.
#include <gtest/gtest.h>

#include "../chunks/ChunkEngineFixture.h"
#include "chunks/props/KillingObjects.h"
#include "cover/camera/CamrigPathAnimator.h"
#include "cover/chunks/CoverModeExtension.h"
#include "cover/level/CoverModeCheckpoint.h"
#include "cover/obstacles/BridgeImpulse.h"
#include "cover/obstacles/ObstacleLogicElevator.h"
#include "cover/runners/RunnerController.h"
#include "cover/spawners/Annihilator.h"
#include "cover/spawners/Spawner.h"
#include "platform/camera/CameraStages.h"
#include "platform/camera/SmoothPath.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/navigation/NavMeshAgent.h"
#include "shooting/camera/CameraLookAt.h"

namespace CoverTests {

using namespace ChunkSaveSystem;
using namespace ChunkTests;

// Ids under which SetUp enters the templates in the prefab table. Level writes 0 for objects that
// use none of them.
enum CoverTemplate : uint16_t { kRunner = 60, kRail = 61, kPoint = 62, kArmoredPoint = 63, kCheckpoint = 64, kParts = 65 };

// Object ids of the level below.
enum : uint16_t {
  // The order matters: each value is the object's position in the list that Level gives to
  // WithTemplates. kAgent is 1 and finds kRunner there, kRailObject is 4 and finds kRail. A new id
  // needs an entry at the same place in that list, and kObjectCount must stay last.
  kRoot, kAgent, kFinish, kNav, kRailObject, kTrigger, kPlainPoint, kArmored, kTemplatePoint,
  kCheck1, kCheck2, kPartsObject, kSecondary, kHandler, kBuilding, kObjectCount
};

// Creates in the current engine, so one must be alive when this runs.
inline Platform::GameObject* Create(const char* name, Platform::GameObject* parent = nullptr) {
  return Platform::Engine::Current().CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
}

// The lambdas run when a template is instantiated, not here, and build a fresh object each time.
// Their paths pair with the ChunkPath entries that SetUp adds.
inline void RegisterCoverTemplates() {
  auto& r = Platform::Registry::Instance();
  r.RegisterTemplate("Prefabs/Test/Runner", [] {
    auto* go = Create("Runner");
    go->AddComponent<Game::AgentRunnerController>();
    go->AddComponent<Platform::NavMeshAgent>();
    return go;
  });
  r.RegisterTemplate("Prefabs/Test/Rail", [] {
    auto* rail = Create("Rail");
    // An inactive camera comes first: the rail's live camera is the active one.
    Create("SpareCamera", rail)->SetActive(false);
    // The spare camera is child 0, so code that took the first camera without looking at its
    // active state would end up here. It has no body or aim stage.
    rail->GetTransform().GetChild(0)->GetGameObject().AddComponent<Platform::VirtualCamera>();
    auto* camera = Create("Camera", rail);
    auto* vc = camera->AddComponent<Platform::VirtualCamera>();
    vc->SetBody<Platform::TrackedDollyBody>();
    vc->SetAim<Platform::ComposerAim>();
    camera->AddComponent<Game::CameraLookAt>();
    auto* path = Create("Path", rail);
    path->AddComponent<Platform::SmoothPath>();
    path->AddComponent<Game::CamrigPathAnimator>();
    return rail;
  });
  r.RegisterTemplate("Prefabs/Test/Point", [] {
    auto* go = Create("Point");
    // The spawner starts out with a trigger of its own on a child object. Level names kTrigger for
    // the point that uses this template, so a test can tell the two apart.
    auto* trigger = Create("OwnTrigger", go)->AddComponent<Game::SpawnTrigger>();
    go->AddComponent<Game::Spawner>()->SetTrigger(trigger);
    return go;
  });
  r.RegisterTemplate("Prefabs/Test/ArmoredPoint", [] {
    auto* go = Create("ArmoredPoint");
    go->AddComponent<Game::SpawnerArmored>();
    return go;
  });
  r.RegisterTemplate("Prefabs/Test/Checkpoint", [] {
    auto* go = Create("Checkpoint");
    go->AddComponent<Game::CoverModeCheckpoint>();
    return go;
  });
  r.RegisterTemplate("Prefabs/Test/Parts", [] {
    auto* go = Create("Parts");
    // All five components share one object because Level addresses each of them through
    // kPartsObject.
    go->AddComponent<Game::KillingRigidbody>();
    go->AddComponent<Game::KillingRigidbodyAnimated>();
    go->AddComponent<Game::Annihilator>();
    go->AddComponent<Game::ObstacleLogicElevator>();
    go->AddComponent<Game::BridgeImpulse>();
    return go;
  });
}

// Passing false keeps the ids and names of the navigation entries but leaves their data null, for
// tests of a level whose mesh is missing.
inline std::shared_ptr<Game::CoverModeLinks> TestLinks(bool withData = true) {
  auto links = std::make_shared<Game::CoverModeLinks>();
  links->_cameraPrefabs = {Platform::Template{"Cover/CameraRig"}};
  links->_enemyPrefabs = {Platform::Template{"Cover/Runner"}, Platform::Template{"Cover/ArmoredRunner"}};
  links->_hostagePrefabs = {Platform::Template{"Cover/SecondaryHostage"}};
  Platform::NavMeshGeometry floor;
  floor.AddQuad({0, 0, 0}, 10, 10);
  // Both meshes are baked from the same floor and differ only in name. Level asks for id 2, which
  // is the second entry, so taking the id for a zero-based position would miss it.
  links->_navMeshLinks = {{1, withData ? Platform::NavMeshData::Bake("First", floor) : nullptr, "First", {}},
                          {2, withData ? Platform::NavMeshData::Bake("Second", floor) : nullptr, "Second", {}}};
  return links;
}

class CoverLevelTest : public ChunkEngineTest {
 protected:
  void SetUp() override {
    ChunkEngineTest::SetUp();
    RegisterCoverTemplates();
    // Works on a copy, so the table that the base fixture loaded stays as it was.
    auto table = std::make_shared<ChunkPrefabConfig>(*config);
    table->Add(kRunner, ChunkPath("Test/Runner"));
    table->Add(kRail, ChunkPath("Test/Rail"));
    table->Add(kPoint, ChunkPath("Test/Point"));
    table->Add(kArmoredPoint, ChunkPath("Test/ArmoredPoint"));
    table->Add(kCheckpoint, ChunkPath("Test/Checkpoint"));
    table->Add(kParts, ChunkPath("Test/Parts"));
    // The member and the global setting must point to the same table, or tests and loader would
    // disagree about the ids.
    config = table;
    Game::GlobalSettings::SetChunkPrefabConfig(table);
    CoverMode::CoverModeExtension::SetSharedLinks(TestLinks());
  }
  void TearDown() override {
    // The links are static and would otherwise carry over into the next test. They go before the
    // base class takes the rest down.
    CoverMode::CoverModeExtension::SetSharedLinks(nullptr);
    ChunkEngineTest::TearDown();
  }

  // A level that names every step once.
  static ChunkFile Level() {
    ChunkFile f = WithTemplates({0, kRunner, 0, 0, kRail, 0, 0, 0, kPoint, kCheckpoint, kCheckpoint, kParts, 0, 0, 0});
    // Starts at 1 because the root has no parent within the chunk; all other objects hang directly
    // under it.
    for (uint16_t i = 1; i < kObjectCount; ++i) f.parents.push_back({i, kRoot});
    auto& c = f.blocks.cover;
    c.IsCorrect = true;
    c.CameraOffset = {0, 4, -6};
    c.CameraDeadZoneWidth = 0.1f, c.CameraDeadZoneHeight = 0.2f, c.CameraSoftZoneWidth = 0.6f;
    c.CameraSoftZoneHeight = 0.7f;
    c.AgentId = kAgent, c.AgentSpeed = 3, c.AgentEnabled = true;
    c.FinishId = kFinish, c.FinishSize = {4, 3, 2};
    // The navigation object and the data it shows are separate: kNav is an object id, while 2 is
    // looked up in the shared links.
    c.NavMeshId = kNav, c.NavMeshDataId = 2, c.CameraRailId = kRailObject;
    c.Waypoints = {{{0, 5, 0}, 0}, {{0, 5, 40}, 10}, {{0, 5, 80}, -5}};
    c.CamrigPath = {{{0, 0, {{0, 0, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 1, 1}}}, 8.5f}, {{}, 4}};
    c.SpawnTriggers = {{kTrigger, {6, 3, 1}}};
    // The first two points are objects without a template, while the third brings its own spawner
    // from kPoint. All three answer to the same trigger.
    c.SpawnPoints = {{kPlainPoint, 0, 4, 0.5f, kTrigger, 3.6f, 4.4f, 2, 0, 0},
                     {kArmored, 1, 1, 1, kTrigger, 3, 3, 1, 600, 1},
                     {kTemplatePoint, 0, 3, 1, kTrigger, 4, 4, 1, 0, 0}};
    c.SpawnPath = {kPlainPoint};
    c.AgentWaypoints = {{0, 0, 10}, {0, 0, 20}, {5, 0, 30}, {5, 0, 40}, {0, 0, 50}, {0, 0, 60}};
    c.KillingRigidbodies = {{kPartsObject, 5, 100, {0, 2, 0}, true}};
    c.KillingAnimated = {{kPartsObject, 6, 50, {0, 0, 3}, {0, 90, 0}, 1.5f, 0.5f, false}};
    c.LookAtSmoothing = 0.2f, c.LookAtLeft = 0.1f, c.LookAtRight = 0.2f, c.LookAtUp = 0.3f, c.LookAtDown = 0.4f;
    c.DistanceToDisableGlass = 12;
    c.Checkpoints = {{kCheck1, 1}, {kCheck2, 2}};
    // A handler refers to its objects and checkpoints by id as well, here the parts object and the
    // first checkpoint.
    c.ExplosionHandlers = {{kHandler, {kPartsObject}, {kCheck1}}};
    c.Annihilators = {{kPartsObject, 30}};
    c.SecondaryHostages = {{kSecondary, 0, kTrigger, 5, 3, 7}};
    c.Elevators = {{kPartsObject, 1.2f, 3, 1, 4}};
    c.BridgeImpulseDatas = {{kPartsObject, 9, {0, 0, 1}}};
    c.GeneratedBuildingDatas = {{kBuilding, {4, 8, 4}, {0, 4, 0}}};
    return f;
  }

  // The level is written out as file data and read back, so a field that the writer or reader
  // drops shows up in the built objects. The list receives the transforms in id order.
  ChunkBuildResult BuildLevel(const ChunkFile& f, std::vector<Platform::Transform*>& objects) {
    return ChunkEditor::InstantiateChunk(WriteChunkFile(f), &root->GetTransform(), &objects);
  }

  // The id is used directly as the index; at() throws for one past the end instead of reading
  // beyond the list.
  template <typename T>
  static T* On(const std::vector<Platform::Transform*>& o, uint16_t id) {
    return o.at(id)->GetGameObject().GetComponent<T>();
  }
};

}  // namespace CoverTests
