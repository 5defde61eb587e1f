#pragma once
// What contact hooks receive: seen from the receiving object, so normals point
// from the other collider towards this one and `collider` is the other one.
// Valid only during the hook call.
#include <span>

#include "platform/engine/Math.h"

namespace Platform {

class Collider;
class Rigidbody;
class GameObject;

struct ContactPoint {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 1, 0};
  float separation = 0;  // negative when the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// One touching point as the world stores it (normal towards collider A).
struct ContactRecord {
  Vector3 point{0, 0, 0};
  Vector3 normalOnA{0, 1, 0};
  float separation = 0;
};

struct Collision {
  Collider* collider = nullptr;       // the other collider; null when it was destroyed
  Collider* thisCollider = nullptr;
  Rigidbody* rigidbody = nullptr;     // the other collider's body, if any
  GameObject* gameObject = nullptr;   // the other collider's object
  Vector3 relativeVelocity{0, 0, 0};  // the other body's velocity minus this one's, before the step
  Vector3 impulse{0, 0, 0};           // total impulse the step applied to this body
  std::span<const ContactRecord> records;  // empty for an exit
  bool flipped = false;                    // records are stored from the other side

  [[nodiscard]] size_t ContactCount() const noexcept { return records.size(); }
  [[nodiscard]] ContactPoint GetContact(size_t index) const {
    const ContactRecord& r = records[index];
    return ContactPoint{r.point, flipped ? -r.normalOnA : r.normalOnA, r.separation, thisCollider, collider};
  }
};

}  // namespace Platform
