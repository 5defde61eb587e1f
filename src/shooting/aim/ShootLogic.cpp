/*
 * Turns a tap on the screen into a shot with aim assist. ShootPositionWithShooter filters the tap,
 * then Shoot casts the camera ray: FarPoint finds how far the view is open, and CheckApproxShoot
 * looks for a target within that distance, first on the exact ray, then on a fan of probes around
 * it. The constructor lays out the probe offsets that both searches share. The result is announced
 * through PlayerFiredEvent and handed to the DirectShooter.
 */
#include "shooting/aim/ShootLogic.h"

#include <cmath>
#include <numbers>

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/types/TutorialType.h"
#include "core/utils/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "core/types/GameHintType.h"
#include "shooting/camera/KillCameraAnimator.h"
#include "shooting/camera/KillEnemyCameraAnimator.h"
#include "shooting/hints/GameHintCollector.h"
#include "shooting/weapons/DirectShooter.h"
#include "shooting/weapons/ShotEvents.h"

namespace Game {

namespace {

constexpr uint32_t kSolid = LayerMaskCustom::HardAll;
constexpr uint32_t kDirect = LayerMaskCustom::Enemy | LayerMaskCustom::Explosive | LayerMaskCustom::HardCustomInteraction;
// HardCustomInteraction is left out: such objects are hit only by the exact ray, and the probes do
// not pull a shot towards them.
constexpr uint32_t kApprox = LayerMaskCustom::Enemy | LayerMaskCustom::Explosive;
constexpr float kHostageReach = 40;  // units
constexpr float kFarReach = 50;
constexpr float kProbeReach = 40;
constexpr float kFakeShotDistance = 5;
constexpr float kSkyMargin = 3;

// Trigger volumes are ignored, so they neither stop a shot nor count as cover.
bool SolidRay(const Platform::Vector3& o, const Platform::Vector3& d, float reach, Platform::RaycastHit* hit = nullptr) {
  if (hit) return Platform::Physics::Raycast(o, d, *hit, reach, kSolid, Platform::QueryTriggerInteraction::Ignore);
  return Platform::Physics::Raycast(o, d, reach, kSolid, Platform::QueryTriggerInteraction::Ignore);
}

}  // namespace

ShootLogic::ShootLogic(const Configs::ShootModeConfig::Rect4& shootScreenRect, float shootScreenRadius)
    : _shootScreenRect(shootScreenRect) {
  // Eight offsets lie on the full radius, 45 degrees apart, and eight on half of it, turned by
  // 22.5 degrees to fill the gaps. With radius 0.1, offset 0 is (0.1, 0) and offset 8 about
  // (0.046, 0.019).
  const float step = std::numbers::pi_v<float> / 4;
  for (size_t i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * step;
    _offsets[i] = {shootScreenRadius * std::cos(a), shootScreenRadius * std::sin(a)};
    const float b = (static_cast<float>(i) + 0.5f) * step;
    _offsets[i + 8] = {0.5f * shootScreenRadius * std::cos(b), 0.5f * shootScreenRadius * std::sin(b)};
  }
}

bool ShootLogic::InShootArea(const Platform::Vector3& p) const {
  const Platform::Input& input = Platform::Engine::Current().GetInput();
  const float w = static_cast<float>(input.ScreenWidth());
  const float h = static_cast<float>(input.ScreenHeight());
  const auto& r = _shootScreenRect;
  // The sides are fractions of the screen measured from its centre, edges included. On a height of
  // 2000 with down 0.3 and up 0.4, y may run from 400 to 1800.
  return h / 2 - r.down * h <= p.y && p.y <= h / 2 + r.up * h && w / 2 - r.left * w <= p.x && p.x <= w / 2 + r.right * w;
}

void ShootLogic::ShootPositionWithShooter(const Platform::Vector3& screenPoint, DirectShooter& shooter) {
  if (!InShootArea(screenPoint)) return;
  if (KillEnemyCameraAnimator::IsAnimation() || KillCameraAnimator::IsAnimation()) return;
  const Platform::Camera* camera = Platform::Camera::Main();
  if (!camera) return;
  const auto ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y});
  // Comes last because it has effects: it shows the hint and completes the tutorial, which a tap
  // dropped by the earlier checks must not do.
  if (HostageTutorialSwallows(ray.origin, ray.direction)) return;
  Shoot(screenPoint, shooter);
}

bool ShootLogic::HostageTutorialSwallows(const Platform::Vector3& origin, const Platform::Vector3& direction) const {
  if (Var::IsTutorialComplete(CoverMode::TutorialType::Hostage)) return false;
  Platform::RaycastHit wall;
  if (!SolidRay(origin, direction, kHostageReach, &wall)) return false;
  // Searched only up to the solid surface, so a hostage behind a wall does not use up the
  // tutorial.
  if (!Platform::Physics::Raycast(origin, direction, wall.distance, LayerMaskCustom::Hostage)) return false;
  GameHintCollector::ShowHint(GameHintType::Hostage, {0, 0, 0});
  Var::CompleteTutorial(CoverMode::TutorialType::Hostage);
  return true;
}

Platform::Vector3 ShootLogic::Probe(const Platform::Vector3& d, size_t i) const {
  // The sideways axis of the fan, at right angles to the view and to Up. The offsets are added to
  // the direction itself, so the fan widens with distance.
  const Platform::Vector3 side = glm::cross(d, Platform::Vec3::Up);
  return d + Platform::Vec3::Up * _offsets[i].y + side * _offsets[i].x;
}

Platform::RaycastHit ShootLogic::FarPoint(const Platform::Vector3& origin, const Platform::Vector3& direction) {
  Platform::RaycastHit centre;
  if (!SolidRay(origin, direction, kFarReach, &centre)) return DefaultRaycastHit(origin, direction);
  // Only the distance grows; the point stays on the centre ray's hit. If the centre meets a pillar
  // at 6 and a probe passes it to reach a wall at 20, the result is the pillar's point with
  // distance 20, which lets Shoot search for targets beside the pillar.
  float farthest = centre.distance;
  Platform::RaycastHit probe;
  for (size_t i = 0; i < kProbes; ++i)
    if (SolidRay(origin, Probe(direction, i), kProbeReach, &probe)) farthest = std::max(farthest, probe.distance);
  centre.distance = farthest;
  return centre;
}

bool ShootLogic::CheckApproxShoot(const Platform::Vector3& origin, const Platform::Vector3& direction, float reach,
                                  Platform::RaycastHit& touch) const {
  // A target straight under the finger wins over any assisted one, provided nothing solid stands
  // before it.
  if (Platform::Physics::Raycast(origin, direction, touch, reach, kDirect) &&
      !SolidRay(origin, direction, touch.distance))
    return true;
  // Masks are tried in order, and a hit in an earlier one ends the search.
  for (uint32_t mask : GetLayerMasksForApproxCheck()) {
    bool found = false;
    Platform::RaycastHit best, hit;
    for (size_t i = 0; i < kProbes; ++i) {
      const Platform::Vector3 d = Probe(direction, i);
      if (!Platform::Physics::Raycast(origin, d, hit, reach, mask)) continue;
      if (SolidRay(origin, d, hit.distance)) continue;
      // Picks the target nearest to the camera, not the one nearest to the finger; on a tie the
      // earlier probe stays.
      if (!found || hit.distance < best.distance) best = hit, found = true;
    }
    if (found) {
      touch = best;
      return true;
    }
  }
  // `touch` may still hold a direct hit that was blocked, so the caller must overwrite it when
  // this returns false.
  return false;
}

void ShootLogic::Shoot(const Platform::Vector3& screenPoint, DirectShooter& shooter) {
  const Platform::Camera* camera = Platform::Camera::Main();
  if (!camera) return;
  const auto ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y});
  const Platform::RaycastHit far = FarPoint(ray.origin, ray.direction);
  Platform::RaycastHit touch;
  const bool assisted = CheckApproxShoot(ray.origin, ray.direction, far.distance, touch);
  // Without a target the finger's hit is the far point, so the kill camera and
  // the tutorials still see where the tap went.
  if (!assisted) touch = far;
  Platform::RaycastHit aimed = AddShootCorrection(assisted ? touch : far, shooter);
  // Listeners hear of the shot before the weapon fires.
  GlobalEventDispatcher::Instance().Dispatch(PlayerFiredEvent(aimed, touch));
  shooter.Shoot(aimed, touch);
}

void ShootLogic::ShootEnd(const Platform::Vector3&, DirectShooter& shooter) { shooter.EndShoot(); }

void ShootLogic::RotateWeapon(const Platform::Vector3& screenPoint, DirectShooter& shooter) {
  const Platform::Camera* camera = Platform::Camera::Main();
  if (!camera) return;
  const auto ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y});
  // Turns the weapon towards the open view point, without aim assist, event or shot.
  shooter.UpdateWeaponRotation(FarPoint(ray.origin, ray.direction));
}

void ShootLogic::FakeShoot(const Platform::Vector3& direction, DirectShooter& shooter) {
  Platform::RaycastHit hit;
  // `direction` is expected to have length 1; otherwise the point and the stated distance
  // disagree.
  hit.point = shooter.PlayerPosition() + kFakeShotDistance * direction;
  hit.distance = kFakeShotDistance;
  shooter.Shoot(hit, hit);
}

Platform::RaycastHit ShootLogic::AddShootCorrection(const Platform::RaycastHit& hit, DirectShooter&) { return hit; }

Platform::RaycastHit ShootLogic::DefaultRaycastHit(const Platform::Vector3&, const Platform::Vector3& direction) {
  Platform::RaycastHit hit;
  const Platform::Camera* camera = Platform::Camera::Main();
  const Platform::Vector3 c = camera ? camera->GetTransform().Position() : Platform::Vector3{0, 0, 0};
  // Far enough to pass the world's vertical axis by the margin. A camera at (3, 10, 4) is 5 from
  // the axis, so the point lies 8 units along the direction; without a camera it is 3 from the
  // origin.
  const float d = glm::length(Platform::Vector2{c.x, c.z}) + kSkyMargin;
  hit.point = c + d * direction;
  hit.distance = d;
  return hit;
}

std::span<const uint32_t> ShootLogic::GetLayerMasksForApproxCheck() const {
  // Static, because the returned span only points at the array and must outlive the call.
  static constexpr std::array<uint32_t, 1> kMasks{kApprox};
  return kMasks;
}

}  // namespace Game
