#pragma once
// What a skin weapon needs of the gun model it puts in a character's hand.
// The gun component of the shooting code implements it; the skins never name
// that component.
#include "core/pool/PoolItemType.h"
#include "platform/engine/Transform.h"

namespace Game::Skins {

class ISkinGun {
 public:
  virtual ~ISkinGun() = default;
  // Muzzle flash at the current shoot point, shell, camera kick.
  virtual void ShootEffects() = 0;
  // Advances to the next shoot point (wrapping).
  virtual void Shoot() = 0;
  [[nodiscard]] virtual Platform::Transform* ShootPoint() const = 0;
  [[nodiscard]] virtual PoolItemType BulletPrefab() const = 0;
  [[nodiscard]] virtual int BurstCount() const = 0;
  [[nodiscard]] virtual float BurstRate() const = 0;  // seconds of game time between burst bullets
  [[nodiscard]] virtual float Dispersion() const = 0;
  [[nodiscard]] virtual float BulletImpulse() const = 0;
  // Customization previews: the gun's UI material, and masked drawing.
  virtual void EnableUiMaterial() = 0;
  virtual void EnableMasking() = 0;
};

}  // namespace Game::Skins
