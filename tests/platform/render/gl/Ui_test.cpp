/*
 * Interface commands are drawn on a 200 x 200 frame and checked by counting the pixels they
 * touched. Without a camera the background keeps alpha 0, so Ink can tell drawn from untouched
 * pixels and sort them by a rectangle. Coordinates start at the bottom left, and commands run in
 * list order, which decides what a mask clips and what covers what. The later tests mix the
 * interface with a 3D scene and with previews, where colour has to be checked instead of alpha.
 */
#include "GlFixture.h"

namespace GlTest {
namespace {

class GlUi : public GlTestBase {
 protected:
  static constexpr int kW = 200, kH = 200;
  // Pixels with any ink, split into inside and outside of [min, max).
  static std::pair<int, int> Ink(const PixelImage& img, Vector2 min, Vector2 max) {
    int in = 0, out = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        if (img.At(x, y)[3] == 0) continue;
        // The upper edges are excluded, so a rectangle from 50 to 100 holds exactly 50 columns and
        // neighbouring rectangles share no pixel.
        bool inside = x >= min.x && x < max.x && y >= min.y && y < max.y;
        (inside ? in : out)++;
      }
    return {in, out};
  }
  static UiDrawCommand Text(std::string text, Vector2 min, Vector2 max, int alignment, bool wrap) {
    UiDrawCommand c;
    c.kind = UiDrawCommand::Kind::Text;
    c.text = std::move(text);
    c.min = min;
    c.max = max;
    c.alignment = alignment;
    c.wrap = wrap;
    c.fontSize = 20;
    return c;
  }
  // Draws a red 100 x 100 square whose visible share is set by `amount`; `method` and `origin`
  // choose which part stays.
  static UiDrawCommand FilledImage(int method, int origin, float amount) {
    UiDrawCommand c;
    c.kind = UiDrawCommand::Kind::Image;
    c.min = {50, 50};
    c.max = {150, 150};
    c.color = {1, 0, 0, 1};
    c.fillMethod = method;
    c.fillOrigin = origin;
    c.fillAmount = amount;
    return c;
  }
};

TEST_F(GlUi, TextHasInkInsideItsRectangleAndNoneOutside) {
  struct Case {
    const char* text;
    int alignment;
    bool wrap;
  };
  Vector2 min{40, 60}, max{160, 140};
  // The long texts do not fit the 120 x 80 box, wrapped or not, so they pass only if the overflow
  // is clipped. The last case holds characters outside ASCII.
  for (Case c : {Case{"Tap to shoot", 4, true}, Case{"Top left", 0, true}, Case{"Bottom right", 8, true},
                 Case{"A line far too long for its box that has to wrap and then overflow at the bottom", 4, true},
                 Case{"One long line without wrapping at all", 3, false}, Case{"Ünïcödé €", 4, true}}) {
    FrameData f = UiFrame(kW, kH);
    f.ui.push_back(Text(c.text, min, max, c.alignment, c.wrap));
    auto [in, out] = Ink(Draw(f), min, max);
    EXPECT_GT(in, 50) << c.text;
    EXPECT_EQ(out, 0) << c.text;
  }
}

TEST_F(GlUi, TextAlignmentPlacesInkInTheRightCorner) {
  Vector2 min{0, 0}, max{200, 200};
  FrameData f = UiFrame(kW, kH);
  f.ui.push_back(Text("Hi", min, max, 0, true));  // top left
  // The box is the whole frame, so ink confined to this 60 x 50 corner comes from the alignment
  // and not from clipping.
  auto [topLeft, elsewhere] = Ink(Draw(f), {0, 150}, {60, 200});
  EXPECT_GT(topLeft, 20);
  EXPECT_EQ(elsewhere, 0);
  f.ui[0].alignment = 8;  // bottom right
  auto [bottomRight, rest] = Ink(Draw(f), {140, 0}, {200, 50});
  EXPECT_GT(bottomRight, 20);
  EXPECT_EQ(rest, 0);
}

TEST_F(GlUi, ImageFillColoursThatShareOfItsRectangle) {
  struct Case {
    int method, origin;
    Vector2 litMin, litMax;  // the half that must be coloured
  };
  // At half fill, method 1 keeps the left or right half and method 2 the bottom or top, by origin.
  // Method 3 keeps the left half from origin 0 and the right half from origin 2.
  for (Case c : {Case{1, 0, {50, 50}, {100, 150}}, Case{1, 1, {100, 50}, {150, 150}},
                 Case{2, 0, {50, 50}, {150, 100}}, Case{2, 1, {50, 100}, {150, 150}},
                 Case{3, 0, {50, 50}, {100, 150}}, Case{3, 2, {100, 50}, {150, 150}}}) {
    FrameData f = UiFrame(kW, kH);
    f.ui.push_back(FilledImage(c.method, c.origin, 0.5f));
    PixelImage img = Draw(f);
    auto [in, out] = Ink(img, c.litMin, c.litMax);
    // Antialiasing-free edges: at most one pixel row of slack along the cut.
    EXPECT_NEAR(in, 50 * 100, 100) << c.method << "/" << c.origin;
    EXPECT_LE(out, 100) << c.method << "/" << c.origin;
  }
  FrameData full = UiFrame(kW, kH);
  full.ui.push_back(FilledImage(1, 0, 1.0f));
  // Full and empty fills have no cut edge, so their counts must be exact: 10,000 pixels and none.
  EXPECT_EQ(Ink(Draw(full), {50, 50}, {150, 150}).first, 100 * 100);
  full.ui[0].fillAmount = 0;
  EXPECT_EQ(Ink(Draw(full), {50, 50}, {150, 150}).first, 0);
}

TEST_F(GlUi, MasksClipToTheIntersectionOfOpenMasks) {
  FrameData f = UiFrame(kW, kH);
  UiDrawCommand outer = Ui(UiDrawCommand::Kind::PushMask, {20, 20}, {120, 120});
  UiDrawCommand inner = Ui(UiDrawCommand::Kind::PushMask, {60, 0}, {200, 100});
  UiDrawCommand pop = Ui(UiDrawCommand::Kind::PopMask);
  UiDrawCommand rect = Ui(UiDrawCommand::Kind::Rect, {0, 0}, {200, 200}, {0, 1, 0, 1});
  // The order matters: both masks are open when the rectangle is drawn, and each push has its pop.
  // The masks overlap from (60, 20) to (120, 100), which is 60 x 80 pixels.
  f.ui = {outer, inner, rect, pop, pop};
  auto [in, out] = Ink(Draw(f), {60, 20}, {120, 100});
  EXPECT_EQ(in, 60 * 80);
  EXPECT_EQ(out, 0);
  // After the masks close, drawing is unclipped again.
  f.ui.push_back(rect);
  // This rectangle comes after both pops, so a mask left open would keep it from filling all
  // 40,000 pixels.
  EXPECT_EQ(Ink(Draw(f), {0, 0}, {200, 200}).first, 200 * 200);
}

TEST_F(GlUi, GeneratedShapesDrawAsTheirShapeInTheWidgetsColour) {
  FrameData f = UiFrame(kW, kH);
  UiDrawCommand star = Ui(UiDrawCommand::Kind::Image, {50, 50}, {150, 150}, {1, 0.8f, 0, 1});
  star.texture = "shape:star";
  f.ui.push_back(star);
  PixelImage img = Draw(f);
  // Rows count upwards, so (100, 140) is 10 pixels below the square's top edge. It is filled if a
  // point of the star faces up, which also checks that the shape is not upside down.
  auto centre = img.At(100, 100), corner = img.At(55, 145), belowTheTopPoint = img.At(100, 140);
  EXPECT_GT(centre[0], 200);
  EXPECT_GT(centre[1], 150);
  EXPECT_LT(centre[2], 60);
  EXPECT_GT(belowTheTopPoint[0], 200);
  EXPECT_EQ(corner[3], 0) << "outside the star nothing is drawn";
  // The "shape:" name gives a generated image and is not counted as a missing texture.
  EXPECT_EQ(backend->Textures().MissingCount(), 0u);
}

TEST_F(GlUi, MissingSpriteDrawsMagenta) {
  FrameData f = UiFrame(kW, kH);
  UiDrawCommand c = FilledImage(0, 0, 1);
  // Blue, so that magenta cannot come from the widget's own colour.
  c.color = {0, 0, 1, 1};
  c.texture = "Sprites/NoSuchSprite";
  f.ui.push_back(c);
  EXPECT_TRUE(IsMagenta(Draw(f).At(100, 100)));
}

TEST_F(GlUi, UiDrawsOverTheScene) {
  FrameData f = SceneFrame(kW, kH);
  Material red = Flat("Red", {1, 0, 0, 1});
  f.items.push_back(Item(Mesh::Builtin(BuiltinMesh::Cube).get(), &red, TRS({0, 0, 2}, QuatIdentity, Vec3::One)));
  // The cube's face covers about 58 pixels either side of the centre, so this rectangle lies
  // wholly on it and red below 5 means it hides the cube fully.
  f.ui.push_back(Ui(UiDrawCommand::Kind::Rect, {90, 90}, {110, 110}, {0, 1, 0, 1}));
  PixelImage img = Draw(f);
  EXPECT_GT(img.At(100, 100)[1], 250);
  EXPECT_LT(img.At(100, 100)[0], 5);
}

// A preview of a red cube in the card (50, 50)-(150, 150), cut to its left
// half, over a world whose blue wall stands right in front of the camera.
// The card's camera sees 100 units across: the cube, 60 wide, covers the
// card's middle.
// A screen drawn at half its pixels: the same picture at half the size, the
// frame's coordinates (a mask's too) scaled with it.
TEST_F(GlUi, AScaledScreenDrawsTheFrameAtItsShareOfThePixels) {
  // Replaces the fixture's backend with one that draws at a scale of 0.5. The new one is built
  // before the old one is destroyed, both on the shared context.
  backend = std::make_unique<Gl::GlRenderBackend>(Gl::GlBackendOptions{{}, {}, 0.5f});
  FrameData f = UiFrame(kW, kH);
  f.ui = {Ui(UiDrawCommand::Kind::PushMask, {20, 20}, {120, 120}),
          Ui(UiDrawCommand::Kind::Rect, {60, 0}, {200, 100}, {0, 1, 0, 1}), Ui(UiDrawCommand::Kind::PopMask)};
  const PixelImage img = Draw(f);
  ASSERT_EQ(img.width, kW / 2);
  ASSERT_EQ(img.height, kH / 2);
  // Mask and rectangle overlap from (60, 20) to (120, 100) in frame units, which halves to (30,
  // 10) to (60, 50). A mask left unscaled would change the count of 1,200.
  auto [in, out] = Ink(img, {30, 10}, {60, 50});
  EXPECT_EQ(in, 30 * 40);
  EXPECT_EQ(out, 0);
}

TEST_F(GlUi, APreviewDrawsItsModelInsideItsClipOverTheWorld) {
  FrameData f = SceneFrame(kW, kH);
  Material blue = Flat("Blue", {0, 0, 1, 1});
  Material red = Flat("Red", {1, 0, 0, 1});
  // The wall's face is at z = 0.95 and fills the view. The model must show in front of it whatever
  // depth the world has written.
  f.items.push_back(Item(Mesh::Builtin(BuiltinMesh::Cube).get(), &blue, TRS({0, 0, 1}, QuatIdentity, {5, 5, 0.1f})));
  UiPreview p;
  p.viewportMin = p.clipMin = {50, 50};
  p.viewportMax = {150, 150};
  p.clipMax = {100, 150};
  // 100 units across a 100-pixel viewport make one unit one pixel. The depth range reaches to both
  // sides of the origin, so the whole cube fits in it.
  p.camera.projection = glm::orthoLH_NO(-50.0f, 50.0f, -50.0f, 50.0f, -1000.0f, 1000.0f);
  p.camera.position = {0, 0, -1000};
  // A range in f.previewItems, not in f.items. The command further down picks this preview by its
  // index in f.previews.
  p.firstItem = 0;
  p.itemCount = 1;
  f.previews.push_back(p);
  f.previewItems.push_back(Item(Mesh::Builtin(BuiltinMesh::Cube).get(), &red, TRS({0, 0, 0}, QuatIdentity, Vector3(60))));
  UiDrawCommand cmd = Ui(UiDrawCommand::Kind::Preview, p.viewportMin, p.viewportMax);
  cmd.preview = 0;
  f.ui.push_back(cmd);
  PixelImage img = Draw(f);
  int inside = 0, stray = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (!IsReddish(img.At(x, y))) continue;
      (x >= 70 && x < 100 && y >= 70 && y < 130 ? inside : stray)++;
    }
  EXPECT_GT(inside, 30 * 60 * 9 / 10) << "the cube's left half shows in front of the wall";
  EXPECT_EQ(stray, 0) << "nothing beyond the clip";
  // The unclipped cube would reach this pixel, so blue here proves the cut.
  EXPECT_TRUE(IsBluish(img.At(120, 100))) << "the right half of the card keeps the world";

  // UI drawn after the preview covers it; the preview alone needs no UI quads.
  f.ui.push_back(Ui(UiDrawCommand::Kind::Rect, {80, 90}, {90, 110}, {0, 1, 0, 1}));
  img = Draw(f);
  EXPECT_GT(img.At(85, 100)[1], 250);
  // Left of the new rectangle the preview is still there.
  EXPECT_TRUE(IsReddish(img.At(75, 100)));
}

}  // namespace
}  // namespace GlTest
