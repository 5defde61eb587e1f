/*
 * Asks the pool for the weapon's bullet kind a little ahead of the current muzzle and resolves its
 * controller; a missing object and a missing component both end in the same logged null.
 */
#include "shooting/weapons/BulletFactory.h"

#include "core/pool/PoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "shooting/projectiles/BulletController.h"
#include "shooting/weapons/WeaponData.h"

namespace Game {

BulletController* BulletFactory::CreateBullet(const WeaponData& weapon, float shootPointOffset) {
  const Platform::Transform& point = *weapon.ShootPoint();
  // With the muzzle at (0, 1, 0), forward (0, 0, 1) and an offset of 0.5, the bullet starts at (0,
  // 1, 0.5).
  const Platform::Vector3 at = point.Position() + point.Forward() * shootPointOffset;
  Platform::GameObject* go = PoolManager::SpawnObject(weapon.BulletPrefab(), at, point.Rotation());
  auto* bullet = go ? go->GetComponent<BulletController>() : nullptr;
  if (!bullet) {
    Platform::Log::Error("Weapon '{}' has no bullet of kind {}", weapon.Name(),
                         static_cast<int>(weapon.BulletPrefab()));
    return nullptr;
  }
  bullet->GetTransform().SetPosition(at);
  return bullet;
}

}  // namespace Game
