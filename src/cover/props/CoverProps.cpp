/*
 * Gives cover level props small reactions to distance, time or a running agent's touch. The
 * components share no state with one another and are driven by engine hooks: two work per frame,
 * one acts when enabled, two on trigger entry. Handles are resolved at each use, so a destroyed
 * animator, body or explosive is skipped. Distance and speed tests compare squares, which spares a
 * root.
 */
#include "cover/props/CoverProps.h"

#include <glm/glm.hpp>

#include "core/audio/AudioManager.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/ShouldExplodeEvent.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "core/utils/Layers.h"
#include "cover/level/CoverPatternController.h"
#include "cover/runners/RunnerController.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "shooting/explosions/Explosive.h"
#include "shooting/killables/Killable.h"

namespace Game {

void AnimatorDistanceController::Init(Platform::Animator* animator, Killable* character) {
  _animator = animator;
  _character = character;
  _enemyCohort = s_cohort;
  // The counter wraps at ten: starting from 0, the tenth enemy gets cohort 9 and the eleventh 0
  // again.
  s_cohort = (s_cohort + 1) % kCohortCount;
}

void AnimatorDistanceController::Update() {
  Killable* character = _character.GetAlive();
  if (!character || !character->IsAlive()) return;
  // Tested before the camera lookup, so an enemy costs little on nine frames of ten; cohort 3 is
  // checked on frames 3, 13 and 23.
  if (Platform::Time::FrameCount() % kCohortCount != _enemyCohort) return;
  Platform::Animator* animator = _animator.GetAlive();
  Platform::Camera* camera = DataStorage::Data::SceneLinks().MainCamera();
  if (!animator || !camera) return;
  const Platform::Vector3 d = GetTransform().Position() - camera->GetTransform().Position();
  const bool far = glm::dot(d, d) > kMaxSqrDistance;
  // Exactly 40 m still counts as near, and the animator is touched only when its state has to
  // change.
  if (far == animator->IsEnabled()) animator->SetEnabled(!far);
}

void DestroyedPiece::Update() {
  if (_settled) return;
  _sleepTimeout -= Platform::Time::DeltaTime();
  if (_sleepTimeout > 0) return;
  _settled = true;
  Platform::Rigidbody* body = _rigidbody.GetAlive();
  if (!body) return;
  const Platform::Vector3 v = body->Velocity();
  // A speed of 0.2 gives 0.04 against 0.01, so the piece is hidden; 0.05 gives 0.0025 and it is
  // frozen.
  if (glm::dot(v, v) > kRestingSpeed * kRestingSpeed) {
    GetGameObject().SetActive(false);
    return;
  }
  body->SetKinematic(true);
  body->SetUseGravity(false);
}

void DoorKnockSound::OnEnable() {
  std::vector<CoverPatternController*> levels;
  Platform::Engine::Current().FindObjectsOfType(levels);
  AgentRunnerController* hostage = levels.empty() ? nullptr : levels.front()->Agent();
  if (!hostage) return;
  const Platform::Vector3 d = hostage->GetTransform().Position() - GetTransform().Position();
  if (glm::dot(d, d) < kSqrDistance) AudioManager::Play(kSound);
}

const int32_t AnimationTrigger::kTriggerHash = Platform::Animator::StringToHash(AnimationTrigger::kTrigger);

void AnimationTrigger::OnTriggerEnter(Platform::Collider& other) {
  if (!other.GetGameObject().CompareTag(Tags::RunningAgent)) return;
  for (const auto& a : _animators)
    if (Platform::Animator* animator = a.GetAlive()) animator->SetTrigger(kTriggerHash, kTrigger);
  if (!_sound.empty()) AudioManager::Play(_sound);
}

void ExplosionTrigger::Explode() {
  // Rebuilt for each dispatch because explosives may have died since the last; the event goes out
  // even with an empty list.
  _live.clear();
  for (const auto& e : _explosives)
    if (Explosive* explosive = e.GetAlive()) _live.push_back(explosive);
  GlobalEventDispatcher::Instance().Dispatch(ShouldExplodeEvent{_live});
}

void ExplosionTrigger::OnTriggerEnter(Platform::Collider& other) {
  if (other.GetGameObject().CompareTag(Tags::RunningAgent)) Explode();
}

}  // namespace Game
