/*
 * Turns an edge of the safe area from pixels into a fraction of the screen's height and writes it
 * to both vertical anchors, so the element hangs from one line and does not stretch.
 */
#include "ui/framework/AdjustToSafeArea.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace UI {

float AdjustToSafeArea::AnchorFor(SafeAreaAlign align, bool canHaveBanner, const Platform::Rect& safeArea,
                                  float screenHeight) {
  // A height of zero would divide by zero; the plain screen edge is used instead.
  if (screenHeight <= 0) return align == SafeAreaAlign::Top ? 1.0f : 0.0f;
  if (align == SafeAreaAlign::Top) return (safeArea.y + safeArea.height) / screenHeight;
  // With y = 40 on a screen 2000 high this gives 0.02, or (40 + 100) / 2000 = 0.07 with the
  // banner.
  return (safeArea.y + (canHaveBanner ? TOLVKIT_BANNER_SIZE : 0.0f)) / screenHeight;
}

void AdjustToSafeArea::Start() {
  auto* rect = Platform::RectTransform::Of(GetGameObject());
  Platform::UiSystem* ui = Platform::UiSystem::Find();
  if (!rect || !ui) return;
  const float v = AnchorFor(align, canHaveTolvkitBanner, ui->SafeArea(), ui->ScreenSize().y);
  rect->anchorMin.y = v;
  rect->anchorMax.y = v;
}

}  // namespace UI
