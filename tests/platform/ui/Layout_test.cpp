/*
 * Checks where layout groups place their children and how a scroll view moves its content. The
 * group tests build a container with equal children, set the group's fields, run a layout pass and
 * compare rectangles measured from the container's top-left corner in canvas units. The scroll
 * tests send pointer events in screen pixels, at half the canvas scale, and read the content's
 * anchored position. Changed fields take effect at the next layout pass, so each change is
 * followed by one before anything is measured.
 */
#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"

namespace Platform::Testing {
namespace {

class LayoutTest : public UiFixture {
 protected:
  // A 1000x600 container (canvas units) with `n` children of `size`.
  RectTransform* Container(std::vector<RectTransform*>& children, int n, Vector2 size) {
    // Appends to the caller's list, so a test that builds several containers passes a fresh vector
    // each time.
    RectTransform* box = Element("Box", nullptr, {1000, 600});
    for (int i = 0; i < n; ++i) children.push_back(Element("Item" + std::to_string(i), &box->GetGameObject(), size));
    return box;
  }
  // A child's rectangle relative to the container's top-left, y down, canvas units.
  static Rect FromTopLeft(RectTransform& box, RectTransform& child) {
    Rect b = box.ComputePlacement().rect, c = child.ComputePlacement().rect;
    // Placement has y pointing up, so the distance from the top is the difference of the two upper
    // edges; a child flush with the container's top gives 0.
    return {c.x - b.x, b.Max().y - c.Max().y, c.width, c.height};
  }
};

TEST_F(LayoutTest, HorizontalRowWithPaddingSpacingAndAlignment) {
  std::vector<RectTransform*> items;
  RectTransform* box = Container(items, 3, {100, 50});
  auto* row = box->GetGameObject().AddComponent<HorizontalLayoutGroup>();
  // Left, right, top, bottom, as the expected values show: the first child starts at x 10 and y
  // 30.
  row->padding = {10, 20, 30, 40};
  row->spacing = 5;
  row->childAlignment = 0;  // upper-left
  ui->Layout();
  ExpectRectNear(FromTopLeft(*box, *items[0]), {10, 30, 100, 50});
  // Each slot is 100 wide plus 5 spacing, so the third child starts at 10 + 2 * 105 = 220.
  ExpectRectNear(FromTopLeft(*box, *items[2]), {220, 30, 100, 50});
  EXPECT_EQ(row->ContentSize(), (Vector2{10 + 310 + 20, 30 + 50 + 40}));

  row->childAlignment = 4;  // middle-centre of the padded area 970x530
  ui->Layout();
  // The padded area is 1000 - 30 by 600 - 70, and the row takes 3 * 100 + 2 * 5 = 310 of its
  // width, which puts the first child at (340, 270).
  ExpectRectNear(FromTopLeft(*box, *items[0]), {10 + (970 - 310) / 2.0f, 30 + (530 - 50) / 2.0f, 100, 50});

  // Inactive children take no slot.
  items[0]->GetGameObject().SetActive(false);
  row->childAlignment = 0;
  ui->Layout();
  // The second child moves from x 115 into the first slot, leaving no gap for the hidden one.
  ExpectRectNear(FromTopLeft(*box, *items[1]), {10, 30, 100, 50});
}

TEST_F(LayoutTest, VerticalColumnExpandsAndControlsSizes) {
  std::vector<RectTransform*> items;
  RectTransform* box = Container(items, 3, {100, 50});
  auto* column = box->GetGameObject().AddComponent<VerticalLayoutGroup>();
  column->spacing = 15;
  column->forceExpand = true;
  column->controlChildSize = true;
  column->controlCrossSize = true;
  ui->Layout();
  // (600 - 2 * 15) / 3 = 190 each, full width.
  ExpectRectNear(FromTopLeft(*box, *items[0]), {0, 0, 1000, 190});
  // One slot and one gap down: 190 + 15 = 205. The third starts at 410 and ends exactly at 600.
  ExpectRectNear(FromTopLeft(*box, *items[1]), {0, 205, 1000, 190});
  ExpectRectNear(FromTopLeft(*box, *items[2]), {0, 410, 1000, 190});
  // A second pass is stable.
  ui->Layout();
  // The group resizes its own children, so a pass that took those sizes as new input could drift;
  // repeating it must change nothing.
  ExpectRectNear(FromTopLeft(*box, *items[2]), {0, 410, 1000, 190});

  // Expanding without control keeps sizes and centres each child in its slot.
  for (auto* i : items) i->sizeDelta = {100, 50};
  column->controlChildSize = false;
  column->controlCrossSize = false;
  // The children were set back to 100x50 beforehand, because the earlier passes had been
  // controlling their sizes.
  ui->Layout();
  // Free space 600 - 150 - 30 = 420, 140 per slot of 190.
  ExpectRectNear(FromTopLeft(*box, *items[1]), {0, 190 + 15 + 70, 100, 50});
}

TEST_F(LayoutTest, GridFillsRowsFromTheTopLeft) {
  struct Case {
    GridLayoutGroup::Constraint constraint;
    int count;
    // The fifth child, index 4, tells the three modes apart: 4 columns give column 0, row 1; 3
    // columns give column 1, row 1; 2 columns give column 0, row 2.
    int expectColumnOfFifth, expectRowOfFifth;
  };
  const Case cases[] = {
      {GridLayoutGroup::Constraint::Flexible, 0, 0, 1},        // 1000 wide: four 200+50 columns
      {GridLayoutGroup::Constraint::FixedColumnCount, 3, 1, 1},
      {GridLayoutGroup::Constraint::FixedRowCount, 5, 0, 2},   // 7 items in 5 rows: 2 columns, rows first
  };
  for (const Case& c : cases) {
    std::vector<RectTransform*> items;
    // The children start at 1x1, so the 200x100 expected below can only come from the grid's cell
    // size.
    RectTransform* box = Container(items, 7, {1, 1});
    auto* grid = box->GetGameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {200, 100};
    grid->spacing = {50, 10};
    grid->constraint = c.constraint;
    grid->constraintCount = c.count;
    ui->Layout();
    ExpectRectNear(FromTopLeft(*box, *items[0]), {0, 0, 200, 100});
    // Neighbouring cells are 250 apart across and 110 down, cell size plus spacing.
    ExpectRectNear(FromTopLeft(*box, *items[4]),
                   {250.0f * static_cast<float>(c.expectColumnOfFifth), 110.0f * static_cast<float>(c.expectRowOfFifth), 200, 100});
    // Removes the box at once, so the next case lays out a single container.
    engine->DestroyImmediate(&box->GetGameObject());
  }
}

TEST_F(LayoutTest, AGridThatFollowsItsRowsGrowsAndShrinksWithThem) {
  std::vector<RectTransform*> items;
  RectTransform* box = Container(items, 7, {1, 1});
  // Anchor and pivot sit on the top edge, so a change of height moves only the bottom of the box.
  box->anchorMin = box->anchorMax = {0.5f, 1};
  box->pivot = {0.5f, 1};
  auto* grid = box->GetGameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {200, 100};
  grid->spacing = {50, 10};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->padding.top = 30;
  grid->heightFollowsRows = true;
  ui->Layout();
  // Seven cells in three columns need three rows: 30 + 300 + 20 = 350.
  EXPECT_FLOAT_EQ(box->sizeDelta.y, 30 + 3 * 100 + 2 * 10);
  items[6]->GetGameObject().SetActive(false);
  ui->Layout();
  EXPECT_FLOAT_EQ(box->sizeDelta.y, 30 + 2 * 100 + 10) << "inactive cells take no row";
  // Index 5 is column 2, row 1: x = 2 * 250 = 500 and y = 30 + 110 = 140.
  ExpectRectNear(FromTopLeft(*box, *items[5]), {500, 140, 200, 100});
  grid->heightFollowsRows = false;
  items[6]->GetGameObject().SetActive(true);
  ui->Layout();
  // Seven active cells would again need 350, but the height stays at the 240 left by the previous
  // pass.
  EXPECT_FLOAT_EQ(box->sizeDelta.y, 30 + 2 * 100 + 10) << "off: the height is the author's";
}

TEST_F(LayoutTest, ScrollViewDragsContentWithinBounds) {
  RectTransform* view = Element("View", nullptr, {400, 400});
  view->GetGameObject().AddComponent<Image>();
  RectTransform* content = Element("Content", &view->GetGameObject(), {400, 1000});
  // Hung from the view's top edge, the content has an anchored y of 0 at the top of the list and
  // grows as the list scrolls down. The range is 1000 - 400 = 600.
  content->anchorMin = content->anchorMax = {0.5f, 1};
  content->pivot = {0.5f, 1};
  auto* scroll = view->GetGameObject().AddComponent<ScrollRect>();
  scroll->content = content;
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);

  // Drag up by 100 px = 200 canvas units at half scale.
  Down({270, 480});
  Frame();
  MoveTo({270, 530});
  Frame();
  MoveTo({270, 580});
  Frame();
  Up({270, 580});
  Frame();
  // The full 200 units arrive, so no distance is lost to the threshold that separates a drag from
  // a tap.
  EXPECT_NEAR(content->anchoredPosition.y, 200, 1e-3f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 200.0f / 600.0f, 1e-4f);

  // Far past the end: clamped to the bottom, then the top.
  scroll->ScrollBy({0, 5000});
  // A positive step moves the content up, towards the end of the list, and stops at 600, where the
  // normalized position is 0.
  EXPECT_NEAR(content->anchoredPosition.y, 600, 1e-3f);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
  scroll->ScrollBy({0, -5000});
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-3f);
  scroll->ScrollBy({std::nanf(""), 0});
  // A NaN step is refused as a whole. Let in, it would spread to the position, and clamping does
  // not reliably remove it.
  EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-3f);
}

TEST_F(LayoutTest, DraggingAListDoesNotPressItsButtons) {
  RectTransform* view = Element("View", nullptr, {400, 400});
  view->GetGameObject().AddComponent<Image>();
  RectTransform* content = Element("Content", &view->GetGameObject(), {400, 1000});
  content->anchorMin = content->anchorMax = {0.5f, 1};
  content->pivot = {0.5f, 1};
  auto* scroll = view->GetGameObject().AddComponent<ScrollRect>();
  scroll->content = content;
  RectTransform* cell = Element("Cell", &content->GetGameObject(), {400, 200});
  cell->anchorMin = cell->anchorMax = {0.5f, 1};
  cell->pivot = {0.5f, 1};
  cell->GetGameObject().AddComponent<Image>();
  auto* button = cell->GetGameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  // The cell is the top half of the 200 px view: screen y 480..580.
  Down({270, 560});
  Frame();
  MoveTo({270, 600});  // 40 px: a drag, not a tap
  Frame();
  Up({270, 600});
  Frame();
  EXPECT_EQ(clicks, 0);
  // 40 px are 80 canvas units. The cell now covers screen y 520 to 620, so the second press at 560
  // still lands on it.
  EXPECT_NEAR(content->anchoredPosition.y, 80, 1e-3f);
  EXPECT_FALSE(button->IsPressed());

  // A small wobble under the threshold still clicks.
  Down({270, 560});
  Frame();
  // Three pixels each way stay below the drag threshold, so the button keeps its press and the
  // release counts as a click.
  MoveTo({273, 563});
  Frame();
  Up({273, 563});
  Frame();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Platform::Testing
