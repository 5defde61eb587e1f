#pragma once
// A floating sphere of event energy beside a classic chunk while a live event
// runs: it drifts inside a small box, bounces off walls, breaks after a few
// hits and pays one energy at once; its icon then flies to the counter.
#include <functional>

#include "core/contracts/IEnergySphere.h"
#include "core/contracts/IExplosionTarget.h"
#include "core/contracts/IHitTarget.h"
#include "core/events/HandlerList.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Game::Meta {

class EnergySphere final : public Platform::Component,
                           public IHitTarget,
                           public IExplosionTarget,
                           public IEnergySphere {
 public:
  static inline constexpr const char* kTemplate = "Prefabs/EnergySphere/Energy_Sphere";
  static inline constexpr float kRadius = 0.43f;
  static inline constexpr float kDeathSeconds = 0.5f;
  // Hard and hard custom-interaction layers: what the sphere bounces off.
  static inline constexpr uint32_t kMask = 0x140000;

  // The icon that flies from the sphere's world position to the counter; the
  // interface installs it. The energy is already paid when it starts.
  using IconOpener = std::function<void(const Platform::Vector3& worldPosition)>;
  static void InstallIconOpener(IconOpener opener);

  EnergySphere() { SetFrameHooks(kUpdate); }

  // The flight box around the chunk's base, and full health.
  void Init(const Platform::Vector3& basePosition) override;
  // Ends the sphere without paying (its chunk is done).
  void Hide() override;
  void Shoot(float bulletImpulse, const Platform::Vector3& position, const Platform::Vector3& direction) override;
  // A hit, at most one per rate-limit span.
  void Shoot();
  void Explode(Explosive& bomb, float explosionRadius) override;
  void Update() override;

  [[nodiscard]] bool IsDead() const noexcept { return _isDead; }
  [[nodiscard]] int Health() const noexcept { return _currentHealth; }
  [[nodiscard]] const Platform::Vector3& Velocity() const noexcept { return _velocity; }
  [[nodiscard]] const Platform::Vector3& MinPosition() const noexcept { return _minPosition; }
  [[nodiscard]] const Platform::Vector3& MaxPosition() const noexcept { return _maxPosition; }

  // Raised when it breaks, after the energy is paid.
  HandlerList<> Collected;
  [[nodiscard]] HandlerList<>& CollectedEvent() noexcept override { return Collected; }

  float _minSpeed = 0.8f;
  float _maxSpeed = 1.5f;
  int _maxHealth = 3;
  float _shootRateLimit = 0.2f;
  Platform::Handle<Platform::GameObject> _sphereObject;
  Platform::Handle<Platform::GameObject> _spherePieces;
  Platform::Handle<Platform::GameObject> _details;

 private:
  void InitializeVelocity();
  void SetDamage();
  void Collect();

  Platform::Vector3 _velocity{0, 0, 0};
  Platform::Vector3 _minPosition{0, 0, 0}, _maxPosition{0, 0, 0};
  int _currentHealth = 0;
  bool _isDead = false;
  bool _velocitySet = false;
  float _deathTimer = 0;
  double _lastShootTime = 0;
};

}  // namespace Game::Meta
