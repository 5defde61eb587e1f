#include "shooting/camera/KillEnemyCameraAnimator.h"

namespace Game {

void KillEnemyCameraAnimator::Awake() { _instance = this; }

void KillEnemyCameraAnimator::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

}  // namespace Game
