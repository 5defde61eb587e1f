/*
 * Starts one endless scale tween; Yoyo reverses each loop, so a full breath takes 0.8 s.
 */
#include "core/components/TapToStartScript.h"

#include "platform/tween/Tweens.h"

namespace Game::Components {

void TapToStartScript::Start() {
  Platform::Tweens::Scale(GetTransform(), kScale, kHalfPeriod)
      .SetEase(Platform::Ease::InOutSine)
      .SetLoops(-1, Platform::LoopType::Yoyo);
}

}  // namespace Game::Components
