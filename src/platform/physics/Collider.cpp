/*
 * Ties a collider's enabled state to its registration with the physics world and answers bounds
 * and nearest-point queries. Queries place the built shape at the object's current pose, so they
 * need a shape and registration, and fall back to simple values otherwise.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

Collider::Collider() { SetFrameHooks(0); }

Collider::~Collider() = default;

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }

void Collider::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == _trigger) return;
  _trigger = trigger;
  ShapeChanged();
}

// Re-registers by removing first and then adding. An unregistered collider has nothing to refresh,
// and its setter has already stored the new value.
void Collider::ShapeChanged() {
  if (!_registered) return;
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w) return;
  w->RemoveCollider(*this);
  w->AddCollider(*this);
}

int Collider::Layer() const { return GetGameObject().Layer(); }

const std::string& Collider::Tag() const { return GetGameObject().Tag(); }

void Collider::ShapePose(Vector3& position, Quaternion& rotation) const {
  const Transform& t = GetTransform();
  rotation = t.Rotation();
  position = t.TransformPoint(LocalCenter());
}

Bounds Collider::GetBounds() const {
  // InWorld also guarantees that _shape is not null for getAabb below.
  if (!InWorld()) return Bounds{GetTransform().Position(), Vec3::Zero};
  Vector3 p;
  Quaternion q;
  ShapePose(p, q);
  if (!IsFinite(p) || !IsFinite(q)) return Bounds{};
  btVector3 lo, hi;
  _shape->getAabb(ToBt(p, q), lo, hi);
  Vector3 mn = FromBt(lo), mx = FromBt(hi);
  // Bounds takes a centre and half sizes: corners (0, 0, 0) and (2, 4, 6) give (1, 2, 3) for both.
  return Bounds{(mn + mx) * 0.5f, (mx - mn) * 0.5f};
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
  if (!InWorld() || !IsFinite(point)) return GetTransform().Position();
  Vector3 p;
  Quaternion q;
  ShapePose(p, q);
  if (!IsFinite(p) || !IsFinite(q)) return point;
  // Only rotation and translation are undone, because the scale is already part of the built
  // shape; dividing by it here would count it twice.
  Vector3 local = glm::inverse(q) * (point - p);
  return p + q * ClosestPointInShape(local);
}

}  // namespace Platform
