// A shot as the OpenGL renderer draws it at 540x960: the muzzle flash is on
// screen in the frame of the shot, at the gun's muzzle.
#include <gtest/gtest.h>

#include <filesystem>

#include "ShootingFixture.h"
#include "platform/render/ImageFile.h"
#include "platform/render/gl/GlFixture.h"
#include "shooting/weapons/WeaponData.h"

using namespace ShootingTest;

namespace {

class ShotPictureTest : public ShootingFixture {
 protected:
  void SetUp() override {
    std::string why;
    // Checked before the base setup, so a machine without OpenGL skips the test without building
    // the scene.
    if (!GlTest::SharedWindow(&why)) GTEST_SKIP() << "no OpenGL context could be made: " << why;
    ShootingFixture::SetUp();
    engine->SetRenderBackend(std::make_unique<Platform::Gl::GlRenderBackend>());
    Platform::GameObject* cam = Make("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 1.5f, -2});
    camera = cam->AddComponent<Platform::Camera>();
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a skipped SetUp, hence the check. The OpenGL backend is
    // replaced while the engine is still alive, before the base class takes the scene down.
    if (engine) engine->SetRenderBackend(std::make_unique<Platform::NullRenderBackend>());
    ShootingFixture::TearDown();
  }
  Platform::PixelImage Picture(const std::string& file) {
    // Draws one new frame before reading, so a picture shows the effect of whatever was called
    // just before it.
    Frames(1);
    Platform::PixelImage img;
    EXPECT_TRUE(engine->RenderBackend().ReadPixels(img));
    EXPECT_TRUE(Platform::WritePng(std::filesystem::temp_directory_path() / file, img));
    return img;
  }
  // Flame-coloured pixels within `radius` of a screen point.
  static int FlameNear(const Platform::PixelImage& img, Platform::Vector2 at, int radius) {
    int n = 0;
    // Scans a square, not a circle: a radius of 40 gives 81 x 81 = 6561 pixels. A colour of (255,
    // 200, 80) counts, while a near-white (255, 255, 200) fails on its blue.
    for (int y = static_cast<int>(at.y) - radius; y <= static_cast<int>(at.y) + radius; ++y)
      for (int x = static_cast<int>(at.x) - radius; x <= static_cast<int>(at.x) + radius; ++x)
        if (auto p = img.At(x, y); p[0] > 200 && p[1] > 150 && p[2] < 160 && p[0] > p[2] + 80) ++n;
    return n;
  }
  Platform::Camera* camera = nullptr;
};

TEST_F(ShotPictureTest, TheMuzzleFlashIsOnScreenInTheFrameOfTheShot) {
  Platform::GameObject* gun = engine->Instantiate(Platform::Template{"Weapons/pistol"});
  ASSERT_NE(gun, nullptr);
  gun->GetTransform().SetPosition({0.25f, 1.3f, 0});
  auto* data = gun->GetComponent<Game::WeaponData>();
  ASSERT_TRUE(data && data->ShootPoint());
  const Platform::PixelImage before = Picture("vantage-before-shot.png");
  ASSERT_EQ(before.width, 540);
  ASSERT_EQ(before.height, 960);
  const Platform::Vector3 muzzle = camera->WorldToScreenPoint(data->ShootPoint()->Position());
  // A zero baseline shows that the background has no matching colours, so pixels counted later
  // come from the flash.
  EXPECT_EQ(FlameNear(before, muzzle, 40), 0) << "no flame before the shot";

  data->ShootEffects();
  const Platform::PixelImage shot = Picture("vantage-shot.png");
  // Picture runs a single frame after ShootEffects, so a flash that began one frame late would
  // fail here.
  EXPECT_GT(FlameNear(shot, muzzle, 40), 100) << "the flash at the muzzle, in the shot's own frame";
  Frames(30);
  EXPECT_EQ(FlameNear(Picture("vantage-after-shot.png"), muzzle, 40), 0) << "and gone half a second later";
}

}  // namespace
