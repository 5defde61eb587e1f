#pragma once
// Turns a tapped screen point into the world point the weapon fires at. A
// tap shoots only inside the shooting area, while no kill camera plays and
// when it is not the first tap on a hostage before the hostage tutorial.
// It finds how far the shot can reach behind the finger, looks for an enemy
// or explosive under the finger or on a ring of probe rays around it (aim
// assist), lets the mode correct the result, announces the shot and hands the
// aimed hit and the hit under the finger to the shooter. The game controller
// calls it at most once per frame, in its late step.
#include <array>
#include <cstdint>
#include <span>

#include "core/configs/TuningAssets.h"
#include "platform/engine/Math.h"
#include "platform/physics/RaycastHit.h"

namespace Game {

class DirectShooter;

class ShootLogic {
 public:
  static constexpr size_t kProbes = 16;

  ShootLogic(const Configs::ShootModeConfig::Rect4& shootScreenRect, float shootScreenRadius);
  virtual ~ShootLogic() = default;

  // The gated shot of a screen point (pixels, origin bottom-left).
  void ShootPositionWithShooter(const Platform::Vector3& screenPoint, DirectShooter& shooter);
  // The finger lifted.
  void ShootEnd(const Platform::Vector3& screenPoint, DirectShooter& shooter);
  // Turns the weapon toward the far point under the finger without shooting.
  void RotateWeapon(const Platform::Vector3& screenPoint, DirectShooter& shooter);
  // Fires along a direction without a tap, 5 units out.
  void FakeShoot(const Platform::Vector3& direction, DirectShooter& shooter);

  [[nodiscard]] const std::array<Platform::Vector2, kProbes>& Offsets() const noexcept { return _offsets; }
  [[nodiscard]] bool InShootArea(const Platform::Vector3& screenPoint) const;

 protected:
  virtual Platform::RaycastHit AddShootCorrection(const Platform::RaycastHit& hit, DirectShooter& shooter);
  virtual Platform::RaycastHit DefaultRaycastHit(const Platform::Vector3& origin, const Platform::Vector3& direction);
  // The aim assist's masks, tried in order until one finds a target.
  [[nodiscard]] virtual std::span<const uint32_t> GetLayerMasksForApproxCheck() const;

 private:
  void Shoot(const Platform::Vector3& screenPoint, DirectShooter& shooter);
  [[nodiscard]] bool HostageTutorialSwallows(const Platform::Vector3& origin, const Platform::Vector3& direction) const;
  Platform::RaycastHit FarPoint(const Platform::Vector3& origin, const Platform::Vector3& direction);
  // Aim assist: the touch hit, and whether a target was found.
  bool CheckApproxShoot(const Platform::Vector3& origin, const Platform::Vector3& direction, float reach,
                        Platform::RaycastHit& touch) const;
  [[nodiscard]] Platform::Vector3 Probe(const Platform::Vector3& direction, size_t i) const;

  Configs::ShootModeConfig::Rect4 _shootScreenRect;
  std::array<Platform::Vector2, kProbes> _offsets{};
};

}  // namespace Game
