/*
 * Keeps a beam alive by growing its length each frame, sweeping it for hits and drawing it up to
 * where the sweep ended. The object itself isn't moved by Step; SetDirection re-centres it on its
 * parent and bends the aim. A countdown clears the list of damaged characters, which lets the same
 * beam hurt them again.
 */
#include "shooting/projectiles/BulletControllerLaser.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Transform.h"
#include "platform/render/LineRenderer.h"

namespace Game {

void BulletControllerLaser::SetBeam(float maxLength, float damageInterval, Platform::LineRenderer* line,
                                    Platform::Transform* tip) {
  _maxLaserLenght = maxLength;
  _damageInterval = damageInterval;
  _resetDamageTime = damageInterval;
  _lineRenderer = line;
  _tipTransform = tip;
  if (line) line->positions.assign(2, Platform::Vector3{0, 0, 0});
}

// Subtracting a frame time from a float this large leaves it unchanged, so the beam never expires
// by itself.
float BulletControllerLaser::DefaultLifeTime() const { return std::numeric_limits<float>::max(); }

void BulletControllerLaser::Awake() {
  BulletController::Awake();
  _resetDamageTime = _damageInterval;
}

void BulletControllerLaser::Init(const Platform::Vector3& velocity, float impulse, int32_t damage, bool isFakeDamage,
                                 float upImpulse, float forwardImpulse, float trailTimeMultiplier, bool secondary) {
  BulletController::Init(velocity, impulse, damage, isFakeDamage, upImpulse, forwardImpulse, trailTimeMultiplier,
                         secondary);
  ClearRing();
  _velocityMagnitude = glm::length(velocity);
  _direction = _velocityMagnitude > 0 ? velocity / _velocityMagnitude : Platform::Vec3::Forward;
  if (auto* line = _lineRenderer.GetAlive()) line->positions.assign(2, Platform::Vector3{0, 0, 0});
}

void BulletControllerLaser::PrepareSpawn() {
  BulletController::PrepareSpawn();
  _currLaserLenght = 0;
  _drawnLength = 0;
}

void BulletControllerLaser::SetDirection(const Platform::Vector3& direction) {
  GetTransform().SetLocalPosition({0, 0, 0});
  // From (0,0,1) toward (1,0,0) one call gives (0.5,0,0.5), about 0.71 long, which also shortens
  // the drawn beam until later calls close the gap.
  _direction += (direction - _direction) * 0.5f;
}

void BulletControllerLaser::Step(float dt) {
  _lifeTime -= dt;
  // Tested before _isDead so that a dead beam still counts down and returns to the pool.
  if (_lifeTime < 0) {
    ReturnToPool();
    return;
  }
  if (_isDead) return;
  _currLaserLenght = std::min(_currLaserLenght + _velocityMagnitude * dt, _maxLaserLenght);
  // UpdateHits may shorten this copy; the grown length is kept, so the beam reaches out again once
  // an obstacle is gone.
  float d = _currLaserLenght;
  const Platform::Vector3 from = GetTransform().Position();
  UpdateHits(from, _direction, d);
  _drawnLength = d;
  const Platform::Vector3 to = from + _direction * d;
  if (auto* line = _lineRenderer.GetAlive()) {
    line->positions.resize(2);
    line->positions[0] = from;
    line->positions[1] = to;
  }
  if (_tipTransform) _tipTransform->SetPosition(to);
  _resetDamageTime -= dt;
  if (_resetDamageTime <= 0) {
    // Restarts from the full interval: with 0.1 and frames of 0.04 the list is cleared every third
    // frame, at 0.12.
    _resetDamageTime = _damageInterval;
    ClearDamaged();
  }
}

void BulletControllerLaser::OnBulletHit(const Platform::RaycastHit& hit, const Platform::Vector3& direction,
                                        bool withDeath) {
  // The base is told not to die, so the effect of a deadly hit is spawned here instead.
  BulletController::OnBulletHit(hit, direction, false);
  if (withDeath) SpawnHitEffect(hit);
}

}  // namespace Game
