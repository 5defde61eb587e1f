/*
 * Builds the structural pieces of chunks from primitive meshes and gives the registry a path and a
 * builder function for each. The builders lean on the shared part helpers for meshes, materials
 * and colliders, and add tags, bodies or links where a piece needs them. Registration ends by
 * calling the prop and contraption templates, so one call covers all three groups.
 */
#include "chunks/templates/ChunkTemplates.h"

#include <string>

#include "chunks/blocks/ChildTransformLink.h"
#include "chunks/flow/StraightPatternBounds.h"
#include "chunks/props/ContraptionTemplates.h"
#include "chunks/props/PropTemplates.h"
#include "chunks/templates/TemplateParts.h"
#include "core/utils/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace ChunkSaveSystem {

namespace {

using Platform::BuiltinMesh;
using Platform::GameObject;
using Platform::Vector3;
using namespace TemplateParts;

// The layer of each collider box added below.
constexpr int kHard = Game::LayerIndex(Game::Layers::Hard);

GameObject* Root(const char* name) {
  return Platform::Engine::Current().CreateGameObject(name);
}

// Every floor root carries street bounds, so one chunk serves a tower and a street.
GameObject* ChunkRoot() {
  GameObject* go = Root("ChunkRoot");
  auto* bounds = go->AddComponent<StraightPatternBounds>();
  // The span from -6 to 6 is 12, the width of three floor tiles of 4 and of the roof.
  bounds->patternMinBound = -6;
  bounds->patternMaxBound = 6;
  bounds->patternStart = 0;
  return go;
}

GameObject* Floor() {
  GameObject* go = Shape("Floor", nullptr, BuiltinMesh::Cube, Flat("Floor", {0.55f, 0.55f, 0.6f, 1}), {0, 0, 0},
                         {kFloorTileSize, 0.2f, kFloorTileSize});
  // The box is given in local units and grows with the object's scale: 1 by 1 by 1 becomes 4 by
  // 0.2 by 4, matching the slab.
  AddBox(*go, {1, 1, 1}, {0, 0, 0}, kHard);
  go->SetTag(Game::Tags::Floor);
  return go;
}

GameObject* Column() {
  GameObject* go = Shape("Column", nullptr, BuiltinMesh::Cylinder, Flat("Column", {0.7f, 0.7f, 0.68f, 1}), {0, 1.5f, 0},
                         {0.5f, 1.5f, 0.5f});
  // Height 2 times the vertical scale of 1.5 gives 3; centred at 1.5, the column stands from 0 to
  // 3.
  AddBox(*go, {1, 2, 1}, {0, 0, 0}, kHard);
  return go;
}

GameObject* Roof() {
  GameObject* go = Shape("Roof", nullptr, BuiltinMesh::Cube, Flat("Roof", {0.4f, 0.3f, 0.3f, 1}), {0, 0, 0},
                         {kFloorTileSize * 3, 0.3f, kFloorTileSize * 3});
  AddBox(*go, {1, 1, 1}, {0, 0, 0}, kHard);
  // Tagged like a floor, so code that looks for that tag accepts the roof as ground too.
  go->SetTag(Game::Tags::Floor);
  return go;
}

GameObject* Stairs() {
  GameObject* go = Root("Stairs");
  for (int i = 0; i < 4; ++i) {
    // Centres rise by one step height: 0.25, 0.75, 1.25, 1.75. Each step is 0.5 high and 0.5
    // further back, so the treads meet without gaps and the top one ends at 2.
    const float y = 0.25f + 0.5f * static_cast<float>(i);
    GameObject* step =
        Shape(("Step" + std::to_string(i)).c_str(), go, BuiltinMesh::Cube, Flat("Stairs", {0.6f, 0.6f, 0.55f, 1}),
              {0, y, 0.5f * static_cast<float>(i)}, {1.5f, 0.5f, 0.5f});
    AddBox(*step, {1, 1, 1}, {0, 0, 0}, kHard);
  }
  return go;
}

// A frame and two panes; the panes are linked so a chunk can open or hide them.
GameObject* Window() {
  GameObject* go = Shape("Window", nullptr, BuiltinMesh::Cube, Flat("WindowFrame", {0.9f, 0.9f, 0.9f, 1}), {0, 0, 0},
                         {1.6f, 1.4f, 0.1f});
  auto* link = go->AddComponent<ChildTransformLink>();
  for (float x : {-0.4f, 0.4f}) {
    // Panes sit under a scaled frame, so offsets are divided by its width: -0.4 / 1.6 = -0.25,
    // which the frame's scale turns back into -0.4. Depth works the same way: -0.6 times 0.1 puts
    // a pane 0.06 in front of the centre.
    GameObject* pane = Shape(x < 0 ? "PaneLeft" : "PaneRight", go, BuiltinMesh::Cube,
                             Flat("WindowPane", {0.6f, 0.8f, 0.95f, 0.5f}), {x / 1.6f, 0, -0.6f}, {0.45f, 0.9f, 0.5f});
    link->AddLink(pane);
  }
  return go;
}

// A frame and a wing on a kinematic body; the wing is linked so a chunk can
// leave it ajar.
GameObject* Door() {
  // The root is left unscaled, so the frame and the wing use plain units: the wing spans 0 to 2 in
  // height and the frame bar sits just above it.
  GameObject* go = Root("Door");
  Shape("Frame", go, BuiltinMesh::Cube, Flat("DoorFrame", {0.35f, 0.25f, 0.2f, 1}), {0, 2.1f, 0}, {1.2f, 0.1f, 0.15f});
  GameObject* wing =
      Shape("Wing", go, BuiltinMesh::Cube, Flat("DoorWing", {0.5f, 0.35f, 0.25f, 1}), {0, 1, 0}, {1, 2, 0.08f});
  AddBox(*wing, {1, 1, 1}, {0, 0, 0}, kHard);
  auto* body = go->AddComponent<Platform::Rigidbody>();
  // Kinematic keeps the door in place; the mass counts only once something makes the body dynamic.
  body->SetKinematic(true);
  body->SetMass(20);
  go->AddComponent<ChildTransformLink>()->AddLink(wing);
  return go;
}

}  // namespace

void RegisterChunkTemplates() {
  auto& registry = Platform::Registry::Instance();
  const struct {
    const char* path;
    Platform::GameObject* (*build)();
  } kTemplates[] = {
      {"Prefabs/Chunk/ChunkRoot", ChunkRoot}, {"Prefabs/Chunk/Floor", Floor},   {"Prefabs/Chunk/Window", Window},
      {"Prefabs/Chunk/Door", Door},           {"Prefabs/Chunk/Column", Column}, {"Prefabs/Chunk/Roof", Roof},
      {"Prefabs/Chunk/Stairs", Stairs},
  };
  // A path that already has a template keeps it, so whatever was registered earlier wins over
  // these builders.
  for (const auto& t : kTemplates)
    if (!registry.HasTemplate(t.path)) registry.RegisterTemplate(t.path, t.build);
  RegisterPropTemplates();
  RegisterContraptionTemplates();
}

}  // namespace ChunkSaveSystem
