/*
 * The states an enemy passes through: waiting, turning and shooting, resting until the pattern
 * starts over, being stunned, and walking. Each is armed by Setup, begun by Enter and stepped by
 * Update, and most hand over by calling GoToNextState on the enemy, which picks the successor.
 * Shots, stuns and walk starts are timed in pattern progress, while turning, the mark's delay and
 * the walk itself run on frame time. The state tests that read p wait until the game has started.
 */
#include "shooting/enemies/EnemyBehaviours.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/generic/StateMachine.h"
#include "core/scene/Data.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "shooting/enemies/AirEnemyMovement.h"
#include "shooting/enemies/Enemy.h"
#include "shooting/enemies/EnemyMovement.h"
#include "shooting/player/Player.h"

namespace Game {

namespace {

// A walk step due now, or none.
const MovementStep* WalkStep(const Enemy& enemy) {
  // The pointer refers to the movement's current step, so it should be used before NextStep is
  // called.
  const EnemyMovement* movement = enemy.MovementConfig();
  return (movement && movement->CanMove()) ? &movement->CurrentStep() : nullptr;
}

// The yaw-only rotation looking along the horizontal part of `direction`;
// false for a direction with no horizontal part.
bool HorizontalLook(Platform::Vector3 direction, Platform::Quaternion& rotation) {
  direction.y = 0;
  const float length = glm::length(direction);
  // Written as a negated test so that a NaN length is refused too; dividing by it would spoil the
  // rotation.
  if (!(length > 1e-6f)) return false;
  rotation = Platform::LookRotation(direction / length);
  return true;
}

}  // namespace

void IdleBehavior::Setup(int phaseIndex) {
  _phaseIndex = phaseIndex;
  const auto& phases = _context.Phases();
  // A negative index, or one past the list, falls back to the enemy's own percent.
  _attentionPercent = (phaseIndex < 0 || static_cast<size_t>(phaseIndex) >= phases.size())
                          ? _context.AttentionPercent()
                          : phases[static_cast<size_t>(phaseIndex)]._attentionPercent;
  const MovementStep* step = WalkStep(_context);
  // With no step left the largest float stands in, a progress p does not reach.
  _movementPercent = step ? step->MovementStart : std::numeric_limits<float>::max();
}

void IdleBehavior::Update() {
  if (!Enemy::GameStarted()) return;
  const float p = Enemy::PatternPercent();
  // The walk is tested first, so it wins when both are due; its end calls GoToNextState, which
  // then catches up with the attention.
  if (p >= _movementPercent)
    _context.ChangeToMove();
  else if (p >= _attentionPercent)
    _context.GoToNextState();
}

void AggressiveBehavior::Setup(float shootPercent) {
  _shootPercent = shootPercent;
  // Runs at every arming of this state, not only the first; a flyer that does not wait for
  // attention is left alone.
  if (auto* air = _context.GetGameObject().GetComponent<AirEnemyMovement>(); air && air->StartOnAttention())
    air->OnAttentionLineCrossed();
}

// The same heading to a few millionths in every part (q and -q are one turn).
bool AggressiveBehavior::Faces(const Platform::Quaternion& a, const Platform::Quaternion& b) {
  // The sign brings both quaternions to the same half, or an equal turn stored as -q would count
  // as different.
  const float sign = glm::dot(a, b) < 0 ? -1.0f : 1.0f;
  for (int i = 0; i < 4; ++i)
    if (std::abs(a[i] - sign * b[i]) > kFacingTolerance) return false;
  return true;
}

bool AggressiveBehavior::LookAtPlayer(Platform::Quaternion& rotation) const {
  Player* player = DataStorage::Data::SceneLinks().PlayerRef.GetAlive();
  Platform::Transform* head = player ? player->Head() : nullptr;
  // On failure the caller's rotation is left as it was, which Enter relies on.
  if (!head) return false;
  return HorizontalLook(head->Position() - _context.GetTransform().Position(), rotation);
}

void AggressiveBehavior::Enter() {
  _rotationTimer = 0;
  _rotationFinished = false;
  _startRotation = _context.GetTransform().Rotation();
  // The target starts as the present rotation, so without a player the turn runs its time without
  // moving. With one, it aims where the player stood on entry; tracking begins afterwards.
  _targetRotation = _startRotation;
  if (!LookAtPlayer(_targetRotation) && !_noPlayerLogged) {
    Platform::Log::Warning("Enemy {}: no player to aim at; it neither turns nor shoots", _context.Name());
    _noPlayerLogged = true;
  }
  // The turn's length is added so that the delay counts from its end: a delay of 0.1 shows the
  // mark about 0.1 seconds after the enemy has turned.
  _exclamationTimer = _context.ExclamationMarkDelay() + kRotationTime;
  _exclamationInProgress = true;
}

void AggressiveBehavior::Update() {
  Platform::Quaternion look{1, 0, 0, 0};
  const bool hasPlayer = LookAtPlayer(look);
  Platform::Transform& transform = _context.GetTransform();
  if (!_rotationFinished) {
    _rotationTimer += Platform::Time::DeltaTime();
    transform.SetRotation(glm::slerp(_startRotation, _targetRotation, std::min(_rotationTimer / kRotationTime, 1.0f)));
    if (_rotationTimer >= kRotationTime) {
      _rotationFinished = true;
      _context.Aim();
    }
  } else if (hasPlayer) {
    // Once it faces the player the turn comes to rest: while it holds the
    // heading its body and bones are not posed anew.
    const Platform::Quaternion now = transform.Rotation();
    // Each frame closes a fixed share of the remaining angle, so the turn slows as it nears the
    // player.
    if (!Faces(now, look)) transform.SetRotation(glm::slerp(now, look, kTrackingShare));
  }

  if (_exclamationInProgress) {
    _exclamationTimer -= Platform::Time::DeltaTime();
    if (_exclamationTimer <= 0) {
      _context.ShowExclamationMark();
      _exclamationInProgress = false;
    }
  }

  if (!Enemy::GameStarted()) return;
  const float p = Enemy::PatternPercent();
  if (const MovementStep* step = WalkStep(_context); step && p >= step->MovementStart) _context.ChangeToMove();
  // The shot is tested even when the walk just began: the state after the
  // shot replaces the walk.
  if (hasPlayer && p >= _shootPercent) {
    // The shot has to come first: GoToNextState reads the flag it sets, and a phase-less enemy
    // past its shoot percent enters the cycle only with that flag.
    _context.ShootPlayer();
    _context.GoToNextState();
  }
}

void CycleBehaviour::Enter() {
  _context.WaitAnimation();
  _context.HideExclamationMark();
}

void CycleBehaviour::Update() {
  if (!Enemy::GameStarted()) return;
  const float p = Enemy::PatternPercent();
  const float old = _oldProgress;
  _oldProgress = p;
  // Progress falling, as from 0.98 to 0.02, means the pattern has begun again.
  if (old > p) _context.GoToNextState();
}

void StunBehaviour::Setup(float stunTime) {
  // The end is a point of progress: a hit at 0.35 with stun time 0.05 holds until p passes 0.40,
  // in time for a shot planned at 0.45. A further hit sets a new end from its own p.
  _stunEndPercent = Enemy::GameStarted() ? Enemy::PatternPercent() + stunTime : 0;
}

void StunBehaviour::Enter() {
  _context.StunAnimation();
  _context.HideExclamationMark();
}

void StunBehaviour::Update() {
  if (!Enemy::GameStarted()) return;
  if (Enemy::PatternPercent() > _stunEndPercent) _context.GoToNextState();
}

void MoveBehaviour::Enter() {
  Platform::Transform& transform = _context.GetTransform();
  _timeSinceStart = 0;
  _initialPos = transform.Position();
  const MovementStep* step = WalkStep(_context);
  if (!step) {
    _destinationPos = _initialPos;
    // Zero time makes the first Update finish the walk on the spot and choose the next state.
    _movementTime = 0;
    return;
  }
  // The height is kept from the start, so the walk stays level whatever the step's y is.
  _destinationPos = {step->DestinationPoint.x, _initialPos.y, step->DestinationPoint.z};
  _movementTime = step->Time;
  Platform::Quaternion look{1, 0, 0, 0};
  if (HorizontalLook(_destinationPos - _initialPos, look)) transform.SetRotation(look);
}

void MoveBehaviour::Update() {
  _timeSinceStart += Platform::Time::DeltaTime();
  // No time, or a paused first frame (0 / 0): the walk is over.
  float t = _movementTime > 0 ? std::min(_timeSinceStart / _movementTime, 1.0f) : 1.0f;
  if (!std::isfinite(t)) t = 1;
  Platform::Transform& transform = _context.GetTransform();
  if (t < 1) {
    // From x 2 to x 6 in 2 seconds, half a second gives t 0.25 and x 3.
    transform.SetPosition({_initialPos.x + (_destinationPos.x - _initialPos.x) * t, _initialPos.y,
                           _initialPos.z + (_destinationPos.z - _initialPos.z) * t});
    return;
  }
  transform.SetPosition(_destinationPos);
  EnemyMovement* movement = _context.MovementConfig();
  if (movement && movement->CanMove()) {
    // The direction is a fraction of a full turn: 0.25 gives -90 degrees about the vertical. It is
    // read before NextStep moves on to another step.
    transform.SetRotation(Platform::AngleAxis(-360.0f * movement->CurrentStep().EndPointDirection, Platform::Vec3::Up));
    movement->NextStep();
  }
  // Called after NextStep because the idle state's Setup reads the current step; with the finished
  // one still current, the same walk could start again.
  _context.GoToNextState();
}

void EndBehaviour::Enter() {
  _context.WaitAnimation();
  _context.HideExclamationMark();
}

}  // namespace Game
