#pragma once
// One query hit. It may sit in a buffer across frames: the collider is held by
// a handle, so a destroyed collider reads as null.
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Platform {

struct RaycastHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;  // along the query direction from its origin
  Handle<Collider> collider;

  [[nodiscard]] Collider* GetCollider() const noexcept { return collider.GetAlive(); }
  [[nodiscard]] Rigidbody* GetRigidbody() const noexcept {
    Collider* c = GetCollider();
    return c ? c->AttachedRigidbody() : nullptr;
  }
  [[nodiscard]] GameObject* GetGameObject() const noexcept {
    Collider* c = GetCollider();
    return c ? &c->GetGameObject() : nullptr;
  }
  [[nodiscard]] Transform* GetTransform() const noexcept {
    Collider* c = GetCollider();
    return c ? &c->GetTransform() : nullptr;
  }
};

}  // namespace Platform
