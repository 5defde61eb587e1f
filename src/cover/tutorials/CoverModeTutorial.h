#pragma once
// A cover tutorial zone on the hostage's route: the first "Hostage"-layer
// collider to enter it (the main hostage or a secondary one) starts its
// logic, chosen by its type (6 to 10). Any other type has no logic, and a
// contact then starts nothing.
#include "cover/tutorials/BaseTutorial.h"
#include "platform/engine/Object.h"

namespace Platform {
class BoxCollider;
class Collider;
}  // namespace Platform

namespace CoverMode {

class CoverModeTutorial : public BaseTutorial {
 public:
  CoverModeTutorial() { SetFrameHooks(kUpdate); }

  void Update() override;
  void OnTriggerEnter(Platform::Collider& other) override;
};

// The glass tutorial's zone. Its hit box (on a layer the shot's casts see,
// with no hit target of its own) stands in for the pane as the shot's
// target and goes inactive at the completion, so the let-through bullet
// reaches the pane behind it.
class CoverModeSoftTutorial final : public CoverModeTutorial {
 public:
  Platform::Handle<Platform::BoxCollider> _hitCollider;

  void Start() override;
  void CompleteTutorial(bool restoreTime, bool waitForWin) override;
};

}  // namespace CoverMode
