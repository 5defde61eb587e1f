#pragma once
// Arrange the active children of an element in a row, a column or a grid.
// The UI arranges them at each layout pass, before placing them: each
// child's anchors and pivot-relative position are rewritten (anchored to the
// top-left corner of the padded area), so set sizes, not positions, on them.
// Children that are inactive take no slot.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Platform {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  LayoutGroup() { SetFrameHooks(0); }
  Padding padding;
  // Where the block of children sits when smaller than the area: 0..8, rows
  // top, middle, bottom; columns left, centre, right.
  int childAlignment = 0;

  // Rewrites the children's rect fields for a container of `size` canvas units.
  virtual void Arrange(RectTransform& self, const Vector2& size) = 0;
  // Size of the arranged block plus padding, after the last Arrange.
  [[nodiscard]] Vector2 ContentSize() const noexcept { return _contentSize; }

 protected:
  static void ActiveChildren(RectTransform& self, std::vector<RectTransform*>& out);
  // Places a child of `size` with its top-left corner at `topLeft` (offset from the top-left, y down).
  static void PlaceChild(RectTransform& child, const Vector2& topLeft, const Vector2& size);
  [[nodiscard]] Vector2 AlignmentFactor() const;
  Vector2 _contentSize{0, 0};
  std::vector<RectTransform*> _children;  // reused between passes
};

// A row (horizontal) or column (vertical).
class LinearLayoutGroup : public LayoutGroup {
 public:
  explicit LinearLayoutGroup(bool vertical) : _vertical(vertical) {}
  float spacing = 0;
  // Along the row/column: with forceExpand the children share the free
  // space; with controlSize as well, they are resized to their share
  // (equal shares), else they keep their size and are centred in it.
  bool controlChildSize = false;
  bool forceExpand = false;
  // Across: resize children to the full padded width (column) or height (row).
  bool controlCrossSize = false;

  void Arrange(RectTransform& self, const Vector2& size) override;

 private:
  bool _vertical;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

// Cells of one size in rows from the top-left, left to right.
class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  // The element's height follows its rows (plus padding), for scrolled
  // content: give it a top pivot and equal vertical anchors so it grows
  // downwards; the new height holds from the next layout pass.
  bool heightFollowsRows = false;

  void Arrange(RectTransform& self, const Vector2& size) override;
};

}  // namespace Platform
