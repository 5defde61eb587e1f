#pragma once
// Shows the platform's icon in the object's image (this game runs as Android).
#include <string>

#include "platform/engine/Component.h"

namespace Game::Components {

class PlatformIconSelector final : public Platform::Component {
 public:
  PlatformIconSelector() { SetFrameHooks(0); }

  std::string IosIcon;      // sprite keys
  std::string AndroidIcon;

  void Start() override;
};

}  // namespace Game::Components
