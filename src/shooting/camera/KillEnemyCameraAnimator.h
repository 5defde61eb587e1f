#pragma once
// The enemy kill camera: follows a player bullet about to kill, in slow motion.
// At most one exists at a time; the static instance is set when it is
// created and cleared when its object is destroyed.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Game {

class KillEnemyCameraAnimator : public Platform::Component {
 public:
  KillEnemyCameraAnimator() { SetFrameHooks(0); }

  // The running one, or none (also once its object is marked for destruction).
  [[nodiscard]] static KillEnemyCameraAnimator* Instance() noexcept { return _instance.GetAlive(); }
  [[nodiscard]] static bool IsAnimation() noexcept { return Instance() != nullptr; }

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline Platform::Handle<KillEnemyCameraAnimator> _instance;
};

}  // namespace Game
