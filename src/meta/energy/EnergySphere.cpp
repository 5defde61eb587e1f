/*
 * Moves a floating target through a box each frame and turns hits into damage, paying one energy
 * when its health runs out. Init must come before the first frame or hit, since it sets the box
 * and the health. Shots and explosions meet in SetDamage, which calls Collect at zero health.
 * Breaking and Hide both set _isDead and the death timer, after which Update just counts down and
 * destroys the object.
 */
#include "meta/energy/EnergySphere.h"

#include <algorithm>
#include <cmath>

#include "core/audio/AudioManager.h"
#include "meta/currency/EnergyAgent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"

namespace Game::Meta {

namespace {
EnergySphere::IconOpener& Opener() {
  static EnergySphere::IconOpener opener;
  return opener;
}

void SetActive(const Platform::Handle<Platform::GameObject>& handle, bool active) {
  if (Platform::GameObject* go = handle.GetAlive()) go->SetActive(active);
}

// Free distance from `from` along `direction`, at most `cap`.
float FreeDistance(const Platform::Vector3& from, const Platform::Vector3& direction, float cap) {
  Platform::RaycastHit hit;
  if (Platform::Physics::Raycast(from, direction, hit, cap, EnergySphere::kMask)) return hit.distance;
  return cap;
}
}  // namespace

void EnergySphere::InstallIconOpener(IconOpener opener) { Opener() = std::move(opener); }

void EnergySphere::Init(const Platform::Vector3& basePosition) {
  const Platform::Vector3 f = GetTransform().Forward();
  const Platform::Vector3 r = GetTransform().Right();
  // For a base at the origin, forward +z and right +x, the corners are (0, 0, -6) and (6, 3, 0):
  // the box lies behind and to the right of the base.
  _minPosition = basePosition - 6.0f * f;
  _maxPosition = basePosition + Platform::Vector3{0, 3, 0} + 6.0f * r;
  // Other rotations can give a minimum above the maximum: forward -z and right -x give x from 0 to
  // -6. Update compares against ordered bounds, so the two are swapped.
  if (_minPosition.x > _maxPosition.x) std::swap(_minPosition.x, _maxPosition.x);
  if (_minPosition.z > _maxPosition.z) std::swap(_minPosition.z, _maxPosition.z);
  _currentHealth = _maxHealth;
  // The rate limit runs from the start too, so with the default 0.2 a shot in the first 0.2
  // seconds is ignored.
  _lastShootTime = Platform::Time::UnscaledTime();
  _isDead = false;
}

void EnergySphere::Hide() {
  if (_isDead) return;
  _deathTimer = kDeathSeconds;
  _isDead = true;
}

void EnergySphere::Shoot(float, const Platform::Vector3&, const Platform::Vector3&) { Shoot(); }

void EnergySphere::Shoot() {
  if (_isDead) return;
  const double now = Platform::Time::UnscaledTime();
  if (now - _lastShootTime < _shootRateLimit) return;
  _lastShootTime = now;
  SetDamage();
}

void EnergySphere::Explode(Explosive&, float) {
  // Blasts bypass the rate limit and leave _lastShootTime alone, so a shot and a blast can both
  // count at the same moment.
  if (!_isDead) SetDamage();
}

void EnergySphere::SetDamage() {
  // Only the first hit finds full health and swaps the whole sphere for its pieces. With a maximum
  // of 3, the hit to 2 swaps, the hit to 1 only plays the sound, and the hit to 0 hides the pieces
  // and pays.
  if (_currentHealth == _maxHealth) {
    SetActive(_sphereObject, false);
    SetActive(_spherePieces, true);
  }
  --_currentHealth;
  if (_currentHealth <= 0) {
    SetActive(_spherePieces, false);
    SetActive(_details, false);
    // Handlers of Collected run inside this call, while IsDead() still returns false.
    Collect();
    _deathTimer = kDeathSeconds;
    _isDead = true;
  }
  AudioManager::Play(_currentHealth > 0 ? "EnergySphereDamage" : "EnergySphereDestroy");
}

void EnergySphere::Collect() {
  // Paid at the break: a level that ends while the icon flies keeps it.
  EnergyAgent::ChangeRealEnergyCount(1, EnergyChangeSource::Sphere, "", true);
  if (const auto& open = Opener()) open(GetTransform().Position());
  Collected.Invoke();
}

void EnergySphere::InitializeVelocity() {
  const Platform::Vector3 p = GetTransform().Position();
  const Platform::Vector3 r = GetTransform().Right();
  const Platform::Vector3 f = GetTransform().Forward();
  // Each ray is capped at 3, so a span is at most 6. With 1 free on the right and 3 on the left,
  // spanR is 4; with 1 ahead and 0.5 behind, spanF is 1.5, so the sphere sets off along its right
  // axis. A tie takes forward.
  const float spanR = FreeDistance(p, r, 3) + FreeDistance(p, -r, 3);
  const float spanF = FreeDistance(p, f, 3) + FreeDistance(p, -f, 3);
  const Platform::Vector3 axis = spanR > spanF ? r : f;
  const float sign = Platform::Random::Value() > 0.5f ? 1.0f : -1.0f;
  Platform::Vector3 v = sign * axis + Platform::Vector3{0, (Platform::Random::Value() - 0.5f) * 2, 0};
  const float length = glm::length(v);
  // Scaling to unit length first keeps the speed within _minSpeed and _maxSpeed, however steep the
  // random vertical part is.
  v = length > 0 ? v / length : axis;
  _velocity = v * Platform::Random::Range(_minSpeed, _maxSpeed);
  _velocitySet = true;
}

void EnergySphere::Update() {
  if (_isDead) {
    _deathTimer -= Platform::Time::DeltaTime();
    if (_deathTimer <= 0) Platform::Engine::Current().Destroy(&GetGameObject());
    return;
  }
  if (!_velocitySet) InitializeVelocity();
  Platform::Transform& t = GetTransform();
  const Platform::Vector3 p = t.Position();
  for (int axis = 0; axis < 3; ++axis) {
    // Only a component heading outward is turned. A sphere still past the edge on the next frame
    // then keeps its inward course instead of flipping back and forth.
    if (_velocity[axis] < 0 && p[axis] - kRadius < _minPosition[axis]) _velocity[axis] = -_velocity[axis];
    else if (_velocity[axis] > 0 && p[axis] + kRadius > _maxPosition[axis]) _velocity[axis] = -_velocity[axis];
  }
  for (int axis = 0; axis < 3; ++axis) {
    if (_velocity[axis] == 0) continue;
    Platform::Vector3 direction{0, 0, 0};
    direction[axis] = _velocity[axis] > 0 ? 1.0f : -1.0f;
    // Walls are tested along the world axes from the position before the move, using the direction
    // the box check has just left.
    if (Platform::Physics::Raycast(p, direction, kRadius, kMask)) _velocity[axis] = -_velocity[axis];
  }
  t.SetPosition(p + _velocity * Platform::Time::DeltaTime());
}

}  // namespace Game::Meta
