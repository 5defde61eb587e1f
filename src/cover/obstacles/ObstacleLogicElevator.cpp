/*
 * Takes running hostages through an elevator ride by chained tweens. FinishLogic sends the held
 * hostages to places in the cabin and, if some are missing, listens for late ones. Each arrival
 * lowers a count, and the last one closes the door and starts MoveAnimation, which opens the far
 * door after the ride and leaves the exit points to ExitAnimation. That sends the hostages out one
 * after another and gives them back to navigation. Callbacks reach hostages through handles,
 * because one may be gone by then.
 */
#include "cover/obstacles/ObstacleLogicElevator.h"

#include <algorithm>

#include "core/events/GlobalEventDispatcher.h"
#include "cover/level/CoverPatternController.h"
#include "cover/runners/RunnerController.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "skins/sources/SkinSources.h"

namespace Game {

namespace {
using Changed = RunBlocker::RunnerBlockedStateChanged;
void Announce(RunnerController& runner, BlockedState state) {
  GlobalEventDispatcher::Instance().Dispatch(Changed{runner, state});
}
// Height is left out, and squares sort in the same order as distances, so no root is needed.
float FlatSqr(const Platform::Vector3& a, const Platform::Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}
}  // namespace

void ObstacleLogicElevator::SetParts(const Parts& parts) {
  _beginHostageTransform = parts.beginHostage;
  _endHostageTransform = parts.endHostage;
  _startElevatorTransform = parts.cabin;
  _stopElevatorTransform = parts.stop;
  _enterDoorAnimator = parts.enterDoor;
  _exitDoorAnimator = parts.exitDoor;
}

void ObstacleLogicElevator::Start() {
  ObstacleLogicBase::Start();
  if (Platform::Transform* stop = _stopElevatorTransform.Get()) stop->GetGameObject().SetActive(false);
  _isNeedEnterDoorAnimation = true;
  _possibleElevatorPositions.clear();
  Platform::Transform* begin = _beginHostageTransform.Get();
  if (!begin) return;
  const Platform::Vector3 p = begin->Position();
  const float r = kElevatorSphereRadius;
  // Builds a 3 by 3 grid: with the entry at (10, 0, 5) and radius r it runs from (10 + r, 0, 5 -
  // r) to (10 - r, 0, 5 + r), the fifth place being the entry itself.
  for (float x : {r, 0.0f, -r})
    for (float z : {-r, 0.0f, r}) _possibleElevatorPositions.push_back(p + Platform::Vector3{x, 0, z});
  Platform::Transform* end = _endHostageTransform.Get();
  const Platform::Vector3 exit = end ? end->Position() : p;
  // Places nearest the exit come first and so are filled first. Without an exit, distances are
  // measured from the entry, which puts the centre first.
  std::stable_sort(_possibleElevatorPositions.begin(), _possibleElevatorPositions.end(),
                   [&](const Platform::Vector3& a, const Platform::Vector3& b) { return FlatSqr(a, exit) < FlatSqr(b, exit); });
}

Platform::Vector3 ObstacleLogicElevator::GetElevatorPos(int index) {
  Platform::Transform* begin = _beginHostageTransform.Get();
  const Platform::Vector3 centre = begin ? begin->Position() : GetTransform().Position();
  CoverPatternController* level = _patternController.GetAlive();
  // A lone runner stands in the middle whatever its index. With more, indexes 0 to 8 pick a grid
  // place and 9 or above falls back to the centre.
  if (level && level->RunningHostages() == 1) return centre;
  if (index >= 0 && static_cast<size_t>(index) < _possibleElevatorPositions.size())
    return _possibleElevatorPositions[static_cast<size_t>(index)];
  if (!_warnedFull) {
    Platform::Log::Warning("ObstacleLogicElevator '{}': more than {} hostages board; the rest stand at the centre",
                           GetGameObject().Name(), kPlaces);
    _warnedFull = true;
  }
  return centre;
}

void ObstacleLogicElevator::Fire(Platform::Animator* animator, const char* trigger) {
  if (animator) animator->SetTrigger(trigger);
}

void ObstacleLogicElevator::ButtonActionBeforeActivation() {
  ObstacleLogicBase::ButtonActionBeforeActivation();
  FinishLogic();
}

void ObstacleLogicElevator::FinishLogic() {
  FreeCamera();
  CoverPatternController* level = _patternController.GetAlive();
  // The ride waits for this many arrivals, read once from the level; without a level, for one.
  _waitHostagesCount = level ? level->RunningHostages() : 1;
  UnsubscribeTrigger();
  if (_isNeedEnterDoorAnimation) Fire(_enterDoorAnimator.GetAlive(), kOpen);
  int boarded = 0;
  const auto blockers = _blockers;
  for (const auto& h : blockers)
    if (RunBlocker* blocker = h.GetAlive()) {
      StartSingleBlockerEnter(*blocker, GetElevatorPos(_elevatorPositionIndex));
      ++_elevatorPositionIndex;
      ++boarded;
    }
  if (boarded < _waitHostagesCount) {
    // With 3 running and 2 boarded, one is still awaited. Clearing the flag makes
    // StartSingleBlockerEnter skip the Run announcement for whoever comes late.
    _isNeedEnterDoorAnimation = false;
    if (ObstacleTrigger* trigger = _trigger.GetAlive()) {
      trigger->Activated().Add(Handler<RunnerController&>::Bind(*this, &ObstacleLogicElevator::OnLateArrival));
      _lateListening = true;
    }
  }
}

void ObstacleLogicElevator::OnLateArrival(RunnerController& runner) {
  // A runner already held has its place; taking it again would use up a second one and count its
  // arrival twice.
  if (Holds(runner)) return;
  auto* blocker = runner.GetGameObject().AddComponent<RunBlocker>();
  blocker->Init(false);
  _blockers.emplace_back(blocker);
  StartSingleBlockerEnter(*blocker, GetElevatorPos(_elevatorPositionIndex));
  ++_elevatorPositionIndex;
}

void ObstacleLogicElevator::StartSingleBlockerEnter(RunBlocker& blocker, const Platform::Vector3& place) {
  RunnerController* runner = blocker.Controller();
  if (!runner) return;
  // Navigation and the runner's own updates are switched off first, since the tween moves the
  // transform directly; ExitAnimation turns both on again.
  if (Platform::NavMeshAgent* agent = runner->NavMeshAgent()) agent->SetEnabled(false);
  runner->SetEnabled(false);
  if (_isNeedEnterDoorAnimation) Announce(*runner, BlockedState::Run);
  RotateHostageToTarget(*runner, place);
  const Platform::Handle<RunBlocker> handle(&blocker);
  Platform::Tweens::CreateSequence()
      .Insert(0, Platform::Tweens::Move(runner->GetTransform(), place, _enterTime).SetEase(Platform::Ease::Linear))
      .InsertCallback(_enterTime, [this, handle] { HostageEnteredElevator(handle); })
      .SetTarget(this);
}

void ObstacleLogicElevator::HostageEnteredElevator(const Platform::Handle<RunBlocker>& handle) {
  RunBlocker* blocker = handle.GetAlive();
  RunnerController* runner = blocker ? blocker->Controller() : nullptr;
  if (runner) {
    Announce(*runner, BlockedState::Wait);
    // As a child of the cabin the hostage is carried along when the cabin moves.
    if (Platform::Transform* cabin = _startElevatorTransform.Get()) runner->GetTransform().SetParent(cabin);
  }
  // The count drops even when the hostage is gone, so a lost one does not hold up the rest.
  // Testing the old value lets just the arrival that takes it from 1 to 0 start the ride.
  const int before = _waitHostagesCount--;
  if (before != 1) return;
  if (_lateListening)
    if (ObstacleTrigger* trigger = _trigger.GetAlive())
      trigger->Activated().RemoveLast(Handler<RunnerController&>::Bind(*this, &ObstacleLogicElevator::OnLateArrival));
  _lateListening = false;
  Fire(_enterDoorAnimator.GetAlive(), kClose);
  DisableSecondaryHostageBlockerLogic();
  MoveAnimation();
}

void ObstacleLogicElevator::MoveAnimation() {
  Platform::Transform* cabin = _startElevatorTransform.Get();
  Platform::Transform* stop = _stopElevatorTransform.Get();
  auto sequence = Platform::Tweens::CreateSequence();
  if (cabin && stop)
    sequence.Insert(0, Platform::Tweens::Move(*cabin, stop->Position(), _elevateTime).SetEase(Platform::Ease::Linear));
  // Set by time and not by the end of the move, so the hostages get out even when there is no
  // cabin or stop.
  sequence
      .InsertCallback(_elevateTime,
                      [this] {
                        Fire(_exitDoorAnimator.GetAlive(), kOpen);
                        _finishAnimationPositions.clear();
                        Platform::Transform* end = _endHostageTransform.Get();
                        for (const auto& h : _blockers) {
                          RunBlocker* blocker = h.GetAlive();
                          RunnerController* runner = blocker ? blocker->Controller() : nullptr;
                          if (!runner) continue;
                          const Platform::Vector3 exit = end ? end->Position() : runner->GetTransform().Position();
                          _finishAnimationPositions.emplace_back(h, exit);
                          Announce(*runner, BlockedState::Run);
                          Platform::Transform* parent = GetTransform().Parent();
                          // Hung on the cabin's own parent, the hostage no longer follows the
                          // cabin; without a cabin the obstacle's parent serves.
                          runner->GetTransform().SetParent(_startElevatorTransform.Get() ? _startElevatorTransform->Parent() : parent);
                          RotateHostageToTarget(*runner, exit);
                        }
                        ExitAnimation();
                      })
      .SetTarget(this);
}

void ObstacleLogicElevator::ExitAnimation() {
  struct Leaving {
    Platform::Handle<RunBlocker> blocker;
    Platform::Vector3 exit;
    bool main;
    float sqr;
  };
  std::vector<Leaving> order;
  for (const auto& [h, exit] : _finishAnimationPositions) {
    RunBlocker* blocker = h.GetAlive();
    RunnerController* runner = blocker ? blocker->Controller() : nullptr;
    if (!runner) continue;
    const Platform::Vector3 d = runner->GetTransform().Position() - exit;
    order.push_back({h, exit, runner->GetGameObject().GetComponent<Skins::SecondaryHostage>() == nullptr, glm::dot(d, d)});
  }
  // The main hostage, known by lacking the secondary marker, leaves first; the others follow,
  // nearest to the exit first.
  std::stable_sort(order.begin(), order.end(), [](const Leaving& a, const Leaving& b) {
    if (a.main != b.main) return a.main;
    return a.sqr < b.sqr;
  });
  for (size_t i = 0; i < order.size(); ++i) {
    const Leaving leaving = order[i];
    RunnerController* runner = leaving.blocker.GetAlive()->Controller();
    Platform::Tweens::CreateSequence()
        .AppendInterval(static_cast<float>(i) * kHostagesExitDelay)
        .Append(Platform::Tweens::Move(runner->GetTransform(), leaving.exit, _exitTime).SetEase(Platform::Ease::Linear))
        .AppendCallback([this, leaving] {
          RunBlocker* blocker = leaving.blocker.GetAlive();
          RunnerController* runner = blocker ? blocker->Controller() : nullptr;
          if (!runner) return;
          // Runner and agent are on again before the main hostage is told to continue along its
          // path.
          runner->SetEnabled(true);
          if (Platform::NavMeshAgent* agent = runner->NavMeshAgent()) agent->SetEnabled(true);
          if (leaving.main) runner->ContinueMoving(_hostagePathPoint);
          FreeSingleBlocker(*blocker, false);
        })
        .SetTarget(this);
  }
  // The door closes as the last hostage gets out: three hostages start after 0, 1 and 2 delays,
  // giving the exit time plus two delays. The size is raised to at least 1 before subtracting, as
  // an unsigned 0 would wrap around.
  const float closeAt = _exitTime + kHostagesExitDelay * static_cast<float>(std::max<size_t>(order.size(), 1) - 1);
  Platform::Tweens::CreateSequence()
      .AppendInterval(closeAt)
      .AppendCallback([this] { Fire(_exitDoorAnimator.GetAlive(), kClose); })
      .SetTarget(this);
}

}  // namespace Game
