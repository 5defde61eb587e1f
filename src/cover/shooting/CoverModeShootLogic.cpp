#include "cover/shooting/CoverModeShootLogic.h"

#include <array>

#include "core/utils/Layers.h"
#include "cover/runners/RunnerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/Render.h"
#include "shooting/weapons/DirectShooter.h"

namespace Game {

namespace {
Platform::Vector3 CameraPosition() {
  const Platform::Camera* camera = Platform::Camera::Main();
  return camera ? camera->GetTransform().Position() : Platform::Vector3{0, 0, 0};
}
}  // namespace

Platform::RaycastHit CoverModeShootLogic::AddShootCorrection(const Platform::RaycastHit& hit, DirectShooter& shooter) {
  Platform::Collider* collider = hit.GetCollider();
  if (!collider) return hit;
  const auto* runner = collider->GetGameObject().GetComponentInParent<RunnerController>(true);
  // Only runners are led; other colliders get the base correction.
  if (!runner) return ShootLogic::AddShootCorrection(hit, shooter);
  const float speed = shooter.GetBulletSpeed();
  // No flight time to lead by.
  if (!(speed > 0)) return hit;
  const Platform::NavMeshAgent* agent = runner->NavMeshAgent();
  const Platform::Vector3 velocity = agent ? agent->Velocity() : Platform::Vector3{0, 0, 0};
  Platform::RaycastHit led;
  // Flight time times velocity: a hit 20 units off with a bullet speed of 40 takes 0.5 s, so a
  // runner at 4 units/s is led by 2 units.
  led.point = hit.point + (hit.distance / speed) * velocity;
  led.distance = glm::length(led.point - CameraPosition());
  return led;
}

Platform::RaycastHit CoverModeShootLogic::DefaultRaycastHit(const Platform::Vector3&,
                                                            const Platform::Vector3& direction) {
  Platform::RaycastHit hit;
  // The direction must have unit length for the point to lie at the stated distance.
  hit.point = CameraPosition() + direction * kEmptyShotDistance;
  hit.distance = kEmptyShotDistance;
  return hit;
}

std::span<const uint32_t> CoverModeShootLogic::GetLayerMasksForApproxCheck() const {
  // Static storage keeps the returned span valid after the call.
  static constexpr std::array<uint32_t, 2> kMasks{LayerMaskCustom::Explosive, LayerMaskCustom::Enemy};
  return kMasks;
}

}  // namespace Game
