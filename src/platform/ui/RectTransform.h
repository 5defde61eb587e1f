#pragma once
// Placement of a UI element inside its parent's rectangle. It sits beside the
// object's Transform: the hierarchy and the local scale come from the
// Transform (scale applies about the pivot, to this element and its
// children); position and size come from here. Units are canvas units; the
// canvas scale turns them into screen pixels (origin bottom-left).
//
// With the parent's rectangle P, the anchors mark two points inside P
// (anchorMin, anchorMax as fractions of P). The element's size is the
// distance between them plus sizeDelta; its pivot sits at the anchors'
// pivot-weighted point plus anchoredPosition.
#include <array>

#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"

namespace Platform {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class Mask;

class RectTransform final : public Component {
 public:
  RectTransform() { SetFrameHooks(0); }

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // Fill the parent, inset by `inset` on every side.
  void Stretch(float inset = 0);
  // Edges relative to the anchor points (left-bottom and right-top offsets).
  [[nodiscard]] Vector2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  [[nodiscard]] Vector2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vector2{1, 1} - pivot); }
  void SetOffsets(const Vector2& offsetMin, const Vector2& offsetMax);
  // Changes sizeDelta so the rectangle has this size under the current anchors.
  void SetSize(const Vector2& size);

  // Where the element lies, in canvas units of its canvas, with the scale
  // accumulated from the Transforms above and including it.
  struct Placement {
    Rect rect;
    Vector2 scale{1, 1};
  };
  // The placement of a child of `parent` with these fields.
  [[nodiscard]] Placement PlaceIn(const Placement& parent) const;
  // Computed now from the chain of parents up to the canvas.
  [[nodiscard]] Placement ComputePlacement() const;

  // The rectangle in its own space, relative to the pivot, in canvas units.
  [[nodiscard]] Rect GetRect() const;
  // The rectangle in screen pixels.
  [[nodiscard]] Rect ScreenRect() const;
  // Screen pixels, in order bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(std::array<Vector2, 4>& corners) const;

  [[nodiscard]] RectTransform* ParentRect() const;
  // The rect transform of an object, or null (cheaper than GetComponent).
  [[nodiscard]] static RectTransform* Of(const GameObject& go);

  // The UI components beside this one, looked up again whenever the
  // object's component list changes; the layout pass reads them per frame.
  struct Siblings {
    Canvas* canvas = nullptr;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    CanvasGroup* group = nullptr;
    LayoutGroup* layout = nullptr;
  };
  [[nodiscard]] const Siblings& UiSiblings();
  // The nearest canvas at or above this element, or null.
  [[nodiscard]] Canvas* GetCanvas() const;

 private:
  Siblings _siblings;
  size_t _siblingsCount = 0;
  const Component* _siblingsLast = nullptr;
};

}  // namespace Platform
