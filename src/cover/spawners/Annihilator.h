#pragma once
// A trigger that removes, without reward, the live enemies left far behind
// when a hostage passes it.
#include "platform/engine/Component.h"

namespace Game {

class Annihilator final : public Platform::Component {
 public:
  Annihilator() { SetFrameHooks(0); }
  [[nodiscard]] float Distance() const noexcept { return _distance; }  // metres behind the hostage
  void SetDistance(float distance) noexcept { _distance = distance; }

  void OnTriggerEnter(Platform::Collider& other) override;

 private:
  float _distance = 0;
};

}  // namespace Game
