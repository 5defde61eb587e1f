/*
 * Scales the particle system's emission rate by the burst count once, then compares the live
 * camera with the named one each frame to stop the particles. The particle system must be set
 * before Init, or its rate stays unscaled.
 */
#include "cover/finish/SpawnBulletShellOnWinAnimation.h"

#include "core/scene/Data.h"
#include "platform/camera/CameraBrain.h"
#include "platform/render/ParticleSystem.h"
#include "shooting/weapons/DirectShooter.h"
#include "shooting/weapons/WeaponData.h"

namespace Game {

void SpawnBulletShellOnWinAnimation::Init(const std::shared_ptr<DirectShooter>& shooter) {
  const WeaponData* weapon = shooter ? shooter->MainWeapon() : nullptr;
  _burstCount = weapon && weapon->GetStats().bulletShellPrefab != PoolItemType::None ? weapon->BurstCount() : 0;
  // Changes the rate in place: 2 per second with a burst of 3 becomes 6, and a count of 0 silences
  // it.
  if (Platform::ParticleSystem* particles = _bulletShellParticles.GetAlive())
    particles->emissionRate *= static_cast<float>(_burstCount);
}

void SpawnBulletShellOnWinAnimation::Update() {
  Platform::ParticleSystem* particles = _bulletShellParticles.GetAlive();
  if (!particles) return;
  auto* cover = DataStorage::Data::SceneLinks().Cover();
  const Platform::CameraBrain* brain = cover ? cover->CamrigBrain() : nullptr;
  Platform::VirtualCamera* stopAt = _virtualCamera.GetAlive();
  if (brain && stopAt && brain->ActiveVirtualCamera() == stopAt) particles->Stop();
}

}  // namespace Game
