/*
 * Pixels leave the backend here by two ways, as a screenshot written to a PNG and as a frame
 * rendered into a named texture, and both come back in: the PNG is read again or sampled by a
 * material, and the texture is shown on a quad. File tests share a scratch folder that exists for
 * one test at a time. The last test checks the same calls on the null backend and needs no OpenGL.
 */
#include <filesystem>

#include "GlFixture.h"
#include "platform/render/ImageFile.h"

namespace GlTest {
namespace {

namespace fs = std::filesystem;

class GlReadBack : public GlTestBase {
 protected:
  // The process id keeps test programs running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("vantage_gl_" + std::to_string(::getpid()));
  void SetUp() override {
    GlTestBase::SetUp();
    fs::create_directories(dir);
  }
  void TearDown() override {
    // Runs after a skipped SetUp too, because the folder was made even then.
    fs::remove_all(dir);
    GlTestBase::TearDown();
  }
};

TEST_F(GlReadBack, ScreenshotPngRoundTrip) {
  // Width and height differ so that swapping them anywhere on the way would show.
  FrameData f = SceneFrame(90, 160);
  Material red = Flat("Red", {1, 0, 0, 1});
  f.items.push_back(Item(Mesh::Builtin(BuiltinMesh::Cube).get(), &red, TRS({0.5f, 1, 3}, QuatIdentity, Vec3::One)));
  f.ui.push_back(Ui(UiDrawCommand::Kind::Rect, {0, 0}, {30, 10}, {0, 1, 0, 1}));
  PixelImage shot = Draw(f);
  ASSERT_TRUE(WritePng(dir / "shot.png", shot));
  auto back = ReadPng(dir / "shot.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 90);
  EXPECT_EQ(back->height, 160);
  EXPECT_EQ(back->rgba, shot.rgba);
  EXPECT_GT(back->At(5, 5)[1], 250);  // the bottom-left rectangle stays at the bottom
}

TEST_F(GlReadBack, UnwritableAndUnreadableFilesFailCleanly) {
  PixelImage shot = Draw(SceneFrame(8, 8));
  // The parent folders "no/such" were not created, so the file cannot be opened.
  EXPECT_FALSE(WritePng(dir / "no" / "such" / "folder.png", shot));
  EXPECT_FALSE(WritePng(dir / "empty.png", PixelImage{}));
  EXPECT_FALSE(ReadPng(dir / "missing.png"));
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // ReadPng opens the file.
  std::ofstream(dir / "bad.png") << "not a png";
  EXPECT_FALSE(ReadPng(dir / "bad.png"));
}

TEST_F(GlReadBack, TextureFromPngIsSampled) {
  PixelImage green{2, 2, std::vector<uint8_t>(16, 0)};
  // Sets green and alpha of each texel. With all four texels alike, filtering and texture
  // coordinates cannot change the result.
  for (size_t i = 0; i < 16; i += 4) green.rgba[i + 1] = green.rgba[i + 3] = 255;
  ASSERT_TRUE(WritePng(dir / "green.png", green));
  FrameData f = SceneFrame(64, 64);
  f.settings.ambient = {1, 1, 1, 1};
  Material m = Flat("Textured", {1, 1, 1, 1});
  m.texture = (dir / "green.png").string();
  f.items.push_back(Item(Mesh::Builtin(BuiltinMesh::Cube).get(), &m, TRS({0, 0, 3}, QuatIdentity, Vec3::One)));
  auto p = Draw(f).At(32, 32);
  EXPECT_GT(p[1], 200);
  EXPECT_LT(p[0], 40);
}

TEST_F(GlReadBack, RenderToTextureCanBeReadAndUsedByMaterials) {
  // Hint text drawn into a small texture, then shown on a quad in the scene.
  FrameData hint = UiFrame(128, 32);
  UiDrawCommand background = Ui(UiDrawCommand::Kind::Rect, {0, 0}, {128, 32}, {0, 0, 1, 1});
  UiDrawCommand text = Ui(UiDrawCommand::Kind::Text, {0, 0}, {128, 32}, {1, 1, 1, 1});
  text.text = "TAP!";
  text.fontSize = 24;
  hint.ui = {background, text};
  PixelImage pixels;
  ASSERT_TRUE(backend->RenderToTexture(hint, "HintTexture", &pixels));
  ASSERT_EQ(pixels.width, 128);
  ASSERT_EQ(pixels.height, 32);
  int white = 0;
  // Red above 200 picks out the white letters, since the blue background has no red.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 128; ++x) white += pixels.At(x, y)[0] > 200;
  EXPECT_GT(white, 30);
  EXPECT_GT(pixels.At(2, 2)[2], 250);

  FrameData scene = SceneFrame(64, 64);
  scene.settings.ambient = {1, 1, 1, 1};
  // With the light black, only the white ambient lights the quad.
  scene.settings.lightColor = {0, 0, 0, 1};
  Material m = Flat("Hint", {1, 1, 1, 1});
  m.texture = "HintTexture";
  // At z = 0.3 the view is about 0.35 units high and the quad is 1, so even pixel (1, 1) lands on
  // the texture.
  scene.items.push_back(Item(Mesh::Builtin(BuiltinMesh::Quad).get(), &m, TRS({0, 0, 0.3f}, QuatIdentity, Vec3::One)));
  auto p = Draw(scene).At(1, 1);
  EXPECT_GT(p[2], 200);
  EXPECT_LT(p[0], 60);
  // The material found the rendered texture by its name; a failed lookup would have been counted
  // here.
  EXPECT_EQ(backend->Textures().MissingCount(), 0u);
}

TEST(NullReadBack, NullBackendCountsTextureRendersAndHasNoPixels) {
  NullRenderBackend null;
  FrameData f;
  f.width = 16;
  f.height = 8;
  PixelImage img;
  EXPECT_TRUE(null.RenderToTexture(f, "Hint", &img));
  EXPECT_EQ(null.TextureRenders(), 1);
  // The null backend still sizes the image, 512 bytes for 16 x 8, so callers can index it.
  EXPECT_EQ(img.rgba.size(), 16u * 8u * 4u);
  EXPECT_FALSE(null.ReadPixels(img));
}

}  // namespace
}  // namespace GlTest
