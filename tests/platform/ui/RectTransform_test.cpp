#include <array>

#include "UiFixture.h"
#include "platform/ui/SafeAreaFitter.h"

namespace Platform::Testing {
namespace {

class RectTransformTest : public UiFixture {};

struct AnchorCase {
  const char* name;
  int screenW, screenH;
  float match;
  Vector2 anchorMin, anchorMax, pivot, position, size;
  Rect expected;  // screen pixels
};

TEST_F(RectTransformTest, AnchoringFollowsTheScreenAtTwoResolutions) {
  const AnchorCase cases[] = {
      // 540x960 is the reference halved: everything halves.
      {"top-right corner, half scale", 540, 960, 0, {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {430, 895, 100, 50}},
      // 1080x2400 matched on width: scale 1, the canvas grows taller, the corner follows the top.
      {"top-right corner, taller screen", 1080, 2400, 0, {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {860, 2270, 200, 100}},
      // Matched on height the same screen scales by 2400/1920 = 1.25.
      {"centre, matched on height", 1080, 2400, 1, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {415, 1137.5f, 250, 125}},
      {"stretched with insets", 540, 960, 0, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {10, 10, 520, 940}},
      {"bottom bar", 1080, 2400, 0, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 150}, {0, 10, 1080, 150}},
  };
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine->GetInput().SetScreenSize(c.screenW, c.screenH);
    canvas->matchWidthOrHeight = c.match;
    RectTransform* rt = Element(c.name, nullptr, c.size, c.position);
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    ExpectRectNear(rt->ScreenRect(), c.expected);
    // The layout pass places it where the on-demand query does.
    ui->Layout();
    Image* probe = rt->GetGameObject().AddComponent<Image>();
    ui->Layout();
    EXPECT_EQ(ui->Raycast(c.expected.Center()), &rt->GetGameObject());
    probe->raycastTarget = false;
    engine->DestroyImmediate(&rt->GetGameObject());
  }
}

TEST_F(RectTransformTest, WorldCornersAndLocalRectOfANestedScaledElement) {
  RectTransform* panel = Element("Panel", nullptr, {400, 400});
  panel->GetTransform().SetLocalScale({2, 2, 1});
  RectTransform* child = Element("Child", &panel->GetGameObject(), {100, 50}, {50, 0});
  // Panel: 800x800 canvas units centred at (540, 960); child offset 50*2, size doubled.
  std::array<Vector2, 4> corners;
  child->GetWorldCorners(corners);
  const float s = 0.5f;  // canvas to pixels on 540x960
  EXPECT_NEAR(corners[0].x, (540 + 100 - 100) * s, 1e-3f);
  EXPECT_NEAR(corners[0].y, (960 - 50) * s, 1e-3f);
  EXPECT_NEAR(corners[1].y, (960 + 50) * s, 1e-3f);
  EXPECT_NEAR(corners[2].x, (540 + 100 + 100) * s, 1e-3f);
  EXPECT_NEAR(corners[3].y, corners[0].y, 1e-3f);
  // The local rectangle ignores the inherited scale.
  ExpectRectNear(child->GetRect(), {-50, -25, 100, 50});
}

TEST_F(RectTransformTest, SetSizeAndOffsetsUnderStretchedAnchors) {
  RectTransform* rt = Element("Bar", nullptr, {0, 0});
  rt->anchorMin = {0, 0.5f};
  rt->anchorMax = {1, 0.5f};
  rt->SetSize({500, 80});
  EXPECT_NEAR(rt->GetRect().width, 500, 1e-3f);
  EXPECT_NEAR(rt->sizeDelta.x, 500 - 1080, 1e-3f);
  rt->SetOffsets({10, -40}, {-30, 40});
  ExpectRectNear(rt->GetRect(), {-520, -40, 1040, 80});
  EXPECT_EQ(rt->OffsetMin(), (Vector2{10, -40}));
  EXPECT_EQ(rt->OffsetMax(), (Vector2{-30, 40}));
}

TEST_F(RectTransformTest, SafeAreaFitterKeepsContentOutOfTheNotch) {
  // A 1080x2400 phone with a 100 px notch on top and a 60 px gesture bar.
  engine->GetInput().SetScreenSize(1080, 2400);
  ui->SetSafeArea(Rect{0, 60, 1080, 2240});
  RectTransform* safe = Element("Safe", nullptr, {10, 10});
  safe->GetGameObject().AddComponent<SafeAreaFitter>();
  RectTransform* header = Element("Header", &safe->GetGameObject(), {0, 120});
  header->anchorMin = {0, 1};
  header->anchorMax = {1, 1};
  header->pivot = {0.5f, 1};
  ui->Layout();
  ExpectRectNear(safe->ScreenRect(), {0, 60, 1080, 2240});
  ExpectRectNear(header->ScreenRect(), {0, 2300 - 120, 1080, 120});

  // The fitter follows a change (rotation, a different device) at the next pass.
  ui->SetSafeArea(Rect{0, 0, 1080, 2300});
  ui->Layout();
  EXPECT_NEAR(header->ScreenRect().Max().y, 2300, 1e-3f);

  // An area larger than the screen is clipped to it.
  ui->SetSafeArea(Rect{-50, -50, 4000, 4000});
  ExpectRectNear(ui->SafeArea(), {0, 0, 1080, 2400});
}

TEST(CanvasScale, ConstantPixelSizeAndBadSettings) {
  Engine engine;
  GameObject* go = engine.CreateGameObject("Canvas");
  auto* c = go->AddComponent<Canvas>();
  c->scaleMode = CanvasScaleMode::ConstantPixelSize;
  c->constantScaleFactor = 2;
  EXPECT_FLOAT_EQ(c->ScaleFactor(), 2);
  EXPECT_EQ(c->Size(), (Vector2{270, 480}));
  c->constantScaleFactor = -1;
  EXPECT_FLOAT_EQ(c->ScaleFactor(), 1);
  c->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  c->referenceResolution = {0, 0};
  EXPECT_FLOAT_EQ(c->ScaleFactor(), 1);
  c->referenceResolution = {1080, 1920};
  c->matchWidthOrHeight = std::nanf("");
  EXPECT_FLOAT_EQ(c->ScaleFactor(), 0.5f);
}

}  // namespace
}  // namespace Platform::Testing
