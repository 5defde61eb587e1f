#pragma once
// The player-death camera: follows the enemy bullet that will hit the player.
// At most one exists at a time; the static instance is set when it is
// created and cleared when its object is destroyed.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Game {

class KillCameraAnimator : public Platform::Component {
 public:
  KillCameraAnimator() { SetFrameHooks(0); }

  // The running one, or none (also once its object is marked for destruction).
  [[nodiscard]] static KillCameraAnimator* Instance() noexcept { return _instance.GetAlive(); }
  [[nodiscard]] static bool IsAnimation() noexcept { return Instance() != nullptr; }

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline Platform::Handle<KillCameraAnimator> _instance;
};

}  // namespace Game
