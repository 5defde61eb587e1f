#pragma once
// Development leftover: logs when it is enabled and disabled, and once
// disabled moves its object to the scene root at the end of that frame, with
// the wait hosted by another component (a disabled component cannot host it).
#include "platform/engine/Component.h"

namespace Game::Components {

class TestComponent final : public Platform::Component {
 public:
  TestComponent() { SetFrameHooks(0); }

  Platform::Handle<Platform::Component> _global;

  void OnEnable() override;
  void OnDisable() override;

 private:
  static Platform::Routine MoveToRoot(Platform::Handle<Platform::GameObject> object);
};

}  // namespace Game::Components
