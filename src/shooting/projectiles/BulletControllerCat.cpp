/*
 * Flies a projectile whose path is measured on a separate transform, then leaves it clinging to a
 * character, thrown off an explosive or dropped at a wall. Each Step moves the object and casts
 * rays along the recorded path: hard geometry first, then a character or explosive in front of it,
 * then soft props. The endings set _isDead, after which Step does nothing, so the object stays
 * where it ended. Init must run before the first Step, since it supplies the fallback transform
 * and the first recorded position.
 */
#include "shooting/projectiles/BulletControllerCat.h"

#include "core/audio/AudioManager.h"
#include "core/utils/Layers.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "shooting/killables/KillableRagdoll.h"
#include "shooting/projectiles/ShotMath.h"

namespace Game {

void BulletControllerCat::SetParts(Platform::Rigidbody* body, Platform::Animator* animator,
                                   Platform::Transform* fakeBullet) {
  _rigidbody = body;
  _animator = animator;
  _transform = fakeBullet;
}

void BulletControllerCat::Init(const Platform::Vector3& velocity, float impulse, int32_t damage, bool isFakeDamage,
                               float upImpulse, float forwardImpulse, float trailTimeMultiplier, bool secondary) {
  BulletController::Init(velocity, impulse, damage, isFakeDamage, upImpulse, forwardImpulse, trailTimeMultiplier,
                         secondary);
  // Without a fake bullet the object's own transform is tracked; Step does nothing while this is
  // null.
  if (!_transform) _transform = &GetTransform();
  if (auto* animator = _animator.GetAlive()) animator->SetTrigger("fly");
  _oldPosition = _transform->Position();
}

void BulletControllerCat::Step(float dt) {
  if (_isDead || !_transform) return;
  const Platform::Vector3 start = _oldPosition;
  // Recorded before the move, so a sweep spans the last two moves. Moving 1 unit per frame from 0,
  // the sweeps are 0 to 1, 0 to 2, then 1 to 3.
  _oldPosition = _transform->Position();
  GetTransform().SetPosition(GetTransform().Position() + _velocity * dt);
  auto [direction, distance] = ShotMath::SegmentOf(start, _transform->Position());
  Platform::RaycastHit wall;
  const bool hard = Platform::Physics::Raycast(start, direction, wall, distance, LayerMaskCustom::HardAll,
                                               Platform::QueryTriggerInteraction::Ignore);
  // Shortens the later rays so that nothing behind the wall is hit.
  if (hard) distance = wall.distance;
  Platform::RaycastHit hit;
  if (Platform::Physics::Raycast(start, direction, hit, distance,
                                 LayerMaskCustom::Character | LayerMaskCustom::Explosive)) {
    Platform::GameObject* go = hit.GetGameObject();
    const int layer = go ? go->Layer() : -1;
    if (layer == LayerIndex(Layers::Enemy) || layer == LayerIndex(Layers::Hostage)) {
      OnBulletHitCharacter(hit, direction);
      // A character or explosive lies nearer than the wall, so both returns skip the props and the
      // fall at the wall.
      return;
    }
    if (layer == LayerIndex(Layers::Explosive)) {
      Explode(*go, hit.point, direction);
      ReportCollision(go);
      return;
    }
  }
  const int count = Platform::Physics::RaycastNonAlloc(start, direction, TempHits, distance,
                                                       LayerMaskCustom::SoftCustomInteraction);
  for (int i = 0; i < count; ++i) OnBulletHit(TempHits[static_cast<size_t>(i)], direction, false);
  if (hard) Fall(wall.point, direction);
}

void BulletControllerCat::Fall(const Platform::Vector3& point, const Platform::Vector3& direction) {
  // Backs off against the flight so the body doesn't start inside the surface: a wall met at z = 8
  // while flying along +z puts it at z = 7.75.
  GetTransform().SetPosition(point - direction * 0.25f);
  if (auto* body = _rigidbody.GetAlive()) {
    Platform::GameObject& go = body->GetGameObject();
    go.SetLayer(LayerIndex(Layers::Hard));  // later bullets stop at the lying cat
    if (auto* lying = go.GetComponent<Platform::Collider>()) lying->SetEnabled(true);
    // A kinematic body keeps its pose whatever gravity says; the cat drops
    // from rest, not with the speed it was carried at.
    body->SetKinematic(false);
    body->SetUseGravity(true);
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
  _isDead = true;
}

void BulletControllerCat::Explode(Platform::GameObject& explosive, const Platform::Vector3& point,
                                  const Platform::Vector3& direction) {
  // Fall has to come first: it makes the body non-kinematic, and a kinematic body ignores forces.
  Fall(point, direction);
  if (auto* body = _rigidbody.GetAlive()) {
    body->SetVelocity({0, 0, 0});
    const Platform::Vector3 away =
        ShotMath::Normalized(GetTransform().Position() - explosive.GetTransform().Position());
    // VelocityChange ignores mass, so the body leaves at kThrowSpeed however heavy it is.
    body->AddForce(away * kThrowSpeed, Platform::ForceMode::VelocityChange);
  }
}

void BulletControllerCat::OnBulletHitCharacter(const Platform::RaycastHit& hit, const Platform::Vector3& direction) {
  BulletController::OnBulletHitCharacter(hit, direction);
  Platform::Collider* collider = hit.GetCollider();
  auto* ragdoll = collider ? collider->GetGameObject().GetComponentInParent<KillableRagdoll>(true) : nullptr;
  if (!ragdoll) return;  // a character without a ragdoll leaves the cat flying
  // Parented to the ragdoll part that was hit, so the cat follows it as it moves; the world pose
  // is set afterwards.
  if (Platform::Transform* base = ragdoll->GetBaseTransform(collider)) GetTransform().SetParent(base, true);
  if (auto* animator = _animator.GetAlive()) animator->SetTrigger("hit_enemy");
  // Faces into the surface. A zero normal gives no direction to look in, so the flight rotation is
  // kept.
  if (glm::dot(hit.normal, hit.normal) > 0) GetTransform().SetRotation(Platform::LookRotation(-hit.normal));
  // Physics would otherwise pull the cat off the part it hangs on.
  if (auto* body = _rigidbody.GetAlive()) body->SetKinematic(true);
  GetTransform().SetPosition(hit.point);
  _isDead = true;
  AudioManager::Play("HitCat");
}

}  // namespace Game
