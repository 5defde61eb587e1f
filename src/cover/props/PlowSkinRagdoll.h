#pragma once
// The ragdoll of the plowing character: its bones fall like any ragdoll, but
// only the colliders the plough touches stay solid, and its full collider
// becomes the plough's trigger.
#include <vector>

#include "platform/engine/Object.h"
#include "skins/roles/BaseSkinRagdoll.h"

namespace Platform {
class Collider;
class Rigidbody;
}  // namespace Platform

namespace Game {

class PlowSkinRagdoll final : public Skins::BaseSkinRagdoll {
 public:
  void SetParts(const std::vector<Platform::Rigidbody*>& bodies, const std::vector<Platform::Collider*>& colliders,
                const std::vector<Platform::Collider*>& plowColliders);

  // Keeps the body and puts a plough trigger on its full collider.
  void Init(Skins::BaseSkinBody& body) override;
  // Bodies kinematic when off, gravity when on; whatever `on`, bone colliders
  // are triggers, plough colliders solid and the full collider a trigger.
  void Enable(bool on) override;
  void SetVelocity(const Platform::Vector3& velocity) override;
  [[nodiscard]] std::vector<Platform::Rigidbody*> GetRigidbodies() const override;

 private:
  std::vector<Platform::Handle<Platform::Rigidbody>> _rigidBodies;
  std::vector<Platform::Handle<Platform::Collider>> _colliders;
  std::vector<Platform::Handle<Platform::Collider>> _plowColliders;
  Platform::Handle<Platform::Collider> _fullCollider;  // of the body given to Init
};

// Hands the skins the maker of this ragdoll, for the skins that wear it.
void InstallPlowSkinRagdoll();

}  // namespace Game
