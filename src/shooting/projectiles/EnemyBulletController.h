#pragma once
// An enemy's shot at the player: a pooled bullet that leads the aim by the
// camera's movement, scatters by the weapon's dispersion, may raise the
// player's shield and start the player-death camera, then flies straight for
// a second. It kills the player on contact, bounces off a raised shield,
// stops at hard geometry and nudges soft props on its way.
#include <array>

#include "core/events/GameEvent.h"
#include "core/pool/IPoolItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics/RaycastHit.h"

namespace Game {

class IEnemy;
class EnemyBulletController;

// An enemy bullet killed the player.
class EnemyBulletCollidePlayer final : public GameEvent {
 public:
  explicit EnemyBulletCollidePlayer(EnemyBulletController& bullet) : Bullet(bullet) {}
  EnemyBulletController& Bullet;
};

class EnemyBulletController final : public Platform::Component, public IPoolItem {
 public:
  static constexpr float kLifeTime = 1;     // seconds
  static constexpr float kWallCheck = 40;   // units toward the player that suppress shield and camera

  EnemyBulletController() { SetFrameHooks(kUpdate); }

  [[nodiscard]] PoolItemType GetPoolItemType() const override { return _poolItemType; }
  void SetPoolItemType(PoolItemType type) override { _poolItemType = type; }
  [[nodiscard]] Platform::GameObject* GetGameObject() override { return &Component::GetGameObject(); }
  void PrepareSpawn() override;
  void ReturnToPool() override;

  // After the pool spawned it at the weapon's shoot point. Speed ≤ 0: no flight, back to the pool.
  void Init(float speed, Platform::Transform& target, IEnemy* enemy, float dispersion, float impulse);

  // The enemy that fired; none once it is gone.
  [[nodiscard]] IEnemy* Enemy() const;
  [[nodiscard]] const Platform::Vector3& Velocity() const noexcept { return _velocity; }

  void Update() override;

 private:
  bool ShieldTest(const Platform::Vector3& from, const Platform::Vector3& to);
  void KillPlayer(const Platform::RaycastHit& hit, const Platform::Vector3& direction);

  Platform::Vector3 _velocity{0, 0, 0};
  Platform::Handle<Platform::Component> _shootEnemy;
  IEnemy* _shootEnemyInterface = nullptr;
  float _lifeTime = kLifeTime;
  float _impulse = 0;
  std::array<Platform::RaycastHit, 5> _tempHits{};
  PoolItemType _poolItemType = PoolItemType::None;
  bool _inPool = false;
};

}  // namespace Game
