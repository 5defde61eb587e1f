/*
 * Copies the UI system's safe area into the anchors of the RectTransform on the same object, and
 * stays registered with UiSystem from enable to disable.
 */
#include "platform/ui/SafeAreaFitter.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Platform {

void SafeAreaFitter::Apply() {
  RectTransform* rt = GetComponent<RectTransform>();
  UiSystem* ui = UiSystem::Find();
  if (!rt || !ui) return;
  const Vector2 screen = ui->ScreenSize();
  if (screen.x <= 0 || screen.y <= 0) return;
  const Rect safe = ui->SafeArea();
  // On a screen 1000 wide with a safe area from x = 50 to 950, the anchors become 0.05 and 0.95.
  const Vector2 lo = safe.Min() / screen, hi = safe.Max() / screen;
  if (fitHorizontally) {
    rt->anchorMin.x = lo.x;
    rt->anchorMax.x = hi.x;
  }
  if (fitVertically) {
    rt->anchorMin.y = lo.y;
    rt->anchorMax.y = hi.y;
  }
  // An axis that is not fitted gets its own offsets back.
  rt->SetOffsets({fitHorizontally ? 0 : rt->OffsetMin().x, fitVertically ? 0 : rt->OffsetMin().y},
                 {fitHorizontally ? 0 : rt->OffsetMax().x, fitVertically ? 0 : rt->OffsetMax().y});
}

void SafeAreaFitter::OnEnable() { UiSystem::Ensure().Register(this); }

void SafeAreaFitter::OnDisable() {
  if (UiSystem* ui = UiSystem::Find()) ui->Unregister(this);
}

}  // namespace Platform
