#include "cover/templates/CoverPropTemplates.h"

#include <iterator>
#include <string>
#include <vector>

#include "chunks/props/PlowParts.h"
#include "chunks/props/WorldProps.h"
#include "chunks/templates/TemplateParts.h"
#include "core/utils/Layers.h"
#include "cover/props/CoverProps.h"
#include "cover/props/ExplosiveCover.h"
#include "cover/runners/AgentAnimationsController.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace CoverMode {

namespace {

using Platform::BuiltinMesh;
using Platform::GameObject;
using Platform::Vector3;
using namespace ChunkSaveSystem::TemplateParts;

constexpr int kHard = Game::LayerIndex(Game::Layers::Hard);
constexpr int kDefault = Game::LayerIndex(Game::Layers::Default);

Platform::BoxCollider* TriggerBox(GameObject& go, Vector3 size) {
  auto* box = go.AddComponent<Platform::BoxCollider>();
  box->SetSize(size);
  box->SetCenter({0, size.y / 2, 0});
  box->SetTrigger(true);
  return box;
}

// A stack of crates beside the route: the plow's near box breaks the stack
// into loose crates, which hang until its far box passes and then drop.
GameObject* Crates() {
  GameObject* go = Create("CoverCrates");
  AddBox(*go, {1.2f, 1.2f, 1.2f}, {0, 0.6f, 0}, kHard);
  GameObject* full = Shape("Stack", go, BuiltinMesh::Cube, Flat("CoverCrates", {0.6f, 0.45f, 0.25f, 1}),
                           {0, 0.6f, 0}, {1.2f, 1.2f, 1.2f});
  std::vector<GameObject*> pieces;
  const Vector3 at[] = {{-0.3f, 0.3f, -0.3f}, {0.3f, 0.3f, 0.3f}, {0, 0.9f, 0}};
  for (size_t i = 0; i < std::size(at); ++i) {
    const std::string name = "Crate_" + std::to_string(i + 1);
    GameObject* piece = Shape(name.c_str(), go, BuiltinMesh::Cube, Flat("CoverCrate", {0.65f, 0.5f, 0.3f, 1}),
                              at[i], {0.55f, 0.55f, 0.55f});
    AddBox(*piece, {1, 1, 1}, {0, 0, 0}, kHard);
    piece->AddComponent<Game::ActivatedByPlowChild>()->Setup(Body(*piece, 8, true), kCratePieceDelay,
                                                             kCratePieceLifetime);
    piece->SetActive(false);
    pieces.push_back(piece);
  }
  go->AddComponent<Game::ActivatedByPlowParent>()->Setup(go->GetComponent<Platform::BoxCollider>(), full, pieces);
  return go;
}

// A plank fence along the route: broken by the plow, its planks fall free;
// those still rolling after a while vanish, the rest freeze where they lie.
GameObject* Fence() {
  GameObject* go = Create("CoverFence");
  AddBox(*go, {0.2f, 1.2f, 3}, {0, 0.6f, 0}, kHard);
  GameObject* full = Shape("Fence", go, BuiltinMesh::Cube, Flat("CoverFence", {0.5f, 0.38f, 0.22f, 1}),
                           {0, 0.6f, 0}, {0.1f, 1.2f, 3});
  std::vector<GameObject*> planks;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Plank_" + std::to_string(i + 1);
    GameObject* plank = Shape(name.c_str(), go, BuiltinMesh::Cube, Flat("CoverPlank", {0.55f, 0.42f, 0.25f, 1}),
                              {0, 0.3f + 0.35f * static_cast<float>(i), 0}, {0.1f, 0.3f, 2.8f});
    AddBox(*plank, {1, 1, 1}, {0, 0, 0}, kDefault);
    auto* piece = plank->AddComponent<Game::DestroyedPiece>();
    piece->SetPieceRigidbody(Body(*plank, 4, false));
    plank->SetActive(false);
    planks.push_back(plank);
  }
  go->AddComponent<Game::ActivatedByPlowParent>()->Setup(go->GetComponent<Platform::BoxCollider>(), full, planks);
  return go;
}

// A trigger across the street; the hostage running through it sets off the
// two barrels standing back on either side, among the chasers.
GameObject* BarrelTrap() {
  GameObject* go = Create("CoverBarrelTrap");
  TriggerBox(*go, {10, 3, 1});
  std::vector<Platform::Handle<Game::Explosive>> explosives;
  for (const float x : {-4.0f, 4.0f}) {
    GameObject* barrel = Platform::Engine::Current().Instantiate(Platform::Template{"Prefabs/Chunk/CoverBarrel"},
                                                                 &go->GetTransform());
    if (!barrel) continue;
    barrel->SetName(x < 0 ? "Barrel_Left" : "Barrel_Right");
    barrel->GetTransform().SetLocalPosition({x, 0, -kTrapBarrelsBehind});
    if (Game::Explosive* explosive = barrel->GetComponent<Game::ExplosiveCover>()) explosives.emplace_back(explosive);
  }
  go->AddComponent<Game::ExplosionTrigger>()->SetExplosives(std::move(explosives));
  return go;
}

// A door at the street's right edge. A few metres before it the hostage sets
// off a knock behind it; right in front of it the door bursts open.
GameObject* Door() {
  GameObject* go = Create("CoverDoor");
  GameObject* door = Shape("Door", go, BuiltinMesh::Cube, Flat("CoverDoor", {0.35f, 0.25f, 0.18f, 1}),
                           {5.2f, 1.3f, 0}, {0.15f, 2.6f, 1.4f});
  auto* animator = door->AddComponent<Platform::Animator>();
  animator->LoadController(kDoorController);
  GameObject* knock = Create("Knock", go);
  knock->GetTransform().SetLocalPosition({5.2f, 1.3f, 0});
  knock->AddComponent<Game::DoorKnockSound>();
  knock->SetActive(false);
  GameObject* knockTrigger = Create("KnockTrigger", go);
  knockTrigger->GetTransform().SetLocalPosition({0, 0, -5});
  TriggerBox(*knockTrigger, {10, 3, 1});
  knockTrigger->AddComponent<Game::AgentTriggerActivator>()->Setup({}, {}, {knock}, {});
  GameObject* openTrigger = Create("OpenTrigger", go);
  openTrigger->GetTransform().SetLocalPosition({0, 0, -1});
  TriggerBox(*openTrigger, {10, 3, 1});
  openTrigger->AddComponent<Game::AnimationTrigger>()->Setup({animator}, kDoorOpenSound);
  return go;
}

// A block of flats beside the street: the level block swaps its detailed
// colliders for one box.
GameObject* Building() {
  GameObject* go = Create("CoverBuilding");
  Shape("Block", go, BuiltinMesh::Cube, Flat("CoverBuilding", {0.62f, 0.6f, 0.56f, 1}), {0, 6, 0}, {6, 12, 16});
  Shape("Roof", go, BuiltinMesh::Cube, Flat("CoverBuildingRoof", {0.4f, 0.38f, 0.36f, 1}), {0, 12.2f, 0},
        {6.4f, 0.4f, 16.4f});
  AddBox(*go, {6, 12, 16}, {0, 6, 0}, kHard);
  AddBox(*go, {6.4f, 0.4f, 16.4f}, {0, 12.2f, 0}, kHard);
  auto* building = go->AddComponent<Game::GeneratedBuilding>();
  building->SetColliderSize({6.4f, 12.4f, 16.4f});
  building->SetColliderCenter({0, 6.2f, 0});
  return go;
}

// Where the street starts: the world's start scenery goes up here once the
// level's world is settled, and again for each new world.
GameObject* BackgroundStart() {
  GameObject* go = Create("CoverBackgroundStart");
  go->AddComponent<Game::BackgroundPartLoader>()->SetStartPart(true);
  return go;
}

}  // namespace

void RegisterCoverPropTemplates() {
  auto& registry = Platform::Registry::Instance();
  GameObject* (*const builders[])() = {Crates, Fence, BarrelTrap, Door, Building, BackgroundStart};
  static_assert(std::size(builders) == std::size(kCoverPropTemplatePaths));
  for (size_t i = 0; i < std::size(builders); ++i)
    if (!registry.HasTemplate(kCoverPropTemplatePaths[i]))
      registry.RegisterTemplate(kCoverPropTemplatePaths[i], builders[i]);
}

}  // namespace CoverMode
