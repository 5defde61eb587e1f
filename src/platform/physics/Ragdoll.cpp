/*
 * Turns a list of bones into physics bodies and switches them together between following the bones
 * and falling freely. Build walks the list once, adding a body, a collider and, where a parent
 * body exists, a joint to each bone's object. SetPhysical and SetVelocity then act on the bodies
 * it recorded, passing over those whose handle no longer finds them alive.
 */
#include "platform/physics/Ragdoll.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"

namespace Platform {

Ragdoll::Ragdoll() { SetFrameHooks(0); }

bool Ragdoll::Build(std::span<const RagdollBone> bones) {
  if (_built) {
    Log::Warning("Ragdoll on '{}' is already built", Name());
    // A repeated call reports whether the first one made any body. The flag is set before
    // building, so a build that made nothing is final too.
    return !_bodies.empty();
  }
  _built = true;
  // Indexed like the bones, with null left for skipped ones, so parent indices stay valid after a
  // skip.
  std::vector<Rigidbody*> made(bones.size(), nullptr);
  for (size_t i = 0; i < bones.size(); ++i) {
    const RagdollBone& bone = bones[i];
    if (!bone.bone) {
      Log::Error("Ragdoll on '{}': bone {} has no transform; skipped", Name(), i);
      continue;
    }
    if (bone.parent >= static_cast<int>(i)) {
      Log::Error("Ragdoll on '{}': bone {} names parent {}, which is not an earlier bone; skipped", Name(), i,
                 bone.parent);
      continue;
    }
    GameObject& go = bone.bone->GetGameObject();
    auto* body = go.AddComponent<Rigidbody>();
    body->SetKinematic(true);
    body->SetMass(bone.mass > 0 ? bone.mass : 1.0f);
    if (bone.shape == RagdollShape::Box) {
      auto* box = go.AddComponent<BoxCollider>();
      box->SetCenter(bone.center);
      box->SetSize(bone.size);
    } else {
      auto* capsule = go.AddComponent<CapsuleCollider>();
      capsule->SetCenter(bone.center);
      capsule->SetRadius(bone.radius);
      capsule->SetHeight(bone.height);
      capsule->SetDirection(bone.direction);
    }
    // A bone whose parent was skipped still gets its body and collider but hangs from nothing.
    if (bone.parent >= 0 && made[static_cast<size_t>(bone.parent)]) {
      auto* joint = go.AddComponent<CharacterJoint>();
      joint->SetAxis(bone.twistAxis);
      joint->SetSwingAxis(bone.swingAxis);
      joint->SetTwistLimits(bone.lowTwist, bone.highTwist);
      joint->SetSwingLimits(bone.swing1, bone.swing2);
      joint->SetConnectedBody(made[static_cast<size_t>(bone.parent)]);
    }
    made[i] = body;
    _bodies.emplace_back(body);
  }
  _physical = false;
  return !_bodies.empty();
}

void Ragdoll::SetPhysical(bool physical) {
  _physical = physical;
  for (auto& h : _bodies)
    if (Rigidbody* b = h.GetAlive()) {
      b->SetKinematic(!physical);
      if (physical) b->WakeUp();
    }
}

void Ragdoll::SetVelocity(const Vector3& velocity) {
  for (auto& h : _bodies)
    if (Rigidbody* b = h.GetAlive()) b->SetVelocity(velocity);
}

}  // namespace Platform
