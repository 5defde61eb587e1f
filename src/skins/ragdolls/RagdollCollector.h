#pragma once
// Holds a skin's ragdoll as plain records and rebuilds the live colliders,
// bodies and joints on demand, in an order that lets every joint find its
// connected body; later freezes them. A template that keeps its live ragdoll
// (disassembled) only lists its components.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"

namespace Game::Skins {

struct BoxColliderSerializator {
  Platform::Vector3 Center{0, 0, 0}, Size{1, 1, 1};
  void ReadFromObject(const Platform::GameObject& object);
  Platform::BoxCollider* WriteToObject(Platform::GameObject& object) const;
};

struct CapsuleColliderSerializator {
  Platform::Vector3 Center{0, 0, 0};
  float Radius = 0.5f, Height = 2;
  void ReadFromObject(const Platform::GameObject& object);
  Platform::CapsuleCollider* WriteToObject(Platform::GameObject& object) const;
};

struct RigidbodySerializator {
  float Mass = 1;
  void ReadFromObject(const Platform::GameObject& object);
  Platform::Rigidbody* WriteToObject(Platform::GameObject& object) const;
};

struct JointSerializator {
  Platform::Handle<Platform::GameObject> ConnectedBody;
  Platform::Vector3 Axis{1, 0, 0}, ConnectedAnchor{0, 0, 0}, SwingAxis{0, 1, 0};
  float LowTwistLimit = -20, HighTwistLimit = 70, SwingLimit = 40;  // degrees
  void ReadFromObject(const Platform::GameObject& object);
  // A connected bone without a body leaves the joint unconnected and the
  // joint is skipped: tied to the world it would pin the bone in space.
  void WriteToObject(Platform::GameObject& object) const;
};

class RagdollCollector final : public Platform::Component {
 public:
  struct CapsuleJointData {
    Platform::Handle<Platform::GameObject> Target;
    CapsuleColliderSerializator Collider;
    RigidbodySerializator Rigidbody;
    JointSerializator Joint;
  };
  struct BoxJointData {
    Platform::Handle<Platform::GameObject> Target;
    BoxColliderSerializator Collider;
    RigidbodySerializator Rigidbody;
    JointSerializator Joint;
  };
  struct HeadJointData {
    Platform::Handle<Platform::GameObject> Target;
    JointSerializator Joint;
  };

  RagdollCollector() { SetFrameHooks(0); }

  void Awake() override;
  // Authoring step: reads the bones' ragdoll components into records and
  // strips them (the head keeps its collider and body).
  void ReadFromObjects(const std::vector<Platform::GameObject*>& objects);
  // Rebuilds the ragdoll once; a second call does nothing.
  void WriteToObjects();
  // Freezes the ragdoll (kinematic, no gravity, colliders off); true when its
  // first body had come to rest (speed below sqrt(0.1)). With no bodies it
  // freezes nothing and answers true.
  bool Deactivate();

  void SetMainRigidbody(Platform::Rigidbody* body) { _rigidbody = body; }
  // The records a template is built with (in place of an authoring pass).
  void SetRecords(std::vector<CapsuleJointData> capsules, std::vector<BoxJointData> boxes, HeadJointData head,
                  BoxColliderSerializator bodyCollider) {
    _capsuleJoints = std::move(capsules);
    _boxJoints = std::move(boxes);
    _headJoint = std::move(head);
    _bodyCollider = bodyCollider;
  }
  void SetDisassembled(bool keepsLiveComponents) { _isDisasembled = keepsLiveComponents; }
  [[nodiscard]] const std::vector<Platform::Collider*>& Colliders() const noexcept { return _colliders; }
  [[nodiscard]] const std::vector<Platform::Rigidbody*>& Rigidbodies() const noexcept { return _rigidbodies; }
  [[nodiscard]] const std::vector<CapsuleJointData>& CapsuleJoints() const noexcept { return _capsuleJoints; }
  [[nodiscard]] const std::vector<BoxJointData>& BoxJoints() const noexcept { return _boxJoints; }

 private:
  bool _isDisasembled = false;
  bool _written = false;
  std::vector<CapsuleJointData> _capsuleJoints;
  std::vector<BoxJointData> _boxJoints;
  HeadJointData _headJoint;
  BoxColliderSerializator _bodyCollider;
  Platform::Handle<Platform::Rigidbody> _rigidbody;
  // Children of the skin, destroyed with it.
  std::vector<Platform::Collider*> _colliders;
  std::vector<Platform::Rigidbody*> _rigidbodies;
};

}  // namespace Game::Skins
