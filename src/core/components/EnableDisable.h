#pragma once
// Each press of the primary pointer button flips an object on or off; the
// first press hides it.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Game::Components {

class EnableDisable final : public Platform::Component {
 public:
  EnableDisable() { SetFrameHooks(kUpdate); }

  Platform::Handle<Platform::GameObject> _obj;
  bool _state = true;

  void Update() override;
};

}  // namespace Game::Components
