// Cover levels from their one record: every step of the apply, what it keeps,
// the records it refuses before anything is built, and the capture back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../CoverLevelFixture.h"
#include "chunks/props/Handlers.h"
#include "chunks/props/KillingObjects.h"
#include "chunks/props/WorldProps.h"
#include "cover/camera/CamrigPathAnimator.h"
#include "cover/chunks/CoverModeExtension.h"
#include "cover/level/CoverModeCheckpoint.h"
#include "cover/level/CoverPatternController.h"
#include "cover/level/LevelFinish.h"
#include "cover/obstacles/BridgeImpulse.h"
#include "cover/obstacles/ObstacleLogicElevator.h"
#include "cover/runners/RunnerController.h"
#include "cover/runners/RunnerWaypoints.h"
#include "cover/spawners/Annihilator.h"
#include "cover/spawners/SecondaryHostageSpawner.h"
#include "cover/spawners/Spawner.h"
#include "platform/camera/CameraStages.h"
#include "platform/camera/SmoothPath.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "shooting/camera/CameraLookAt.h"

using namespace ChunkSaveSystem;
using namespace ChunkTests;
using namespace CoverTests;

namespace {

// Adds nothing to CoverLevelTest. The level, the build helpers, the On lookup and the object
// indexes come from that fixture, and this class gives the tests below their own suite name.
class CoverModeExtensionTest : public CoverLevelTest {};

// Builds the unedited level once and reads the outcome back from the scene objects, where
// o[kAgent], o[kFinish] and the rest are the built transforms in object order. ASSERT stands where
// a failed check would leave a null pointer or a short list for the lines after it.
TEST_F(CoverModeExtensionTest, EveryStepConfiguresTheObjectItNames) {
  std::vector<Platform::Transform*> o;
  ChunkBuildResult r = BuildLevel(Level(), o);
  ASSERT_TRUE(r.Ok()) << r.error;
  auto* level = r.root->GetComponent<Game::CoverPatternController>();
  ASSERT_TRUE(level);
  EXPECT_EQ(level->CameraOffset(), Platform::Vector3(0, 4, -6));
  EXPECT_EQ(level->CameraPrefab().path, "Cover/CameraRig");
  EXPECT_FLOAT_EQ(level->SqrDistanceToDisableGlass(), 144);
  EXPECT_EQ(level->Agent(), On<Game::AgentRunnerController>(o, kAgent));
  // Compared by address: the controller has to point at the transform built for this chunk, not at
  // an equal one elsewhere.
  EXPECT_EQ(level->Finish(), o[kFinish]);

  auto* agent = On<Platform::NavMeshAgent>(o, kAgent);
  EXPECT_FLOAT_EQ(agent->Speed(), 3);
  EXPECT_TRUE(agent->IsEnabled());
  ASSERT_TRUE(On<Game::RunnerWaypoints>(o, kAgent));
  // at(2) throws on a route that is too short, so the test fails there instead of reading past the
  // end of the list.
  EXPECT_EQ(On<Game::RunnerWaypoints>(o, kAgent)->Waypoints().at(2), Platform::Vector3(5, 0, 30));

  EXPECT_TRUE(On<Game::LevelFinish>(o, kFinish));
  auto* finishBox = On<Platform::BoxCollider>(o, kFinish);
  ASSERT_TRUE(finishBox);
  EXPECT_TRUE(finishBox->IsTrigger());
  EXPECT_EQ(finishBox->Size(), Platform::Vector3(4, 3, 2));
  ASSERT_TRUE(On<Platform::NavMeshSurface>(o, kNav));
  // "Second" shows that the record's id was looked up. An id that matches no link ends at "First",
  // as the last case of the next test checks.
  EXPECT_EQ(On<Platform::NavMeshSurface>(o, kNav)->Data()->Name(), "Second");

  Platform::GameObject& rail = o[kRailObject]->GetGameObject();
  // The rail's children are told apart by position: 0 is the inactive camera, 1 the camera the
  // apply sets up, 2 the path object. Reordering them in the fixture would break these lookups.
  auto* spare = rail.GetTransform().GetChild(0)->GetGameObject().GetComponent<Platform::VirtualCamera>();
  EXPECT_EQ(spare->Follow(), nullptr) << "the inactive camera is passed over";
  auto* camera = rail.GetTransform().GetChild(1)->GetGameObject().GetComponent<Platform::VirtualCamera>();
  EXPECT_EQ(camera->Follow(), o[kAgent]);
  EXPECT_EQ(camera->LookAt(), o[kAgent]);
  auto* composer = camera->GetAim<Platform::ComposerAim>();
  EXPECT_FLOAT_EQ(composer->deadZoneHeight, 0.2f);
  EXPECT_FLOAT_EQ(composer->softZoneWidth, 0.6f);
  auto* lookAt = camera->GetGameObject().GetComponent<Game::CameraLookAt>();
  EXPECT_FLOAT_EQ(lookAt->Smoothing, 0.2f);
  EXPECT_FLOAT_EQ(lookAt->OffsetDown, 0.4f);
  Platform::GameObject& pathObject = rail.GetTransform().GetChild(2)->GetGameObject();
  const auto& waypoints = pathObject.GetComponent<Platform::SmoothPath>()->Waypoints();
  ASSERT_EQ(waypoints.size(), 3u);
  EXPECT_EQ(waypoints[1].position, Platform::Vector3(0, 5, 40));
  EXPECT_FLOAT_EQ(waypoints[2].roll, -5);
  const auto& curves = pathObject.GetComponent<Game::CamrigPathAnimator>()->Curves();
  // Two curves go with three waypoints: one for each stretch between neighbouring points.
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_FLOAT_EQ(curves[0].Time, 8.5f);
  // The end of the curve is computed in floating point, so it is compared within 1e-5 and not
  // exactly.
  EXPECT_NEAR(curves[0].Curve.Evaluate(1), 1, 1e-5);

  auto* trigger = On<Game::SpawnTrigger>(o, kTrigger);
  ASSERT_TRUE(trigger);
  EXPECT_TRUE(On<Platform::BoxCollider>(o, kTrigger)->IsTrigger());
  auto* plain = On<Game::Spawner>(o, kPlainPoint);
  ASSERT_TRUE(plain);
  // The lookup by Game::Spawner also finds a SpawnerArmored, as the armored point below shows, so
  // finding a spawner here does not yet prove that it is the plain kind.
  EXPECT_FALSE(dynamic_cast<Game::SpawnerArmored*>(plain));
  EXPECT_EQ(plain->Trigger(), trigger);
  EXPECT_EQ(plain->EnemyPrefab().path, "Cover/Runner");
  EXPECT_EQ(plain->SpawnCount(), 4);
  EXPECT_EQ(plain->SpawnEnemiesCount(), 2);
  EXPECT_FLOAT_EQ(plain->SpawnPeriodSeconds(), 0.5f);
  EXPECT_EQ(plain->EnemySpeedRange(), Platform::Vector2(3.6f, 4.4f));
  EXPECT_TRUE(On<Game::SpawnerPath>(o, kPlainPoint));
  auto* armored = dynamic_cast<Game::SpawnerArmored*>(On<Game::Spawner>(o, kArmored));
  ASSERT_TRUE(armored) << "an armored point without a spawner gets an armored one";
  EXPECT_EQ(armored->HealthPoints(), 600);
  EXPECT_EQ(armored->EnemyPrefab().path, "Cover/ArmoredRunner");

  auto* secondary = On<Game::SecondaryHostageSpawner>(o, kSecondary);
  ASSERT_TRUE(secondary);
  EXPECT_EQ(secondary->Trigger(), trigger);
  EXPECT_EQ(secondary->HostagePrefab().path, "Cover/SecondaryHostage");
  EXPECT_FLOAT_EQ(secondary->InitialSpeed(), 5);
  EXPECT_FLOAT_EQ(secondary->DistanceForEqualSpeed(), 3);
  EXPECT_EQ(secondary->SpawnerId(), 7);

  // One object carries several of the configured parts: both killing bodies, the annihilator, the
  // elevator and the bridge impulse. Each record has to reach its own component and leave its
  // neighbours alone.
  auto* killing = On<Game::KillingRigidbody>(o, kPartsObject);
  EXPECT_FLOAT_EQ(killing->Impulse(), 5);
  EXPECT_EQ(killing->Damage(), 100);
  EXPECT_TRUE(killing->EnemyAnnihilation());
  EXPECT_EQ(killing->StartVelocity(), Platform::Vector3(0, 2, 0));
  auto* animated = On<Game::KillingRigidbodyAnimated>(o, kPartsObject);
  EXPECT_EQ(animated->GetPath().targetRotation, Platform::Vector3(0, 90, 0));
  EXPECT_FLOAT_EQ(animated->GetPath().acceleration, 0.5f);
  // False here and true on the other killing body of the same object, so a flag written to the
  // wrong one of the two would show.
  EXPECT_FALSE(animated->EnemyAnnihilation());
  EXPECT_EQ(On<Game::CoverModeCheckpoint>(o, kCheck2)->CheckpointIndex(), 2);
  auto* handler = On<Game::ExplosionHandler>(o, kHandler);
  ASSERT_TRUE(handler);
  ASSERT_EQ(handler->ExplosionTargets().size(), 1u);
  // The handler keeps handles, so Get() is compared with the address of the built object.
  EXPECT_EQ(handler->ExplosionTargets()[0].Get(), &o[kPartsObject]->GetGameObject());
  EXPECT_EQ(handler->ActivateElements().at(0).Get(), &o[kCheck1]->GetGameObject());
  EXPECT_FLOAT_EQ(On<Game::Annihilator>(o, kPartsObject)->Distance(), 30);
  auto* elevator = On<Game::ObstacleLogicElevator>(o, kPartsObject);
  EXPECT_FLOAT_EQ(elevator->EnterTime(), 1.2f);
  // Point 4 fits the level's route of 6 points. The refusal table below moves this same elevator
  // to point 9, which does not.
  EXPECT_EQ(elevator->HostagePathPoint(), 4);
  EXPECT_FLOAT_EQ(On<Game::BridgeImpulse>(o, kPartsObject)->Impulse(), 9);
  auto* building = On<Game::GeneratedBuilding>(o, kBuilding);
  ASSERT_TRUE(building);
  EXPECT_EQ(building->ColliderSize(), Platform::Vector3(4, 8, 4));
  EXPECT_TRUE(On<Platform::BoxCollider>(o, kBuilding)) << "the building made its collider";
}

// Builds one edited level per row and checks what the edit must leave in place, absent or at its
// fallback. These edits are all accepted, unlike those of the next test.
TEST_F(CoverModeExtensionTest, WhatTheApplyKeeps) {
  struct Case {
    const char* name;
    // Plain function pointers, so the lambdas in the table can capture nothing. They reach the
    // lookup through the alias T as a static member and find their objects through the indexes
    // into o.
    void (*edit)(ChunkFile&);
    void (*check)(const std::vector<Platform::Transform*>&);
  };
  using T = CoverModeExtensionTest;
  const Case cases[] = {
      {"flag 0: no record, no cover component", [](ChunkFile& f) { f.blocks.cover.IsCorrect = false; },
       [](const std::vector<Platform::Transform*>& o) {
         // Three objects set up by different steps are sampled. With the flag off none of them may
         // have gained its component, although the chunk itself still builds.
         EXPECT_FALSE(T::On<Game::CoverPatternController>(o, kRoot));
         EXPECT_FALSE(T::On<Game::LevelFinish>(o, kFinish));
         EXPECT_FALSE(T::On<Game::Spawner>(o, kPlainPoint));
       }},
      {"zero camera path segments", [](ChunkFile& f) { f.blocks.cover.CamrigPath.clear(); },
       [](const std::vector<Platform::Transform*>& o) {
         // The animator is still there with an empty curve list. No segments does not mean no
         // animator.
         auto& path = o[kRailObject]->GetChild(2)->GetGameObject();
         EXPECT_TRUE(path.GetComponent<Game::CamrigPathAnimator>()->Curves().empty());
       }},
      {"empty route, no elevator", [](ChunkFile& f) {
         // Both lists are emptied together because the elevator names a point of the route, and a
         // point beyond the route makes the whole level refused.
         f.blocks.cover.AgentWaypoints.clear();
         f.blocks.cover.Elevators.clear();
       },
       [](const std::vector<Platform::Transform*>& o) { EXPECT_FALSE(T::On<Game::RunnerWaypoints>(o, kAgent)); }},
      {"a template's trigger is kept",
       [](ChunkFile& f) { f.blocks.cover.SpawnPoints[2].TriggerId = kTrigger; },
       [](const std::vector<Platform::Transform*>& o) {
         // The edited record names kTrigger, yet the spawner still answers with the trigger its
         // template brought along. The record's trigger is only for a spawner that has none.
         auto* spawner = T::On<Game::Spawner>(o, kTemplatePoint);
         EXPECT_EQ(spawner->Trigger()->GetGameObject().Name(), "OwnTrigger");
         EXPECT_EQ(spawner->SpawnCount(), 3);
       }},
      {"two handler records for one object append to one handler",
       [](ChunkFile& f) { f.blocks.cover.ExplosionHandlers.push_back({kHandler, {kBuilding, kNav}, {}}); },
       [](const std::vector<Platform::Transform*>& o) {
         // GetComponents collects every handler on the object. A lookup that returns a single
         // component could not show that a second one had been added.
         std::vector<Game::ExplosionHandler*> handlers;
         o[kHandler]->GetGameObject().GetComponents(handlers);
         ASSERT_EQ(handlers.size(), 1u);
         // One target from the level's own record plus two from the added one make 3, in record
         // order, so kNav, the last one added, is at index 2.
         ASSERT_EQ(handlers[0]->ExplosionTargets().size(), 3u);
         EXPECT_EQ(handlers[0]->ExplosionTargets()[2].Get(), &o[kNav]->GetGameObject());
       }},
      {"spawner id 65535 and no run trigger stay as they are",
       [](ChunkFile& f) { f.blocks.cover.SecondaryHostages[0] = {kSecondary, 0, 65535, 3, 4, 65535}; },
       [](const std::vector<Platform::Transform*>& o) {
         // 65535 has all sixteen bits set and would turn into -1 if it were read as a signed
         // 16-bit number. The id must come through unchanged.
         auto* s = T::On<Game::SecondaryHostageSpawner>(o, kSecondary);
         EXPECT_EQ(s->SpawnerId(), 65535);
         EXPECT_EQ(s->Trigger(), nullptr);
       }},
      {"an unknown navigation id takes the first link", [](ChunkFile& f) { f.blocks.cover.NavMeshDataId = 9; },
       [](const std::vector<Platform::Transform*>& o) {
         EXPECT_EQ(T::On<Platform::NavMeshSurface>(o, kNav)->Data()->Name(), "First");
       }},
  };
  for (const Case& k : cases) {
    // A fresh level for each row keeps one edit from leaking into the next.
    ChunkFile f = Level();
    k.edit(f);
    std::vector<Platform::Transform*> o;
    ChunkBuildResult r = BuildLevel(f, o);
    // ASSERT and not EXPECT: the checks index into o, which a refused build would not have filled.
    ASSERT_TRUE(r.Ok()) << k.name << ": " << r.error;
    k.check(o);
    // The child list is copied before the loop because DestroyImmediate takes objects off the root
    // while it runs. Emptying the root lets the next row start from a clean scene.
    const std::vector<Platform::Transform*> built = root->GetTransform().Children();
    for (Platform::Transform* t : built) engine->DestroyImmediate(&t->GetGameObject());
  }
}

// Makes one edit per row and expects three things of the refusal: a text that names the item and
// its value, an offset in front of it, and a root that is still empty.
TEST_F(CoverModeExtensionTest, RecordsTheApplyCouldNotCarryOutWholeAreRefusedBeforeAnythingIsBuilt) {
  struct Case {
    const char* name;
    void (*edit)(ChunkFile&);
    const char* expect;
  };
  // NaN has a row beside 0 because it fails every ordered comparison, so a test such as "time <=
  // 0" alone would let it pass. When a checkpoint number is used twice, the later item is blamed:
  // the edit is on checkpoint 0, the error names checkpoint 1. A trigger id must also lead to a
  // spawn trigger; kNav is a valid object but has none.
  const Case cases[] = {
      {"level root elsewhere", [](ChunkFile& f) { f.blocks.cover.ControllerId = 5; }, "record 0: ControllerId 5"},
      {"camera outside the links", [](ChunkFile& f) { f.blocks.cover.CamerasPrefabId = 3; }, "camera 3 of 1"},
      {"secondary trigger outside the chunk", [](ChunkFile& f) { f.blocks.cover.SecondaryHostages[0].TriggerId = 400; },
       "secondary hostage 0: trigger object 400"},
      {"segment time 0", [](ChunkFile& f) { f.blocks.cover.CamrigPath[1].Time = 0; }, "camera path segment 1: time 0"},
      {"segment time NaN", [](ChunkFile& f) { f.blocks.cover.CamrigPath[0].Time = std::numeric_limits<float>::quiet_NaN(); },
       "camera path segment 0: time nan"},
      {"armored point on a plain spawner",
       [](ChunkFile& f) { f.blocks.cover.SpawnPoints[2].PointType = 1; }, "spawn point 2: object 8"},
      {"killing record on a crate", [](ChunkFile& f) {
         // The building at index 14 becomes a crate, then a second killing record is aimed at it.
         // The level already has killing body 0, so the error speaks of body 1.
         f.objects[kBuilding].PrefabId = kCrate;
         f.blocks.cover.KillingRigidbodies.push_back({kBuilding, 1, 1, {}, false});
       },
       "killing body 1: object 14"},
      {"checkpoint 0", [](ChunkFile& f) { f.blocks.cover.Checkpoints[0].CheckpointNumber = 0; },
       "checkpoint 0: number 0"},
      {"checkpoint 2 twice", [](ChunkFile& f) { f.blocks.cover.Checkpoints[0].CheckpointNumber = 2; },
       "checkpoint 1: number 2 is used twice"},
      {"elevator beyond the route", [](ChunkFile& f) { f.blocks.cover.Elevators[0].HostagePoint = 9; },
       "elevator 0: HostagePoint 9 of 6"},
      {"no rail camera", [](ChunkFile& f) { f.blocks.cover.CameraRailId = kNav; }, "holds no rail camera"},
      {"hostage without a runner", [](ChunkFile& f) { f.blocks.cover.AgentId = kCheck1; }, "AgentRunnerController"},
      {"spawner still without a trigger", [](ChunkFile& f) { f.blocks.cover.SpawnPoints[0].TriggerId = kNav; },
       "spawn point 0: no spawn trigger"},
      {"hostage waypoint not finite", [](ChunkFile& f) { f.blocks.cover.AgentWaypoints[3].y = std::numeric_limits<float>::quiet_NaN(); },
       "hostage waypoint 3: not finite"},
  };
  for (const Case& k : cases) {
    ChunkFile f = Level();
    k.edit(f);
    ChunkBuildResult r = Build(f);
    // EXPECT lets the loop go on, so one run reports every row that fails.
    EXPECT_FALSE(r.Ok()) << k.name;
    EXPECT_NE(r.error.find(k.expect), std::string::npos) << k.name << ": " << r.error;
    // rfind with start position 0 can match only at the very beginning, so this tests that the
    // message starts with "offset ".
    EXPECT_EQ(r.error.rfind("offset ", 0), 0u) << k.name << ": " << r.error;
    // No child under the root means the refusal came before the first object was made, so nothing
    // has to be undone.
    EXPECT_EQ(root->GetTransform().ChildCount(), 0u) << k.name;
  }
  // The level itself is unedited here; only the shared links change, to a set without navigation
  // data. This comes after the loop because the links are shared, and each later build would meet
  // this error instead of its own.
  CoverMode::CoverModeExtension::SetSharedLinks(TestLinks(false));
  ChunkBuildResult r = Build(Level());
  EXPECT_FALSE(r.Ok());
  EXPECT_NE(r.error.find("no navigation data"), std::string::npos) << r.error;
  EXPECT_EQ(root->GetTransform().ChildCount(), 0u);
}

TEST_F(CoverModeExtensionTest, ItemsAreRefusedAtTheOffsetWhereTheyStart) {
  ChunkFile f = Level();
  // The second checkpoint is spoiled, not the first, so a reader that reported the start of the
  // whole list would be caught.
  f.blocks.cover.Checkpoints[1].CheckpointNumber = 1;
  // The file is written out here, and the same bytes are both built and looked into afterwards, so
  // the reported offset counts from the start of this array.
  const Bytes bytes = WriteChunkFile(f);
  ChunkBuildResult r = Build(bytes);
  ASSERT_FALSE(r.Ok());
  // The error names where checkpoint 1 starts: its id, then its number.
  const size_t offset = std::stoul(r.error.substr(7));
  // "offset " is 7 characters long and stoul stops at the first non-digit, which leaves the bare
  // number. The lines below read four bytes from there, so the last index, offset + 3, must lie
  // inside the file.
  ASSERT_LT(offset + 3, bytes.size());
  // Two-byte values are stored low byte first, and the shift binds tighter than the or. The number
  // 1 is stored as 1, 0 and gives 1 | 0 << 8 = 1.
  EXPECT_EQ(bytes[offset] | bytes[offset + 1] << 8, kCheck2);
  EXPECT_EQ(bytes[offset + 2] | bytes[offset + 3] << 8, 1);
}

// Builds a level, captures it from its scene objects and compares the two records, so a field that
// the apply and the capture treat differently shows up here.
TEST_F(CoverModeExtensionTest, CaptureGivesBackTheRecordItWasBuiltFrom) {
  ChunkFile f = Level();
  std::vector<Platform::Transform*> o;
  ChunkBuildResult r = BuildLevel(f, o);
  ASSERT_TRUE(r.Ok()) << r.error;
  CoverMode::CoverModeExtension capture;
  capture.ReadFromTransforms(*config, o, f.objects);
  CoverModeExtensionData expected = f.blocks.cover;
  expected.SpawnPoints[2].TriggerId = 0;  // its template's own trigger is no object of the chunk
  // One comparison over the whole record, floats included: a value that came back slightly rounded
  // would fail.
  EXPECT_EQ(capture.Data(), expected);

  CoverMode::CoverModeExtension none;
  // The finish comes from a built cover level but is not its root. The capture therefore has to
  // look for the root and cannot settle for just any cover object.
  std::vector<Platform::Transform*> plain{o[kFinish]};
  none.ReadFromTransforms(*config, plain, {});
  BinaryWriter w;
  none.SaveData(w);
  EXPECT_EQ(w.Bytes().size(), 1u) << "no level root: the block is the single byte 0";
}

}  // namespace
