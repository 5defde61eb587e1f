#pragma once
// The cover mode's shot: the classic one, aiming ahead of a moving runner by
// the bullet's flight time, into empty space 30 units out along the touch
// ray, and with the aim assist preferring explosives to characters.
#include <span>

#include "shooting/aim/ShootLogic.h"

namespace Game {

class CoverModeShootLogic final : public ShootLogic {
 public:
  static inline constexpr float kEmptyShotDistance = 30;  // units from the camera

  using ShootLogic::ShootLogic;

  // Public: a holder of the cover logic may aim with its steps directly.
  Platform::RaycastHit AddShootCorrection(const Platform::RaycastHit& hit, DirectShooter& shooter) override;
  Platform::RaycastHit DefaultRaycastHit(const Platform::Vector3& origin, const Platform::Vector3& direction) override;
  [[nodiscard]] std::span<const uint32_t> GetLayerMasksForApproxCheck() const override;
};

}  // namespace Game
