/*
 * When the main hostage enters the trigger, stores the camera time, checkpoint number, level name,
 * kills, waypoint and the secondary hostages' spawner ids through Var and announces the
 * checkpoint. The level is looked up among the parents in Start; without it the values taken from
 * it become zero, an empty name and an empty list.
 */
#include "cover/level/CoverModeCheckpoint.h"

#include <vector>

#include "core/data/Var.h"
#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/utils/Layers.h"
#include "cover/camera/CamrigPathAnimator.h"
#include "cover/level/CoverPatternController.h"
#include "cover/runners/RunnerController.h"
#include "cover/runners/RunnerWaypoints.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "skins/sources/SkinSources.h"

namespace Game {

void CoverModeCheckpoint::Start() { _patternController = GetGameObject().GetComponentInParent<CoverPatternController>(true); }

void CoverModeCheckpoint::OnTriggerEnter(Platform::Collider& other) {
  Platform::GameObject& runner = other.GetGameObject();
  // The tag alone does not single out the main hostage, so a runner with the secondary marker is
  // turned away too.
  if (!runner.CompareTag(Tags::RunningAgent) || _checkpointTaken || runner.GetComponent<Skins::SecondaryHostage>()) return;
  Platform::Log::Info("Checkpoint!!!: {} {}", _checkpointIndex, runner.Name());
  CoverPatternController* level = _patternController.GetAlive();
  CamrigPathAnimator* animator = level ? level->PathAnimator() : nullptr;
  Var::SetCameraPathTime(animator ? animator->CurrentTime() : 0.0f);
  Var::SetCurrentCoverCheckpoint(_checkpointIndex);
  Var::SetCurrentCoverCheckpointChunk(level ? level->GetName() : std::string());
  Var::SetKillsOnCheckpoint(level ? level->KilledEnemies() : 0);
  // Without a route on the runner or its parents the saved waypoint index keeps its earlier value.
  if (auto* route = runner.GetComponentInParent<RunnerWaypoints>(true)) {
    Var::SetCurrentHostageWaypointIndex(route->CurrentWaypointIndex());
    Platform::Log::Info("Set waypoint index to {}", Var::CurrentHostageWaypointIndex());
  }
  GlobalEventDispatcher::Instance().Dispatch(CoverCheckpointTakenEvent{Var::CurrentCoverCheckpoint()});
  std::vector<int32_t> spawners;
  if (level)
    for (const auto& h : level->SecondaryHostages())
      if (AgentRunnerController* hostage = h.GetAlive())
        if (auto* marker = hostage->GetGameObject().GetComponent<Skins::SecondaryHostage>())
          spawners.push_back(marker->SpawnerId());
  // Written even when empty, which replaces the ids an earlier checkpoint left.
  Var::SetRunningSecondaryHostagesOnCheckpoint(spawners);
  _checkpointTaken = true;
}

}  // namespace Game
