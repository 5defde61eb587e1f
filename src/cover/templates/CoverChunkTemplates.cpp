#include "cover/templates/CoverChunkTemplates.h"

#include <string>

#include "chunks/props/Glass.h"
#include "chunks/props/KillingObjects.h"
#include "chunks/props/RigidbodyActivated.h"
#include "chunks/templates/TemplateParts.h"
#include "core/palette/WorldPaletteChanger.h"
#include "core/pool/PoolItemType.h"
#include "core/utils/Layers.h"
#include "cover/camera/CamrigPathAnimator.h"
#include "cover/level/CoverModeCheckpoint.h"
#include "cover/props/CoverVerticalGlass.h"
#include "cover/props/ExplosiveCover.h"
#include "cover/props/FloorMaterialChanger.h"
#include "cover/props/Plow.h"
#include "cover/runners/RunnerController.h"
#include "cover/spawners/Annihilator.h"
#include "cover/spawners/Spawner.h"
#include "cover/templates/CoverObstacleTemplates.h"
#include "cover/templates/CoverPropTemplates.h"
#include "cover/templates/CoverRunnerTemplates.h"
#include "platform/camera/CameraStages.h"
#include "platform/camera/SmoothPath.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "shooting/camera/CameraLookAt.h"
#include "shooting/templates/ChunkElementMakers.h"

namespace CoverMode {

namespace {

using Platform::BuiltinMesh;
using Platform::GameObject;
using Platform::Vector3;
using namespace ChunkSaveSystem::TemplateParts;

constexpr int kHard = Game::LayerIndex(Game::Layers::Hard);
constexpr int kHardCustom = Game::LayerIndex(Game::Layers::HardCustomInteraction);
constexpr int kSoftCustom = Game::LayerIndex(Game::Layers::SoftCustomInteraction);

// A street tile of 10 x 20 m; the navigation mesh is baked from these.
GameObject* Floor() {
  GameObject* go = Shape("CoverFloor", nullptr, BuiltinMesh::Cube, Flat("CoverFloor", {0.5f, 0.5f, 0.55f, 1}),
                         {0, 0, 0}, {10, 0.2f, 20});
  AddBox(*go, {1, 1, 1}, {0, 0, 0}, kHard);
  go->SetTag(Game::Tags::Floor);
  // Dressed in the world's palette, the street keeps a floor material of its
  // own that only takes the palette's texture.
  static const auto floorMaterial = std::make_shared<Platform::Material>(*Flat("CoverFloorPalette", {1, 1, 1, 1}));
  auto* palette = go->AddComponent<Game::WorldPaletteChanger>(Game::WorldPaletteChanger::PaletteType::Architecture);
  go->AddComponent<Game::FloorMaterialChanger>()->Setup(floorMaterial, palette,
                                                        go->GetComponent<Platform::MeshRenderer>());
  return go;
}

// A 4 x 6 m slab, tilted by its level, between floors of different heights.
GameObject* Ramp() {
  GameObject* go = Shape("CoverRamp", nullptr, BuiltinMesh::Cube, Flat("CoverRamp", {0.55f, 0.5f, 0.45f, 1}), {0, 0, 0},
                         {4, 0.2f, 6});
  AddBox(*go, {1, 1, 1}, {0, 0, 0}, kHardCustom);
  return go;
}

// The main hostage: the level block gives it its speed and route.
GameObject* Hostage() { return HostageRunner(); }

GameObject* SpawnPoint() {
  GameObject* go = Create("CoverSpawnPoint");
  go->AddComponent<Game::Spawner>();
  return go;
}

GameObject* ArmoredSpawnPoint() {
  GameObject* go = Create("CoverArmoredSpawnPoint");
  go->AddComponent<Game::SpawnerArmored>()->SetIsArmored(true);
  return go;
}

// A gate across the street; the hostage running through it saves the run.
GameObject* Checkpoint() {
  GameObject* go = Create("CoverCheckpoint");
  auto* box = go->AddComponent<Platform::BoxCollider>();
  box->SetSize({10, 3, 1});
  box->SetCenter({0, 1.5f, 0});
  box->SetTrigger(true);
  go->AddComponent<Game::CoverModeCheckpoint>();
  return go;
}

// The helicopter's camera rail: the live camera rides the dolly path beside
// it, composing the hostage; the helicopter hangs from its own parent.
GameObject* Rail() {
  GameObject* go = Create("CoverRail");
  Create("HelicopterParent", go);
  GameObject* path = Create("Path", go);
  auto* smooth = path->AddComponent<Platform::SmoothPath>();
  path->AddComponent<Game::CamrigPathAnimator>();
  GameObject* camera = Create("Camera", go);
  auto* vc = camera->AddComponent<Platform::VirtualCamera>();
  vc->priority = 15;
  vc->SetBody<Platform::TrackedDollyBody>()->SetPath(smooth);
  vc->SetAim<Platform::ComposerAim>();
  camera->AddComponent<Game::CameraLookAt>();
  return go;
}

// Enemies this far behind the hostage are removed.
GameObject* AnnihilatorObject() {
  GameObject* go = Create("CoverAnnihilator");
  go->AddComponent<Game::Annihilator>();
  return go;
}

// The cover barrel: chains go off with a little spread.
GameObject* Barrel() {
  GameObject* go = Create("CoverBarrel");
  go->SetLayer(Game::LayerIndex(Game::Layers::Explosive));
  auto* capsule = go->AddComponent<Platform::CapsuleCollider>();
  capsule->SetRadius(0.4f);
  capsule->SetHeight(1.1f);
  capsule->SetCenter({0, 0.55f, 0});
  auto* body = Body(*go, 10, true);
  Game::ChunkElementMakers::AddExplosive(*go, capsule, body, true);
  auto* explosive = go->AddComponent<Game::ExplosiveCover>();
  Game::Explosive::Settings settings;
  settings.explosionRadius = 4;
  settings.explosionForce = 1000;
  settings.damage = 1000;
  settings.nextExplosionDelay = 0.25f;
  settings.explosionPrefab = Game::PoolItemType::BarrelExplosion;
  explosive->SetSettings(settings);
  Shape("Body", go, BuiltinMesh::Cylinder, Flat("CoverBarrel", {0.85f, 0.2f, 0.1f, 1}), {0, 0.55f, 0},
        {0.8f, 0.55f, 0.8f});
  return go;
}

// A scaffold beam over the street that falls when shot.
GameObject* Beam() {
  GameObject* go = Create("CoverBeam");
  AddBox(*go, {6, 0.4f, 0.4f}, {0, 0, 0}, kHardCustom);
  Shape("Mesh", go, BuiltinMesh::Cube, Flat("CoverBeam", {0.45f, 0.3f, 0.2f, 1}), {0, 0, 0}, {6, 0.4f, 0.4f});
  auto* body = Body(*go, 60, true);
  auto* trigger = go->AddComponent<Platform::BoxCollider>();
  trigger->SetSize({6.2f, 0.6f, 0.6f});
  trigger->SetTrigger(true);
  auto* wake = go->AddComponent<Game::RigidbodyHitActivated>();
  wake->SetBody(body);
  auto* killer = go->AddComponent<Game::KillingRigidbody>();
  killer->SetBody(body, wake);
  killer->SetStrike({.objectType = Game::KillingObjectType::BuildingPiece, .impulse = 5, .damage = 1000});
  return go;
}

// A hanging container that, once shot, swings down along its path.
GameObject* Container() {
  GameObject* go = Create("CoverContainer");
  AddBox(*go, {2.4f, 2.4f, 5}, {0, 0, 0}, kHardCustom);
  Shape("Mesh", go, BuiltinMesh::Cube, Flat("CoverContainer", {0.2f, 0.45f, 0.7f, 1}), {0, 0, 0}, {2.4f, 2.4f, 5});
  auto* body = Body(*go, 400, true);
  auto* trigger = go->AddComponent<Platform::BoxCollider>();
  trigger->SetSize({2.6f, 2.6f, 5.2f});
  trigger->SetTrigger(true);
  auto* wake = go->AddComponent<Game::RigidbodyHitActivated>();
  wake->SetBody(body);
  auto* killer = go->AddComponent<Game::KillingRigidbodyAnimated>();
  killer->SetBody(body, wake);
  killer->SetStrike({.objectType = Game::KillingObjectType::BuildingPiece, .impulse = 8, .damage = 1000});
  return go;
}

// An upright pane beside the street, shown while the hostage is near.
GameObject* Pane() {
  GameObject* go = Create("CoverPane");
  go->SetTag(Game::Tags::ITargetExplosion);
  AddBox(*go, {2, 2.5f, 0.05f}, {0, 1.25f, 0}, kSoftCustom);
  GameObject* full = Shape("Pane", go, BuiltinMesh::Cube, Flat("CoverPane", {0.7f, 0.85f, 0.95f, 0.5f}), {0, 1.25f, 0},
                           {2, 2.5f, 0.05f});
  GameObject* pieces = Create("Pieces", go);
  pieces->SetActive(false);
  auto* destroyer = go->AddComponent<Game::GlassDestroyer>();
  destroyer->Setup({full, go->GetComponent<Platform::BoxCollider>(), pieces},
                   {.explosionDistance = 0.3f, .explosionRadius = 1.5f});
  go->AddComponent<Game::CoverVerticalGlass>()->Setup(
      full->GetComponent<Platform::MeshRenderer>(), destroyer,
      {.enabledOpacity = 0.5f, .disabledOpacity = 0.1f, .fillSpeed = 2});
  return go;
}

// Trails the hostage, breaking what stands in its way.
GameObject* PlowObject() {
  GameObject* go = Create("CoverPlow");
  go->AddComponent<Game::Plow>()->Setup({.colliderSize = {1.5f, 1.5f, 1}, .parentDistance = 1, .childDistance = 2.5f});
  return go;
}

}  // namespace

void RegisterCoverChunkTemplates() {
  auto& registry = Platform::Registry::Instance();
  GameObject* (*const builders[])() = {Floor,      Ramp, Hostage,           SpawnPoint,     ArmoredSpawnPoint,
                                       Checkpoint, Rail, AnnihilatorObject, Barrel,         Beam,
                                       Container,  Pane, PlowObject,        BridgeObstacle, ElevatorObstacle};
  static_assert(std::size(builders) == std::size(kCoverTemplatePaths));
  for (size_t i = 0; i < std::size(builders); ++i)
    if (!registry.HasTemplate(kCoverTemplatePaths[i])) registry.RegisterTemplate(kCoverTemplatePaths[i], builders[i]);
  RegisterCoverRunnerTemplates();
  RegisterCoverPropTemplates();
}

}  // namespace CoverMode
