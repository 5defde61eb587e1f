/*
 * Turns blasts and bullets into flying bodies or a puff of particles. A wall collects its piece
 * bodies in Awake, and a blast then swaps the intact model for the pieces and pushes those within
 * reach. Decor releases its own body and takes the force directly, while the particle prop hides
 * itself. The wall and the particle prop react only between Enable and Disable.
 */
#include "chunks/props/Walls.h"

#include "core/pool/PoolManager.h"
#include "core/settings/GlobalSettings.h"
#include "core/utils/Layers.h"
#include "platform/engine/GameObject.h"
#include "shooting/explosions/Explosive.h"

namespace Game {

// --- WallDestroyer ---

void WallDestroyer::Awake() {
  _pieces.clear();
  auto* root = _piecesRoot.Get();
  if (!root) return;
  std::vector<Platform::Rigidbody*> found;
  root->GetComponentsInChildren(found);
  _pieces.assign(found.begin(), found.end());
}

void WallDestroyer::Explode(Explosive& bomb, float explosionRadius) {
  // Breaking leaves _isActive set, so a later blast can still free pieces the first one did not
  // reach.
  if (!_isActive || !bomb.DestroyWalls()) return;
  if (auto* c = _hitCollider.Get()) c->SetTrigger(true);
  // Hide first, show second: if the pieces root is itself a child, the reverse order would hide it
  // again.
  for (Platform::Transform* child : GetTransform().Children()) child->GetGameObject().SetActive(false);
  if (auto* full = _fullWall.Get()) full->SetActive(false);
  if (auto* root = _piecesRoot.Get()) root->SetActive(true);

  const Platform::Vector3 center = bomb.GetCenter();
  const bool halfPieces = GlobalSettings::Switches.PerformanceHalfPieces;
  for (size_t i = 0; i < _pieces.size(); ++i) {
    auto* piece = _pieces[i].Get();
    // A piece that is no longer kinematic was released earlier and is not pushed twice.
    if (!piece || !piece->IsKinematic()) continue;
    if (glm::length(piece->GetTransform().Position() - center) > bomb.ExplosionRadius()) continue;
    piece->SetKinematic(false);
    // Of five pieces, 0, 2 and 4 vanish while 1 and 3 fly.
    if (halfPieces && i % 2 == 0) {
      piece->GetGameObject().SetActive(false);
      continue;
    }
    piece->SetUseGravity(true);
    piece->GetGameObject().SetLayer(LayerIndex(Layers::Soft));
    piece->AddExplosionForce(bomb.ExplosionForce(), center, explosionRadius, 0, Platform::ForceMode::Force);
  }
}

// --- WallDecor ---

void WallDecor::Start() { _rigidbody = GetGameObject().GetComponent<Platform::Rigidbody>(); }

// Looks the body up again if the handle is empty, then releases it, since a kinematic body does
// not respond to forces.
Platform::Rigidbody* WallDecor::Body() {
  if (!_rigidbody.Get()) _rigidbody = GetGameObject().GetComponent<Platform::Rigidbody>();
  auto* body = _rigidbody.Get();
  if (body) {
    body->SetKinematic(false);
    body->SetUseGravity(true);
  }
  return body;
}

void WallDecor::Explode(Explosive& bomb, float /*explosionRadius*/) {
  if (auto* body = Body())
    body->AddExplosionForce(bomb.ExplosionForce(), bomb.GetCenter(), bomb.ExplosionRadius(), 0,
                            Platform::ForceMode::Impulse);
}

void WallDecor::Shoot(float bulletImpulse, const Platform::Vector3& position, const Platform::Vector3& direction) {
  // An impulse of 3 along (0, 0, 1) becomes (0, 0, -6), applied at the hit point so it can also
  // spin the decor.
  if (auto* body = Body()) body->AddForceAtPosition(-2.0f * bulletImpulse * direction, position, Platform::ForceMode::Impulse);
}

// --- ImmediateParticleDestroyer ---

void ImmediateParticleDestroyer::Burst() {
  if (!_isActive) return;
  // The performance switch drops only the particles; the prop still disappears.
  if (!GlobalSettings::Switches.PerformanceTurnOff)
    PoolManager::SpawnObject(_breakParticles, GetTransform().Position() + _particlePositionOffset,
                             Platform::QuatIdentity);
  GetGameObject().SetActive(false);
}

void ImmediateParticleDestroyer::Shoot(float, const Platform::Vector3&, const Platform::Vector3&) { Burst(); }
void ImmediateParticleDestroyer::Explode(Explosive&, float) { Burst(); }

}  // namespace Game
