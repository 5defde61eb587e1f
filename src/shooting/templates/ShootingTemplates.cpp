#include "shooting/templates/ShootingTemplates.h"

#include <memory>

#include "core/utils/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Render.h"
#include "shooting/enemies/DifficultyEnemyEnabler.h"
#include "shooting/enemies/Enemy.h"
#include "shooting/camera/CameraRig.h"
#include "shooting/explosions/Explosive.h"
#include "shooting/weapons/WeaponTemplates.h"

namespace Game {

namespace {

using Platform::GameObject;

std::shared_ptr<Platform::Material> Flat(const char* name, Platform::Color c) {
  auto m = std::make_shared<Platform::Material>();
  m->name = name;
  m->color = c;
  return m;
}

GameObject* Character(const char* name, Layers layer, Platform::Color color) {
  GameObject* go = Platform::Engine::Current().CreateGameObject(name);
  go->SetLayer(LayerIndex(layer));
  auto* capsule = go->AddComponent<Platform::CapsuleCollider>();
  capsule->SetRadius(0.35f);
  capsule->SetHeight(1.8f);
  capsule->SetCenter({0, 0.9f, 0});
  // The placeholder body until skins dress the character.
  GameObject* body = Platform::Engine::Current().CreateGameObject("Placeholder", &go->GetTransform());
  body->GetTransform().SetLocalPosition({0, 0.9f, 0});
  body->GetTransform().SetLocalScale({0.7f, 0.9f, 0.7f});
  auto* r = body->AddComponent<Platform::MeshRenderer>();
  r->mesh = Platform::Mesh::Builtin(Platform::BuiltinMesh::Capsule);
  r->material = Flat(name, color);
  return go;
}

GameObject* EnemyTemplate(const char* name, Platform::Color color) {
  GameObject* go = Character(name, Layers::Enemy, color);
  go->AddComponent<Enemy>();
  go->AddComponent<DifficultyEnemyEnabler>();
  return go;
}

GameObject* SimpleEnemy() {
  return EnemyTemplate("SimpleEnemy", {0.85f, 0.15f, 0.15f, 1});
}
GameObject* ArmoredEnemy() {
  return EnemyTemplate("ArmoredEnemy", {0.45f, 0.1f, 0.1f, 1});
}
GameObject* HeroicEnemy() {
  return EnemyTemplate("HeroicEnemy", {0.6f, 0.1f, 0.5f, 1});
}
GameObject* Hostage() {
  return Character("Hostage", Layers::Hostage, {0.2f, 0.75f, 0.25f, 1});
}
GameObject* HostageGirl() {
  return Character("HostageGirl", Layers::Hostage, {0.3f, 0.85f, 0.5f, 1});
}

// A barrel asleep on a kinematic body until something sets it off; a
// neighbour's blast sets it off after its delay.
GameObject* Barrel(const char* name) {
  GameObject* go = Platform::Engine::Current().CreateGameObject(name);
  go->SetLayer(LayerIndex(Layers::Explosive));
  auto* capsule = go->AddComponent<Platform::CapsuleCollider>();
  capsule->SetRadius(0.4f);
  capsule->SetHeight(1.1f);
  capsule->SetCenter({0, 0.55f, 0});
  auto* body = go->AddComponent<Platform::Rigidbody>();
  body->SetKinematic(true);
  body->SetMass(10);
  auto* explosive = go->AddComponent<Explosive>();
  Explosive::Settings settings;
  settings.explosionRadius = 4;
  settings.explosionForce = 1000;
  settings.damage = 1000;
  settings.nextExplosionDelay = 0.25f;
  settings.explosionPrefab = PoolItemType::BarrelExplosion;
  explosive->SetSettings(settings);
  Explosive::Look blast;
  blast.explosionPrefabNonLetal = PoolItemType::NonLetalExplosionBig;
  blast.floorBurnPrefab = PoolItemType::FireOnFloor;
  blast.hapticPower = ExplosionHapticPower::Medium;
  explosive->SetLook(blast);
  GameObject* look = Platform::Engine::Current().CreateGameObject("Body", &go->GetTransform());
  look->GetTransform().SetLocalPosition({0, 0.55f, 0});
  look->GetTransform().SetLocalScale({0.8f, 0.55f, 0.8f});
  auto* r = look->AddComponent<Platform::MeshRenderer>();
  r->mesh = Platform::Mesh::Builtin(Platform::BuiltinMesh::Cylinder);
  r->material = Flat(name, {0.95f, 0.5f, 0.1f, 1});
  return go;
}

}  // namespace

void RegisterShootingTemplates() {
  RegisterWeaponTemplates();
  RegisterCameraRigTemplate();
  auto& registry = Platform::Registry::Instance();
  const struct {
    const char* path;
    Platform::TemplateBuilder build;
  } kTemplates[] = {
      {"Prefabs/Chunk/SimpleEnemy", SimpleEnemy},
      {"Prefabs/Chunk/ArmoredEnemy", ArmoredEnemy},
      {"Prefabs/Chunk/HeroicEnemy", HeroicEnemy},
      {"Prefabs/Chunk/Hostage", Hostage},
      {"Prefabs/Chunk/HostageGirl", HostageGirl},
      {"Prefabs/Chunk/Barrel", [] { return Barrel("Barrel"); }},
      {"Prefabs/Chunk/Explosive", [] { return Barrel("Explosive"); }},
  };
  for (const auto& t : kTemplates)
    if (!registry.HasTemplate(t.path)) registry.RegisterTemplate(t.path, t.build);
}

}  // namespace Game
