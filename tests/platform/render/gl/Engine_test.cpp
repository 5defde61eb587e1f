#include "GlFixture.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace GlTest {
namespace {

TEST(GlEngine, TheEnginesSceneIsDrawnFromItsMainCamera) {
  if (!SharedWindow()) GTEST_SKIP() << "no OpenGL context";
  Engine engine;
  auto owned = std::make_unique<Gl::GlRenderBackend>();
  Gl::GlRenderBackend* gl = owned.get();
  engine.SetRenderBackend(std::move(owned));
  engine.GetInput().SetScreenSize(90, 160);

  GameObject* cam = engine.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  cam->GetTransform().SetPosition({0, 0, -5});
  engine.Rendering().settings.skyTop = engine.Rendering().settings.skyHorizon = {0.1f, 0.2f, 0.9f, 1};

  auto* cube = engine.CreateGameObject("Enemy")->AddComponent<MeshRenderer>();
  cube->mesh = Mesh::Builtin(BuiltinMesh::Cube);
  cube->material = std::make_shared<Material>(Flat("Enemy", {0.9f, 0.1f, 0.1f, 1}));

  engine.BeginConstruction();
  GameObject* sparks = engine.CreateGameObject("Sparks");
  sparks->GetTransform().SetPosition({0, 0.8f, -3.5f});
  auto* ps = sparks->AddComponent<ParticleSystem>();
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
  auto p = img.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
  EXPECT_GT(p[0], 200);
  EXPECT_GT(p[1], 200);
  EXPECT_LT(p[2], 80);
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
  fs::path root = fs::temp_directory_path() / ("vantage_gl_assets_" + std::to_string(::getpid()));
  fs::create_directories(root / "Textures");
  PixelImage green{1, 1, {0, 255, 0, 255}};
  ASSERT_TRUE(WritePng(root / "Textures" / "Green.png", green));
  {
    EngineConfig config;
    config.assetsRoot = root;
    Engine engine(config);
    Gl::GlRenderBackend gl;
    FrameData f;
    f.width = f.height = 16;
    UiDrawCommand packed = Ui(UiDrawCommand::Kind::Image, {0, 0}, {8, 16});
    packed.texture = "Textures/Green";
    UiDrawCommand escaping = Ui(UiDrawCommand::Kind::Image, {8, 0}, {16, 16});
    escaping.texture = "../" + root.filename().string() + "/Textures/Green.png";  // outside the packed content
    f.ui = {packed, escaping};
    gl.Render(f);
    PixelImage img;
    ASSERT_TRUE(gl.ReadPixels(img));
    EXPECT_EQ(img.At(4, 8), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_TRUE(IsMagenta(img.At(12, 8)));
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace GlTest
