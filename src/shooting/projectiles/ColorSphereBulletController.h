#pragma once
// The colour gun's ball: each flight picks one of its colours at random, for
// its own particles, the death look of the characters it kills and the hit
// effects it leaves (which stay where they were spawned).
#include <vector>

#include "shooting/projectiles/BulletController.h"

namespace Platform {
class ParticleSystem;
}

namespace Game {

class ColorSphereBulletController final : public BulletController {
 public:
  // Template values: at least one colour; the ball's own particle systems.
  void SetColors(std::vector<Platform::Color> colors, std::vector<Platform::ParticleSystem*> particles);
  [[nodiscard]] int SelectedColorIndex() const noexcept { return _selectedColorIndex; }

  // Each spawn picks the flight's colour.
  void OnEnable() override;

 protected:
  void ProcessInstantiatedHitEffect(Platform::GameObject& effect) override;

 private:
  std::vector<Platform::Color> _availableColors;
  std::vector<Platform::Handle<Platform::ParticleSystem>> _particleSystems;
  int _selectedColorIndex = 0;
};

}  // namespace Game
