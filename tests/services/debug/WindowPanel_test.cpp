// The panel in a real window (SDL's offscreen driver): F1 opens the menu, a
// press on the panel never becomes a touch of the game, and the tabs are
// drawn over the game's frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/Input.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Render.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/window/Window.h"
#include "services/debug/DebugMenu.h"
#include "services/debug/DebugMenuFixture.h"
#include "services/debug/panel/WindowPanel.h"

using namespace Game;
using DebugMenuTest::DebugMenuFixture;

namespace {

class WindowPanelTest : public DebugMenuFixture {
 protected:
  void SetUp() override {
    DebugMenuFixture::SetUp();
    // SDL reads this variable when its video part starts, so it is set before the window opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Platform::WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    std::string error;
    window = Platform::Window::Open(o, error);
    // The skip returns from SetUp with the backend and panel still null. GoogleTest leaves out the
    // test body but still runs TearDown, whose resets accept null pointers.
    if (!window) GTEST_SKIP() << "no OpenGL context could be made: " << error;
    backend = std::make_unique<Platform::Gl::GlRenderBackend>();
    panel = Debug::WindowPanel::Create(window->Native(), error);
    ASSERT_NE(panel, nullptr) << error;
    // The hook reaches the panel through this fixture, so no events may be pumped once the panel
    // is gone.
    window->SetEventHook([this](const SDL_Event& e) { return panel->HandleEvent(e); });
  }
  void TearDown() override {
    // Released in reverse order of creation, so the panel and the backend go while the window they
    // were made for still exists.
    panel.reset();
    backend.reset();
    window.reset();
    DebugMenuFixture::TearDown();
  }
  // The game's frame, then the panel over it.
  Platform::PixelImage Present() {
    Platform::FrameData f;
    f.width = 540;
    f.height = 960;
    backend->Render(f);
    // Drawn after the game's frame so it lies on top, and before the read so the image holds both.
    panel->Render();
    Platform::PixelImage image;
    EXPECT_TRUE(backend->ReadPixels(image));
    return image;
  }
  void Pump() {
    window->PumpEvents(*game.engine);
    // These tests read input without stepping the engine, so the input frame is begun by hand.
    game.engine->GetInput().BeginFrame();
  }
  static void Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.windowID = 0;
    SDL_PushEvent(&e);
    // SDL_PushEvent copies the event, so the same local can be changed and pushed again as the
    // release.
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
  }
  static void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // The event is a union whose motion and button parts share storage, so only the part that
    // matches the type is filled.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
  }
  // Moves there, lets the panel see it, then presses: whether the game saw the press.
  bool PressReachesTheGame(int x, int y) {
    Mouse(SDL_MOUSEMOTION, x, y);
    Pump();
    Present();
    Mouse(SDL_MOUSEBUTTONDOWN, x, y);
    Pump();
    // Read before the release is pumped, because the next Pump begins a new input frame.
    const bool seen = !game.engine->GetInput().AllTouches().empty() || game.engine->GetInput().GetMouseButtonDown(0);
    // The release lets a second call in the same test start with the button up.
    Mouse(SDL_MOUSEBUTTONUP, x, y);
    Pump();
    Present();
    return seen;
  }

  std::unique_ptr<Platform::Window> window;
  std::unique_ptr<Platform::Gl::GlRenderBackend> backend;
  std::unique_ptr<Debug::WindowPanel> panel;
};

TEST_F(WindowPanelTest, FOneTwiceOpensOneMenu) {
  EXPECT_EQ(DebugMenu::Current(), nullptr);
  Key(SDLK_F1);
  Pump();
  DebugMenu* first = DebugMenu::Current();
  ASSERT_NE(first, nullptr);
  Present();
  Key(SDLK_F1);
  Pump();
  EXPECT_EQ(DebugMenu::Current(), first);
}

TEST_F(WindowPanelTest, APressOnThePanelStartsNoTouch) {
  Present();
  // The control case: this point reaches the game without a menu, so the refusal below comes from
  // the panel.
  EXPECT_TRUE(PressReachesTheGame(270, 600)) << "with no menu open the game has the mouse";
  (void)DebugMenu::Show();
  Present();
  EXPECT_FALSE(PressReachesTheGame(270, 600));
}

TEST_F(WindowPanelTest, TheTabsAreDrawnOverTheGame) {
  const Platform::PixelImage plain = Present();
  (void)DebugMenu::Show();
  Present();
  // The first frame after opening is drawn but its image dropped; the second is compared.
  const Platform::PixelImage shown = Present();
  ASSERT_EQ(plain.rgba.size(), shown.rgba.size());
  size_t changed = 0;
  for (size_t i = 0; i < plain.rgba.size(); i += 4)
    if (plain.rgba[i] != shown.rgba[i] || plain.rgba[i + 1] != shown.rgba[i + 1] || plain.rgba[i + 2] != shown.rgba[i + 2])
      ++changed;
  // Four bytes make a pixel and alpha is not compared. A 540 by 960 image has 518,400 pixels, so
  // more than 259,200 must differ.
  EXPECT_GT(changed, plain.rgba.size() / 4 / 2) << "the menu covers the window";
  if (const char* shot = std::getenv("VANTAGE_DEBUG_PANEL_SHOT")) Platform::WritePng(shot, shown);
}

}  // namespace
