/*
 * Sweeps a collider's box forward for hits while a separate physics step keeps the object on the
 * ground. UpdateHits looks for hard geometry first and uses its distance to limit the soft sweep,
 * whose hits go through the base class and come back to OnBulletHitCharacter. There the damage may
 * be replaced before the base applies it.
 */
#include "shooting/projectiles/BulletControllerShield.h"

#include "core/utils/Layers.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace Game {

namespace {
// The ground the wave slides on: hard and both custom-interaction layers.
constexpr uint32_t kGroundMask = LayerMaskCustom::Hard | LayerMaskCustom::HardCustomInteraction |
                                 LayerMaskCustom::SoftCustomInteraction;
constexpr uint32_t kHardMask = LayerMaskCustom::HardAll;
// Hostages are never hit.
constexpr uint32_t kSoftMask =
    LayerMaskCustom::Enemy | LayerMaskCustom::Explosive | LayerMaskCustom::SoftCustomInteraction;
constexpr float kProbeLift = 0.1f;    // the ground probe starts this far above the wave
constexpr float kProbeLength = 1.0f;  // and reaches this far down

// Wrapped in a function so one pointer serves every wave; it is null until SetArmoredHealthQuery
// installs a query.
BulletControllerShield::ArmoredHealthQuery& Query() {
  static BulletControllerShield::ArmoredHealthQuery query = nullptr;
  return query;
}
}  // namespace

void BulletControllerShield::SetArmoredHealthQuery(ArmoredHealthQuery query) noexcept { Query() = query; }

void BulletControllerShield::SetShield(float lifeTime, float bossDamagePercent, Platform::Collider* collider) {
  // This class's own field hides the base countdown of the same name. It holds the starting value
  // for DefaultLifeTime, not the time left, so set it before Init.
  _lifeTime = lifeTime;
  _bossDamagePercent = bossDamagePercent;
  _collider = collider;
}

void BulletControllerShield::FixedUpdate() {
  Platform::Transform& t = GetTransform();
  const int n = Platform::Physics::RaycastNonAlloc(t.Position() + Platform::Vector3{0, kProbeLift, 0},
                                                   Platform::Vector3{0, -1, 0}, _raycastHits, kProbeLength,
                                                   kGroundMask);
  // At y = 2 the probe covers 2.1 down to 1.1. Over a deeper drop nothing is found and the wave
  // keeps its height.
  if (n > 0) t.SetPosition(_raycastHits[0].point);
}

void BulletControllerShield::UpdateHits(const Platform::Vector3&, const Platform::Vector3& direction,
                                        float& distance) {
  Platform::Collider* collider = _collider.GetAlive();
  if (!collider) return;
  const Platform::Bounds bounds = collider->GetBounds();
  const Platform::Transform& t = GetTransform();
  const Platform::Vector3 forward = t.Forward();
  Platform::RaycastHit hit;
  // The sweep follows the object's facing, not the direction passed in, so the rotation must match
  // the flight.
  if (Platform::Physics::BoxCast(bounds.center, bounds.extents, forward, hit, t.Rotation(), distance, kHardMask,
                                 Platform::QueryTriggerInteraction::Ignore)) {
    // A wave does not die at walls.
    OnBulletHit(hit, direction, false);
    // Keeps the soft sweep from reaching enemies behind the wall in this call, and hands the
    // shorter distance back to the caller.
    distance = hit.distance;
  }
  const int count = Platform::Physics::BoxCastNonAlloc(bounds.center, bounds.extents, forward, TempHits,
                                                       t.Rotation(), distance, kSoftMask);
  HandleSoftHits(count, direction);
}

void BulletControllerShield::OnBulletHitCharacter(const Platform::RaycastHit& hit, const Platform::Vector3& direction) {
  if (_bossDamagePercent > 0 && Query()) {
    const Platform::GameObject* go = hit.GetGameObject();
    const int32_t maxHealth = go ? Query()(*go) : 0;
    // The fraction is cut off: 0.25 of 250 health is 62.5 and becomes 62. The new value also
    // applies to characters hit later in the flight.
    if (maxHealth > 0) _damage = static_cast<int32_t>(_bossDamagePercent * static_cast<float>(maxHealth));
  }
  BulletController::OnBulletHitCharacter(hit, direction);
}

}  // namespace Game
