/*
 * Registers factories for the pooled effect kinds, each in a normal and a low version. Life time
 * and particle look are worked out once at registration and captured by the factory; the objects
 * themselves are built only when a template is instantiated. Kinds are sorted by parts of their
 * names, so renaming a kind can change its life time or whether it is registered here at all.
 */
#include "core/pool/PoolEffectTemplates.h"

#include <memory>
#include <string>

#include "core/pool/EffectParticles.h"
#include "core/pool/ParticleSystemEmitter.h"
#include "core/pool/PoolItemParticleSystem.h"
#include "core/pool/PoolItemTime.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Render.h"

namespace Game {

namespace {

bool Contains(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

// Effect life times by family, in game seconds.
inline constexpr float kFlashLife = 0.15f;
inline constexpr float kHitLife = 1.0f;
inline constexpr float kBloodLife = 1.5f;
inline constexpr float kExplosionLife = 3.0f;
inline constexpr float kFireLife = 6.0f;
inline constexpr float kDefaultLife = 2.0f;
inline constexpr float kLowLifeFactor = 0.6f;
inline constexpr float kPlateHeight = 1.8f;

}  // namespace

// The shield raised in front of a cover hostage is a solid plate, not
// particles: its first child is the plate turned toward the player.
Platform::GameObject* PoolEffectTemplates::ShieldPlate(float life) {
  auto& engine = Platform::Engine::Current();
  Platform::GameObject* go = engine.CreateGameObject("ShieldDecor");
  Platform::GameObject* plate = engine.CreateGameObject("Plate", &go->GetTransform());
  // Half the height, 0.9, lifts the middle of the plate so that its lower edge meets the root's
  // origin.
  plate->GetTransform().SetLocalPosition({0, kPlateHeight / 2, 0});
  plate->GetTransform().SetLocalScale({1.6f, kPlateHeight, 0.08f});
  auto* r = plate->AddComponent<Platform::MeshRenderer>();
  r->mesh = Platform::Mesh::Builtin(Platform::BuiltinMesh::Cube);
  auto material = std::make_shared<Platform::Material>();
  material->name = "ShieldPlate";
  material->color = {0.45f, 0.75f, 1.0f, 0.45f};
  r->material = std::move(material);
  r->castShadows = false;
  go->AddComponent<PoolItemTime>(life);
  return go;
}

// The order of the tests matters: names starting with BulletHit are effects and must leave before
// the wider Bullet prefix claims them. PlayerPistolBulletShell has Bullet only in the middle, so
// it also counts as an effect and gets a template here.
bool PoolEffectTemplates::IsOwnedElsewhere(PoolItemType type) {
  const std::string_view n = ToString(type);
  if (type == PoolItemType::EnemyHealthBar || type == PoolItemType::EnemyHitValue || type == PoolItemType::Shield)
    return true;
  if (n.starts_with("BulletHit")) return false;
  return n.starts_with("Bullet") || n.ends_with("Bullet") || n == "BulletLaserMotion";
}

// The first matching family wins, so a name holding both Fire and Explosion gets the fire time.
// EnemyBlood gives 1.5 seconds, or 1.5 * 0.6 = 0.9 when low; BulletHit falls through to the last
// test and gives 1.0. A name that matches nothing keeps the default of 2.0.
float PoolEffectTemplates::LifeTime(PoolItemType type, bool low) {
  const std::string_view n = ToString(type);
  float life = kDefaultLife;
  if (Contains(n, "ShootEffect") || Contains(n, "MuzzleFlare")) life = kFlashLife;
  else if (Contains(n, "Fire")) life = kFireLife;
  else if (Contains(n, "Explosion")) life = kExplosionLife;
  else if (Contains(n, "Blood") || Contains(n, "Damage") || Contains(n, "Death") || Contains(n, "Kill") ||
           Contains(n, "HeadShot") || Contains(n, "Fountain") || Contains(n, "Damaged"))
    life = kBloodLife;
  else if (Contains(n, "Hit")) life = kHitLife;
  return low ? life * kLowLifeFactor : life;
}

std::string PoolEffectTemplates::PathOf(PoolItemType type, bool low) {
  return std::string(low ? "Pool/Low/" : "Pool/") + std::string(ToString(type));
}

// Can be called again for each new pool, because paths already registered are skipped. The normal
// and low paths are checked separately, so one may come from elsewhere while the other is filled
// in here.
void PoolEffectTemplates::EnsureRegistered() {
  auto& registry = Platform::Registry::Instance();
  for (int i = 0; i < kPoolItemTypeCount; ++i) {
    const auto type = static_cast<PoolItemType>(i);
    if (IsOwnedElsewhere(type)) continue;
    for (bool low : {false, true}) {
      std::string path = PathOf(type, low);
      if (registry.HasTemplate(path)) continue;
      const float life = LifeTime(type, low);
      if (type == PoolItemType::ShieldDecor) {
        // The life time is captured by value because the factory runs after this loop's variables
        // are gone.
        registry.RegisterTemplate(path, [life] { return ShieldPlate(life); });
        continue;
      }
      const ParticleTemplate particles = EffectParticles::For(type, low);
      std::string name(ToString(type));
      registry.RegisterTemplate(path, [name, life, particles]() -> Platform::GameObject* {
        Platform::GameObject* go = Platform::Engine::Current().CreateGameObject(name);
        auto* system = go->AddComponent<Platform::ParticleSystem>();
        // The order of the components is fixed by their links: the emitter needs the particle
        // system, and the pool item needs the emitter, which it finds again through the
        // IParticleEmitter interface.
        auto* emitter = go->AddComponent<ParticleSystemEmitter>(*system, particles);
        go->AddComponent<PoolItemParticleSystem>(life)->AddParticleSystem(*emitter);
        return go;
      });
    }
  }
}

}  // namespace Game
