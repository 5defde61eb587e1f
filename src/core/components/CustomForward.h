#pragma once
// A forward direction set by hand on a template, for objects whose own axes
// do not point where they face.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Game::Components {

class CustomForward final : public Platform::Component {
 public:
  CustomForward() { SetFrameHooks(0); }
  explicit CustomForward(const Platform::Vector3& forward) : CustomForward() { _forward = forward; }
  [[nodiscard]] const Platform::Vector3& Forward() const noexcept { return _forward; }

 private:
  Platform::Vector3 _forward{0, 0, 1};
};

}  // namespace Game::Components
