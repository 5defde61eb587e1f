#pragma once
// Destroys its object once its life (scaled seconds) has run out, or as soon
// as the component is disabled.
#include "platform/engine/Component.h"

namespace Game::Components {

class Lifetime final : public Platform::Component {
 public:
  Lifetime() { SetFrameHooks(kUpdate); }
  explicit Lifetime(float lifeTime) : Lifetime() { _lifeTime = lifeTime; }

  void Update() override;
  void OnDisable() override;

 private:
  float _lifeTime = 0;  // seconds
};

}  // namespace Game::Components
