#pragma once
// What the cover-level plow breaks: an intact object swapped for its pieces,
// and pieces that drop after a random delay and vanish after a while.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Game {

class ActivatedByPlowParent final : public Platform::Component {
 public:
  ActivatedByPlowParent() { SetFrameHooks(0); }
  void Setup(Platform::Collider* collider, Platform::GameObject* fullObject,
             const std::vector<Platform::GameObject*>& children);
  // Repeated calls repeat the same changes.
  void Activate();

 private:
  Platform::Handle<Platform::Collider> _collider;
  Platform::Handle<Platform::GameObject> _fullObject;
  std::vector<Platform::Handle<Platform::GameObject>> _children;
};

class ActivatedByPlowChild final : public Platform::Component {
 public:
  ActivatedByPlowChild() { SetFrameHooks(kUpdate); }
  void Setup(Platform::Rigidbody* body, float activationRandomTime, float lifeTime) noexcept {
    _rigidbody = body;
    _activationRandomTime = activationRandomTime;
    _lifeTime = lifeTime;
  }
  // First call only; forced pieces fall at once.
  void Activate(bool isForce);
  [[nodiscard]] bool IsActivated() const noexcept { return _activated; }

  void Update() override;

 private:
  void Release();

  Platform::Handle<Platform::Rigidbody> _rigidbody;
  float _activationRandomTime = 0;
  float _lifeTime = 0;
  float _disableTimer = 0;
  float _activationTimer = 0;
  bool _activated = false;
  bool _released = false;
};

// A trigger on the plowing body: breaks what it touches on the hard layer at once.
class PlowCollider final : public Platform::Component {
 public:
  PlowCollider() { SetFrameHooks(0); }
  void OnTriggerEnter(Platform::Collider& other) override;
};

}  // namespace Game
