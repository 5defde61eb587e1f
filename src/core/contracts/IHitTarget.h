#pragma once
// A level prop that reacts to a bullet hit. Bullets look it up on colliders of
// the custom-interaction layers.
#include "platform/engine/Math.h"

namespace Game {

class IHitTarget {
 public:
  virtual ~IHitTarget() = default;
  // The bullet's impulse, the world hit point and its unit flight direction.
  virtual void Shoot(float bulletImpulse, const Platform::Vector3& position, const Platform::Vector3& direction) = 0;
};

}  // namespace Game
