#pragma once
// A ragdoll built at run time on a character's bones: each bone gets a
// Rigidbody, a capsule or box collider and (except the root) a CharacterJoint
// to its parent bone. While not physical the bodies are kinematic and follow
// the animated bones; when physical they fall and drive the bones.
#include <span>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics/PhysicsTypes.h"

namespace Platform {

class Rigidbody;
class Transform;

enum class RagdollShape : uint8_t { Capsule, Box };

struct RagdollBone {
  Transform* bone = nullptr;
  int parent = -1;  // index of an earlier bone, -1 for the root
  RagdollShape shape = RagdollShape::Capsule;
  Vector3 center{0, 0, 0};
  float radius = 0.1f;   // capsule
  float height = 0.5f;   // capsule, caps included
  int direction = 1;     // capsule axis: 0 = X, 1 = Y, 2 = Z
  Vector3 size{0.2f, 0.2f, 0.2f};  // box
  float mass = 1;
  Vector3 twistAxis{1, 0, 0};
  Vector3 swingAxis{0, 1, 0};
  float lowTwist = -20, highTwist = 70, swing1 = 30, swing2 = 30;
};

class Ragdoll final : public Component {
 public:
  Ragdoll();

  // Adds the parts to each bone, parents first. Bones that are null or name a
  // later parent are logged and skipped. Starts not physical. False when no
  // bone could be built. A second call is logged and ignored.
  bool Build(std::span<const RagdollBone> bones);
  [[nodiscard]] bool IsPhysical() const noexcept { return _physical; }
  void SetPhysical(bool physical);
  // Sets every body's velocity (a thrown corpse).
  void SetVelocity(const Vector3& velocity);
  [[nodiscard]] const std::vector<Handle<Rigidbody>>& Bodies() const noexcept { return _bodies; }

 private:
  std::vector<Handle<Rigidbody>> _bodies;
  bool _physical = false;
  bool _built = false;
};

}  // namespace Platform
