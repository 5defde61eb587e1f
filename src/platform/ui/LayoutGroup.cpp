/*
 * Positions the children of a UI element by rewriting their RectTransform fields. Each Arrange
 * gathers the active children, works out slots or cells inside the padding with y pointing down,
 * hands each child to PlaceChild, and records the block size in _contentSize. It runs in canvas
 * units and ignores the children's previous positions.
 */
#include "platform/ui/LayoutGroup.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

void LayoutGroup::ActiveChildren(RectTransform& self, std::vector<RectTransform*>& out) {
  out.clear();
  for (Transform* c : self.GetTransform().Children()) {
    GameObject& go = c->GetGameObject();
    if (!go.ActiveSelf()) continue;
    if (RectTransform* rt = RectTransform::Of(go)) out.push_back(rt);
  }
}

void LayoutGroup::PlaceChild(RectTransform& child, const Vector2& topLeft, const Vector2& size) {
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = size;
  // The anchor is the parent's top-left corner and y points up there, hence the minus sign. With
  // topLeft (10, 20), size (100, 40) and a centred pivot the result is (60, -40).
  child.anchoredPosition = {topLeft.x + size.x * child.pivot.x, -(topLeft.y + size.y * (1 - child.pivot.y))};
}

Vector2 LayoutGroup::AlignmentFactor() const {
  int a = std::clamp(childAlignment, 0, 8);
  // Alignment 5 is column 2, row 1, giving (1, 0.5): right edge, middle.
  return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

void LinearLayoutGroup::Arrange(RectTransform& self, const Vector2& size) {
  ActiveChildren(self, _children);
  // Indexes into Vector2, so one body serves both rows (x) and columns (y).
  const int main = _vertical ? 1 : 0, cross = 1 - main;
  const Vector2 area{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
  const size_t n = _children.size();
  const float gaps = n > 1 ? spacing * static_cast<float>(n - 1) : 0;

  float total = gaps;
  for (RectTransform* c : _children) total += c->sizeDelta[main];
  const float freeSpace = std::max(0.0f, area[main] - total);
  // With area 320, spacing 20 and children of 100 and 50, the free space is 150 and each share 75,
  // so the slots are 175 and 125. With controlChildSize both slots are 150 instead.
  const float share = (forceExpand && n > 0) ? freeSpace / static_cast<float>(n) : 0;
  const float equalSlot = n > 0 ? std::max(0.0f, (area[main] - gaps) / static_cast<float>(n)) : 0;

  float used = gaps, crossExtent = 0;
  for (RectTransform* c : _children) {
    float slot = (forceExpand && controlChildSize) ? equalSlot : c->sizeDelta[main] + share;
    used += slot;
    crossExtent = std::max(crossExtent, controlCrossSize ? area[cross] : c->sizeDelta[cross]);
  }
  const Vector2 align = AlignmentFactor();
  // Children that overflow the area start at its leading edge whatever the alignment.
  float cursor = std::max(0.0f, area[main] - used) * align[main];

  for (RectTransform* c : _children) {
    Vector2 childSize = c->sizeDelta;
    // Must match the slot formula of the loop above, or the cursor would drift from the extent
    // summed in used.
    float slot = (forceExpand && controlChildSize) ? equalSlot : c->sizeDelta[main] + share;
    if (forceExpand && controlChildSize) childSize[main] = slot;
    if (controlCrossSize) childSize[cross] = area[cross];
    Vector2 topLeft;
    topLeft[main] = cursor + (slot - childSize[main]) * 0.5f;
    topLeft[cross] = (area[cross] - childSize[cross]) * align[cross];
    PlaceChild(*c, topLeft + Vector2{padding.left, padding.top}, childSize);
    cursor += slot + spacing;
  }
  Vector2 content;
  content[main] = used;
  content[cross] = crossExtent;
  _contentSize = content + Vector2{padding.left + padding.right, padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange(RectTransform& self, const Vector2& size) {
  ActiveChildren(self, _children);
  const Vector2 area{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
  const int n = static_cast<int>(_children.size());
  const int count = std::max(1, constraintCount);
  int columns = 1;
  if (constraint == Constraint::FixedColumnCount) {
    columns = count;
  } else if (constraint == Constraint::FixedRowCount) {
    // Rounds up: 7 children in 3 rows need 3 columns.
    columns = std::max(1, (n + count - 1) / count);
  } else {
    float step = cellSize.x + spacing.x;
    // The last column has no gap after it, so one spacing is added to the area first: (320 + 10) /
    // (100 + 10) gives 3. The small constant keeps rounding error from losing a column that just
    // fits.
    columns = step > 0 ? std::max(1, static_cast<int>(std::floor((area.x + spacing.x + 1e-3f) / step))) : 1;
  }
  // The block is aligned by the columns really occupied, so two children in a five-column grid
  // still centre as a pair.
  const int usedColumns = std::max(1, std::min(columns, n));
  const int rows = n > 0 ? (n + columns - 1) / columns : 0;
  const Vector2 block{static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x,
                      rows > 0 ? static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y : 0};
  const Vector2 offset = glm::max(area - block, Vector2{0, 0}) * AlignmentFactor();
  for (int i = 0; i < n; ++i) {
    int col = i % columns, row = i / columns;
    Vector2 topLeft{padding.left + offset.x + static_cast<float>(col) * (cellSize.x + spacing.x),
                    padding.top + offset.y + static_cast<float>(row) * (cellSize.y + spacing.y)};
    PlaceChild(*_children[static_cast<size_t>(i)], topLeft, cellSize);
  }
  _contentSize = block + Vector2{padding.left + padding.right, padding.top + padding.bottom};
  // Only with equal vertical anchors is sizeDelta.y the height itself; otherwise it is added to
  // the distance between the anchors.
  if (heightFollowsRows && self.anchorMin.y == self.anchorMax.y) self.sizeDelta.y = _contentSize.y;
}

}  // namespace Platform
