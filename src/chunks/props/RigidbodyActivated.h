#pragma once
// Props that sleep on a frozen body and wake once, when shot, blown up, woken
// by a neighbour or told to: the body turns dynamic and Activated is raised.
#include <array>

#include "core/contracts/IExplosionTarget.h"
#include "core/contracts/IHitTarget.h"
#include "core/events/HandlerList.h"
#include "core/utils/ArrayQueue.h"
#include "platform/engine/Component.h"
#include "platform/physics/Rigidbody.h"

namespace Platform {
class Collider;
}

namespace Game {

class RigidbodyActivatedBase : public Platform::Component {
 public:
  RigidbodyActivatedBase() { SetFrameHooks(0); }

  // Raised once, when the prop wakes.
  [[nodiscard]] HandlerList<>& Activated() noexcept { return _activated; }
  [[nodiscard]] bool IsActivated() const noexcept { return _isActivated; }

 protected:
  void OnActivated() { _activated.Invoke(); }
  // Frozen body turns dynamic; false when the prop was awake already.
  bool WakeBody(Platform::Rigidbody* body);

  bool _isActivated = false;

 private:
  HandlerList<> _activated;
};

// Wakes on a hit, a blast or a neighbour of its kind waking in its sphere.
class RigidbodyAnyActivated final : public RigidbodyActivatedBase, public IHitTarget, public IExplosionTarget {
 public:
  static constexpr int kNeighbourBuffer = 10;

  void SetBody(Platform::Rigidbody* body) noexcept { _rigidbody = body; }
  // The wake-up sphere, its centre in the prop's own space.
  void SetActivationSphere(const Platform::Vector3& localCenter, float radius) noexcept {
    _activationCenter = localCenter;
    _activationRadius = radius;
  }
  [[nodiscard]] float ActivationRadius() const noexcept { return _activationRadius; }

  void Shoot(float bulletImpulse, const Platform::Vector3& position, const Platform::Vector3& direction) override;
  void Explode(Explosive& bomb, float explosionRadius) override;

  // Neighbours waiting in the shared queue (empty outside an activation).
  [[nodiscard]] static int QueuedCount() noexcept { return Queue().Count(); }

 private:
  void Activate();
  static std::array<Platform::Collider*, kNeighbourBuffer>& Buffer() noexcept;
  static ArrayQueue<Platform::Handle<RigidbodyAnyActivated>>& Queue() noexcept;

  Platform::Handle<Platform::Rigidbody> _rigidbody;
  Platform::Vector3 _activationCenter{0, 0, 0};
  float _activationRadius = 0;
};

// Wakes on a hit and takes every hit's impulse.
class RigidbodyHitActivated final : public RigidbodyActivatedBase, public IHitTarget {
 public:
  void SetBody(Platform::Rigidbody* body) noexcept { _rigidbody = body; }
  void Shoot(float bulletImpulse, const Platform::Vector3& position, const Platform::Vector3& direction) override;

 private:
  Platform::Handle<Platform::Rigidbody> _rigidbody;
};

// Wakes on a blast; every blast pushes it unless told to ignore the force.
class RigidbodyExplosionActivated final : public RigidbodyActivatedBase, public IExplosionTarget {
 public:
  void SetBody(Platform::Rigidbody* body) noexcept { _rigidbody = body; }
  void SetIgnoreExplosionForce(bool v) noexcept { _ignoreExplosionForce = v; }
  void SetIgnoreExplosionFromBullets(bool v) noexcept { _ignoreExplosionFromBullets = v; }
  void Explode(Explosive& bomb, float explosionRadius) override;

 private:
  Platform::Handle<Platform::Rigidbody> _rigidbody;
  bool _ignoreExplosionForce = false;
  bool _ignoreExplosionFromBullets = false;
};

// Woken by another component (a prop breaking on the floor) or scene wiring.
class RigidbodyScriptActivated final : public RigidbodyActivatedBase {
 public:
  void Activate();
};

// The blast push every waking prop takes: the bomb's own radius, lifted.
void ApplyBlastForce(Platform::Rigidbody& body, const Explosive& bomb);

}  // namespace Game
