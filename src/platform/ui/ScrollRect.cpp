/*
 * Scrolls by editing the content's anchoredPosition. No scroll offset is stored, so the position
 * is derived from the two measured rectangles whenever it is needed. A drag runs from OnDrag
 * through ScrollBy to Clamp, while the normalized setters write the position directly. GetFrames
 * is the shared first step, and when a rectangle is absent its callers change nothing or return a
 * default.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

namespace {
// Content and viewport in the same (canvas) units.
struct Frames {
  Rect content, view;
  Vector2 scale{1, 1};  // content's parent scale: canvas units per anchored-position unit
};
}  // namespace

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = viewport.GetAlive()) return v;
  return GetComponent<RectTransform>();
}

static bool GetFrames(const ScrollRect& s, RectTransform* content, RectTransform* view, Frames& out) {
  (void)s;
  if (!content || !view) return false;
  out.content = content->ComputePlacement().rect;
  out.view = view->ComputePlacement().rect;
  RectTransform* parent = content->ParentRect();
  out.scale = parent ? parent->ComputePlacement().scale : Vector2{1, 1};
  return true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  if (e.canvasScale <= 0) return;
  Vector2 d = e.delta / e.canvasScale;
  ScrollBy(d);
}

void ScrollRect::ScrollBy(const Vector2& delta) {
  RectTransform* c = content.GetAlive();
  if (!c || !std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
  Frames f;
  if (!GetFrames(*this, c, Viewport(), f)) return;
  // The rectangles and delta are in canvas units but anchoredPosition is in the parent's units: at
  // a parent scale of 2, a delta of 10 moves it by 5. The floor keeps a zero scale from dividing
  // by zero.
  if (horizontal) c->anchoredPosition.x += delta.x / std::max(f.scale.x, 1e-6f);
  if (vertical) c->anchoredPosition.y += delta.y / std::max(f.scale.y, 1e-6f);
  // Clamp measures again, because f was taken before the move.
  Clamp();
}

void ScrollRect::Clamp() {
  RectTransform* c = content.GetAlive();
  Frames f;
  if (!GetFrames(*this, c, Viewport(), f)) return;
  // The shift is in canvas units. With a view from 0 to 100 and content 300 wide, content.x is
  // held in [-200, 0]. The size test comes first because std::clamp needs its low bound not above
  // its high one.
  Vector2 shift{0, 0};
  // Horizontal: left edges meet when the content fits, else no gap on either side.
  if (f.content.width <= f.view.width) shift.x = f.view.x - f.content.x;
  else shift.x = std::clamp(f.content.x, f.view.Max().x - f.content.width, f.view.x) - f.content.x;
  // Vertical: top edges meet when the content fits.
  if (f.content.height <= f.view.height) shift.y = f.view.Max().y - f.content.Max().y;
  else shift.y = std::clamp(f.content.y, f.view.Max().y - f.content.height, f.view.y) - f.content.y;
  if (!horizontal) shift.x = 0;
  if (!vertical) shift.y = 0;
  c->anchoredPosition += shift / glm::max(f.scale, Vector2{1e-6f, 1e-6f});
}

float ScrollRect::VerticalNormalizedPosition() const {
  Frames f;
  if (!GetFrames(*this, content.GetAlive(), Viewport(), f)) return 1;
  float range = f.content.height - f.view.height;
  if (range <= 0) return 1;
  return std::clamp((f.view.y - f.content.y) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  Frames f;
  if (!std::isfinite(value) || !GetFrames(*this, content.GetAlive(), Viewport(), f)) return;
  float range = f.content.height - f.view.height;
  if (range <= 0) return;
  // With a range of 200, value 1 puts the content's bottom 200 below the view's, so the tops meet;
  // value 0 makes the bottoms meet.
  float wantY = f.view.y - std::clamp(value, 0.0f, 1.0f) * range;
  content.GetAlive()->anchoredPosition.y += (wantY - f.content.y) / std::max(f.scale.y, 1e-6f);
}

float ScrollRect::HorizontalNormalizedPosition() const {
  Frames f;
  if (!GetFrames(*this, content.GetAlive(), Viewport(), f)) return 0;
  float range = f.content.width - f.view.width;
  if (range <= 0) return 0;
  return std::clamp((f.view.x - f.content.x) / range, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  Frames f;
  if (!std::isfinite(value) || !GetFrames(*this, content.GetAlive(), Viewport(), f)) return;
  float range = f.content.width - f.view.width;
  if (range <= 0) return;
  float wantX = f.view.x - std::clamp(value, 0.0f, 1.0f) * range;
  content.GetAlive()->anchoredPosition.x += (wantX - f.content.x) / std::max(f.scale.x, 1e-6f);
}

}  // namespace Platform
