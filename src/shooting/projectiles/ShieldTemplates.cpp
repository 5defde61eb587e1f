/*
 * Builds the shield wave in code, a trigger box with a visible plate as its child, and registers
 * the builder under its pool name.
 */
#include "shooting/projectiles/ShieldTemplates.h"

#include <memory>

#include "core/pool/PoolItemParticleSystem.h"
#include "core/utils/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Render.h"
#include "shooting/projectiles/BulletControllerShield.h"

namespace Game {

namespace {

using Platform::GameObject;

constexpr float kWaveLife = 1.0f;      // seconds a thrown wave flies
const Platform::Color kShieldColor{0.35f, 0.7f, 1.0f, 0.5f};

void Look(GameObject& go, Platform::BuiltinMesh mesh, const Platform::Vector3& scale) {
  // Callers pass a child object, as this scale would also stretch a collider on the same object.
  go.GetTransform().SetLocalScale(scale);
  auto* r = go.AddComponent<Platform::MeshRenderer>();
  r->mesh = Platform::Mesh::Builtin(mesh);
  auto material = std::make_shared<Platform::Material>();
  material->name = "Shield";
  material->color = kShieldColor;
  r->material = material;
  r->castShadows = false;
}

GameObject* Wave() {
  auto& engine = Platform::Engine::Current();
  GameObject* go = engine.CreateGameObject("Shield");
  go->SetLayer(LayerIndex(Layers::IgnoreRaycast));
  // The swept box: a low, wide wall along the floor.
  auto* box = go->AddComponent<Platform::BoxCollider>();
  box->SetSize({2.0f, 1.2f, 0.3f});
  // Half the height of 1.2, so the box reaches from the root's own level up to 1.2.
  box->SetCenter({0, 0.6f, 0});
  box->SetTrigger(true);
  auto* bullet = go->AddComponent<BulletControllerShield>();
  BulletController::Template t;
  t.hasKillcam = false;
  bullet->SetTemplate(t);
  bullet->SetShield(kWaveLife, 0, box);
  GameObject* body = engine.CreateGameObject("Body", &go->GetTransform());
  body->GetTransform().SetLocalPosition({0, 0.6f, 0});
  // As wide and high as the swept box but thinner: 0.1 against 0.3, so the box reaches 0.1 beyond
  // the plate at front and back.
  Look(*body, Platform::BuiltinMesh::Cube, {2.0f, 1.2f, 0.1f});
  bullet->SetBody(body);
  // Switched off only once all parts are linked.
  go->SetActive(false);
  return go;
}

}  // namespace

void RegisterShieldTemplates() {
  auto& registry = Platform::Registry::Instance();
  // A template already registered under this name is kept, so a repeated call changes nothing.
  if (!registry.HasTemplate("Pool/Shield")) registry.RegisterTemplate("Pool/Shield", Wave);
}

}  // namespace Game
