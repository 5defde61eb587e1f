/*
 * Aims a shot ahead of a moving target, flies it in a straight line and ends it at the player, a
 * wall or the end of its life time. Init sets the velocity and may also trigger the player's
 * shield and the kill camera; Update then moves the bullet and tests the stretch just covered. An
 * active shield is tested before the player and can turn the bullet away. PrepareSpawn must come
 * before Init, because it clears the flag that makes ReturnToPool do nothing.
 */
#include "shooting/projectiles/EnemyBulletController.h"

#include "core/audio/AudioManager.h"
#include "core/contracts/IEnemy.h"
#include "core/contracts/IHitTarget.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/pool/PoolManager.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "core/services/LevelServices.h"
#include "core/utils/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "shooting/camera/CameraTransformManager.h"
#include "shooting/camera/KillCameraAnimator.h"
#include "shooting/player/Player.h"
#include "shooting/player/ShieldBooster.h"
#include "shooting/projectiles/ShotMath.h"

namespace Game {

using Configs::RemoteConfigWrapper;

namespace {

Player* ScenePlayer() { return DataStorage::Data::SceneLinks().PlayerRef.GetAlive(); }

}  // namespace

void EnemyBulletController::PrepareSpawn() {
  _lifeTime = kLifeTime;
  _inPool = false;
  Component::GetGameObject().SetActive(true);
}

void EnemyBulletController::ReturnToPool() {
  // Several paths can end the same flight; the flag keeps the bullet from entering the pool twice.
  if (_inPool) return;
  _inPool = true;
  Component::GetGameObject().SetActive(false);
  PoolManager::ReturnToPool(*this);
}

// The raw interface pointer can outlive its enemy, so it is handed out only while the component
// handle is alive.
IEnemy* EnemyBulletController::Enemy() const { return _shootEnemy.GetAlive() ? _shootEnemyInterface : nullptr; }

void EnemyBulletController::Init(float speed, Platform::Transform& target, IEnemy* enemy, float dispersion,
                                 float impulse) {
  _impulse = impulse;
  _shootEnemyInterface = enemy;
  _shootEnemy = enemy ? dynamic_cast<Platform::Component*>(enemy) : nullptr;
  // Written this way to reject NaN as well as zero and negatives, before the division by speed.
  if (!(speed > 0)) {
    Platform::Log::Warning("Enemy bullet speed {}: no shot", speed);
    ReturnToPool();
    return;
  }
  Platform::Transform& t = GetTransform();
  const Platform::Vector3 p = t.Position();
  const Platform::Vector3 d = target.Position() - p;
  const float distance = glm::length(d);
  const float time = distance / speed;
  // Horizontal and at right angles to the line of fire: d = (0,0,10) gives (-1,0,0).
  const Platform::Vector3 side = ShotMath::Normalized({-d.z, 0, d.x});
  const auto* mover = LevelServices::CameraTransformManager();
  // At distance 10 and speed 20 the flight takes 0.5 s, so a target moving at 2 is led by 1 unit.
  const float lead = time * (mover ? mover->GetLinearSpeed(target) : 0.0f);
  const Platform::Vector3 aim = ShotMath::Normalized(target.Position() + side * lead - p);
  // Not normalised again, so dispersion alters the speed a little as well as the direction.
  const Platform::Vector3 dir = aim + Platform::Random::InsideUnitSphere() * dispersion;
  _velocity = dir * speed;
  if (glm::dot(dir, dir) > 0) t.SetRotation(Platform::LookRotation(dir));
  // With a wall this close the bullet still flies, but neither the shield nor the kill camera is
  // started.
  if (Platform::Physics::Raycast(p, d, kWallCheck, LayerMaskCustom::HardAll, Platform::QueryTriggerInteraction::Ignore))
    return;
  bool isShield = false;
  Player* player = ScenePlayer();
  if (player && player->HasShield() && !(Var::IsEventPlayActive && !RemoteConfigWrapper::EventShieldsActive())) {
    ShieldBooster* shield = player->Shield();
    const bool wasActive = shield->Activated();
    shield->TryActivate(p, time);
    // True only when this very shot raised the shield, not when it was already up.
    isShield = shield->Activated() && !wasActive;
  }
  KillCameraAnimator::TryStart(t, dir, distance, time, isShield);
}

void EnemyBulletController::Update() {
  const float dt = Platform::Time::DeltaTime();
  _lifeTime -= dt;
  if (_lifeTime < 0) {
    ReturnToPool();
    return;
  }
  Platform::Transform& t = GetTransform();
  const Platform::Vector3 from = t.Position();
  t.SetPosition(from + _velocity * dt);
  const Platform::Vector3 to = t.Position();
  auto [direction, distance] = ShotMath::SegmentOf(from, to);
  const bool deflected = ShieldTest(from, to);
  Platform::RaycastHit playerHit;
  const bool hitPlayer = Platform::Physics::Raycast(from, direction, playerHit, distance, LayerMaskCustom::Player);
  // The ray follows the path before deflection and may still cross the player, so a deflected
  // bullet must not kill.
  if (!deflected && hitPlayer) {
    KillPlayer(playerHit, direction);
    return;
  }
  if (Platform::Physics::Raycast(from, direction, distance, LayerMaskCustom::HardAll,
                                 Platform::QueryTriggerInteraction::Ignore))
    ReturnToPool();
  const int count = Platform::Physics::RaycastNonAlloc(from, direction, _tempHits, distance,
                                                       LayerMaskCustom::SoftCustomInteraction);
  for (int i = 0; i < count; ++i) {
    const Platform::RaycastHit& hit = _tempHits[static_cast<size_t>(i)];
    if (Platform::GameObject* go = hit.GetGameObject())
      if (auto* target = go->GetComponent<IHitTarget>()) target->Shoot(_impulse, hit.point, direction);
  }
}

bool EnemyBulletController::ShieldTest(const Platform::Vector3& from, const Platform::Vector3& to) {
  Player* player = ScenePlayer();
  ShieldBooster* shield = player && player->HasShield() ? player->Shield() : nullptr;
  if (!shield || !shield->Activated()) return false;
  const Platform::Vector3 c = shield->Position();
  const float r = shield->Radius();
  // Measured to the whole segment, so a fast bullet can't jump over the shield between two frames.
  if (ShotMath::SquaredDistanceToSegment(c, from, to) > r * r) return false;
  const Platform::Vector3 n = ShotMath::Normalized(to - c);
  const Platform::Vector3 v = _velocity;
  _velocity = v - 2 * glm::dot(v, n) * n;
  // If the bullet was already heading outward, mirroring turns it inward, so it is flipped: v =
  // (0,0,10) with n = (0,0,1) becomes (0,0,-10), then (0,0,10). Either way it leaves the shield.
  if (glm::dot(v, n) > 0) _velocity = -_velocity;
  // Placed just outside, at 2.2 for a radius of 2, so the next segment starts clear of the sphere.
  GetTransform().SetPosition(c + n * (1.1f * r));
  if (glm::dot(_velocity, _velocity) > 0) GetTransform().SetRotation(Platform::LookRotation(_velocity));
  AudioManager::Play("ShieldRicochet");
  return true;
}

void EnemyBulletController::KillPlayer(const Platform::RaycastHit& hit, const Platform::Vector3& direction) {
  Platform::GameObject* go = hit.GetGameObject();
  if (Player* player = go ? go->GetComponentInParent<Player>(true) : nullptr) player->Kill(direction);
  // Sent before the return to the pool, so listeners get the bullet while it is still active, even
  // if no Player was found above the hit object.
  GlobalEventDispatcher::Instance().Dispatch(EnemyBulletCollidePlayer(*this));
  ReturnToPool();
}

}  // namespace Game
