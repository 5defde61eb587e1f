#pragma once
// The player-death camera: follows the enemy bullet that will hit the player
// (or the player's shield), in slow motion. At most one exists at a time;
// the static instance is set when it is created and cleared when its object
// is destroyed. The camera stays attached to its parent and returns to rest
// when it ends.
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Game {

class KillCameraAnimator : public Platform::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/KillCameraAnimator";

  struct Curves {
    Platform::AnimationCurve forward, left, lookAt, lookAtShield, timescale, timescaleShield;
  };

  KillCameraAnimator() { SetFrameHooks(kLateUpdate); }
  void SetCurves(Curves curves) { _curves = std::move(curves); }

  // The running one, or none (also once its object is marked for destruction).
  [[nodiscard]] static KillCameraAnimator* Instance() noexcept { return _instance.GetAlive(); }
  [[nodiscard]] static bool IsAnimation() noexcept { return Instance() != nullptr; }

  // For an enemy bullet aimed at the player: `distance` to the player and
  // `bulletTime` until it arrives. Refused when solid geometry is in the way.
  static void TryStart(Platform::Transform& bullet, const Platform::Vector3& bulletDirection, float distance,
                       float bulletTime, bool isShield);
  // Ends it now, if one plays.
  static void Stop();

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void End();

  static inline Platform::Handle<KillCameraAnimator> _instance;

  Curves _curves;
  Platform::Handle<Platform::GameObject> _bullet;
  Platform::Vector3 _bulletLeft{-1, 0, 0};
  float _totalTime = 0, _currentTime = 0;
  Platform::Handle<Platform::GameObject> _cameraParent, _camera;
  int32_t _timescaleToken = 0;
  bool _isShield = false;
  bool _ended = false;
  bool _warned = false;
};

}  // namespace Game
