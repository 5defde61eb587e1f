// Our screens drawn by the OpenGL renderer off screen at 540x960; the
// pictures are kept as PNGs in the temporary folder for a look.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/data/Var.h"
#include "platform/render/ImageFile.h"
#include "GlPictures.h"
#include "ui/ScreenFixture.h"
#include "ui/hud/LevelBar.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/SettingsScreen.h"
#include "ui/results/LoseScreen.h"

namespace UiTests {
namespace {

using Game::UIScreens;
using Platform::PixelImage;
using Platform::Rect;

class ScreenPictureTest : public ContentScreenTest {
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
    cam->AddComponent<Platform::Camera>();
    engine->Rendering().settings.skyTop = engine->Rendering().settings.skyHorizon = {0.35f, 0.55f, 0.75f, 1};
  }
  void TearDown() override {
    if (engine) engine->SetRenderBackend(std::make_unique<Platform::NullRenderBackend>());
    ContentScreenTest::TearDown();
  }
  PixelImage Picture(const std::string& file) {
    Frame();
    PixelImage img;
    EXPECT_TRUE(gl->ReadPixels(img));
    EXPECT_TRUE(Platform::WritePng(std::filesystem::temp_directory_path() / file, img));
    return img;
  }
  static Rect ScreenRectOf(const Platform::GameObject& go) { return Platform::RectTransform::Of(go)->ScreenRect(); }
  static std::array<uint8_t, 4> Centre(const PixelImage& img, const Rect& r) {
    return img.At(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2));
  }
  // Near-white pixels inside a rectangle: the label's ink.
  static int InkIn(const PixelImage& img, const Rect& r) {
    int ink = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        if (auto p = img.At(x, y); p[0] > 200 && p[1] > 200 && p[2] > 200) ++ink;
    return ink;
  }
  static bool Greenish(std::array<uint8_t, 4> p) { return p[1] > p[0] + 40 && p[1] > p[2] + 40; }
  static bool Reddish(std::array<uint8_t, 4> p) { return p[0] > p[1] + 60 && p[0] > p[2] + 60; }
  Platform::IRenderBackend* gl = nullptr;
};

TEST_F(ScreenPictureTest, TheHomeScreenHasAGreenStartButtonWithItsLabel) {
  manager->Show(UIScreens::LevelBar);
  auto* menu = ShowAs<UI::MainMenu>(UIScreens::MainMenu);
  Frames(3);
  PixelImage img = Picture("vantage-main-menu.png");
  ASSERT_EQ(img.width, 540);
  ASSERT_EQ(img.height, 960);
  const Rect start = ScreenRectOf(menu->_startButton->GetGameObject());
  EXPECT_GE(start.width, 160 / 2) << "at least 160 reference units wide";
  const Rect label = ScreenRectOf(*UI::BaseScreen::FindChild(menu->_startButton->GetGameObject(), "Label"));
  EXPECT_GT(InkIn(img, label), 100) << "PLAY is written on the button";
  EXPECT_TRUE(Greenish(img.At(static_cast<int>(start.x + 6), static_cast<int>(start.y + 6))));
  EXPECT_GT(start.y, 100) << "clear of the banner strip";
}

TEST_F(ScreenPictureTest, TheLevelBarShowsItsLevelAndThreeOfFiveDotsLit) {
  Game::DataStorage::Data::LevelState().LevelStarted = true;
  auto* bar = ShowAs<UI::LevelBar>(UIScreens::LevelBar);
  bar->SetLevel(7);
  bar->SetFloors(5);
  bar->EnableProgress(true);
  bar->SetProgress(3);
  Frames(30);
  PixelImage img = Picture("vantage-level-bar.png");
  EXPECT_GT(InkIn(img, ScreenRectOf(bar->levelLabel->GetGameObject())), 100) << "LEVEL 7 is written";
  for (int i = 0; i < 5; ++i) {
    const Rect dot = ScreenRectOf(bar->ProgressComponent()->Point(i)->GetGameObject());
    const auto p = Centre(img, dot);
    EXPECT_EQ(Greenish(p), i < 3) << "dot " << i << " rgb " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
  }
}

TEST_F(ScreenPictureTest, TheSettingsSwitchesShowGreenForOnAndRedForOff) {
  Game::Var::SetSoundEnabled(false);
  auto* settings = ShowAs<UI::SettingsScreen>(UIScreens::SettingsScreen);
  Frames(30);
  PixelImage img = Picture("vantage-settings.png");
  const auto music = Centre(img, ScreenRectOf(settings->_musicSwitchButton->GetGameObject()));
  const auto sound = Centre(img, ScreenRectOf(settings->_soundsSwitchButton->GetGameObject()));
  EXPECT_TRUE(Greenish(music)) << "music on";
  EXPECT_TRUE(Reddish(sound)) << "sound off";
  EXPECT_GT(InkIn(img, ScreenRectOf(settings->_musicSwitchButton->GetGameObject())), 30) << "\"on\" is written";
}

TEST_F(ScreenPictureTest, TheLoseScreenShowsItsHeaderAndRestartButton) {
  Game::Var::SetCurrentLevel(7);
  auto* lose = ShowAs<UI::LoseScreen>(UIScreens::GameOverScreen);
  lose->SetGameOverInfo({7, 2, 5, Game::GameOverReason::PlayerKilled, UI::LoseScreen::GameOverLevelType::Simple});
  Seconds(1.2f);
  PixelImage img = Picture("vantage-lose-screen.png");
  const Rect restart = ScreenRectOf(lose->_restartButtons[1]->GetGameObject());
  EXPECT_TRUE(Greenish(img.At(static_cast<int>(restart.x + 6), static_cast<int>(restart.y + 6))));
  EXPECT_GT(InkIn(img, restart), 100) << "RESTART is written";
  const Rect header = ScreenRectOf(*lose->_normalState.GetAlive());
  EXPECT_TRUE(Reddish(img.At(static_cast<int>(header.x + 6), static_cast<int>(header.y + header.height / 2))))
      << "the failed header";
  EXPECT_GT(InkIn(img, ScreenRectOf(*UI::BaseScreen::FindChild(*lose->_normalState.GetAlive(), "Title"))), 100)
      << "LEVEL FAILED is written";
  EXPECT_FALSE(lose->_energyCountText->GetGameObject().ActiveInHierarchy()) << "no energy price on a regular level";
}

}  // namespace
}  // namespace UiTests
