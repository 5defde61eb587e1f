/*
 * Packs a ragdoll's colliders, bodies and joints into plain records and rebuilds them on demand.
 * ReadFromObjects fills the records and strips the bones; WriteToObjects later puts the components
 * back, once. If _isDisasembled is set, Awake collects the components found on the object and its
 * children, and WriteToObjects does nothing. Both ways fill the _colliders and _rigidbodies lists
 * that Deactivate uses to freeze the ragdoll.
 */
#include "skins/ragdolls/RagdollCollector.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/SphereCollider.h"

namespace Game::Skins {

namespace {
// The engine removes components at the end of the frame; the authoring step
// runs outside play, so that is soon enough.
void DestroyNow(Platform::Component* component) {
  if (component) Platform::Engine::Current().Destroy(component);
}
// All three components are required; an object lacking one is neither recorded nor stripped.
template <typename C>
bool Has(const Platform::GameObject& o) {
  return o.GetComponent<C>() && o.GetComponent<Platform::Rigidbody>() && o.GetComponent<Platform::CharacterJoint>();
}
}  // namespace

void BoxColliderSerializator::ReadFromObject(const Platform::GameObject& object) {
  if (auto* c = object.GetComponent<Platform::BoxCollider>()) Center = c->Center(), Size = c->Size();
}
Platform::BoxCollider* BoxColliderSerializator::WriteToObject(Platform::GameObject& object) const {
  auto* c = object.AddComponent<Platform::BoxCollider>();
  c->SetCenter(Center);
  c->SetSize(Size);
  return c;
}

void CapsuleColliderSerializator::ReadFromObject(const Platform::GameObject& object) {
  if (auto* c = object.GetComponent<Platform::CapsuleCollider>()) Center = c->Center(), Radius = c->Radius(), Height = c->Height();
}
Platform::CapsuleCollider* CapsuleColliderSerializator::WriteToObject(Platform::GameObject& object) const {
  auto* c = object.AddComponent<Platform::CapsuleCollider>();
  c->SetCenter(Center);
  c->SetRadius(Radius);
  c->SetHeight(Height);
  return c;
}

void RigidbodySerializator::ReadFromObject(const Platform::GameObject& object) {
  if (auto* b = object.GetComponent<Platform::Rigidbody>()) Mass = b->Mass();
}
// Only the mass comes from the record. The body is made non-kinematic with gravity on, so it
// starts to fall as soon as physics runs.
Platform::Rigidbody* RigidbodySerializator::WriteToObject(Platform::GameObject& object) const {
  auto* b = object.AddComponent<Platform::Rigidbody>();
  b->SetMass(Mass);
  b->SetKinematic(false);
  b->SetUseGravity(true);
  return b;
}

void JointSerializator::ReadFromObject(const Platform::GameObject& object) {
  auto* j = object.GetComponent<Platform::CharacterJoint>();
  if (!j) return;
  Platform::Rigidbody* connected = j->ConnectedBody();
  // Keeps the bone's object and not its Rigidbody, because stripping destroys that body and
  // WriteToObjects creates a new one. The object leads to whichever body is there at the time of
  // writing.
  ConnectedBody = connected ? &connected->GetGameObject() : nullptr;
  Axis = j->Axis();
  ConnectedAnchor = j->ConnectedAnchor();
  SwingAxis = j->SwingAxis();
  LowTwistLimit = j->LowTwistLimit();
  HighTwistLimit = j->HighTwistLimit();
  SwingLimit = j->Swing1Limit();
}

void JointSerializator::WriteToObject(Platform::GameObject& object) const {
  Platform::GameObject* bone = ConnectedBody.Get();
  // The connected bone must already have its body here, which is why WriteToObjects adds joints
  // last.
  Platform::Rigidbody* connected = bone ? bone->GetComponent<Platform::Rigidbody>() : nullptr;
  if (!connected) {
    // A record that names no bone is a root's (the hips'): it has no joint.
    if (!(ConnectedBody == Platform::Handle<Platform::GameObject>()))
      Platform::Log::Warning("RagdollCollector: the joint of {} has no connected body; skipped", object.Name());
    return;
  }
  auto* j = object.AddComponent<Platform::CharacterJoint>();
  j->SetConnectedBody(connected);
  j->SetAxis(Axis);
  j->SetConnectedAnchor(ConnectedAnchor);
  j->SetSwingAxis(SwingAxis);
  j->SetTwistLimits(LowTwistLimit, HighTwistLimit);
  // Only the first swing limit is recorded; the second keeps the new joint's own value.
  j->SetSwingLimits(SwingLimit, j->Swing2Limit());
}

void RagdollCollector::Awake() {
  if (!_isDisasembled) return;
  GetGameObject().GetComponentsInChildren(_colliders, true);
  GetGameObject().GetComponentsInChildren(_rigidbodies, true);
}

void RagdollCollector::ReadFromObjects(const std::vector<Platform::GameObject*>& objects) {
  _capsuleJoints.clear();
  _boxJoints.clear();
  for (Platform::GameObject* o : objects) {
    if (!o) continue;
    if (Has<Platform::CapsuleCollider>(*o)) {
      CapsuleJointData d;
      d.Collider.ReadFromObject(*o);
      d.Joint.ReadFromObject(*o);
      d.Rigidbody.ReadFromObject(*o);
      d.Target = o;
      _capsuleJoints.push_back(d);
    }
    if (Has<Platform::BoxCollider>(*o)) {
      BoxJointData d;
      d.Collider.ReadFromObject(*o);
      d.Joint.ReadFromObject(*o);
      d.Rigidbody.ReadFromObject(*o);
      d.Target = o;
      _boxJoints.push_back(d);
    }
  }
  // Takes the first object with a sphere collider, a body and a joint as the head and stops there.
  // Only its joint is recorded, since its collider and body are left in place.
  for (Platform::GameObject* o : objects)
    if (o && Has<Platform::SphereCollider>(*o)) {
      _headJoint.Joint.ReadFromObject(*o);
      _headJoint.Target = o;
      break;
    }
  // The main box has to be read before the next line removes it. Stripping starts only after every
  // record is taken, because a joint's record needs the connected body on another bone.
  _bodyCollider.ReadFromObject(GetGameObject());
  DestroyNow(GetGameObject().GetComponent<Platform::BoxCollider>());
  auto strip = [](Platform::GameObject* o, auto* collider) {
    DestroyNow(collider);
    DestroyNow(o->GetComponent<Platform::CharacterJoint>());
    DestroyNow(o->GetComponent<Platform::Rigidbody>());
  };
  for (auto& d : _capsuleJoints)
    if (auto* o = d.Target.Get()) strip(o, o->GetComponent<Platform::CapsuleCollider>());
  for (auto& d : _boxJoints)
    if (auto* o = d.Target.Get()) strip(o, o->GetComponent<Platform::BoxCollider>());
  // The head loses only its joint, matching what was recorded for it.
  if (auto* o = _headJoint.Target.Get()) DestroyNow(o->GetComponent<Platform::CharacterJoint>());
}

void RagdollCollector::WriteToObjects() {
  // A second run would add a duplicate set of components to every bone.
  if (_isDisasembled || _written) return;
  _written = true;
  _colliders.push_back(_bodyCollider.WriteToObject(GetGameObject()));
  for (auto& d : _capsuleJoints)
    if (auto* o = d.Target.Get()) {
      _colliders.push_back(d.Collider.WriteToObject(*o));
      _rigidbodies.push_back(d.Rigidbody.WriteToObject(*o));
    }
  for (auto& d : _boxJoints)
    if (auto* o = d.Target.Get()) {
      _colliders.push_back(d.Collider.WriteToObject(*o));
      _rigidbodies.push_back(d.Rigidbody.WriteToObject(*o));
    }
  // Joints wait until all bodies exist, since a capsule bone may hang from a box bone. Written in
  // the first loop, such a joint would find no body and be skipped.
  for (auto& d : _capsuleJoints)
    if (auto* o = d.Target.Get()) d.Joint.WriteToObject(*o);
  for (auto& d : _boxJoints)
    if (auto* o = d.Target.Get()) d.Joint.WriteToObject(*o);
  if (auto* o = _headJoint.Target.Get()) _headJoint.Joint.WriteToObject(*o);
}

// Freezes the main body and the ragdoll, and reports whether it was nearly at rest. With no
// ragdoll bodies it returns true without touching the colliders.
bool RagdollCollector::Deactivate() {
  if (auto* main = _rigidbody.Get()) {
    main->SetKinematic(true);
    main->SetUseGravity(false);
  }
  if (_rigidbodies.empty()) {
    Platform::Log::Warning("RagdollCollector {}: no ragdoll bodies to freeze", Name());
    return true;
  }
  // Read before the loop, because making the body kinematic takes it out of the motion being
  // measured. The first body stands for the whole ragdoll.
  Platform::Vector3 v = _rigidbodies.front()->Velocity();
  for (auto* b : _rigidbodies) {
    b->SetKinematic(true);
    b->SetUseGravity(false);
  }
  for (auto* c : _colliders) c->SetEnabled(false);
  // Compares the squared speed, so the limit is about 0.32 units per second: 0.3 gives 0.09 and
  // counts as at rest, 0.4 gives 0.16 and does not.
  return glm::dot(v, v) < 0.1f;
}

}  // namespace Game::Skins
