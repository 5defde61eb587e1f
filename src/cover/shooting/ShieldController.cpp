/*
 * Update moves the object along its forward axis and FixedUpdate resets it onto the floor, both
 * writing the same transform.
 */
#include "cover/shooting/ShieldController.h"

#include "core/utils/Layers.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"

namespace Game {

namespace {
constexpr uint32_t kFloorMask = LayerMaskCustom::Hard | LayerMaskCustom::HardCustomInteraction |
                                LayerMaskCustom::SoftCustomInteraction;
constexpr float kProbeLift = 0.1f;
constexpr float kProbeLength = 1.0f;
}  // namespace

void ShieldController::Update() {
  Platform::Transform& t = GetTransform();
  t.SetPosition(t.Position() + t.Forward() * (_speed * Platform::Time::DeltaTime()));
}

void ShieldController::FixedUpdate() {
  Platform::Transform& t = GetTransform();
  // The probe starts 0.1 above the object and is 1 long, so it finds floor down to 0.9 below. With
  // no floor there, the height stays.
  if (Platform::Physics::RaycastNonAlloc(t.Position() + Platform::Vector3{0, kProbeLift, 0},
                                         Platform::Vector3{0, -1, 0}, _raycastHits, kProbeLength, kFloorMask) > 0)
    t.SetPosition(_raycastHits[0].point);
}

}  // namespace Game
