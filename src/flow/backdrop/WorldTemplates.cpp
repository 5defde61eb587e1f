#include "flow/backdrop/WorldTemplates.h"

#include <cmath>
#include <numbers>
#include <string>

#include "chunks/templates/TemplateParts.h"
#include "core/palette/WorldPaletteChanger.h"
#include "core/rendering/InstanceRenderController.h"
#include "flow/backdrop/AnimMapBakeRandomizer.h"
#include "flow/backdrop/WorldFacadeSwitcher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"

namespace Game {

namespace {

using ChunkSaveSystem::TemplateParts::Flat;
using ChunkSaveSystem::TemplateParts::Shape;
using Platform::BuiltinMesh;
using Platform::Color;
using Platform::GameObject;
using Platform::Vector3;

struct WorldLook {
  const char* id;
  Color ground, wall, wallDark, roof;
  float buildingHeight;  // metres, the tallest of the ring
  int buildings;
  int crowd = 0;  // figures loitering at the first building; each one draws a random phase
  bool streetStart = false;  // a cover world: its levels' streets start between two blocks
};

// The tower stands at the origin and climbs to ~40 m; the ring sits beyond
// the camera's orbit so it frames the level without hiding it.
constexpr float kRingRadius = 55;
constexpr float kGroundSize = 400;

constexpr WorldLook kLooks[] = {
    {"default", {0.46f, 0.5f, 0.4f, 1}, {0.72f, 0.68f, 0.62f, 1}, {0.52f, 0.5f, 0.48f, 1}, {0.42f, 0.3f, 0.26f, 1}, 48, 14},
    {"cuba", {0.78f, 0.7f, 0.5f, 1}, {0.95f, 0.75f, 0.55f, 1}, {0.55f, 0.78f, 0.75f, 1}, {0.75f, 0.35f, 0.25f, 1}, 30, 16, 6},
    {"winter", {0.92f, 0.95f, 0.98f, 1}, {0.75f, 0.78f, 0.85f, 1}, {0.55f, 0.6f, 0.7f, 1}, {0.95f, 0.97f, 1, 1}, 40, 12},
    {"cottages", {0.4f, 0.6f, 0.3f, 1}, {0.85f, 0.8f, 0.7f, 1}, {0.6f, 0.45f, 0.35f, 1}, {0.6f, 0.2f, 0.15f, 1}, 12, 18, 5},
    {"cover_mode_default", {0.4f, 0.42f, 0.4f, 1}, {0.6f, 0.6f, 0.62f, 1}, {0.42f, 0.43f, 0.46f, 1}, {0.3f, 0.3f, 0.32f, 1}, 36, 14, 0, true},
    {"cover_mode_light", {0.62f, 0.64f, 0.58f, 1}, {0.85f, 0.84f, 0.8f, 1}, {0.7f, 0.7f, 0.68f, 1}, {0.5f, 0.45f, 0.4f, 1}, 30, 14, 0, true},
};

// Baked-animation figures share one material per world, so their phases are
// prepared once and spread over the crowd.
constexpr int kCrowdPhases = 4;
constexpr float kCrowdAnimLength = 1.2f;  // seconds of the baked loop

std::shared_ptr<Platform::Material> CrowdMaterial(const std::string& id) {
  auto m = std::make_shared<Platform::Material>();
  m->name = id + "_crowd";
  m->color = {0.3f, 0.3f, 0.35f, 1};
  m->floats[AnimMapBakeRandomizer::kAnimLen] = kCrowdAnimLength;
  return m;
}

void Crowd(GameObject& root, const WorldLook& look, Vector3 at, float angle) {
  if (look.crowd == 0) return;
  const std::shared_ptr<Platform::Material> material = CrowdMaterial(look.id);
  for (int i = 0; i < look.crowd; ++i) {
    const float side = static_cast<float>(i - look.crowd / 2) * 1.4f;
    const Vector3 offset{side * std::cos(angle), 0, -side * std::sin(angle)};
    GameObject* figure = Platform::Engine::Current().CreateGameObject("Figure_" + std::to_string(i),
                                                                      &root.GetTransform());
    figure->GetTransform().SetLocalPosition(at + offset);
    GameObject* body = Shape("Body", figure, BuiltinMesh::Capsule, material, {0, 0.9f, 0}, {0.6f, 0.9f, 0.6f});
    auto* instanced = figure->AddComponent<InstanceRenderController>();
    figure->AddComponent<AnimMapBakeRandomizer>(kCrowdPhases, body->GetComponent<Platform::MeshRenderer>(), instanced);
  }
}

// Placeholder slabs at a building's foot that the world's facade replaces.
void Facades(GameObject& root, const std::string& name, Vector3 at, float angle, float width) {
  const auto placeholder = Flat("FacadePlaceholder", {0.5f, 0.5f, 0.5f, 1});
  const Vector3 inward{-std::sin(angle), 0, -std::cos(angle)};
  const Vector3 along{std::cos(angle), 0, -std::sin(angle)};
  const float degrees = angle * 180 / std::numbers::pi_v<float>;
  const Vector3 face = at + inward * (width / 2 + 0.2f);
  struct Slot {
    const char* suffix;
    float offset;
    bool corner;
  };
  for (const Slot& slot : {Slot{"_Facade", 0, false}, Slot{"_CornerL", -width / 2, true}, Slot{"_CornerR", width / 2, true}}) {
    GameObject* p = Shape((name + slot.suffix).c_str(), &root, BuiltinMesh::Cube, placeholder,
                          face + along * slot.offset, {1, 1, 1});
    p->GetTransform().SetRotation(Platform::QuatFromEuler({0, degrees, 0}));
    p->AddComponent<WorldFacadeSwitcher>(slot.corner);
  }
}

GameObject* Backdrop(const WorldLook& look) {
  const std::string id = look.id;
  GameObject* root = Platform::Engine::Current().CreateGameObject(id + "_background");
  Shape("Ground", root, BuiltinMesh::Cube, Flat((id + "_ground").c_str(), look.ground), {0, -0.6f, 0},
        {kGroundSize, 1, kGroundSize});
  auto wall = Flat((id + "_wall").c_str(), look.wall), dark = Flat((id + "_wall_dark").c_str(), look.wallDark),
       roof = Flat((id + "_roof").c_str(), look.roof);
  for (int i = 0; i < look.buildings; ++i) {
    // Heights and widths vary by a fixed pattern, so every run looks the same.
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(look.buildings);
    const float height = look.buildingHeight * (0.45f + 0.55f * static_cast<float>((i * 7) % 5) / 4);
    const float width = 10 + static_cast<float>((i * 3) % 4) * 2;
    const float radius = kRingRadius + static_cast<float>((i * 5) % 3) * 6;
    const Vector3 at{radius * std::sin(angle), 0, radius * std::cos(angle)};
    const std::string name = "Building_" + std::to_string(i);
    GameObject* b = Shape(name.c_str(), root, BuiltinMesh::Cube, i % 2 ? dark : wall, at + Vector3{0, height / 2, 0},
                          {width, height, width});
    b->GetTransform().SetRotation(Platform::QuatFromEuler({0, angle * 180 / std::numbers::pi_v<float>, 0}));
    Shape((name + "_Roof").c_str(), root, BuiltinMesh::Cube, roof, at + Vector3{0, height + 0.2f, 0},
          {width + 0.4f, 0.4f, width + 0.4f});
    if (i % 3 == 0) Facades(*root, name, at, angle, width);
    if (i == 0) Crowd(*root, look, at + Vector3{-std::sin(angle), 0, -std::cos(angle)} * (width / 2 + 2), angle);
  }
  return root;
}

// The start of a cover street: a tall block on either side of the road,
// beyond the level's own buildings, framing the run's first metres.
constexpr float kStreetStartSide = 16;  // metres from the street's middle to a block's middle
GameObject* StreetStart(const WorldLook& look) {
  const std::string id = look.id;
  GameObject* root = Platform::Engine::Current().CreateGameObject(id + "_background_start");
  auto wall = Flat((id + "_wall").c_str(), look.wall), dark = Flat((id + "_wall_dark").c_str(), look.wallDark),
       roof = Flat((id + "_roof").c_str(), look.roof);
  const float height = look.buildingHeight * 0.6f;
  for (const float side : {-1.0f, 1.0f}) {
    const std::string name = side < 0 ? "Block_Left" : "Block_Right";
    Shape(name.c_str(), root, BuiltinMesh::Cube, side < 0 ? wall : dark, {side * kStreetStartSide, height / 2, 0},
          {12, height, 20});
    Shape((name + "_Roof").c_str(), root, BuiltinMesh::Cube, roof, {side * kStreetStartSide, height + 0.2f, 0},
          {12.4f, 0.4f, 20.4f});
  }
  return root;
}

// A wall slab one floor tile wide and one storey high, and its corner post,
// standing on their root's origin.
// Dressed in the world's architecture palette when made.
GameObject* Piece(const char* name, Color color, Vector3 size) {
  GameObject* root = Platform::Engine::Current().CreateGameObject(name);
  GameObject* mesh = Shape("Mesh", root, BuiltinMesh::Cube, Flat(name, color), {0, size.y / 2, 0}, size);
  mesh->AddComponent<WorldPaletteChanger>(WorldPaletteChanger::PaletteType::Architecture);
  return root;
}

GameObject* Facade() { return Piece("Facade", {0.66f, 0.63f, 0.58f, 1}, {4, 3, 0.3f}); }
GameObject* FacadeCorner() { return Piece("FacadeCorner", {0.56f, 0.54f, 0.5f, 1}, {0.6f, 3, 0.6f}); }

}  // namespace

void RegisterWorldTemplates() {
  auto& registry = Platform::Registry::Instance();
  for (const WorldLook& look : kLooks) {
    const std::string path = std::string("Worlds/") + look.id + "_background";
    if (!registry.HasTemplate(path)) registry.RegisterTemplate(path, [&look] { return Backdrop(look); });
    if (look.streetStart && !registry.HasTemplate(path + "_start"))
      registry.RegisterTemplate(path + "_start", [&look] { return StreetStart(look); });
  }
  if (!registry.HasTemplate("Worlds/facade")) registry.RegisterTemplate("Worlds/facade", Facade);
  if (!registry.HasTemplate("Worlds/facade_corner")) registry.RegisterTemplate("Worlds/facade_corner", FacadeCorner);
}

}  // namespace Game
