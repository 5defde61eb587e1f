/*
 * Decides where rockets and grenades blow up, and moves the rockets. A rocket sweeps its own path
 * in Step, while a grenade leaves the flight to the base class and adds its blast in the hit
 * overrides. Both end in Explode, which makes the explosive, reports it and ends the flight.
 */
#include "shooting/projectiles/ExplosiveProjectile.h"

#include "core/utils/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "shooting/explosions/Explosive.h"
#include "shooting/projectiles/ShotMath.h"

namespace Game {

void ExplosiveProjectile::PrepareSpawn() {
  BulletController::PrepareSpawn();
  // The object is pooled, so a flag left from the last flight would make Explode return at once.
  _exploded = false;
}

void ExplosiveProjectile::Explode(const Platform::Vector3& point) {
  if (_exploded) return;
  // Set before the explosive is made and reported, so a further hit in this flight makes no second
  // one.
  _exploded = true;
  Platform::GameObject* go =
      Platform::Engine::Current().Instantiate(Platform::Template{_explosivePrefab}, point, Platform::QuatIdentity);
  if (auto* explosive = go ? go->GetComponent<Explosive>() : nullptr) {
    explosive->SetBulletExplosion(true);
    ReportCollision(go);
  } else {
    Platform::Log::Error("Projectile '{}': explosive template '{}' has no Explosive", Name(), _explosivePrefab);
    if (go) Platform::Destroy(go);
  }
  // Reached on failure too: with a bad template the flight still ends, only without a blast.
  Die();
}

void RocketController::Step(float dt) {
  // Counted before the _isDead check, so a dead rocket's time still runs out. A rocket that meets
  // nothing returns without exploding.
  _lifeTime -= dt;
  if (_lifeTime < 0) {
    ReturnToPool();
    return;
  }
  if (_isDead) return;
  Platform::Transform& t = GetTransform();
  const Platform::Vector3 start = t.Position();
  t.SetPosition(start + _velocity * dt);
  auto [direction, distance] = ShotMath::SegmentOf(start, t.Position());
  Platform::RaycastHit hit;
  if (Platform::Physics::Raycast(start, direction, hit, distance, LayerMaskCustom::HardAll,
                                 Platform::QueryTriggerInteraction::Ignore)) {
    const Platform::GameObject* go = hit.GetGameObject();
    // On a floor the blast is set back to where this step began, above the surface; elsewhere it
    // sits at the hit point.
    Explode(go && go->Tag() == Tags::Floor ? start : hit.point);
    return;
  }
  if (Platform::Physics::Raycast(start, direction, hit, distance,
                                 LayerMaskCustom::Character | LayerMaskCustom::Explosive)) {
    Explode(hit.point);
    return;
  }
  const int count = Platform::Physics::RaycastNonAlloc(start, direction, TempHits, distance,
                                                       LayerMaskCustom::SoftCustomInteraction);
  // Soft objects are hit without death, so the rocket flies on through them.
  for (int i = 0; i < count; ++i) OnBulletHit(TempHits[static_cast<size_t>(i)], direction, false);
}

void GrenadeController::Step(float dt) {
  // Stored before the base step, because TryExplode needs it for hits found during that step. At
  // speed 20 and dt 0.02 it goes back 0.4 units.
  _lastDt = dt;
  BulletController::Step(dt);
}

void GrenadeController::OnBulletHitCharacter(const Platform::RaycastHit& hit, const Platform::Vector3& direction) {
  Explode(hit.point);
  BulletController::OnBulletHitCharacter(hit, direction);
}

void GrenadeController::OnBulletHit(const Platform::RaycastHit& hit, const Platform::Vector3& direction,
                                    bool withDeath) {
  TryExplode(hit);
  BulletController::OnBulletHit(hit, direction, withDeath);
}

void GrenadeController::TryExplode(const Platform::RaycastHit& hit) {
  const Platform::GameObject* go = hit.GetGameObject();
  if (!go) return;
  const int layer = go->Layer();
  if (layer != LayerIndex(Layers::Hard) && layer != LayerIndex(Layers::HardCustomInteraction)) return;
  // On a floor: where it was before this frame's move, above the surface.
  Explode(go->Tag() == Tags::Floor ? GetTransform().Position() - _velocity * _lastDt : hit.point);
}

}  // namespace Game
