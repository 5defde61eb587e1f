/*
 * Each step compares the pane's squared distance from the level's hostage with the level's limit
 * and either asks for a delayed switch-on or disables the pane; without a hostage it does neither.
 */
#include "cover/props/CoverVerticalGlass.h"

#include <glm/glm.hpp>

#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "cover/level/CoverPatternController.h"
#include "cover/runners/RunnerController.h"
#include "platform/tween/Tweens.h"

namespace Game {

void CoverVerticalGlass::Step(float deltaTime) {
  ActivatedGlass::Step(deltaTime);
  auto* cover = DataStorage::Data::SceneLinks().Cover();
  CoverPatternController* level = cover ? cover->PatternController() : nullptr;
  // Before the cover scene links know the level, the level the pane stands in.
  if (!level) level = GetGameObject().GetComponentInParent<CoverPatternController>();
  AgentRunnerController* hostage = level ? level->Agent() : nullptr;
  if (!hostage) return;
  const Platform::Vector3 d = GetTransform().Position() - hostage->GetTransform().Position();
  if (glm::dot(d, d) < level->SqrDistanceToDisableGlass())
    ScheduleSwitch();
  else
    Disable();
}

void CoverVerticalGlass::ScheduleSwitch() {
  if (_switchPending) return;
  _switchPending = true;
  // The callback holds a handle, not the raw pointer, so a pane destroyed during the delay is
  // skipped; clearing the flag lets a later step schedule again.
  Platform::Handle<CoverVerticalGlass> self(this);
  Platform::Tweens::DelayedCall(
      _enableDelay,
      [self] {
        if (auto* glass = self.GetAlive()) {
          glass->_switchPending = false;
          glass->SwitchOn();
        }
      },
      true)
      .SetTarget(this);
}

}  // namespace Game
