#include "shooting/camera/KillCameraAnimator.h"

namespace Game {

void KillCameraAnimator::Awake() { _instance = this; }

void KillCameraAnimator::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

}  // namespace Game
