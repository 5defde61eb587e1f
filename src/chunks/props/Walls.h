/*
 * Declares three props that respond to blasts, two of which also respond to bullets. Setup
 * supplies the parts or the effect, Enable and Disable gate the two activated props, and Explode
 * or Shoot does the breaking. Scene parts are held through handles and checked before use, so an
 * absent part skips just its own step.
 */
#pragma once
// A wall that bursts into pieces under blasts that may break walls, decor
// hanging on a wall, and a prop that vanishes in a burst of particles.
#include <vector>

#include "core/contracts/IActivatedElement.h"
#include "core/contracts/IExplosionTarget.h"
#include "core/contracts/IHitTarget.h"
#include "core/pool/PoolItemType.h"
#include "platform/engine/Component.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Game {

// Starts inactive, so blasts leave it standing until Enable. Breaking is one-way: Init clears only
// the flag and neither restores the full wall nor gathers the pieces again.
class WallDestroyer final : public Platform::Component, public IExplosionTarget, public IActivatedElement {
 public:
  WallDestroyer() { SetFrameHooks(0); }

  // Call before Awake, which reads the pieces root once. With a root set later, Explode would show
  // the pieces but have no bodies to push.
  void Setup(Platform::GameObject* fullWall, Platform::Collider* hitCollider, Platform::GameObject* piecesRoot) {
    _fullWall = fullWall;
    _hitCollider = hitCollider;
    _piecesRoot = piecesRoot;
  }
  void Awake() override;

  void Explode(Explosive& bomb, float explosionRadius) override;
  void Init() override { _isActive = false; }
  void Enable() override { _isActive = true; }
  void Disable() override { _isActive = false; }
  // Disable does its work at once, so nothing is left for UpdateDisable.
  [[nodiscard]] bool PrepareForUpdateDisable() override { return false; }
  void UpdateDisable(float /*deltaTime*/) override {}

  [[nodiscard]] const std::vector<Platform::Handle<Platform::Rigidbody>>& Pieces() const noexcept { return _pieces; }

 private:
  Platform::Handle<Platform::GameObject> _fullWall;
  Platform::Handle<Platform::Collider> _hitCollider;
  Platform::Handle<Platform::GameObject> _piecesRoot;
  // Order matters: the position in this list decides which pieces are dropped when half of them
  // are switched off.
  std::vector<Platform::Handle<Platform::Rigidbody>> _pieces;
  bool _isActive = false;
};

// Has no active flag, so any blast or bullet loosens it, even before the chunk's elements are
// enabled.
class WallDecor final : public Platform::Component, public IExplosionTarget, public IHitTarget {
 public:
  WallDecor() { SetFrameHooks(0); }
  void Start() override;
  void Explode(Explosive& bomb, float explosionRadius) override;
  // Thrown back towards the shooter with twice the bullet's impulse.
  void Shoot(float bulletImpulse, const Platform::Vector3& position, const Platform::Vector3& direction) override;

 private:
  // Not a plain getter: it also makes the body dynamic and turns gravity on, so call it only when
  // about to push. Null when the object has no body.
  Platform::Rigidbody* Body();
  Platform::Handle<Platform::Rigidbody> _rigidbody;
};

class ImmediateParticleDestroyer final : public Platform::Component,
                                         public IHitTarget,
                                         public IExplosionTarget,
                                         public IActivatedElement {
 public:
  ImmediateParticleDestroyer() { SetFrameHooks(0); }
  // The offset is added to the world position without rotation: a prop at height 2 spawns its
  // particles at 2.5 by default.
  void Setup(PoolItemType breakParticles, const Platform::Vector3& offset = {0, 0.5f, 0}) noexcept {
    _breakParticles = breakParticles;
    _particlePositionOffset = offset;
  }

  void Shoot(float bulletImpulse, const Platform::Vector3& position, const Platform::Vector3& direction) override;
  void Explode(Explosive& bomb, float explosionRadius) override;
  // Leaves _isActive as it is, unlike the wall's Init.
  void Init() override {}
  void Enable() override { _isActive = true; }
  void Disable() override { _isActive = false; }
  [[nodiscard]] bool PrepareForUpdateDisable() override { return false; }
  void UpdateDisable(float /*deltaTime*/) override {}

 private:
  void Burst();
  PoolItemType _breakParticles = PoolItemType::None;
  Platform::Vector3 _particlePositionOffset{0, 0.5f, 0};
  bool _isActive = false;
};

}  // namespace Game
