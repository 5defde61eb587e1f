/*
 * Starts two endless tweens on the tutorial text, one on its height and one on its scale, with the
 * same half period so they stay in step.
 */
#include "ui/framework/tutorialTextScript.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace UI {

void tutorialTextScript::Start() {
  // A UI element is placed by its anchored position, not its transform.
  if (auto* rect = Platform::RectTransform::Of(GetGameObject())) {
    // The tween has no end of its own, so both lambdas go through a handle and cope with the rect
    // being gone.
    Platform::Handle<Platform::RectTransform> h = rect;
    // Yoyo plays every second loop backwards: 0.5 s from the starting y to 145, then 0.5 s back.
    Platform::Tweens::To<float>(
        [h] { return h.GetAlive() ? h.GetAlive()->anchoredPosition.y : 0.0f; },
        [h](const float& y) {
          if (auto* r = h.GetAlive()) r->anchoredPosition.y = y;
        },
        kTopY, kHalfPeriod)
        .SetEase(Platform::Ease::InOutSine)
        .SetLoops(Platform::kInfiniteLoops, Platform::LoopType::Yoyo)
        .SetTarget(rect)
        .SetUpdate(true);
  }
  Platform::Tweens::Scale(GetTransform(), kScale, kHalfPeriod)
      .SetEase(Platform::Ease::InOutSine)
      .SetLoops(Platform::kInfiniteLoops, Platform::LoopType::Yoyo)
      .SetUpdate(true);
}

}  // namespace UI
