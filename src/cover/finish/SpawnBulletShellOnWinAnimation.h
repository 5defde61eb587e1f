#pragma once
// Spent shells falling from the helicopter while the player celebrates,
// as many per second as the weapon fires in a burst; they stop when the
// brain's live camera becomes the one this component names.
#include <memory>

#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/ParticleSystem.h"

namespace Game {

class DirectShooter;

class SpawnBulletShellOnWinAnimation final : public Platform::Component {
 public:
  SpawnBulletShellOnWinAnimation() { SetFrameHooks(kUpdate); }

  void SetVirtualCamera(Platform::VirtualCamera* camera) noexcept { _virtualCamera = camera; }
  void SetParticles(Platform::ParticleSystem* particles) noexcept { _bulletShellParticles = particles; }

  // The burst count of the weapon's main gun; none when it drops no shell.
  void Init(const std::shared_ptr<DirectShooter>& shooter);
  void Update() override;

  [[nodiscard]] int BurstCount() const noexcept { return _burstCount; }

 private:
  Platform::Handle<Platform::VirtualCamera> _virtualCamera;
  Platform::Handle<Platform::ParticleSystem> _bulletShellParticles;
  int _burstCount = 0;
};

}  // namespace Game
