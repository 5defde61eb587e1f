#pragma once
// Ragdoll variants: the player's and enemies' bone bodies, and the cover
// runner's ragdoll rebuilt from its records on first use.
#include <vector>

#include "skins/ragdolls/RagdollCollector.h"
#include "skins/roles/BaseSkinRagdoll.h"

namespace Game::Skins {

class PlayerSkinRagdoll final : public BaseSkinRagdoll {
 public:
  // Bodies kinematic when off, colliders triggers when off; gravity follows on.
  void Enable(bool isEnable) override;
  void SetVelocity(const Platform::Vector3& velocity) override;
  [[nodiscard]] std::vector<Platform::Rigidbody*> GetRigidbodies() const override;
  void SetParts(const std::vector<Platform::Rigidbody*>& bodies, const std::vector<Platform::Collider*>& colliders);

 private:
  std::vector<Platform::Handle<Platform::Rigidbody>> _rigidBodies;
  std::vector<Platform::Handle<Platform::Collider>> _colliders;
};

class RunningSkinRagdoll final : public BaseSkinRagdoll {
 public:
  void Init(BaseSkinBody& body) override;
  void Enable(bool isEnable) override;
  bool Deactivate() override;
  void SetParts(Platform::Rigidbody* main, Platform::Rigidbody* head, RagdollCollector* collector);
  [[nodiscard]] bool Written() const noexcept { return _write; }

 private:
  Platform::Handle<Platform::Rigidbody> _mainRigidbody, _headRigidbody;
  Platform::Handle<RagdollCollector> _collector;
  BaseSkinBody* _body = nullptr;  // a role of the same skin
  bool _write = false;
};

}  // namespace Game::Skins
