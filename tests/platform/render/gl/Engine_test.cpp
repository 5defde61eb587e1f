/*
 * Renders through the real OpenGL backend and judges the pixels read back: a scene seen by the
 * main camera, textures looked up by name, and the last glyphs of UI labels. Each test skips
 * itself when no shared window, and so no context, is available. Where the engine owns the
 * backend, the test keeps a raw pointer for reading pixels and swaps in a null backend at the end.
 */
#include "GlFixture.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace GlTest {
namespace {

TEST(GlEngine, TheEnginesSceneIsDrawnFromItsMainCamera) {
  if (!SharedWindow()) GTEST_SKIP() << "no OpenGL context";
  Engine engine;
  auto owned = std::make_unique<Gl::GlRenderBackend>();
  // Ownership moves to the engine on the next line, so this pointer is good only until the backend
  // is replaced.
  Gl::GlRenderBackend* gl = owned.get();
  engine.SetRenderBackend(std::move(owned));
  engine.GetInput().SetScreenSize(90, 160);

  GameObject* cam = engine.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  cam->GetTransform().SetPosition({0, 0, -5});
  // Both sky colours are the same, so the corner pixel checked below does not depend on where the
  // gradient falls.
  engine.Rendering().settings.skyTop = engine.Rendering().settings.skyHorizon = {0.1f, 0.2f, 0.9f, 1};

  auto* cube = engine.CreateGameObject("Enemy")->AddComponent<MeshRenderer>();
  cube->mesh = Mesh::Builtin(BuiltinMesh::Cube);
  cube->material = std::make_shared<Material>(Flat("Enemy", {0.9f, 0.1f, 0.1f, 1}));

  engine.BeginConstruction();
  GameObject* sparks = engine.CreateGameObject("Sparks");
  sparks->GetTransform().SetPosition({0, 0.8f, -3.5f});
  auto* ps = sparks->AddComponent<ParticleSystem>();
  // Only the one particle from Emit exists. Without speed and with a 10 s life, it has neither
  // moved nor visibly faded after a single step.
  ps->playOnAwake = false;
  ps->startSpeed = 0;
  ps->startSize = 0.5f;
  ps->startLifetime = 10;
  ps->startColor = {1, 1, 0, 1};
  engine.EndConstruction();
  ps->Emit(1);

  engine.Step(1.0f / 60.0f);
  PixelImage img;
  ASSERT_TRUE(gl->ReadPixels(img));
  EXPECT_EQ(img.width, 90);
  EXPECT_EQ(img.height, 160);
  EXPECT_TRUE(IsReddish(img.At(45, 80)));
  EXPECT_TRUE(IsBluish(img.At(2, 2)));
  // The particle sits above the cube, towards the top of the picture.
  Vector3 screen = cam->GetComponent<Camera>()->WorldToScreenPoint({0, 0.8f, -3.5f});
  // The pixel comes from the camera's own projection, so this also checks that WorldToScreenPoint
  // agrees with what is drawn. Yellow means high red and green with low blue.
  auto p = img.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
  EXPECT_GT(p[0], 200);
  EXPECT_GT(p[1], 200);
  EXPECT_LT(p[2], 80);
  // Replaces the OpenGL backend while the engine is still alive; gl must not be used after this.
  engine.SetRenderBackend(std::make_unique<NullRenderBackend>());
}

}  // namespace
}  // namespace GlTest

#include <filesystem>

#include "platform/render/ImageFile.h"

namespace GlTest {
namespace {

TEST(GlEngine, MaterialTexturesAreFoundAsPackedContent) {
  if (!SharedWindow()) GTEST_SKIP() << "no OpenGL context";
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's directory.
  fs::path root = fs::temp_directory_path() / ("vantage_gl_assets_" + std::to_string(::getpid()));
  fs::create_directories(root / "Textures");
  PixelImage green{1, 1, {0, 255, 0, 255}};
  ASSERT_TRUE(WritePng(root / "Textures" / "Green.png", green));
  {
    EngineConfig config;
    config.assetsRoot = root;
    Engine engine(config);
    // This backend is used directly and never handed to the engine, which is here for its
    // assetsRoot setting.
    Gl::GlRenderBackend gl;
    FrameData f;
    f.width = f.height = 16;
    UiDrawCommand packed = Ui(UiDrawCommand::Kind::Image, {0, 0}, {8, 16});
    // The name is relative to the assets root and has no extension, yet must find Green.png.
    packed.texture = "Textures/Green";
    // This path climbs out of the root and back in, so it names a file that exists. It must still
    // draw magenta, which shows that the path itself is refused.
    UiDrawCommand escaping = Ui(UiDrawCommand::Kind::Image, {8, 0}, {16, 16});
    escaping.texture = "../" + root.filename().string() + "/Textures/Green.png";  // outside the packed content
    f.ui = {packed, escaping};
    gl.Render(f);
    PixelImage img;
    ASSERT_TRUE(gl.ReadPixels(img));
    // The images cover x from 0 to 8 and from 8 to 16, so 4 and 12 are their middles.
    EXPECT_EQ(img.At(4, 8), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_TRUE(IsMagenta(img.At(12, 8)));
  }
  // The inner scope has ended, so the engine and backend are gone before their files are.
  fs::remove_all(root);
}

}  // namespace
}  // namespace GlTest

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace GlTest {
namespace {

// The summed brightness of the rightmost stretch of inked columns in a band
// of rows: the last glyph's ink, when the glyph before it leaves a gap. A sum
// does not change with where the glyph falls between pixels.
int LastGlyphInk(const PixelImage& img, int y0, int y1) {
  // Red alone serves as brightness because the text is white on black.
  auto column = [&](int x) {
    int sum = 0;
    for (int y = y0; y < y1; ++y) sum += img.At(x, y)[0];
    return sum;
  };
  constexpr int kBlank = 40;  // a column with less is background
  int x = img.width - 1;
  while (x >= 0 && column(x) < kBlank) --x;
  int ink = 0;
  // Stops at the first blank column to the left. If no column has ink, x is already -1 and the
  // result is 0.
  for (; x >= 0 && column(x) >= kBlank; --x) ink += column(x);
  return ink;
}

TEST(GlEngine, ALabelKeepsAllOfItsLastGlyph) {
  if (!SharedWindow()) GTEST_SKIP() << "no OpenGL context";
  Engine engine;
  auto owned = std::make_unique<Gl::GlRenderBackend>();
  Gl::GlRenderBackend* gl = owned.get();
  engine.SetRenderBackend(std::move(owned));
  engine.GetInput().SetScreenSize(540, 960);
  GameObject* root = engine.CreateGameObject("Canvas");
  auto* canvas = root->AddComponent<Canvas>();
  // One canvas unit is one pixel in this mode, so the label positions below double as image rows.
  canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
  GameObject* back = engine.CreateGameObject("Back", &root->GetTransform());
  back->AddComponent<RectTransform>()->Stretch();
  back->AddComponent<Image>()->color = {0, 0, 0, 1};
  // Each word beside its last letter alone, as the home and shop screens write them.
  const struct {
    const char* word;
    const char* last;
  } kWords[] = {{"VANTAGE", "E"}, {"PRIVACY", "Y"}, {"STARTER PACK", "K"}};
  auto label = [&](const char* text, float y, float x, float width) {
    GameObject* go = engine.CreateGameObject(text, &root->GetTransform());
    auto* rect = go->AddComponent<RectTransform>();
    // Anchors and pivot all sit at the zero corner, so x and y place that corner of the label
    // directly.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 0};
    rect->anchoredPosition = {x, y};
    rect->sizeDelta = {width, 80};
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = 64;
    t->color = {1, 1, 1, 1};
    t->wrap = false;
  };
  for (size_t i = 0; i < std::size(kWords); ++i) {
    const float y = 800 - 150 * static_cast<float>(i);
    label(kWords[i].word, y, 0, 440);
    label(kWords[i].last, y - 80, 0, 440);  // the band just below
  }
  engine.Step(1.0f / 60.0f);
  PixelImage img;
  ASSERT_TRUE(gl->ReadPixels(img));
  // Nothing here reads this file back, and a failed write does not fail the test.
  WritePng(std::filesystem::temp_directory_path() / "vantage-last-glyphs.png", img);
  for (size_t i = 0; i < std::size(kWords); ++i) {
    SCOPED_TRACE(kWords[i].word);
    // Must follow the same formula as the placement loop: the words start at rows 800, 650 and
    // 500, each with its lone letter 80 rows lower.
    const int y = 800 - 150 * static_cast<int>(i);
    const int whole = LastGlyphInk(img, y - 80, y);
    // Without this floor, equal to 100 fully white pixels, a blank picture would pass the next
    // check as 0 >= 0.
    ASSERT_GT(whole, 255 * 100) << "the letter alone is drawn";
    // Allows a 3 % loss: 30000 for the letter alone asks for at least 29100 in the word. Even a
    // fully white band, 540 x 80 x 255, times 97 still fits in a 32-bit int.
    EXPECT_GE(LastGlyphInk(img, y, y + 80), whole * 97 / 100);
  }
  engine.SetRenderBackend(std::make_unique<NullRenderBackend>());
}

}  // namespace
}  // namespace GlTest
