#pragma once
// An upright pane of a cover level: shown while the main hostage is within
// the level's glass distance, faded to its disabled look while it is away.
// The level is the scene links' cover root, else the one the pane stands in.
// The level root's enabling of every element leaves it alone.
#include "chunks/props/Glass.h"

namespace Game {

class CoverVerticalGlass final : public ActivatedGlass {
 public:
  void Enable() override {}
  // True while a switch to the enabled look waits for its delay.
  [[nodiscard]] bool SwitchPending() const noexcept { return _switchPending; }

 protected:
  void SetupDisabledOpacity() override {}
  void Step(float deltaTime) override;

 private:
  // The base pane schedules a switch per call; while the hostage stays near,
  // this pane asks every frame, so it keeps at most one switch waiting.
  void ScheduleSwitch();
  bool _switchPending = false;
};

}  // namespace Game
