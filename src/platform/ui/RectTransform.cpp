/*
 * Computes where UI elements lie from their anchors, pivots and scales. ComputePlacement climbs
 * through ParentRect to a canvas, or to the screen when the chain ends without one, and PlaceIn
 * applies each element's fields on the way back down. The size, rectangle and corner queries build
 * on that result and are worked out afresh on each call. Only the lookup of neighbouring
 * components in UiSiblings is cached.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include <typeinfo>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"

namespace Platform {

namespace {
Vector2 ScreenSize() {
  if (!Engine::Exists()) return {0, 0};
  const Input& in = Engine::Current().GetInput();
  return {static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight())};
}
}  // namespace

void RectTransform::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // An inset of 10 gives a sizeDelta of -20 on each axis, which makes the element 20 smaller than
  // its parent.
  SetOffsets({inset, inset}, {-inset, -inset});
}

// The inverse of OffsetMin and OffsetMax. It uses the current pivot, so set the pivot first.
void RectTransform::SetOffsets(const Vector2& offsetMin, const Vector2& offsetMax) {
  sizeDelta = offsetMax - offsetMin;
  anchoredPosition = offsetMin + sizeDelta * pivot;
}

void RectTransform::SetSize(const Vector2& size) {
  Vector2 parentSize = ScreenSize();
  if (RectTransform* p = ParentRect()) {
    Placement pp = p->ComputePlacement();
    // Divides out the accumulated scale to get the parent's own size; the floor avoids dividing by
    // a zero scale.
    parentSize = pp.rect.Size() / glm::max(pp.scale, Vector2{1e-6f, 1e-6f});
  }
  // Anchors 0 to 1 in a parent 800 wide turn a size of 300 into -500. The size holds only while
  // the parent keeps its size, unless the anchors coincide.
  sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

RectTransform::Placement RectTransform::PlaceIn(const Placement& parent) const {
  const Vector2 pMin = parent.rect.Min(), pSize = parent.rect.Size();
  const Vector2 aMin = pMin + anchorMin * pSize;
  const Vector2 aMax = pMin + anchorMax * pSize;
  Vector2 size = (aMax - aMin) + sizeDelta * parent.scale;
  // Uses the parent's scale only, so the element's own scale leaves the pivot point in place. With
  // both anchors at 0.5 in an 800-wide parent, position 50 puts the pivot at 450; a width of 100
  // scaled by 2 about a centred pivot then spans 350 to 550.
  const Vector2 pivotPoint = aMin + (aMax - aMin) * pivot + anchoredPosition * parent.scale;
  const Vector3& ls = GetTransform().LocalScale();
  const Vector2 own{ls.x, ls.y};
  size *= own;
  Placement out;
  out.scale = parent.scale * own;
  out.rect = Rect{pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
  return out;
}

RectTransform::Placement RectTransform::ComputePlacement() const {
  // A canvas is the root of its units: its own anchors, position and local scale are not applied.
  if (Canvas* c = GetComponent<Canvas>()) return {Rect{0, 0, c->Size().x, c->Size().y}, {1, 1}};
  Placement parent;
  if (RectTransform* p = ParentRect()) {
    parent = p->ComputePlacement();
  } else {
    Vector2 s = ScreenSize();
    parent.rect = {0, 0, s.x, s.y};
  }
  return PlaceIn(parent);
}

// Local scale is divided out again, so a 100x40 element with a centred pivot gives (-50, -20, 100,
// 40) at any ordinary positive scale.
Rect RectTransform::GetRect() const {
  Placement p = ComputePlacement();
  Vector2 size = p.rect.Size() / glm::max(p.scale, Vector2{1e-6f, 1e-6f});
  return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
  Rect r = ComputePlacement().rect;
  float s = 1;
  if (Canvas* c = GetCanvas()) s = c->ScaleFactor();
  return Rect{r.x * s, r.y * s, r.width * s, r.height * s};
}

void RectTransform::GetWorldCorners(std::array<Vector2, 4>& corners) const {
  Rect r = ScreenRect();
  corners = {Vector2{r.x, r.y}, Vector2{r.x, r.y + r.height}, r.Max(), Vector2{r.x + r.width, r.y}};
}

// Looks at the direct parent only, so a parent object without a RectTransform ends the chain.
RectTransform* RectTransform::ParentRect() const {
  Transform* p = GetTransform().Parent();
  return p ? Of(p->GetGameObject()) : nullptr;
}

RectTransform* RectTransform::Of(const GameObject& go) {
  // The class is final, so an exact type match is the whole test.
  for (const auto& c : go.Components()) {
    const Component& component = *c;
    if (typeid(component) == typeid(RectTransform) && !c->IsDestroying()) return static_cast<RectTransform*>(c.get());
  }
  return nullptr;
}

// Reuses the last lookup while the component count and the last component are unchanged. The
// returned reference is to a member that a later call may rewrite.
const RectTransform::Siblings& RectTransform::UiSiblings() {
  const auto& list = GetGameObject().Components();
  const Component* last = list.empty() ? nullptr : list.back().get();
  if (list.size() == _siblingsCount && last == _siblingsLast) {
    bool stale = false;  // a sibling marked for destruction drops out at once
    for (const Component* c : {static_cast<const Component*>(_siblings.canvas), static_cast<const Component*>(_siblings.graphic),
                               static_cast<const Component*>(_siblings.mask), static_cast<const Component*>(_siblings.group),
                               static_cast<const Component*>(_siblings.layout)})
      stale = stale || (c && c->IsDestroying());
    if (!stale) return _siblings;
  }
  _siblings = {};
  for (const auto& c : list) {
    if (c->IsDestroying()) continue;
    Component* p = c.get();
    // The first live component of each kind wins, in list order.
    if (!_siblings.canvas) _siblings.canvas = dynamic_cast<Canvas*>(p);
    if (!_siblings.graphic) _siblings.graphic = dynamic_cast<Graphic*>(p);
    if (!_siblings.mask) _siblings.mask = dynamic_cast<Mask*>(p);
    if (!_siblings.group) _siblings.group = dynamic_cast<CanvasGroup*>(p);
    if (!_siblings.layout) _siblings.layout = dynamic_cast<LayoutGroup*>(p);
  }
  _siblingsCount = list.size();
  _siblingsLast = last;
  return _siblings;
}

// Climbs the Transforms, so unlike ParentRect it passes through objects that have no
// RectTransform.
Canvas* RectTransform::GetCanvas() const {
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (Canvas* c = t->GetGameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

}  // namespace Platform
