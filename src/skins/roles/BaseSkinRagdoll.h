#pragma once
// The ragdoll role: switches the character between animated and physical
// bodies. The owner switches the animator and the ragdoll as a pair.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/Rigidbody.h"

namespace Game::Skins {

class BaseSkinBody;

class BaseSkinRagdoll : public Platform::Component {
 public:
  BaseSkinRagdoll() { SetFrameHooks(0); }

  virtual void Enable(bool isEnable) = 0;
  virtual void Init(BaseSkinBody& /*body*/) {}
  // Turns the ragdoll off; true when it had come to rest.
  virtual bool Deactivate() {
    Enable(false);
    return true;
  }
  virtual void SetVelocity(const Platform::Vector3& /*velocity*/) {}
  [[nodiscard]] virtual std::vector<Platform::Rigidbody*> GetRigidbodies() const { return {}; }
};

}  // namespace Game::Skins
