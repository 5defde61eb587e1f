#pragma once
// A player projectile: a pooled object that flies straight at constant
// velocity, sweeps the path of its last frames each frame, damages each
// character at most once per flight, reports explosives, lets props react,
// dies on hard geometry with a pooled hit effect, lingers with its body
// hidden and goes back to the pool when its life runs out. Kinds override
// single steps.
//
// Each start (Init) begins a new flight with its own number; a flight ends
// at the bullet's death or its return to the pool, so those who hold a
// bullet across frames (bursts, kill cameras) hold a FlightRef.
#include <array>
#include <cstdint>
#include <vector>

#include "core/pool/IPoolItem.h"
#include "core/types/PlayerBulletEffect.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/physics/RaycastHit.h"

namespace Platform {
class TrailRenderer;
}

namespace Game {

class AgentReachedFinish;
class IKillable;

class BulletController : public Platform::Component, public IPoolItem {
 public:
  // What a bullet's template sets.
  struct Template {
    PoolItemType hitEffect = PoolItemType::None;
    float afterDeathTime = 0.2f;  // seconds a dead bullet lingers
    PlayerBulletEffect effects;
    bool destroyOnCharacterHit = false;
    bool hasKillcam = true;
  };
  static constexpr size_t kMaxHits = 5;
  // Characters one flight can remember; a sweep sees at most five per frame.
  static constexpr size_t kMaxDamaged = 32;

  BulletController();
  ~BulletController() override;

  void SetTemplate(const Template& t) { _template = t; }
  [[nodiscard]] const Template& GetTemplate() const noexcept { return _template; }
  // The visible body, hidden at death.
  void SetBody(Platform::GameObject* body) { _body = body; }
  void SetTrail(Platform::TrailRenderer* trail);

  // IPoolItem.
  [[nodiscard]] PoolItemType GetPoolItemType() const override { return _poolItemType; }
  void SetPoolItemType(PoolItemType type) override { _poolItemType = type; }
  [[nodiscard]] Platform::GameObject* GetGameObject() override { return &Component::GetGameObject(); }
  void PrepareSpawn() override;
  void ReturnToPool() override;

  // Starts a flight.
  virtual void Init(const Platform::Vector3& velocity, float impulse, int32_t damage, bool isFakeDamage,
                    float upImpulse, float forwardImpulse, float trailTimeMultiplier, bool secondary);
  // Deflection off a bulletproof shield, at most once per flight.
  void BulletHitShield(const Platform::Vector3& point, const Platform::Vector3& normal, float velocityMultiplier,
                       bool hasTrail);

  [[nodiscard]] bool HasKillcam() const noexcept { return _template.hasKillcam; }
  [[nodiscard]] bool Dead() const noexcept { return _isDead; }
  [[nodiscard]] bool IsDead() const noexcept { return _isDead; }
  [[nodiscard]] bool Miss() const noexcept { return _miss; }
  void SetMiss(bool miss) noexcept { _miss = miss; }
  [[nodiscard]] const Platform::Vector3& CurrVelocity() const noexcept { return _velocity; }
  [[nodiscard]] float LifeTime() const noexcept { return _lifeTime; }
  [[nodiscard]] const PlayerBulletEffect& Effects() const noexcept { return _template.effects; }
  [[nodiscard]] int32_t DamageValue() const noexcept { return _damage; }
  [[nodiscard]] size_t RingLength() const noexcept { return _oldPositions.size(); }

  // The current flight's number (a new one after each return to the pool)
  // and, for the last flight that ended by a return, its number and miss flag.
  [[nodiscard]] uint32_t Flight() const noexcept { return _flight; }
  [[nodiscard]] uint32_t ReturnedFlight() const noexcept { return _returnedFlight; }
  [[nodiscard]] bool ReturnedFlightMissed() const noexcept { return _returnedMiss; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  [[nodiscard]] Platform::GameObject& Go() const { return Component::GetGameObject(); }

 protected:
  [[nodiscard]] virtual float DefaultLifeTime() const { return 1.0f; }
  // The per-frame step with the scaled frame time.
  virtual void Step(float dt);
  virtual void UpdateHits(const Platform::Vector3& oldPosition, const Platform::Vector3& direction, float& distance);
  virtual void OnBulletHitCharacter(const Platform::RaycastHit& hit, const Platform::Vector3& direction);
  virtual void OnBulletHit(const Platform::RaycastHit& hit, const Platform::Vector3& direction, bool withDeath);
  virtual void ProcessInstantiatedHitEffect(Platform::GameObject& /*effect*/) {}
  virtual void Die();

  // The soft pass of the base sweep over TempHits.
  void HandleSoftHits(int count, const Platform::Vector3& direction);
  void DieWithHitEffect(const Platform::RaycastHit& hit);
  void SpawnHitEffect(const Platform::RaycastHit& hit);
  void ReportCollision(Platform::GameObject* other);
  // Shoots the character under the hit once per flight (the base character
  // hit without the transition gate and the death). False when the hit is
  // ignored: no character under it, or one this flight met already.
  bool ShootCharacter(const Platform::RaycastHit& hit, const Platform::Vector3& direction);
  void ClearDamaged() noexcept { _damagedCount = 0; }
  void ClearRing() { _oldPositions.clear(); }


  std::array<Platform::RaycastHit, kMaxHits> TempHits{};
  Platform::Vector3 _velocity{0, 0, 0};
  float _impulse = 0, _upImpulse = 0, _forwardImpulse = 0;
  int32_t _damage = 0;
  bool _isFakeDamage = false;
  bool _isSecondary = false;
  bool _isRicochet = false;
  bool _isDead = false;
  bool _miss = true;
  float _lifeTime = 0;
  Template _template;

 private:
  // A hostage in the cover finish ends every flight.
  void OnAgentReachedFinish(const AgentReachedFinish& e);
  [[nodiscard]] bool WasDamaged(const IKillable* k) const noexcept;
  void RememberDamaged(IKillable* k) noexcept;

  PoolItemType _poolItemType = PoolItemType::None;
  Platform::Handle<Platform::GameObject> _body;
  Platform::Handle<Platform::TrailRenderer> _trail;
  float _trailTime = 0;
  std::vector<Platform::Vector3> _oldPositions;  // sized once at construction
  size_t _currentPositionIndex = 0;
  std::array<IKillable*, kMaxDamaged> _damaged{};
  size_t _damagedCount = 0;
  uint32_t _flight = 1;
  uint32_t _returnedFlight = 0;
  bool _returnedMiss = true;
  bool _inPool = false;
};

// A bullet's flight held across frames: the bullet object may go back to the
// pool and fly again for someone else.
struct FlightRef {
  Platform::Handle<BulletController> bullet;
  uint32_t flight = 0;

  FlightRef() = default;
  explicit FlightRef(BulletController* b) : bullet(b), flight(b ? b->Flight() : 0) {}
  // The bullet of this flight, while the flight goes on.
  [[nodiscard]] BulletController* Current() const {
    BulletController* b = bullet.GetAlive();
    return b && b->Flight() == flight && !b->IsDead() && b->Go().ActiveSelf() ? b : nullptr;
  }
  // Ended: dead, returned, gone or flying again for another shot.
  [[nodiscard]] bool Ended() const { return Current() == nullptr; }
  // Whether this flight missed; none while it goes on.
  [[nodiscard]] bool EndedMissed() const;
};

}  // namespace Game
