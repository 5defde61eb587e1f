#pragma once
// Places the current world's backdrop under this object each time the level
// start announces that the level's world is settled.
#include "core/events/UpdateWorldBackgroundEvent.h"
#include "platform/engine/Component.h"

namespace Game {

class BackgroundSwitcher final : public Platform::Component {
 public:
  using UpdateWorldBackgroundEvent = Game::UpdateWorldBackgroundEvent;

  BackgroundSwitcher() { SetFrameHooks(0); }
  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateBackgrounds(const UpdateWorldBackgroundEvent& event);
};

}  // namespace Game
