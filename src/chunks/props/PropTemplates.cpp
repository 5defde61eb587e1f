/*
 * Builds the interactive props in code and registers each builder under its template path. A
 * builder makes a root object, fills it with colliders and simple meshes, and adds the components
 * that make it break, fall or crush. Those components are handed pointers to parts, so the parts
 * have to be made first. Beam, vase and chandelier pair a hit wake-up component with the one that
 * acts on the fall.
 */
#include "chunks/props/PropTemplates.h"

#include <string>

#include "chunks/props/ActivatedBodies.h"
#include "chunks/props/FloorProps.h"
#include "chunks/props/Glass.h"
#include "chunks/props/Handlers.h"
#include "chunks/props/KillingObjects.h"
#include "chunks/props/RigidbodyActivated.h"
#include "chunks/props/SmallProps.h"
#include "chunks/props/Walls.h"
#include "chunks/templates/TemplateParts.h"
#include "core/utils/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace ChunkSaveSystem {

namespace {

using Platform::BuiltinMesh;
using Platform::GameObject;
using Platform::Vector3;
using namespace TemplateParts;

constexpr int kHard = Game::LayerIndex(Game::Layers::HardCustomInteraction);
constexpr int kSoft = Game::LayerIndex(Game::Layers::SoftCustomInteraction);
constexpr int kLoose = Game::LayerIndex(Game::Layers::Soft);

GameObject* Root(const char* name) { return Platform::Engine::Current().CreateGameObject(name); }

// Finds the collider by type after adding it, so call this before the object gets a second box.
// Beam and Chandelier add their trigger boxes afterwards.
Platform::BoxCollider* Box(GameObject& go, Vector3 size, int layer) {
  AddBox(go, size, {0, 0, 0}, layer);
  return go.GetComponent<Platform::BoxCollider>();
}

// A pane of 8 pieces: faint until its chunk is active, then fading in.
GameObject* GlassPane() {
  GameObject* go = Root("Glass");
  go->SetTag(Game::Tags::ITargetExplosion);
  auto* hit = Box(*go, {1.6f, 1.4f, 0.05f}, kSoft);
  GameObject* full =
      Shape("Pane", go, BuiltinMesh::Cube, Flat("GlassPane", {0.7f, 0.85f, 0.95f, 0.5f}), {0, 0, 0}, {1.6f, 1.4f, 0.05f});
  GameObject* pieces = Root("Pieces");
  pieces->GetTransform().SetParent(&go->GetTransform(), false);
  pieces->AddComponent<Game::Deactivator>();
  for (int i = 0; i < 8; ++i) {
    // Two rows of four pieces tile the pane exactly: x runs -0.6, -0.2, 0.2, 0.6 at width 0.4,
    // which spans 1.6, and y is 0.35 or -0.35 at height 0.7, which spans 1.4.
    const float x = -0.6f + 0.4f * static_cast<float>(i % 4);
    const float y = i < 4 ? 0.35f : -0.35f;
    GameObject* piece = Shape(("Piece" + std::to_string(i)).c_str(), pieces, BuiltinMesh::Cube,
                              Flat("GlassPiece", {0.7f, 0.85f, 0.95f, 0.5f}), {x, y, 0}, {0.4f, 0.7f, 0.05f});
    // The unit box is stretched by the piece's own scale to 0.4 by 0.7 by 0.05; the unscaled root
    // above needs real sizes instead.
    Box(*piece, {1, 1, 1}, kLoose);
    Body(*piece, 0.2f, false);
    piece->AddComponent<Game::GlassPiece>();
  }
  auto* destroyer = go->AddComponent<Game::GlassDestroyer>();
  destroyer->Setup({full, hit, pieces}, {.explosionDistance = 0.3f, .explosionRadius = 1.5f});
  go->AddComponent<Game::ActivatedGlass>()->Setup(
      full->GetComponent<Platform::MeshRenderer>(), destroyer,
      {.enabledOpacity = 0.45f, .disabledOpacity = 0.15f, .fillSpeed = 0.6f});
  return go;
}

// A wall of 12 bricks that bursts under blasts that may break walls.
GameObject* Wall() {
  GameObject* go = Root("Wall");
  go->SetTag(Game::Tags::ITargetExplosion);
  auto* hit = Box(*go, {3, 2.4f, 0.3f}, kHard);
  GameObject* full =
      Shape("Full", go, BuiltinMesh::Cube, Flat("Wall", {0.75f, 0.7f, 0.62f, 1}), {0, 0, 0}, {3, 2.4f, 0.3f});
  GameObject* pieces = Root("Pieces");
  pieces->GetTransform().SetParent(&go->GetTransform(), false);
  pieces->AddComponent<Game::Deactivator>();
  for (int i = 0; i < 12; ++i) {
    // Integer division gives the row: brick 6 has column 2 and row 1, so it sits at x 0.375, y 0.
    // Four bricks of 0.75 fill the wall's width of 3 and three rows of 0.8 fill its height of 2.4.
    const float x = -1.125f + 0.75f * static_cast<float>(i % 4);
    const float y = -0.8f + 0.8f * static_cast<float>(i / 4);
    GameObject* piece = Shape(("Brick" + std::to_string(i)).c_str(), pieces, BuiltinMesh::Cube,
                              Flat("WallBrick", {0.75f, 0.7f, 0.62f, 1}), {x, y, 0}, {0.75f, 0.8f, 0.3f});
    Box(*piece, {1, 1, 1}, kHard);
    Body(*piece, 5, true);
  }
  go->AddComponent<Game::WallDestroyer>()->Setup(full, hit, pieces);
  return go;
}

// Three crates that wake one another.
GameObject* CrateStack() {
  GameObject* go = Root("CrateStack");
  // The lower crates rest on y 0 with a 0.1 gap between them, and the top one starts exactly on
  // their upper faces: 1.2 minus its half height of 0.4 is 0.8.
  const Vector3 places[] = {{-0.45f, 0.4f, 0}, {0.45f, 0.4f, 0}, {0, 1.2f, 0}};
  int i = 0;
  for (const Vector3& p : places) {
    GameObject* crate = Shape(("Crate" + std::to_string(i++)).c_str(), go, BuiltinMesh::Cube,
                              Flat("Crate", {0.6f, 0.45f, 0.25f, 1}), p, {0.8f, 0.8f, 0.8f});
    crate->SetTag(Game::Tags::ITargetExplosion);
    Box(*crate, {1, 1, 1}, kHard);  // children keep their authored scale
    auto* prop = crate->AddComponent<Game::RigidbodyAnyActivated>();
    prop->SetBody(Body(*crate, 10, true));
    // The radius is not scaled with the crate. Centres lie 0.9 apart in the lower pair and about
    // 0.92 from either to the top one, so 1.2 reaches both neighbours from whichever crate wakes
    // first.
    prop->SetActivationSphere({0, 0, 0}, 1.2f);
  }
  return go;
}

// A picture on a wall: falls when blown, flies back at the shooter when shot.
GameObject* HangingDecor() {
  GameObject* go = Root("HangingDecor");
  go->SetTag(Game::Tags::ITargetExplosion);
  Box(*go, {0.8f, 0.6f, 0.05f}, kHard);
  Shape("Mesh", go, BuiltinMesh::Cube, Flat("Decor", {0.8f, 0.3f, 0.3f, 1}), {0, 0, 0}, {0.8f, 0.6f, 0.05f});
  Body(*go, 2, true);
  go->AddComponent<Game::WallDecor>();
  return go;
}

// A lamp that vanishes in a flurry of papers.
GameObject* Lamp() {
  GameObject* go = Root("Lamp");
  go->SetTag(Game::Tags::ITargetExplosion);
  Box(*go, {0.4f, 0.4f, 0.4f}, kSoft);
  Shape("Mesh", go, BuiltinMesh::Sphere, Flat("Lamp", {1, 0.95f, 0.7f, 1}), {0, 0, 0}, {0.4f, 0.4f, 0.4f});
  go->AddComponent<Game::ImmediateParticleDestroyer>()->Setup(Game::PoolItemType::Papers);
  return go;
}

// A roof beam that falls when shot and crushes who it lands on.
GameObject* Beam() {
  GameObject* go = Root("Beam");
  Box(*go, {3, 0.3f, 0.3f}, kHard);
  Shape("Mesh", go, BuiltinMesh::Cube, Flat("Beam", {0.45f, 0.3f, 0.2f, 1}), {0, 0, 0}, {3, 0.3f, 0.3f});
  auto* body = Body(*go, 40, true);
  // The trigger stands out 0.075 past the solid box on each side, so a character held off by the
  // solid box can still enter it and reach the killer.
  auto* trigger = go->AddComponent<Platform::BoxCollider>();
  trigger->SetSize({3.15f, 0.45f, 0.45f});
  trigger->SetTrigger(true);
  auto* wake = go->AddComponent<Game::RigidbodyHitActivated>();
  wake->SetBody(body);
  auto* killer = go->AddComponent<Game::KillingRigidbody>();
  killer->SetBody(body, wake);
  killer->SetStrike({.objectType = Game::KillingObjectType::BuildingPiece, .impulse = 5, .damage = 1000});
  return go;
}

// A vase that falls when shot and breaks on the floor.
GameObject* Vase() {
  GameObject* go = Root("Vase");
  auto* collider = Box(*go, {0.3f, 0.5f, 0.3f}, kHard);
  auto* body = Body(*go, 1, true);
  auto* wake = go->AddComponent<Game::RigidbodyHitActivated>();
  wake->SetBody(body);
  GameObject* full =
      Shape("Full", go, BuiltinMesh::Cylinder, Flat("Vase", {0.3f, 0.5f, 0.8f, 1}), {0, 0, 0}, {0.3f, 0.25f, 0.3f});
  GameObject* parts = Root("Parts");
  parts->GetTransform().SetParent(&go->GetTransform(), false);
  for (int i = 0; i < 4; ++i) {
    // The index picks the corner: shard 1 goes to x 0.08, z 0.08 and shard 2 to x -0.08, z -0.08.
    // At 0.14 wide they leave 0.02 between neighbours and reach out to the vase's half width of
    // 0.15.
    GameObject* shard = Shape(("Shard" + std::to_string(i)).c_str(), parts, BuiltinMesh::Cube,
                              Flat("Vase", {0.3f, 0.5f, 0.8f, 1}), {i % 2 ? 0.08f : -0.08f, 0, i < 2 ? 0.08f : -0.08f},
                              {0.14f, 0.2f, 0.14f});
    Box(*shard, {1, 1, 1}, kLoose);
    Body(*shard, 0.2f, false);
  }
  parts->SetActive(false);
  // A second wake-up component with no body of its own, separate from the one for hits. The sound
  // below is tied to this one, so it follows the landing and not the shot that started the fall.
  auto* landed = go->AddComponent<Game::RigidbodyScriptActivated>();
  go->AddComponent<Game::DestroyerByFloor>()->Setup(
      {.rigidbody = body, .collider = collider, .scriptActivated = landed, .fullObject = full, .partsObject = parts});
  auto* sound = go->AddComponent<Game::FloorRigidbodyActivatedSoundEffect>();
  sound->Setup(0.5f, "DestructBuildingPiece");
  sound->SetActivatedRigidbody(landed);
  return go;
}

// A heavy sofa that soaks up bullets until knocked out of place.
GameObject* Sofa() {
  GameObject* go = Root("Sofa");
  Box(*go, {2, 0.8f, 0.9f}, kHard);
  Shape("Mesh", go, BuiltinMesh::Cube, Flat("Sofa", {0.35f, 0.4f, 0.6f, 1}), {0, 0, 0}, {2, 0.8f, 0.9f});
  Body(*go, 60, true);
  go->AddComponent<Game::HitAbsorber>();
  return go;
}

// A loose crate: hidden until its chunk is active, then free to fall; blasts
// knock it over and hard landings raise dust.
GameObject* Crate() {
  GameObject* go = Root("Crate");
  go->SetTag(Game::Tags::ITargetExplosion);
  Box(*go, {0.8f, 0.8f, 0.8f}, kHard);
  GameObject* mesh =
      Shape("Mesh", go, BuiltinMesh::Cube, Flat("Crate", {0.6f, 0.45f, 0.25f, 1}), {0, 0, 0}, {0.8f, 0.8f, 0.8f});
  auto* body = Body(*go, 10, true);
  // Both ignore flags stay false, so bullet explosions wake the crate too and later blasts keep
  // pushing it.
  go->AddComponent<Game::RigidbodyExplosionActivated>()->SetBody(body);
  // The renderer sits on the child mesh, not on the root that carries the component, so it has to
  // be handed over.
  go->AddComponent<Game::ActivatedRigidbody>()->AddAdditionalRenderer(mesh->GetComponent<Platform::MeshRenderer>());
  go->AddComponent<Game::CollisionEffectSpawner>()->Setup({.impulseFilter = 2,
                                                           .maxSpawnCount = 3,
                                                           .layerMask = Game::LayerMaskCustom::Hard,
                                                           .effectPrefab = Game::PoolItemType::Dust});
  return go;
}

// A table: shown with its chunk but never let fall, set down on the floor
// below it, gone in a blast; worlds with simple furniture leave it out.
GameObject* Table() {
  GameObject* go = Root("Table");
  go->SetTag(Game::Tags::ITargetExplosion);
  // Box would centre the collider on the root, but the table's root is at its feet. This one spans
  // y 0.1 to 0.8, just enclosing the top at 0.71 to 0.79.
  AddBox(*go, {1.4f, 0.7f, 0.8f}, {0, 0.45f, 0}, kHard);
  GameObject* top =
      Shape("Top", go, BuiltinMesh::Cube, Flat("Table", {0.5f, 0.35f, 0.2f, 1}), {0, 0.75f, 0}, {1.4f, 0.08f, 0.8f});
  for (int i = 0; i < 4; ++i)
    Shape(("Leg" + std::to_string(i)).c_str(), go, BuiltinMesh::Cube, Flat("Table", {0.5f, 0.35f, 0.2f, 1}),
          {i % 2 ? 0.62f : -0.62f, 0.36f, i < 2 ? 0.32f : -0.32f}, {0.07f, 0.72f, 0.07f});
  Body(*go, 25, true);
  go->AddComponent<Game::NotReallyActivatedRigidbody>()->AddAdditionalRenderer(
      top->GetComponent<Platform::MeshRenderer>());
  go->AddComponent<Game::ExplosionDestroyer>();
  go->AddComponent<Game::SnapToFloor>();
  go->AddComponent<Game::WorldLogicObject>()->SetFlags(true, false);
  return go;
}

// A chandelier that, once shot, swings down to the floor along its path and
// crushes who stands below.
GameObject* Chandelier() {
  GameObject* go = Root("Chandelier");
  Box(*go, {0.9f, 0.4f, 0.9f}, kHard);
  Shape("Mesh", go, BuiltinMesh::Sphere, Flat("Chandelier", {0.85f, 0.75f, 0.4f, 1}), {0, 0, 0}, {0.9f, 0.4f, 0.9f});
  auto* body = Body(*go, 30, true);
  auto* trigger = go->AddComponent<Platform::BoxCollider>();
  trigger->SetSize({1.1f, 0.6f, 1.1f});
  trigger->SetTrigger(true);
  auto* wake = go->AddComponent<Game::RigidbodyHitActivated>();
  wake->SetBody(body);
  auto* killer = go->AddComponent<Game::KillingRigidbodyAnimated>();
  killer->SetBody(body, wake);
  killer->SetStrike({.objectType = Game::KillingObjectType::BuildingPiece, .impulse = 5, .damage = 1000});
  // The target is a pose in the parent's space, tipped 35 degrees about z. Speed is a fraction of
  // the path per second, so a steady 0.5 would take 2 s; the acceleration shortens that.
  killer->SetPath({.targetPosition = {0.6f, -2.3f, 0}, .targetRotation = {0, 0, 35}, .speed = 0.5f, .acceleration = 3});
  return go;
}

}  // namespace

// Paths that already have a template are skipped, so an earlier registration under the same path
// stays in force and a repeated call changes nothing. The builders are handed over as functions,
// not called here.
void RegisterPropTemplates() {
  auto& registry = Platform::Registry::Instance();
  // Paired by index with kPropTemplatePaths. The assert compares only the lengths, so two swapped
  // entries would still compile and register props under each other's path.
  GameObject* (*const builders[])() = {GlassPane, Wall, CrateStack, HangingDecor, Lamp, Beam, Vase, Sofa, Crate, Table, Chandelier};
  static_assert(std::size(builders) == std::size(kPropTemplatePaths));
  for (size_t i = 0; i < std::size(builders); ++i)
    if (!registry.HasTemplate(kPropTemplatePaths[i])) registry.RegisterTemplate(kPropTemplatePaths[i], builders[i]);
}

}  // namespace ChunkSaveSystem
