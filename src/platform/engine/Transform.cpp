/*
 * Keeps a tree of transforms in which the local pose is the source and the world matrix, inverse,
 * rotation and scale are caches filled on demand. A setter stores the local value and calls
 * Touch(), which stamps the change and marks the subtree stale; the next world read brings the
 * parent up to date, then combines the two. World setters convert into the parent's space and end
 * in the local ones. Child lists hold plain pointers and may contain null holes after a removal,
 * so code that relies on positions compacts them first.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Platform {

namespace {
uint64_t g_changeCount = 0;
uint64_t g_worldCount = 0;
}

uint64_t Transform::GlobalChangeCount() noexcept { return g_changeCount; }

void Transform::Touch() {
  // Stamps come from one process-wide counter, so a later change has a larger stamp than any
  // earlier one, and the maximum along the parent chain is the latest change.
  _changeStamp = ++g_changeCount;
  _localDirty = true;
  MarkWorldStale();
}

void Transform::MarkWorldStale() {
  // Stopping here relies on a world being cleaned only after its parent's: below a stale transform
  // there is nothing clean left to mark.
  if (_worldDirty) return;
  // The inverse goes stale when the world is worked out again.
  _worldDirty = true;
  for (Transform* c : _children)
    if (c && !c->_worldDirty) c->MarkWorldStale();
}

void Transform::UpdateWorld() const {
  if (_localDirty) {
    _local = TRS(_localPosition, _localRotation, _localScale);
    _localDirty = false;
  }
  if (_parent) {
    const Matrix4& pm = _parent->LocalToWorldMatrix();  // cleans the parent first
    _world = pm * _local;
    // The parent's stamp is current because its matrix was read just above. With 5 here and 9 in
    // the parent, 9 is kept.
    _stampAtWorld = std::max(_changeStamp, _parent->_stampAtWorld);
  } else {
    _world = _local;
    _stampAtWorld = _changeStamp;
  }
  _worldDirty = false;
  _inverseDirty = true;
  _rotationScaleDirty = true;
  _worldStamp = ++g_worldCount;
}

// Multiplies along the parent chain instead of taking the matrix apart. Scales multiply per axis,
// so 2 above 3 gives 6, and any skew from rotated, unevenly scaled parents is not in the result.
void Transform::UpdateWorldRotationAndScale() const {
  if (_parent) {
    _worldRotation = glm::normalize(_parent->Rotation() * _localRotation);
    _worldScale = _parent->LossyScale() * _localScale;
  } else {
    _worldRotation = _localRotation;
    _worldScale = _localScale;
  }
  _rotationScaleDirty = false;
}

const Matrix4& Transform::WorldToLocalMatrix() const {
  // Read the matrix before testing the flag: working it out again is what marks the inverse stale.
  const Matrix4& m = LocalToWorldMatrix();
  if (_inverseDirty) {
    _worldInverse = glm::inverse(m);
    _inverseDirty = false;
  }
  return _worldInverse;
}

void Transform::CompactChildren() const {
  size_t w = 0;
  for (Transform* c : _children) {
    if (!c) continue;
    // The write position never passes the read position, so order is kept and each child's index
    // matches its new slot.
    c->_siblingIndex = w;
    _children[w++] = c;
  }
  _children.resize(w);
  _childHoles = false;
}

void Transform::DetachFromParent() {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  if (_siblingIndex < siblings.size() && siblings[_siblingIndex] == this) {
    siblings[_siblingIndex] = nullptr;
    // Removing the last child also drops holes before it: [A, null, C] without C becomes [A].
    // Elsewhere a hole stays, so the other children's indices remain right.
    if (_siblingIndex + 1 == siblings.size()) {
      while (!siblings.empty() && !siblings.back()) siblings.pop_back();
    } else {
      _parent->_childHoles = true;
    }
  } else {
    // The stored index did not lead to this transform, so it is searched for by pointer; the list
    // is then renumbered because erasing shifts what follows.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent->CompactChildren();
  }
  _parent = nullptr;
}

namespace {
constexpr size_t kFirstChildrenRoom = 8;
}  // namespace

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == _parent) return;
  // A cycle would make the walks up the parent chain, such as Root(), run forever.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Log::Error("SetParent: '{}' cannot become a child of its own descendant", _owner.Name());
    return;
  }
  // World pose and active state depend on the old parent, so they are taken before detaching.
  Vector3 wp = Position();
  Quaternion wr = Rotation();
  Vector3 ws = LossyScale();
  bool wasActive = _owner.ActiveInHierarchy();
  DetachFromParent();
  _parent = parent;
  if (parent) {
    // Holes left by children gone are filled before the list would grow: a
    // pooled effect parented where another just left takes its room.
    if (parent->_childHoles && parent->_children.size() == parent->_children.capacity()) parent->CompactChildren();
    // A first child brings room for a few: things attached where they hit come and go in numbers.
    if (parent->_children.capacity() == 0) parent->_children.reserve(kFirstChildrenRoom);
    // The size counts holes too, since the index is a slot position and not a count of live
    // children.
    _siblingIndex = parent->_children.size();
    parent->_children.push_back(this);
  }
  if (keepWorld) {
    if (parent) {
      Quaternion pr = parent->Rotation();
      Vector3 ps = parent->LossyScale();
      _localRotation = glm::normalize(glm::inverse(pr) * wr);
      _localPosition = parent->InverseTransformPoint(wp);
      // World scale 6 under a parent scale of 2 gives local 3. Under 0 the world value is kept as
      // the local one, which avoids a division by zero.
      auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
      _localScale = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    } else {
      _localPosition = wp;
      _localRotation = wr;
      _localScale = ws;
    }
  }
  // Needed even when the local values did not change, as the same local pose under another parent
  // gives another world pose.
  Touch();
  _owner.OnParentChanged(wasActive);
}

size_t Transform::GetSiblingIndex() const {
  if (!_parent) return _owner.RootIndex();
  if (_parent->_childHoles) _parent->CompactChildren();  // fills holes and renumbers
  return _siblingIndex;
}

void Transform::SetSiblingIndex(size_t index) {
  if (!_parent) return;
  // Holes must go before the erase, so that both the stored index and the requested one count real
  // children.
  if (_parent->_childHoles) _parent->CompactChildren();
  auto& s = _parent->_children;
  s.erase(s.begin() + static_cast<std::ptrdiff_t>(_siblingIndex));
  // The index applies to the list without this child: in [A, B, C], moving A to 1 gives [B, A, C].
  // SetAsLastSibling() passes 3, which is cut to 2 and gives [B, C, A].
  index = std::min(index, s.size());
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
  for (size_t i = 0; i < s.size(); ++i) s[i]->_siblingIndex = i;
}

void Transform::SetAsLastSibling() {
  if (_parent) SetSiblingIndex(_parent->ChildCount());
}

// Takes the first child with a matching name at each level and does not go back to try a later one
// of the same name. An empty path returns this transform, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->Children()) {
      if (c->_owner.Name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

// A transform counts as a child of itself, because the walk starts here.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &ancestor) return true;
  return false;
}

void Transform::SetLocalPosition(const Vector3& p) {
  if (!IsFinite(p)) {
    Log::Error("'{}': refused a non-finite position", _owner.Name());
    return;
  }
  _localPosition = p;
  Touch();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  if (!IsFinite(q)) {
    Log::Error("'{}': refused a non-finite rotation", _owner.Name());
    return;
  }
  _localRotation = glm::normalize(q);
  Touch();
}

void Transform::SetLocalScale(const Vector3& s) {
  if (!IsFinite(s)) {
    Log::Error("'{}': refused a non-finite scale", _owner.Name());
    return;
  }
  _localScale = s;
  Touch();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetLocalPosition(p);
  SetLocalRotation(q);
}

Vector3 Transform::Position() const {
  // The fourth column of the matrix is the translation; a root's world position is its local one,
  // so no matrix is built.
  return _parent ? Vector3(LocalToWorldMatrix()[3]) : _localPosition;
}

Quaternion Transform::Rotation() const {
  if (!_parent) return _localRotation;
  // This order matters: UpdateWorld() marks rotation and scale stale, which the next test must
  // see.
  if (_worldDirty) UpdateWorld();
  if (_rotationScaleDirty) UpdateWorldRotationAndScale();
  return _worldRotation;
}

Vector3 Transform::LossyScale() const {
  if (!_parent) return _localScale;
  if (_worldDirty) UpdateWorld();
  if (_rotationScaleDirty) UpdateWorldRotationAndScale();
  return _worldScale;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return Vector3(LocalToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(WorldToLocalMatrix() * Vector4(p, 1.0f));
}

void Transform::SetPosition(const Vector3& p) {
  if (!IsFinite(p)) {
    Log::Error("'{}': refused a non-finite position", _owner.Name());
    return;
  }
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
  if (!IsFinite(q)) {
    Log::Error("'{}': refused a non-finite rotation", _owner.Name());
    return;
  }
  SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
  // A local delta is turned by the world rotation but not scaled, so its length is in world units.
  SetPosition(Position() + (worldSpace ? delta : Rotation() * delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
  // The new turn goes on the left to act about world axes, and on the right to act about the
  // transform's own.
  Quaternion r = QuatFromEuler(eulerDegrees);
  if (worldSpace)
    SetRotation(r * Rotation());
  else
    SetLocalRotation(_localRotation * r);
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
  Vector3 dir = target - Position();
  // With the target practically at this position there is no direction to face, so the rotation
  // stays.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, up));
}

}  // namespace Platform
