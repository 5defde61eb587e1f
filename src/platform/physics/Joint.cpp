/*
 * Holds the settings shared by the joints and registers an enabled joint with the physics world.
 * Accepted changes are stored first and then drop the current constraint through Invalidate, so
 * the next build reads the new values.
 */
#include "platform/physics/Joint.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Platform {

Joint::Joint() { SetFrameHooks(0); }

Joint::~Joint() = default;

void Joint::OnEnable() { PhysicsWorld::Get().AddJoint(*this); }

void Joint::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->RemoveJoint(*this);
}

Rigidbody* Joint::ConnectedBody() const noexcept { return _connected.GetAlive(); }

void Joint::SetConnectedBody(Rigidbody* body) {
  _connected = body;
  Invalidate();
}

void Joint::SetAnchor(const Vector3& anchor) {
  if (!IsFinite(anchor)) {
    // exchange returns the old flag, so only the first bad value logs. The anchor, axis and
    // connected anchor setters share the flag: a bad anchor silences a later bad axis.
    if (!std::exchange(_warnedInput, true)) Log::Error("Joint on '{}': non-finite anchor ignored", Name());
    return;
  }
  _anchor = anchor;
  Invalidate();
}

void Joint::SetAxis(const Vector3& axis) {
  // The axis need not be unit length; only one shorter than about 1e-6, which gives no usable
  // direction, is refused.
  if (!IsFinite(axis) || glm::dot(axis, axis) < 1e-12f) {
    if (!std::exchange(_warnedInput, true)) Log::Error("Joint on '{}': zero or non-finite axis ignored", Name());
    return;
  }
  _axis = axis;
  Invalidate();
}

// In automatic mode the point is worked out from the current poses at each call, so it can differ
// between calls as the bodies move.
Vector3 Joint::ConnectedAnchor() const {
  if (!_autoConnectedAnchor) return _connectedAnchor;
  Vector3 world = GetTransform().TransformPoint(_anchor);
  Rigidbody* other = ConnectedBody();
  return other ? other->GetTransform().InverseTransformPoint(world) : world;
}

void Joint::SetConnectedAnchor(const Vector3& anchor) {
  if (!IsFinite(anchor)) {
    if (!std::exchange(_warnedInput, true)) Log::Error("Joint on '{}': non-finite connected anchor ignored", Name());
    return;
  }
  _connectedAnchor = anchor;
  _autoConnectedAnchor = false;
  Invalidate();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
  if (automatic == _autoConnectedAnchor) return;
  // Must run while the flag is still true: ConnectedAnchor then computes the present point, which
  // becomes the fixed one. With the flag already cleared it would return the old stored value.
  if (!automatic) _connectedAnchor = ConnectedAnchor();
  _autoConnectedAnchor = automatic;
  Invalidate();
}

void Joint::Invalidate() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->DropConstraint(*this);
}

}  // namespace Platform
