#pragma once
// Props that crush the characters they touch: thrown or falling debris,
// bodies moving along a scripted path once triggered, and moving parts driven
// by other means. Victims are killed (or annihilated) as squashed and
// reported on the bus.
#include "chunks/props/RigidbodyActivated.h"
#include "core/contracts/IKillable.h"
#include "core/events/HandlerList.h"
#include "core/events/HudEvents.h"
#include "core/types/KillingObjectType.h"
#include "platform/engine/Component.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Game {

class KillingObject : public Platform::Component {
 public:
  using CharacterAffectedByKillingObjectEvent = Game::CharacterAffectedByKillingObjectEvent;

  KillingObject() { SetFrameHooks(0); }

  struct Strike {
    KillingObjectType objectType = KillingObjectType::Unknown;
    float impulse = 0;
    int damage = 0;
    bool enemyAnnihilation = false;
  };
  void SetStrike(const Strike& strike) noexcept { _strike = strike; }
  [[nodiscard]] KillingObjectType ObjectType() const noexcept { return _strike.objectType; }
  [[nodiscard]] float Impulse() const noexcept { return _strike.impulse; }
  void SetImpulse(float v) noexcept { _strike.impulse = v; }
  [[nodiscard]] int Damage() const noexcept { return _strike.damage; }
  void SetDamage(int v) noexcept { _strike.damage = v; }
  [[nodiscard]] bool EnemyAnnihilation() const noexcept { return _strike.enemyAnnihilation; }
  void SetEnemyAnnihilation(bool v) noexcept { _strike.enemyAnnihilation = v; }

  // Raised after each victim has been handled, survivors included.
  [[nodiscard]] HandlerList<IKillable&>& CharacterKilled() noexcept { return _characterKilled; }

  void OnTriggerEnter(Platform::Collider& other) override { TriggerEntry(other); }

 protected:
  void TriggerEntry(Platform::Collider& other);
  [[nodiscard]] virtual bool CanHandleTrigger() const { return true; }
  virtual void HandleTriggerCollision(Platform::Collider& other);
  virtual void Annihilate(IKillable& character);
  virtual void Kill(IKillable& character, Platform::Collider& other);
  [[nodiscard]] virtual Platform::Vector3 GetKillImpulseDirection(Platform::Collider& other) const = 0;
  // From `from` towards `to`; the object's forward when the two coincide.
  [[nodiscard]] Platform::Vector3 DirectionOrForward(const Platform::Vector3& from, const Platform::Vector3& to) const;

  Strike _strike;

 private:
  HandlerList<IKillable&> _characterKilled;
};

// Moving parts driven by other means (a collapsing bridge): kills on entry
// and on every physics step a character stays inside, sets off explosives it
// runs into.
class KillingKinematic final : public KillingObject {
 public:
  void SetCollider(Platform::Collider* collider) noexcept { _collider = collider; }
  // A fixed world push for every victim.
  void SetCustomImpulse(float impulse, const Platform::Vector3& direction);

  void Start() override;
  void OnTriggerStay(Platform::Collider& other) override { TriggerEntry(other); }
  void OnCollisionEnter(const Platform::Collision& collision) override;

 protected:
  [[nodiscard]] bool CanHandleTrigger() const override { return IsEnabled(); }
  // An annihilating kinematic leaves its victims be.
  void Annihilate(IKillable& /*character*/) override {}
  [[nodiscard]] Platform::Vector3 GetKillImpulseDirection(Platform::Collider& other) const override;

 private:
  Platform::Handle<Platform::Collider> _collider;
  Platform::Vector3 _impulseDirection{0, 0, 0};
  bool _isCustomImpulse = false;
};

// Debris launched when its wake-up prop wakes; kills while it moves fast
// enough, and once at rest becomes an obstacle for the runners.
class KillingRigidbody final : public KillingObject {
 public:
  static constexpr float kRestingSpeedSqr = 1;

  void SetBody(Platform::Rigidbody* body, RigidbodyActivatedBase* activated) noexcept {
    _rigidbody = body;
    _rigidbodyActivated = activated;
  }
  [[nodiscard]] Platform::Vector3 StartVelocity() const;
  void SetStartVelocity(const Platform::Vector3& velocity);
  [[nodiscard]] bool ObstacleEnabled() const noexcept { return _obstacleEnabled; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void HandleTriggerCollision(Platform::Collider& other) override;
  [[nodiscard]] Platform::Vector3 GetKillImpulseDirection(Platform::Collider& other) const override;

 private:
  void Listen(bool on);
  void OnBodyActivated();

  Platform::Handle<Platform::Rigidbody> _rigidbody;
  Platform::Handle<RigidbodyActivatedBase> _rigidbodyActivated;
  Platform::Vector3 _startDirection{0, 0, 1};
  float _startSpeed = 0;
  bool _obstacleEnabled = false;
  bool _listening = false;
};

// A body that moves to a target pose once triggered, killing only on the way.
class KillingRigidbodyAnimated final : public KillingObject {
 public:
  KillingRigidbodyAnimated() { SetFrameHooks(kUpdate); }

  void SetBody(Platform::Rigidbody* body, RigidbodyActivatedBase* activated) noexcept {
    _rigidbody = body;
    _rigidbodyActivated = activated;
  }
  struct Path {
    Platform::Vector3 targetPosition{0, 0, 0};  // parent's space
    Platform::Vector3 targetRotation{0, 0, 0};  // Euler degrees, parent's space
    float speed = 0;                            // fraction of the path per second
    float acceleration = 0;
  };
  void SetPath(const Path& path) noexcept { _path = path; }
  [[nodiscard]] const Path& GetPath() const noexcept { return _path; }

  void StartAnimation();
  [[nodiscard]] bool IsMoving() const noexcept { return _isAnimationStarted && !_isAnimationFinished; }
  [[nodiscard]] bool IsFinished() const noexcept { return _isAnimationFinished; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  [[nodiscard]] bool CanHandleTrigger() const override { return IsMoving(); }
  [[nodiscard]] Platform::Vector3 GetKillImpulseDirection(Platform::Collider& other) const override;

 private:
  void Listen(bool on);

  Platform::Handle<Platform::Rigidbody> _rigidbody;
  Platform::Handle<RigidbodyActivatedBase> _rigidbodyActivated;
  Path _path;
  Platform::Vector3 _startPosition{0, 0, 0};
  Platform::Quaternion _startRotation = Platform::QuatIdentity;
  Platform::Quaternion _endRotation = Platform::QuatIdentity;
  float _time = 0;
  float _currentSpeed = 0;
  bool _isAnimationStarted = false;
  bool _isAnimationFinished = false;
  bool _listening = false;
};

// Runs its callbacks when a killing body claims its first victim: at once,
// and after a delay of game time.
class RigidbodyKillHandler final : public Platform::Component {
 public:
  RigidbodyKillHandler() { SetFrameHooks(0); }

  void Setup(KillingRigidbody* killer, float delay) noexcept {
    _killingRigidbody = killer;
    _delay = delay;
  }
  HandlerList<> OnKillImmediately;
  HandlerList<> OnKillDelayed;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Listen(bool on);
  void OnVictim(IKillable& victim);
  Platform::Routine Delayed();

  Platform::Handle<KillingRigidbody> _killingRigidbody;
  float _delay = 0;
  bool _isActive = true;
  bool _listening = false;
};

}  // namespace Game
