#include "cover/camera/CamrigPathAnimator.h"

#include "platform/engine/Log.h"

namespace Game {

void CamrigPathAnimator::StartAnimation() {
  Platform::Log::Error("CamrigPathAnimator.StartAnimation: the camera path cannot move yet, cover cameras are not built");
}

}  // namespace Game
