/*
 * Moves a pooled bullet and finds what it hits by casting rays along the path it has covered, so a
 * fast bullet cannot skip over thin objects. A flight runs from PrepareSpawn through Init and a
 * Step per frame to Die and ReturnToPool. Die only stops the movement and restarts the lifetime,
 * and Step later puts the bullet away when that runs out. Sweeps may overlap, so characters
 * already met are remembered for the flight. Flight numbers let a FlightRef ask about a flight
 * after its bullet has been reused.
 */
#include "shooting/projectiles/BulletController.h"

#include <algorithm>

#include "core/contracts/IHitTarget.h"
#include "core/contracts/IKillable.h"
#include "core/contracts/IPatternProgress.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/pool/PoolManager.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/services/GameServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/utils/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/TrailRenderer.h"
#include "shooting/projectiles/BulletEvents.h"
#include "shooting/projectiles/ShotMath.h"

namespace Game {

namespace {

constexpr uint32_t kHardMask = LayerMaskCustom::HardAll;
constexpr uint32_t kSoftMask =
    LayerMaskCustom::Character | LayerMaskCustom::Explosive | LayerMaskCustom::SoftCustomInteraction;

// A length of at least 1 is needed because Step takes the index modulo the ring's size. It is read
// once, in the constructor, so later changes to the setting do not reach bullets that already
// exist.
size_t RingLengthSetting() {
  const int n = GlobalSettings::Switches.CoverModeBulletReversTraceCount;
  if (n >= 1) return static_cast<size_t>(n);
  Platform::Log::Warning("Bullet position ring length {} raised to 1", n);
  return 1;
}

}  // namespace

BulletController::BulletController() : _oldPositions(RingLengthSetting()) { SetFrameHooks(kUpdate); }

BulletController::~BulletController() = default;

void BulletController::SetTrail(Platform::TrailRenderer* trail) {
  _trail = trail;
  if (trail) _trailTime = trail->time;
}

void BulletController::Awake() {
  _lifeTime = DefaultLifeTime();
  // Once per pooled object rather than per flight: flights come and go every frame.
  GlobalEventDispatcher::Instance().AddListener(*this, &BulletController::OnAgentReachedFinish);
}

void BulletController::OnDestroy() {
  GlobalEventDispatcher::Instance().RemoveListener(*this, &BulletController::OnAgentReachedFinish);
}

// Ends bullets still in flight; dead and pooled ones are skipped so that they do not die twice.
void BulletController::OnAgentReachedFinish(const AgentReachedFinish&) {
  if (!_isDead && !_inPool && Go().ActiveSelf()) Die();
}

void BulletController::PrepareSpawn() {
  _isRicochet = false;
  _lifeTime = DefaultLifeTime();
  _isDead = false;
  // A flight counts as missed until one of its shots kills.
  _miss = true;
  _inPool = false;
  if (auto* body = _body.GetAlive()) body->SetActive(true);
  Go().SetActive(true);
}

void BulletController::Init(const Platform::Vector3& velocity, float impulse, int32_t damage, bool isFakeDamage,
                            float upImpulse, float forwardImpulse, float trailTimeMultiplier, bool secondary) {
  if (glm::dot(velocity, velocity) > 0) GetTransform().SetRotation(Platform::LookRotation(velocity));
  _velocity = velocity;
  _damage = damage;
  _isFakeDamage = isFakeDamage;
  _impulse = impulse;
  _upImpulse = upImpulse;
  _forwardImpulse = forwardImpulse;
  _isSecondary = secondary;
  _currentPositionIndex = 0;
  _damagedCount = 0;
  // The bullet must already stand at its starting point. Filling every slot keeps the first sweeps
  // from reaching back to the previous flight's positions.
  std::fill(_oldPositions.begin(), _oldPositions.end(), GetTransform().Position());
  // Multiplies the time saved in SetTrail, not the current one, so multipliers do not build up
  // over reuse.
  if (auto* trail = _trail.GetAlive()) trail->time = _trailTime * trailTimeMultiplier;
  GlobalEventDispatcher::Instance().Dispatch(BulletInitEvent(*this));
}

void BulletController::Update() { Step(Platform::Time::DeltaTime()); }

void BulletController::Step(float dt) {
  // Counts down for dead bullets too, ahead of the _isDead test; this is how they return to the
  // pool after their after-death time.
  _lifeTime -= dt;
  if (_lifeTime < 0 || GlobalSettings::Switches.ForceHideBullets) {
    ReturnToPool();
    return;
  }
  if (_isDead || _oldPositions.empty()) return;
  const size_t next = (_currentPositionIndex + 1) % _oldPositions.size();
  // The next slot holds the oldest position. With a ring of 3, the third step sweeps from the
  // first step's position to the third's, two steps in one ray. It must be read before the write
  // below: with a ring of 1 both are the same slot, and the sweep would have no length.
  const Platform::Vector3 from = _oldPositions[next];
  Platform::Transform& t = GetTransform();
  t.SetPosition(t.Position() + _velocity * dt);
  _oldPositions[_currentPositionIndex] = t.Position();
  _currentPositionIndex = next;
  auto [direction, distance] = ShotMath::SegmentOf(from, t.Position());
  UpdateHits(from, direction, distance);
}

void BulletController::UpdateHits(const Platform::Vector3& oldPosition, const Platform::Vector3& direction,
                                  float& distance) {
  Platform::RaycastHit hit;
  if (Platform::Physics::Raycast(oldPosition, direction, hit, distance, kHardMask,
                                 Platform::QueryTriggerInteraction::Ignore)) {
    OnBulletHit(hit, direction, true);
    // Cuts the soft sweep off at the wall. With a path of 2 and a wall at 0.8, a character at 1.5
    // is spared, while one at 0.5 is still shot although the bullet has already died on the wall.
    distance = hit.distance;
  }
  const int count = Platform::Physics::RaycastNonAlloc(oldPosition, direction, TempHits, distance, kSoftMask);
  HandleSoftHits(count, direction);
}

void BulletController::HandleSoftHits(int count, const Platform::Vector3& direction) {
  // Goes through all the hits even if one of them ends the bullet, so one sweep can shoot several
  // characters. TempHits is shared, and another cast into it during the loop would replace hits
  // not yet read.
  for (int i = 0; i < count; ++i) {
    const Platform::RaycastHit& hit = TempHits[static_cast<size_t>(i)];
    Platform::GameObject* go = hit.GetGameObject();
    if (!go) continue;
    const int layer = go->Layer();
    if (layer == LayerIndex(Layers::Enemy) || layer == LayerIndex(Layers::Hostage)) OnBulletHitCharacter(hit, direction);
    else if (layer == LayerIndex(Layers::Explosive)) ReportCollision(go);
    else OnBulletHit(hit, direction, false);
  }
}

void BulletController::ReportCollision(Platform::GameObject* other) {
  GlobalEventDispatcher::Instance().Dispatch(BulletCollideObjectEvent(other, &Go()));
}

// Only the first _damagedCount entries belong to this flight. Older pointers may remain behind
// them and are not looked at.
bool BulletController::WasDamaged(const IKillable* k) const noexcept {
  return std::find(_damaged.begin(), _damaged.begin() + static_cast<std::ptrdiff_t>(_damagedCount), k) !=
         _damaged.begin() + static_cast<std::ptrdiff_t>(_damagedCount);
}

void BulletController::RememberDamaged(IKillable* k) noexcept {
  if (_damagedCount < _damaged.size()) _damaged[_damagedCount++] = k;
}

bool BulletController::ShootCharacter(const Platform::RaycastHit& hit, const Platform::Vector3& direction) {
  Platform::Collider* collider = hit.GetCollider();
  if (!collider) return false;
  IKillable* killable = collider->GetGameObject().GetComponentInParent<IKillable>(true);
  if (!killable || WasDamaged(killable)) return false;
  // Noted before the checks below, so a character that is not active yet is met only once per
  // flight as well.
  RememberDamaged(killable);
  const bool wasAlive = killable->IsAlive();
  // A character not activated yet is met, though not shot.
  if (!wasAlive && !killable->IsKilled()) return true;
  killable->Shoot(_impulse, hit.point, direction, _upImpulse, _forwardImpulse, collider, _damage, _isFakeDamage,
                  _template.effects, _isSecondary, DamageCause::Shot);
  // Only a kill by this very shot clears the miss; a wound or a hit on a dead body does not.
  if (wasAlive && !killable->IsAlive()) _miss = false;
  return true;
}

void BulletController::OnBulletHitCharacter(const Platform::RaycastHit& hit, const Platform::Vector3& direction) {
  if (DataStorage::Data::LevelState().GameStarted) {
    // Hits during a transition are dropped before the character is remembered, so the same flight
    // can still shoot it afterwards.
    if (const IPatternProgress* progress = GameServices::Progress(); progress && progress->InTransition()) return;
  }
  // Only a character met for the first time in this flight stops the bullet.
  if (ShootCharacter(hit, direction) && _template.destroyOnCharacterHit) DieWithHitEffect(hit);
}

// Walls come with withDeath true and end the bullet; soft objects come with false, are told of the
// hit and let it fly on.
void BulletController::OnBulletHit(const Platform::RaycastHit& hit, const Platform::Vector3& direction,
                                   bool withDeath) {
  Platform::GameObject* go = hit.GetGameObject();
  if (go) {
    ReportCollision(go);
    const int layer = go->Layer();
    if (layer == LayerIndex(Layers::HardCustomInteraction) || layer == LayerIndex(Layers::SoftCustomInteraction))
      if (auto* target = go->GetComponent<IHitTarget>()) target->Shoot(_impulse, hit.point, direction);
  }
  if (withDeath) DieWithHitEffect(hit);
}

void BulletController::SpawnHitEffect(const Platform::RaycastHit& hit) {
  if (_template.hitEffect == PoolItemType::None) return;
  Platform::GameObject* effect =
      PoolManager::SpawnObject(_template.hitEffect, hit.point, ShotMath::UpAlong(hit.normal));
  if (!effect) return;
  // Puts the effect under the object that was hit, so it moves along with it while keeping its
  // world position.
  if (Platform::Transform* parent = hit.GetTransform()) effect->GetTransform().SetParent(parent, true);
  ProcessInstantiatedHitEffect(*effect);
}

void BulletController::DieWithHitEffect(const Platform::RaycastHit& hit) {
  SpawnHitEffect(hit);
  Die();
}

void BulletController::Die() {
  if (auto* body = _body.GetAlive()) body->SetActive(false);
  _isDead = true;
  // Replaces what was left of the flight time, giving the hidden bullet this long before Step
  // pools it.
  _lifeTime = _template.afterDeathTime;
  GlobalEventDispatcher::Instance().Dispatch(BulletDieEvent(*this));
}

void BulletController::ReturnToPool() {
  if (_inPool) return;
  _inPool = true;
  // The result is saved under the old number before the counter moves on: flight 7 is kept as
  // returned while _flight becomes 8. The next PrepareSpawn resets _miss, so the copy is needed.
  _returnedFlight = _flight;
  _returnedMiss = _miss;
  ++_flight;
  _currentPositionIndex = 0;
  _isRicochet = false;
  if (auto* trail = _trail.GetAlive()) {
    // Drops the old points so that the next flight does not draw a line from here; enabling it
    // undoes a ricochet that switched it off.
    trail->Clear();
    trail->SetEnabled(true);
  }
  _damagedCount = 0;
  Go().SetActive(false);
  PoolManager::ReturnToPool(*this);
}

void BulletController::BulletHitShield(const Platform::Vector3& point, const Platform::Vector3& normal,
                                       float velocityMultiplier, bool hasTrail) {
  // A flight bounces once; the flag is cleared when the bullet is prepared or pooled.
  if (_isRicochet) return;
  _isRicochet = true;
  const Platform::Vector3 flat{normal.x, 0, normal.z};
  const float speed = glm::length(_velocity) * velocityMultiplier;
  // Sends the bullet off along the level part of the normal, tilted by 45 degrees. With normal (0,
  // 0, -1), speed 20 and multiplier 0.5 this gives about (0, 7.1, -7.1), and the next line flips
  // it to fall at -7.1.
  _velocity = Platform::QuatFromEuler({45, 0, 0}) * flat * speed;
  if (_velocity.y > 0) _velocity.y = -_velocity.y;
  GetTransform().SetPosition(point);
  if (glm::dot(_velocity, _velocity) > 0) GetTransform().SetRotation(Platform::LookRotation(_velocity));
  if (auto* trail = _trail.GetAlive()) trail->SetEnabled(hasTrail);
}

bool FlightRef::EndedMissed() const {
  BulletController* b = bullet.GetAlive();
  if (!b) return false;
  // The number still matches until the bullet is pooled, so the live result is used. Only the
  // latest returned flight is kept: once flight 8 has returned too, asking about 7 gives false, as
  // does a destroyed bullet.
  if (b->Flight() == flight) return b->Miss();
  // Flying again: the flight's own result was kept when it went back.
  return b->ReturnedFlight() == flight && b->ReturnedFlightMissed();
}

}  // namespace Game
