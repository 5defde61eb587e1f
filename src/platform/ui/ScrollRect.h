#pragma once
// A scroll view: dragging moves the content inside the viewport along the
// enabled axes, clamped so the content never leaves a gap inside the
// viewport (content smaller than the viewport stays at its top-left).
// Put a Mask on the viewport to clip the content.
#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"

namespace Platform {

class RectTransform;

class ScrollRect final : public Component, public IDragHandler {
 public:
  ScrollRect() { SetFrameHooks(0); }
  Handle<RectTransform> content;
  // This object's rectangle when unset.
  Handle<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;

  // 1 at the top, 0 at the bottom; 1 when the content fits.
  [[nodiscard]] float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  // 0 at the left, 1 at the right.
  [[nodiscard]] float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);

  void OnDrag(const PointerEventData& e) override;
  // Moves the content by `delta` canvas units, then clamps.
  void ScrollBy(const Vector2& delta);

 private:
  [[nodiscard]] RectTransform* Viewport() const;
  void Clamp();
};

}  // namespace Platform
