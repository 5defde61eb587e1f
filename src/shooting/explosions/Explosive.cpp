/*
 * Remembers the latest floor contact from the collision callbacks so that TryBurnFloor can leave a
 * burn at that point, and picks the explosion prefab by the NonLetalExplosions switch, which also
 * rules out burns.
 */
#include "shooting/explosions/Explosive.h"

#include "core/pool/PoolManager.h"
#include "core/settings/GlobalSettings.h"
#include "core/utils/Layers.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace Game {

Platform::Vector3 Explosive::GetCenter() const {
  if (const auto* collider = GetGameObject().GetComponent<Platform::Collider>()) return collider->GetBounds().center;
  return GetGameObject().GetTransform().Position();
}

PoolItemType Explosive::GetExplosionPrefab() const {
  return GlobalSettings::Switches.NonLetalExplosions ? _look.explosionPrefabNonLetal : _settings.explosionPrefab;
}

void Explosive::TryBurnFloor() {
  if (!_touchesFloor || !_look.burnsFloor || GlobalSettings::Switches.NonLetalExplosions) return;
  PoolManager::SpawnObject(_look.floorBurnPrefab, _collisionPoint, Platform::QuatIdentity);
}

// A floor contact without points still counts as touching, but keeps the point of an earlier one.
void Explosive::OnFloorContact(const Platform::Collision& collision) {
  if (!collision.gameObject || collision.gameObject->Tag() != Tags::Floor) return;
  _touchesFloor = true;
  if (collision.ContactCount() > 0) _collisionPoint = collision.GetContact(0).point;
}

void Explosive::OnCollisionEnter(const Platform::Collision& collision) { OnFloorContact(collision); }
void Explosive::OnCollisionStay(const Platform::Collision& collision) { OnFloorContact(collision); }
// Leaving one floor object clears the flag even if another is still touched; the next
// OnCollisionStay for that one sets it again.
void Explosive::OnCollisionExit(const Platform::Collision& collision) {
  if (collision.gameObject && collision.gameObject->Tag() == Tags::Floor) _touchesFloor = false;
}

}  // namespace Game
