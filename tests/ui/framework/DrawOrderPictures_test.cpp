// What the round draws under the screens, as the OpenGL renderer draws it at
// 540x960: a health bar over an enemy shows in play and not through the pause.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "GlScreenPictures.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinksAdapter.h"
#include "platform/render/ImageFile.h"
#include "shooting/display/HealthBar.h"
#include "shooting/templates/ShootingTemplates.h"
#include "ui/ScreenFixture.h"
#include "ui/hud/LevelBar.h"
#include "ui/menus/PauseScreen.h"

namespace UiTests {
namespace {

using Game::UIScreens;
using Platform::PixelImage;

class DrawOrderPictureTest : public GlScreenPictureTest {
 protected:
  void SetUp() override {
    GlScreenPictureTest::SetUp();
    if (IsSkipped()) return;
    auto* links = engine->CreateGameObject("Links")->AddComponent<Game::DataStorage::SceneLinksAdapter>();
    links->_canvas = manager->GetGameObject().GetComponent<Platform::Canvas>();
    links->_mainCamera = camera;
    Game::DataStorage::Data::SceneLinks().Init(Game::GameMode::BetweenBuildings, false);
    Game::RegisterShootingTemplates();
  }
  void TearDown() override {
    if (engine) Game::DataStorage::Data::SceneLinks().DeInit();
    GlScreenPictureTest::TearDown();
  }
  // Whether a pixel has the health bar fill's colour (not the close button's red).
  static bool BarColour(std::array<uint8_t, 4> p) {
    auto near = [](uint8_t v, int want) { return std::abs(static_cast<int>(v) - want) <= 10; };
    return near(p[0], 229) && near(p[1], 38) && near(p[2], 38);
  }
  // Pixels inside `r` that have the bar's colour in `img` and also in `where`.
  static int BarPixels(const PixelImage& img, const PixelImage& where, const Platform::Rect& r) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        if (BarColour(img.At(x, y)) && BarColour(where.At(x, y))) ++n;
    return n;
  }
};

TEST_F(DrawOrderPictureTest, ThePauseHidesTheEnemiesHealthBars) {
  auto* bar = dynamic_cast<UI::LevelBar*>(manager->Show(UIScreens::LevelBar));
  ASSERT_NE(bar, nullptr);
  auto& state = Game::DataStorage::Data::LevelState();
  state.LevelStarted = state.LevelStartAnimation = state.GameStarted = true;
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::StartGameAnimationTriggeredEvent{});
  // Three enemies ahead of the camera, each with its bar over the head; one
  // in the middle of the screen, where the pause panel comes.
  for (float x : {-2.0f, 0.0f, 2.0f}) {
    Platform::GameObject* enemy = engine->CreateGameObject("Enemy");
    enemy->GetTransform().SetPosition({x, -1.0f, 12});
    Platform::GameObject* widget = engine->Instantiate(Platform::Template{Game::HealthBar::kTemplate});
    ASSERT_NE(widget, nullptr);
    widget->SetActive(true);
    widget->GetComponent<Game::HealthBar>()->Init(enemy->GetTransform(), 1.0f, 3);
  }
  Frames(2);
  const PixelImage inPlay = Picture("vantage-bars-in-play.png");

  Tap(*bar->_buttonPause.GetAlive());
  auto* pause = dynamic_cast<UI::PauseScreen*>(manager->TryGetScreen(UIScreens::PauseScreen));
  ASSERT_NE(pause, nullptr);
  Frames(40);
  Platform::Transform* panel = pause->GetGameObject().GetTransform().Find("Center");
  ASSERT_NE(panel, nullptr);
  const Platform::Rect panelRect = Platform::RectTransform::Of(panel->GetGameObject())->ScreenRect();
  const PixelImage paused = Picture("vantage-pause-over-bars.png");
  ASSERT_GT(BarPixels(inPlay, inPlay, panelRect), 100) << "in play a bar shows where the panel comes";
  EXPECT_EQ(BarPixels(paused, inPlay, panelRect), 0) << "no bar colour inside the panel";
  EXPECT_EQ(BarPixels(paused, inPlay, {0, 0, 540, 960}), 0) << "nor over the dimmed round";
}

}  // namespace
}  // namespace UiTests
