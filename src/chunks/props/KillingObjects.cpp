/*
 * Makes moving props deadly to enemies and hostages that enter their triggers. An entry that
 * passes the layer check leads to the character above the collider; the strike is announced
 * globally, carried out, and then reported to the object's own listeners. Subclasses choose the
 * push direction and may turn a hit down, as a resting body does. Launching, animating and
 * reacting to victims start from events, whose subscriptions are taken in Start and follow enable
 * and disable from then on.
 */
#include "chunks/props/KillingObjects.h"

#include <algorithm>

#include "core/events/GlobalEventDispatcher.h"
#include "core/events/ShouldExplodeEvent.h"
#include "core/utils/Layers.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Collision.h"
#include "shooting/explosions/Explosive.h"

namespace Game {

namespace {
// At or below this speed a velocity is treated as having no direction of its own.
constexpr float kMinStartSpeed = 0.001f;

bool IsCharacterLayer(int layer) {
  return layer == LayerIndex(Layers::Enemy) || layer == LayerIndex(Layers::Hostage);
}
}  // namespace

// --- KillingObject ---

void KillingObject::TriggerEntry(Platform::Collider& other) {
  if (CanHandleTrigger() && IsCharacterLayer(other.GetGameObject().Layer())) HandleTriggerCollision(other);
}

void KillingObject::HandleTriggerCollision(Platform::Collider& other) {
  // Searches the parents because the collider may sit on a body part. Once a character reports
  // itself killed, its remaining colliders cause no further strikes.
  auto* character = other.GetGameObject().GetComponentInParent<IKillable>();
  if (!character || character->IsKilled()) return;
  if (_strike.enemyAnnihilation)
    Annihilate(*character);
  else
    Kill(*character, other);
  _characterKilled.Invoke(*character);
}

void KillingObject::Annihilate(IKillable& character) {
  // Dispatched before the character is changed, so listeners still find it as it was; the final
  // true tells annihilation from the ordinary strike in Kill.
  GlobalEventDispatcher::Instance().Dispatch(CharacterAffectedByKillingObjectEvent(&character.CharacterObject(), &GetGameObject(), ObjectType(), true));
  character.Annihilate(true, DamageCause::Squashed);
}

void KillingObject::Kill(IKillable& character, Platform::Collider& other) {
  GlobalEventDispatcher::Instance().Dispatch(CharacterAffectedByKillingObjectEvent(&character.CharacterObject(), &GetGameObject(), ObjectType(), false));
  character.Explode(DamageCause::Squashed, _strike.impulse, GetKillImpulseDirection(other), _strike.damage, 0);
}

Platform::Vector3 KillingObject::DirectionOrForward(const Platform::Vector3& from, const Platform::Vector3& to) const {
  const Platform::Vector3 d = to - from;
  const float length = glm::length(d);
  // Gives a unit vector: from the origin to (3, 0, 4) the length is 5 and the result (0.6, 0,
  // 0.8). Points that coincide would divide by zero, so the object's forward is used for them.
  return length > 1e-6f ? d / length : GetTransform().Forward();
}

// --- KillingKinematic ---

void KillingKinematic::Start() {
  // Without damage the component goes off, which also stops OnCollisionEnter from setting off
  // explosives.
  if (_strike.damage <= 0) SetEnabled(false);
}

void KillingKinematic::SetCustomImpulse(float impulse, const Platform::Vector3& direction) {
  _strike.impulse = impulse;
  _isCustomImpulse = true;
  // Kept as given and handed on without normalising, so its length matters to the receiver.
  _impulseDirection = direction;
}

void KillingKinematic::OnCollisionEnter(const Platform::Collision& collision) {
  if (!IsEnabled() || !collision.gameObject) return;
  if (collision.gameObject->Layer() != LayerIndex(Layers::Explosive)) return;
  Explosive* explosive = collision.gameObject->GetComponentInParent<Explosive>();
  if (!explosive) return;
  // The event takes a list, so the single explosive is wrapped in a local array that lives until
  // Dispatch returns.
  Explosive* const list[] = {explosive};
  GlobalEventDispatcher::Instance().Dispatch(ShouldExplodeEvent(list));
}

Platform::Vector3 KillingKinematic::GetKillImpulseDirection(Platform::Collider& other) const {
  // A custom direction overrides the one from this object's centre to the victim's.
  if (_isCustomImpulse) return _impulseDirection;
  const auto* own = _collider.Get();
  const Platform::Vector3 from = own ? own->GetBounds().center : GetTransform().Position();
  return DirectionOrForward(from, other.GetBounds().center);
}

// --- KillingRigidbody ---

Platform::Vector3 KillingRigidbody::StartVelocity() const {
  return glm::normalize(_startDirection) * _startSpeed;
}

void KillingRigidbody::SetStartVelocity(const Platform::Vector3& velocity) {
  _startSpeed = glm::length(velocity);
  // Splits the velocity into speed and unit direction: (0, 3, 4) becomes 5 and (0, 0.6, 0.8). A
  // near-zero one gets +z, so StartVelocity has no zero vector to normalise.
  _startDirection = _startSpeed > kMinStartSpeed ? velocity / _startSpeed : Platform::Vector3{0, 0, 1};
}

void KillingRigidbody::Listen(bool on) {
  auto* activated = _rigidbodyActivated.Get();
  // Repeated calls change nothing, so the handler is added at most once. Turning on without a
  // source leaves the flag false, and a later enable can try again.
  if (on == _listening || (on && !activated)) return;
  _listening = on;
  if (!activated) return;
  const auto handler = Handler<>::Bind(*this, &KillingRigidbody::OnBodyActivated);
  if (on)
    activated->Activated().Add(handler);
  else
    activated->Activated().RemoveLast(handler);
}

void KillingRigidbody::Start() { Listen(true); }
void KillingRigidbody::OnEnable() {
  // An enable before Start is left to Start, which makes the first subscription.
  if (HasStarted()) Listen(true);
}
void KillingRigidbody::OnDisable() { Listen(false); }

void KillingRigidbody::OnBodyActivated() {
  auto* body = _rigidbody.Get();
  if (!body) return;
  // The direction is local, so turning the prop turns its launch. VelocityChange ignores mass, so
  // heavy and light props gain the same speed.
  body->AddForce(GetTransform().TransformDirection(_startDirection * _startSpeed), Platform::ForceMode::VelocityChange);
}

void KillingRigidbody::HandleTriggerCollision(Platform::Collider& other) {
  auto* body = _rigidbody.Get();
  const Platform::Vector3 v = body ? body->Velocity() : Platform::Vector3{0, 0, 0};
  // A body at rest, or a missing one, does not strike. Its first touch turns on the navigation
  // obstacle instead, and the flag is set even if there is none, so the lookup happens once.
  if (glm::dot(v, v) < kRestingSpeedSqr) {
    if (!_obstacleEnabled) {
      _obstacleEnabled = true;
      if (auto* obstacle = GetGameObject().GetComponent<Platform::NavMeshObstacle>()) obstacle->SetEnabled(true);
    }
    return;
  }
  KillingObject::HandleTriggerCollision(other);
}

Platform::Vector3 KillingRigidbody::GetKillImpulseDirection(Platform::Collider& other) const {
  const auto* body = _rigidbody.Get();
  return DirectionOrForward(body ? body->Position() : GetTransform().Position(), other.GetTransform().Position());
}

// --- KillingRigidbodyAnimated ---

void KillingRigidbodyAnimated::Listen(bool on) {
  auto* activated = _rigidbodyActivated.Get();
  // Same pairing as in KillingRigidbody, with StartAnimation as the handler.
  if (on == _listening || (on && !activated)) return;
  _listening = on;
  if (!activated) return;
  const auto handler = Handler<>::Bind(*this, &KillingRigidbodyAnimated::StartAnimation);
  if (on)
    activated->Activated().Add(handler);
  else
    activated->Activated().RemoveLast(handler);
}

void KillingRigidbodyAnimated::Start() { Listen(true); }
void KillingRigidbodyAnimated::OnEnable() {
  if (HasStarted()) Listen(true);
}
void KillingRigidbodyAnimated::OnDisable() { Listen(false); }

void KillingRigidbodyAnimated::StartAnimation() {
  if (auto* body = _rigidbody.Get()) {
    // From here the transform is set by Update, so physics must no longer move the body.
    body->SetKinematic(true);
    body->SetUseGravity(false);
  }
  // A second activation keeps the start pose and progress already recorded, or the path would
  // begin again from wherever the prop is.
  if (_isAnimationStarted) return;
  _time = 0;
  _isAnimationStarted = true;
  _startPosition = GetTransform().LocalPosition();
  _startRotation = GetTransform().LocalRotation();
  _endRotation = Platform::QuatFromEuler(_path.targetRotation);
  _currentSpeed = _path.speed;
}

void KillingRigidbodyAnimated::Update() {
  if (!IsMoving()) return;
  const float dt = Platform::Time::DeltaTime();
  _currentSpeed += _path.acceleration * dt;
  // _time is progress along the path from 0 to 1, not seconds. With speed 0.5, acceleration 1 and
  // a 0.1 s frame, speed becomes 0.6 and progress grows by 0.06.
  _time += _currentSpeed * dt;
  if (_time >= 1) {
    // Held at 1 so that the last step lands exactly on the target pose.
    _time = 1;
    _isAnimationFinished = true;
  }
  const float t = std::clamp(_time, 0.0f, 1.0f);
  Platform::Quaternion end = _endRotation;
  // A quaternion and its negative are the same rotation; flipping the end makes the blend take the
  // shorter way round.
  if (glm::dot(_startRotation, end) < 0) end = -end;
  // A weighted sum of unit quaternions is generally shorter than one, so it is normalised before
  // use as a rotation.
  Platform::Quaternion rotation = glm::normalize(_startRotation * (1 - t) + end * t);
  GetTransform().SetLocalPositionAndRotation(_startPosition + (_path.targetPosition - _startPosition) * t, rotation);
}

Platform::Vector3 KillingRigidbodyAnimated::GetKillImpulseDirection(Platform::Collider& other) const {
  const auto* body = _rigidbody.Get();
  return DirectionOrForward(body ? body->Position() : GetTransform().Position(), other.GetTransform().Position());
}

// --- RigidbodyKillHandler ---

void RigidbodyKillHandler::Listen(bool on) {
  auto* killer = _killingRigidbody.Get();
  if (on == _listening || (on && !killer)) return;
  _listening = on;
  if (!killer) return;
  const auto handler = Handler<IKillable&>::Bind(*this, &RigidbodyKillHandler::OnVictim);
  if (on)
    killer->CharacterKilled().Add(handler);
  else
    killer->CharacterKilled().RemoveLast(handler);
}

void RigidbodyKillHandler::Start() { Listen(true); }
void RigidbodyKillHandler::OnEnable() {
  if (HasStarted()) Listen(true);
}
void RigidbodyKillHandler::OnDisable() { Listen(false); }

void RigidbodyKillHandler::OnVictim(IKillable& /*victim*/) {
  if (!_isActive) return;
  // Only the first victim counts; clearing the flag before the callbacks keeps a kill caused by a
  // listener from running them twice.
  _isActive = false;
  OnKillImmediately.Invoke();
  StartCoroutine(Delayed());
}

Platform::Routine RigidbodyKillHandler::Delayed() {
  // The immediate callbacks have already run when this wait begins.
  co_await Platform::WaitForSeconds(_delay);
  OnKillDelayed.Invoke();
}

}  // namespace Game
