#pragma once
// Small props of cover levels, one job each. A running agent is an object
// tagged "RunningAgent".
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class Animator;
class Collider;
class Rigidbody;
}  // namespace Platform

namespace Game {

class Explosive;
class Killable;

// On enemy runners of huge crowds: switches far animators off, checking each
// enemy every tenth frame; the cohorts spread the enemies over those frames.
class AnimatorDistanceController final : public Platform::Component {
 public:
  static inline constexpr int kCohortCount = 10;
  static inline constexpr float kMaxSqrDistance = 1600;  // 40 m from the main camera, squared

  AnimatorDistanceController() { SetFrameHooks(kUpdate); }

  void Init(Platform::Animator* animator, Killable* character);
  [[nodiscard]] int Cohort() const noexcept { return _enemyCohort; }
  void Update() override;

  // The next cohort handed out carries over from scene to scene; tests reset it.
  static void ResetCohorts() noexcept { s_cohort = 0; }

 private:
  Platform::Handle<Platform::Animator> _animator;
  Platform::Handle<Killable> _character;
  int _enemyCohort = 0;
  static inline int s_cohort = 0;
};

// A piece of broken prop: 2 s after it was enabled it disappears if it still
// moves, else it freezes where it lies.
class DestroyedPiece final : public Platform::Component {
 public:
  static inline constexpr float kSleepTimeout = 2;    // seconds of game time
  static inline constexpr float kRestingSpeed = 0.1f;  // metres per second

  DestroyedPiece() { SetFrameHooks(kUpdate); }
  void SetPieceRigidbody(Platform::Rigidbody* body) noexcept { _rigidbody = body; }
  [[nodiscard]] Platform::Rigidbody* PieceRigidbody() const { return _rigidbody.GetAlive(); }

  void OnEnable() override { _sleepTimeout = kSleepTimeout; }
  void Update() override;

 private:
  Platform::Handle<Platform::Rigidbody> _rigidbody;
  float _sleepTimeout = kSleepTimeout;
  bool _settled = false;
};

// Knocks on its door when it is enabled near the main hostage.
class DoorKnockSound final : public Platform::Component {
 public:
  static inline constexpr float kSqrDistance = 64;  // 8 m, squared
  static inline constexpr const char* kSound = "DoorKnock";

  DoorKnockSound() { SetFrameHooks(0); }
  void OnEnable() override;
};

// Sets "TriggerEnter" on its animators, in order, when a running agent enters.
class AnimationTrigger final : public Platform::Component {
 public:
  static inline constexpr const char* kTrigger = "TriggerEnter";
  static const int32_t kTriggerHash;

  AnimationTrigger() { SetFrameHooks(0); }
  void Setup(std::vector<Platform::Handle<Platform::Animator>> animators, std::string sound) {
    _animators = std::move(animators);
    _sound = std::move(sound);
  }
  void OnTriggerEnter(Platform::Collider& other) override;

 private:
  std::vector<Platform::Handle<Platform::Animator>> _animators;
  std::string _sound;  // none when empty
};

// Asks for its explosives to go off when a running agent enters, or when told.
class ExplosionTrigger final : public Platform::Component {
 public:
  ExplosionTrigger() { SetFrameHooks(0); }
  void SetExplosives(std::vector<Platform::Handle<Explosive>> explosives) { _explosives = std::move(explosives); }
  void Explode();
  void OnTriggerEnter(Platform::Collider& other) override;

 private:
  std::vector<Platform::Handle<Explosive>> _explosives;
  std::vector<Explosive*> _live;  // the dispatch's list, kept to avoid allocating each time
};

}  // namespace Game
