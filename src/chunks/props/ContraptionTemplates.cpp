#include "chunks/props/ContraptionTemplates.h"

#include <iterator>

#include "chunks/props/Handlers.h"
#include "chunks/props/KillingObjects.h"
#include "chunks/props/RigidbodyActivated.h"
#include "chunks/props/SmallProps.h"
#include "chunks/props/WorldProps.h"
#include "chunks/templates/TemplateParts.h"
#include "core/audio/AudioManager.h"
#include "core/components/Lifetime.h"
#include "core/components/TapToStartScript.h"
#include "core/events/Handler.h"
#include "core/utils/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace ChunkSaveSystem {

namespace {

using Game::Handler;
using Platform::BuiltinMesh;
using Platform::GameObject;
using Platform::Vector3;
using namespace TemplateParts;

constexpr int kHard = Game::LayerIndex(Game::Layers::HardCustomInteraction);
constexpr int kSoft = Game::LayerIndex(Game::Layers::SoftCustomInteraction);
constexpr int kDecor = Game::LayerIndex(Game::Layers::IgnoreRaycast);
constexpr float kFlameSeconds = 8;

GameObject* Root(const char* name) { return Platform::Engine::Current().CreateGameObject(name); }

GameObject* Child(const char* name, GameObject& parent) {
  return Platform::Engine::Current().CreateGameObject(name, &parent.GetTransform());
}

// What an object switches on or off when a callback of another part fires.
Handler<> SetActive(GameObject& target, bool active) {
  return Handler<>::Bind(target, [&target, active] { target.SetActive(active); });
}

// A shop sign hanging from its chain: a shot at the chain lets it fall on
// whoever stands below. When it first crushes someone it crashes, and its
// bulbs go out a moment later.
GameObject* Sign() {
  GameObject* go = Root("Sign");
  AddBox(*go, {1.2f, 0.5f, 0.1f}, {0, 0, 0}, kHard);
  Shape("Board", go, BuiltinMesh::Cube, Flat("Sign", {0.2f, 0.45f, 0.6f, 1}), {0, 0, 0}, {1.2f, 0.5f, 0.1f});
  GameObject* bulbs = Child("Bulbs", *go);
  for (int i = 0; i < 3; ++i)
    Shape("Bulb", bulbs, BuiltinMesh::Sphere, Flat("SignBulb", {1, 0.9f, 0.5f, 1}),
          {-0.4f + 0.4f * static_cast<float>(i), 0.3f, 0}, {0.08f, 0.08f, 0.08f});
  auto* body = go->AddComponent<Platform::Rigidbody>();
  body->SetMass(15);
  body->SetKinematic(true);
  body->SetUseGravity(false);
  auto* trigger = go->AddComponent<Platform::BoxCollider>();
  trigger->SetSize({1.35f, 0.65f, 0.3f});
  trigger->SetTrigger(true);
  auto* drop = go->AddComponent<Game::RigidbodyScriptActivated>();
  auto* killer = go->AddComponent<Game::KillingRigidbody>();
  killer->SetBody(body, drop);
  killer->SetStrike({.objectType = Game::KillingObjectType::BuildingPiece, .impulse = 4, .damage = 1000});

  GameObject* chain = Child("Chain", *go);
  chain->GetTransform().SetLocalPosition({0, 0.55f, 0});
  AddBox(*chain, {0.15f, 0.6f, 0.15f}, {0, 0, 0}, kSoft);
  Shape("Links", chain, BuiltinMesh::Cube, Flat("SignChain", {0.3f, 0.3f, 0.3f, 1}), {0, 0, 0}, {0.04f, 0.6f, 0.04f});
  auto* hit = chain->AddComponent<Game::HitHandler>();
  hit->OnHit.Add(Handler<>::Bind(*drop, [body = Platform::Handle<Platform::Rigidbody>(body), drop] {
    if (drop->IsActivated()) return;
    if (Platform::Rigidbody* b = body.GetAlive()) {
      b->SetKinematic(false);
      b->SetUseGravity(true);
    }
    drop->Activate();
  }));
  hit->OnHit.Add(SetActive(*chain, false));

  GameObject* crash = Child("Crash", *go);
  // Its bulbs burst as it lands.
  crash->AddComponent<Game::StartSoundEffect>()->SetSoundEffect(Game::Sounds::Glass);
  crash->SetActive(false);
  auto* kills = go->AddComponent<Game::RigidbodyKillHandler>();
  kills->Setup(killer, 0.6f);
  kills->OnKillImmediately.Add(SetActive(*crash, true));
  kills->OnKillDelayed.Add(SetActive(*bulbs, false));

  // The level designer's line of fall: only for placing the sign.
  GameObject* guide = Child("FallGuide", *go);
  guide->AddComponent<Game::DestroyOnAwake>();
  return go;
}

// A gas cylinder against a wall: a blast knocks its cap off and, a moment
// later, sets its valve burning for a while. It relays one blast only.
GameObject* GasCylinder() {
  GameObject* go = Root("GasCylinder");
  go->SetTag(Game::Tags::ITargetExplosion);
  AddBox(*go, {0.4f, 1.1f, 0.4f}, {0, 0.55f, 0}, kHard);
  Shape("Tank", go, BuiltinMesh::Cylinder, Flat("GasCylinder", {0.8f, 0.15f, 0.1f, 1}), {0, 0.55f, 0},
        {0.4f, 0.55f, 0.4f});
  GameObject* cap = Shape("Cap", go, BuiltinMesh::Cylinder, Flat("GasCap", {0.6f, 0.6f, 0.6f, 1}), {0, 1.2f, 0},
                          {0.2f, 0.08f, 0.2f});
  cap->SetTag(Game::Tags::ITargetExplosion);
  auto* capBody = cap->AddComponent<Platform::Rigidbody>();
  capBody->SetMass(1);
  capBody->SetKinematic(true);
  capBody->SetUseGravity(false);
  cap->AddComponent<Game::RigidbodyExplosionActivated>()->SetBody(capBody);

  GameObject* flame = Shape("Flame", go, BuiltinMesh::Sphere, Flat("GasFlame", {1, 0.55f, 0.1f, 1}), {0, 1.25f, 0},
                            {0.15f, 0.35f, 0.15f});
  flame->SetLayer(kDecor);
  // The valve pops as it lights.
  flame->AddComponent<Game::StartSoundEffect>()->SetSoundEffect(Game::Sounds::ExplosionSmall);
  flame->SetActive(false);
  // Added while the flame is out, so only a lit flame counts down.
  flame->AddComponent<Game::Components::Lifetime>(kFlameSeconds);

  auto* relay = go->AddComponent<Game::ExplosionHandler>();
  relay->ExplosionTargets().emplace_back(cap);
  auto* later = go->AddComponent<Game::DelayHandler>();
  later->OnDelay.Add(SetActive(*flame, true));
  relay->OnExplosion.Add(Handler<>::Bind(*later, [later] { later->Delay(0.4f); }));
  return go;
}

// A shop awning over a window: the first falling prop or character that
// lands on it tears it down.
GameObject* Awning() {
  GameObject* go = Root("Awning");
  AddBox(*go, {2.2f, 0.3f, 1}, {0, 0, 0}, kDecor);
  const auto cloth = Flat("Awning", {0.85f, 0.2f, 0.25f, 1});
  GameObject* whole = Shape("Cloth", go, BuiltinMesh::Cube, cloth, {0, 0, 0}, {2.2f, 0.06f, 1});
  whole->GetTransform().SetLocalRotation(Platform::QuatFromEuler({-20, 0, 0}));
  // The torn cloth swings from its top edge.
  GameObject* torn = Child("Torn", *go);
  torn->SetLayer(kDecor);
  torn->GetTransform().SetLocalPosition({0, -0.45f, 0.45f});
  Shape("Flap", torn, BuiltinMesh::Cube, cloth, {0, 0, 0}, {2.2f, 0.9f, 0.04f});
  AddBox(*torn, {2.2f, 0.9f, 0.04f}, {0, 0, 0}, kDecor);
  torn->AddComponent<Platform::Rigidbody>()->SetMass(2);
  auto* hinge = torn->AddComponent<Platform::HingeJoint>();
  hinge->SetAnchor({0, 0.45f, 0});
  hinge->SetAxis({1, 0, 0});
  hinge->SetLimits(-70, 70);
  torn->SetActive(false);
  auto* landing = go->AddComponent<Game::CollisionHandler>();
  landing->Setup(Game::LayerMaskCustom::Character | Game::LayerMaskCustom::Soft | Game::LayerMaskCustom::HardCustomInteraction,
                 nullptr);
  landing->OnCollision.Add(SetActive(*whole, false));
  landing->OnCollision.Add(SetActive(*torn, true));
  return go;
}

GameObject* Part(GameObject& root, const char* name) {
  for (Platform::Transform* t : root.GetTransform().Children())
    if (t->GetGameObject().Name() == name) return &t->GetGameObject();
  return nullptr;
}

// Decor that belongs to one world and hides in the others.
GameObject* WorldDecor(const char* name, const char* world, BuiltinMesh mesh, Platform::Color color, Vector3 size) {
  GameObject* go = Root(name);
  go->SetLayer(kDecor);
  Shape("Mesh", go, mesh, Flat(name, color), {0, size.y / 2, 0}, size);
  go->AddComponent<Game::WorldMonoObject>()->SetWorldId(world);
  return go;
}

GameObject* PalmPlanter() {
  GameObject* go = WorldDecor("PalmPlanter", "cuba", BuiltinMesh::Cylinder, {0.55f, 0.4f, 0.25f, 1}, {0.6f, 0.5f, 0.6f});
  // Round, so what falls against the pot rolls off it.
  GameObject* pot = Part(*go, "Mesh");
  pot->SetLayer(kDecor);
  pot->AddComponent<Platform::MeshCollider>()->SetMesh(Platform::Mesh::Builtin(BuiltinMesh::Cylinder));
  Shape("Palm", go, BuiltinMesh::Sphere, Flat("Palm", {0.2f, 0.6f, 0.25f, 1}), {0, 1.2f, 0}, {1.1f, 0.9f, 1.1f});
  return go;
}
GameObject* SnowDrift() {
  return WorldDecor("SnowDrift", "winter", BuiltinMesh::Sphere, {0.95f, 0.97f, 1, 1}, {1.6f, 0.5f, 1});
}
GameObject* FlowerBox() {
  GameObject* go = WorldDecor("FlowerBox", "cottages", BuiltinMesh::Cube, {0.5f, 0.35f, 0.2f, 1}, {1, 0.25f, 0.3f});
  Shape("Flowers", go, BuiltinMesh::Sphere, Flat("Flowers", {0.9f, 0.4f, 0.7f, 1}), {0, 0.35f, 0}, {0.9f, 0.2f, 0.25f});
  return go;
}

// The arrow on the floor where the round begins, breathing until the first
// tap; gone once the round starts.
GameObject* StartMarker() {
  GameObject* go = Root("StartMarker");
  go->SetLayer(kDecor);
  GameObject* pulse = Child("Pulse", *go);
  Shape("Arrow", pulse, BuiltinMesh::Cube, Flat("StartMarker", {1, 0.85f, 0.2f, 1}), {0, 0.02f, 0}, {0.5f, 0.02f, 1.2f});
  pulse->AddComponent<Game::Components::TapToStartScript>();
  go->AddComponent<Game::DisableAfterStartGame>();
  return go;
}

}  // namespace

void RegisterContraptionTemplates() {
  auto& registry = Platform::Registry::Instance();
  GameObject* (*const builders[])() = {Sign, GasCylinder, Awning, PalmPlanter, SnowDrift, FlowerBox, StartMarker};
  static_assert(std::size(builders) == std::size(kContraptionTemplatePaths));
  for (size_t i = 0; i < std::size(builders); ++i)
    if (!registry.HasTemplate(kContraptionTemplatePaths[i]))
      registry.RegisterTemplate(kContraptionTemplatePaths[i], builders[i]);
}

}  // namespace ChunkSaveSystem
