#pragma once
// Screens drawn by the OpenGL renderer off screen at 540x960, under a main
// camera and a plain sky; the pictures are kept as PNGs in the temporary
// folder for a look. Skipped where no OpenGL context can be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GlPictures.h"
#include "platform/render/ImageFile.h"
#include "ui/ScreenFixture.h"

namespace UiTests {

class GlScreenPictureTest : public ContentScreenTest {
 protected:
  void SetUp() override {
    std::string why;
    auto owned = MakeGlBackend(&why);
    if (!owned) GTEST_SKIP() << "no OpenGL context could be made: " << why;
    ContentScreenTest::SetUp();
    gl = owned.get();
    engine->SetRenderBackend(std::move(owned));
    Platform::GameObject* cam = engine->CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Platform::Camera>();
    engine->Rendering().settings.skyTop = engine->Rendering().settings.skyHorizon = {0.35f, 0.55f, 0.75f, 1};
  }
  void TearDown() override {
    if (engine) engine->SetRenderBackend(std::make_unique<Platform::NullRenderBackend>());
    ContentScreenTest::TearDown();
  }
  Platform::PixelImage Picture(const std::string& file) {
    Frame();
    Platform::PixelImage img;
    EXPECT_TRUE(gl->ReadPixels(img));
    EXPECT_TRUE(Platform::WritePng(std::filesystem::temp_directory_path() / file, img));
    return img;
  }

  Platform::IRenderBackend* gl = nullptr;
  Platform::Camera* camera = nullptr;
};

}  // namespace UiTests
