#pragma once
// The enemy kill camera: follows a player bullet about to kill, in slow
// motion, from beside the bullet to the target. It starts rarely and by
// rules (a line of killable enemies, a rare single kill, a marked target).
// At most one exists at a time; the static instance is set when it is
// created and cleared when its object is destroyed. While it plays the
// camera is detached from its parent and the level camera nearly stops.
//
// It follows the bullet's flight, not the pooled object: once the flight
// ends the camera goes on from the last known position.
#include <array>

#include "core/events/Handler.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics/RaycastHit.h"
#include "shooting/projectiles/BulletController.h"

namespace Game::Events {
class ChunkCompletedEvent;
}

namespace Game {

class KillEnemyCameraAnimator : public Platform::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/KillEnemyCameraAnimator";
  static constexpr const char* kCoverTemplate = "Prefabs/KillCoverEnemyCameraAnimator";
  static constexpr float kReach = 40;        // units
  static constexpr float kSingleKillChance = 0.125f;
  static constexpr float kSlowedCamera = 0.01f;  // share of the camera mover's speed kept

  struct Curves {
    Platform::AnimationCurve forward, right, target, timescale;
    float timeAfterKill = 0.3f;  // seconds after the bullet's arrival
  };

  KillEnemyCameraAnimator() { SetFrameHooks(kLateUpdate); }
  void SetCurves(Curves curves) { _curves = std::move(curves); }

  // The running one, or none (also once its object is marked for destruction).
  [[nodiscard]] static KillEnemyCameraAnimator* Instance() noexcept { return _instance.GetAlive(); }
  [[nodiscard]] static bool IsAnimation() noexcept { return Instance() != nullptr; }

  // Counts finished chunks from now on (each level start).
  static void Init();
  // For a bullet before its dispersion; the shooter calls it for each bullet
  // whose kind allows the camera.
  static void TryStart(BulletController& bullet, const Platform::Vector3& bulletDirection,
                       const Platform::Vector3& touchPoint, float bulletSpeed, int damage, int numberInBurst);
  // Ends it now, if one plays.
  static void Cancel();

  // The cover mode's own rule (its runners and path), which cover installs.
  // It may shorten the reach and set the target; false refuses. Unset, a
  // cover camera starts only on a marked target.
  using CoverCheck = bool (*)(const Platform::Vector3& from, const Platform::Vector3& v, float& reach,
                              Platform::Vector3& target, int damage);
  static void SetCoverCheck(CoverCheck check) noexcept;

  [[nodiscard]] static int ActiveChunksAgo() noexcept { return _activeChunksAgo; }
  [[nodiscard]] static double LastActiveTimestamp() noexcept { return _lastActiveTimestamp; }
  // Run-wide state back to its start (tests, a new run).
  static void ResetRunState() noexcept;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Holder;
  static void OnChunkCompleted(const Events::ChunkCompletedEvent&);
  static bool DefaultCheck(const Platform::Vector3& from, const Platform::Vector3& v, float& reach,
                           Platform::Vector3& target, int damage, int numberInBurst);
  void End();

  static inline Platform::Handle<KillEnemyCameraAnimator> _instance;
  static inline double _lastActiveTimestamp = 0;
  static inline int _activeChunksAgo = 1;
  static inline std::array<Platform::RaycastHit, 5> _enemies{};

  Curves _curves;
  FlightRef _bullet;
  Platform::Vector3 _bulletRight{1, 0, 0};
  Platform::Vector3 _bulletForward{0, 0, 1};
  Platform::Vector3 _bulletPosition{0, 0, 0};
  Platform::Vector3 _targetPosition{0, 0, 0};
  float _totalTime = 0, _currentTime = 0;
  Platform::Handle<Platform::GameObject> _cameraParent, _camera;
  float _prevAutorotate = 0;
  int32_t _timescaleToken = 0;
  bool _ended = false;
  bool _warned = false;
};

}  // namespace Game
