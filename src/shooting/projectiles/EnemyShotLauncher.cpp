/*
 * Gives the skins' enemy guns one callback that turns a shot into a flying bullet. It needs the
 * player's head as target and the gun's shoot point as origin, spawns the gun's bullet prefab from
 * the pool there, and starts it with Init.
 */
#include "shooting/projectiles/EnemyShotLauncher.h"

#include "core/pool/PoolManager.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "shooting/player/Player.h"
#include "shooting/projectiles/EnemyBulletController.h"
#include "skins/weapons/EnemyShots.h"

namespace Game {

void InstallEnemyShots() {
  Skins::EnemyShots::Install([](Skins::ISkinGun& gun, IEnemy* owner) {
    Player* player = DataStorage::Data::SceneLinks().PlayerRef.GetAlive();
    Platform::Transform* head = player ? player->Head() : nullptr;
    Platform::Transform* point = gun.ShootPoint();
    if (!head || !point) {
      Platform::Log::Warning("Enemy shot without a player's head or a shoot point: nothing fired");
      return;
    }
    Platform::GameObject* go = PoolManager::SpawnObject(gun.BulletPrefab(), point->Position(), point->Rotation());
    auto* bullet = go ? go->GetComponent<EnemyBulletController>() : nullptr;
    if (!bullet) return;
    const auto config = DataStorage::Data::Configs().ShootModeConfig();
    // Without a config the speed is 0, which Init takes as no flight, so the spawned bullet goes
    // back to the pool.
    bullet->Init(config ? config->BallSpeed : 0.0f, *head, owner, gun.Dispersion(), gun.BulletImpulse());
  });
}

}  // namespace Game
