#pragma once
// A box trigger on the hostage's route; spawners and secondary-hostage
// spawners start when the main hostage runs through it.
#include "core/events/HandlerList.h"
#include "platform/engine/Component.h"

namespace Game {

class SpawnTrigger final : public Platform::Component {
 public:
  SpawnTrigger() { SetFrameHooks(0); }
  // Every entry of the main hostage; the listeners leave after their first.
  [[nodiscard]] HandlerList<>& TriggerEntered() noexcept { return _triggerEntered; }

  void OnTriggerEnter(Platform::Collider& other) override;

 private:
  HandlerList<> _triggerEntered;
};

}  // namespace Game
