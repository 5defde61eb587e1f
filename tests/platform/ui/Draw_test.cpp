/*
 * Checks what the UI hands to the renderer and how sprites are obtained. The drawing tests build
 * widgets, run a frame and read the command list recorded by the null backend, where order,
 * colour, clip rectangle and fill are plain values. The sprite tests instead fetch pixel data by
 * key, either generated shapes or PNG files under an assets folder, and examine the bytes.
 * Positions in commands are screen pixels, at half the canvas units in which the widgets are
 * sized.
 */
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Sprite.h"

namespace Platform::Testing {
namespace {

class DrawTest : public UiFixture {
 protected:
  // Gives the UI commands of the last frame, so a test runs Frame first and calls this again after
  // another one. The cast by reference throws if the engine uses a different backend.
  const std::vector<UiDrawCommand>& Drawn() {
    return dynamic_cast<NullRenderBackend&>(engine->RenderBackend()).LastFrame().ui;
  }
};

TEST_F(DrawTest, BackToFrontWithGroupAlphaAndMasks) {
  Image* panel = ImageElement("Panel", nullptr, {400, 400});
  panel->color = {1, 0, 0, 1};
  panel->GetGameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  panel->GetGameObject().AddComponent<Mask>();
  Image* inner = ImageElement("Inner", &panel->GetGameObject(), {100, 100});
  inner->color = {0, 1, 0, 0.8f};
  Image* after = ImageElement("After", nullptr, {50, 50});
  Frame();
  const auto& cmds = Drawn();
  // The panel's rectangle, the mask's push, the inner rectangle, the mask's pop and the sibling
  // drawn after it.
  ASSERT_EQ(cmds.size(), 5u);
  EXPECT_EQ(cmds[0].kind, UiDrawCommand::Kind::Rect);
  EXPECT_FLOAT_EQ(cmds[0].color.a, 0.5f);
  EXPECT_EQ(cmds[1].kind, UiDrawCommand::Kind::PushMask);
  // The panel is 400 canvas units, hence 200 px, around the screen centre (270, 480): 270 - 100 =
  // 170 and 480 - 100 = 380.
  EXPECT_EQ(cmds[1].min, (Vector2{170, 380}));
  EXPECT_EQ(cmds[1].max, (Vector2{370, 580}));
  EXPECT_FLOAT_EQ(cmds[2].color.g, 1);
  // The group's alpha multiplies down to children: 0.8 * 0.5 = 0.4. The sibling outside the group
  // keeps its own colour.
  EXPECT_FLOAT_EQ(cmds[2].color.a, 0.4f);
  EXPECT_EQ(cmds[3].kind, UiDrawCommand::Kind::PopMask);
  EXPECT_EQ(cmds[4].color, after->color);

  // A hidden mask graphic still clips.
  panel->GetGameObject().GetComponent<Mask>()->showMaskGraphic = false;
  Frame();
  // Only the panel's own rectangle goes; push, child, pop and the sibling remain.
  ASSERT_EQ(Drawn().size(), 4u);
  EXPECT_EQ(Drawn()[0].kind, UiDrawCommand::Kind::PushMask);
}

TEST_F(DrawTest, NestedCanvasDrawsOnceInItsParentsOrder) {
  ImageElement("Under", nullptr, {100, 100});
  RectTransform* holder = Element("Screen", nullptr, {10, 10});
  // An order of 50 would lift a root canvas above its neighbours. Nested, it must not: the blue
  // image still comes between the two siblings, and the count of three shows it is not drawn a
  // second time as a canvas of its own.
  holder->GetGameObject().AddComponent<Canvas>()->sortingOrder = 50;
  ImageElement("Inside", &holder->GetGameObject(), {100, 100})->color = {0, 0, 1, 1};
  ImageElement("Over", nullptr, {100, 100})->color = {0, 1, 0, 1};
  Frame();
  const auto& cmds = Drawn();
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[1].color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(cmds[2].color, (Color{0, 1, 0, 1}));
}

TEST_F(DrawTest, FillAndPreserveAspectOfAGeneratedSprite) {
  Image* bar = ImageElement("Bar", nullptr, {400, 100});
  bar->SetSprite("shape:rounded");
  bar->fillMethod = FillMethod::Horizontal;
  bar->SetFillAmount(0.25f);
  bar->SetFillAmount(std::nanf(""));  // refused
  bar->SetFillAmount(3);              // clamped
  // Shows the clamp of 3 to 1. The fill is then set back to 0.25, the value expected in the draw
  // command.
  EXPECT_FLOAT_EQ(bar->FillAmount(), 1);
  bar->SetFillAmount(0.25f);
  Image* icon = ImageElement("Icon", nullptr, {400, 100}, {0, 300});
  icon->SetSprite("shape:circle");
  icon->preserveAspect = true;
  Frame();
  const auto& cmds = Drawn();
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].kind, UiDrawCommand::Kind::Image);
  EXPECT_EQ(cmds[0].texture, "shape:rounded");
  EXPECT_EQ(cmds[0].fillMethod, 1);
  EXPECT_FLOAT_EQ(cmds[0].fillAmount, 0.25f);
  // Square sprite in a 200x50 px box: 50x50, centred.
  EXPECT_NEAR(cmds[1].max.x - cmds[1].min.x, 50, 1e-3f);
  EXPECT_NEAR(cmds[1].min.x, 270 - 25, 1e-3f);

  auto sprite = Sprites::Get("shape:circle");
  ASSERT_TRUE(sprite);
  // Four bytes per pixel, so byte 3 is the alpha of the first pixel, and a pixel's alpha sits at
  // (row * size + column) * 4 + 3.
  EXPECT_EQ(sprite->rgba.size(), static_cast<size_t>(Sprites::kShapeSize * Sprites::kShapeSize * 4));
  EXPECT_EQ(sprite->rgba[3], 0);  // a corner is transparent
  size_t centre = static_cast<size_t>((Sprites::kShapeSize / 2 * Sprites::kShapeSize + Sprites::kShapeSize / 2) * 4 + 3);
  EXPECT_EQ(sprite->rgba[centre], 255);
  EXPECT_FALSE(Sprites::Get("shape:dodecahedron"));
}

TEST(IconShapes, EachIconShapeInksItsOutlineAndLeavesItsOpeningsClear) {
  // Points in [-1, 1] with y up, as the shape is drawn.
  struct Case {
    const char* key;
    std::vector<std::pair<float, float>> inked, clear;
  };
  // The gear's points (0.85, 0) and (0.785, 0.325) are both about 0.85 from the middle, so only
  // the angle tells a tooth from a gap.
  const Case cases[] = {
      {"shape:shield", {{0, 0.5f}, {-0.7f, 0.3f}, {0, -0.85f}}, {{-0.7f, -0.8f}, {0.7f, -0.8f}, {0, 0.95f}}},
      {"shape:gear", {{0.5f, 0}, {0.85f, 0}, {0, -0.85f}}, {{0, 0}, {0.785f, 0.325f} /* between teeth */, {0.95f, 0.95f}}},
      {"shape:arrow",
       {{-0.58f, 0}, {0, -0.58f}, {0.58f, 0}, {0.18f, 0.58f} /* the head */},
       {{0, 0}, {-0.29f, 0.5f} /* the opening */, {0.95f, -0.95f}}},
  };
  auto alphaAt = [](const Sprite& sprite, float x, float y) {
    // Maps x from [-1, 1] to a column: 0 lands on the middle one, and 1 would land one past the
    // end, hence the clamp.
    const int col = std::clamp(static_cast<int>((x + 1) / 2 * Sprites::kShapeSize), 0, Sprites::kShapeSize - 1);
    // Rows run downwards while y runs up, so y is flipped: y = 0.5 falls a quarter of the way
    // down.
    const int row = std::clamp(static_cast<int>((1 - y) / 2 * Sprites::kShapeSize), 0, Sprites::kShapeSize - 1);
    return sprite.rgba[static_cast<size_t>((row * Sprites::kShapeSize + col) * 4 + 3)];
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto sprite = Sprites::Get(c.key);
    ASSERT_TRUE(sprite);
    // The limits of 200 and 50 leave room for soft edges without letting a half-covered pixel pass
    // as either.
    for (auto [x, y] : c.inked) EXPECT_GT(alphaAt(*sprite, x, y), 200) << x << ", " << y;
    for (auto [x, y] : c.clear) EXPECT_LT(alphaAt(*sprite, x, y), 50) << x << ", " << y;
  }
}

TEST_F(DrawTest, MissingSpriteLeavesAnEmptyWidgetThatStillBlocks) {
  Image* broken = ImageElement("Broken", nullptr, {200, 200});
  broken->SetSprite("UI/DoesNotExist");
  Frame();
  EXPECT_TRUE(broken->IsMissing());
  EXPECT_TRUE(Drawn().empty());
  // Hit testing goes by the widget's rectangle, so a missing picture does not open a hole to what
  // lies behind.
  EXPECT_EQ(ui->Raycast({270, 480}), &broken->GetGameObject());
  // Unsafe paths are refused the same way.
  broken->SetSprite("../../etc/passwd");
  Frame();
  EXPECT_TRUE(broken->IsMissing());
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(DrawTest, PngSpriteFromTheAssets) {
  auto dir = std::filesystem::temp_directory_path() / "vantage_ui_png_test";
  std::filesystem::create_directories(dir / "UI");
  const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 128};  // 2x1: red, half-transparent blue
  ASSERT_TRUE(stbi_write_png((dir / "UI" / "dot.png").string().c_str(), 2, 1, 4, pixels, 8));
  {
    // The inner scope closes the stream, so the bytes are on disk before the sprite is loaded.
    std::ofstream bad(dir / "UI" / "bad.png", std::ios::binary);
    bad << "not a png";
  }
  // Assigning a new engine directly would construct it while the old one still exists; the reset
  // keeps the two from overlapping.
  engine.reset();
  EngineConfig config;
  config.assetsRoot = dir;
  engine = std::make_unique<Engine>(config);  // no UI yet: the first sprite brings it up
  auto sprite = Sprites::Get("UI/dot");
  auto bad = Sprites::Get("UI/bad");
  // The engine and the folder go before the checks, so a failing assertion below leaves no files
  // behind. The loaded sprite must therefore stay usable without either.
  engine.reset();
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->width, 2);
  EXPECT_EQ(sprite->height, 1);
  EXPECT_FLOAT_EQ(sprite->Aspect(), 2);
  // All eight bytes match the source: the half-transparent blue stays 255 with alpha 128, not
  // scaled by its alpha.
  EXPECT_EQ(sprite->rgba, std::vector<uint8_t>(pixels, pixels + 8));
  EXPECT_FALSE(bad);
}

}  // namespace
}  // namespace Platform::Testing
