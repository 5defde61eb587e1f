#pragma once
// Places the current world's backdrop under this object each time the level
// start announces that the level's world is settled.
#include "core/events/GameEvent.h"
#include "platform/engine/Component.h"

namespace Game {

class BackgroundSwitcher final : public Platform::Component {
 public:
  class UpdateWorldBackgroundEvent final : public GameEvent {};

  BackgroundSwitcher() { SetFrameHooks(0); }
  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateBackgrounds(const UpdateWorldBackgroundEvent& event);
};

}  // namespace Game
