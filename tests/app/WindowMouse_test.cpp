// The mouse in the game's window is the finger: the home screen's start button
// is found where the window shows it, clicked through SDL's own event queue
// and the window's event pump, and level 1's round must start, whatever the
// window's size. Each case runs the game in a forked child so that every run
// starts from the same process-wide state.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "GameSetup.h"
#include "RoadReporter.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Preferences.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/support/ServiceTestSupport.h"
#include "platform/window/Window.h"
#include "platform/engine/DefaultAssets.h"

namespace {

namespace fs = std::filesystem;
using namespace Platform;

struct ClickCase {
  const char* name;
  int width, height;  // the window's size in its own units
  // Where the click lands: the button's centre moved up by this many button heights.
  float buttonHeightsUp;
  bool starts;
};

enum ChildExit { kStarted = 0, kNoStart = 10, kNoButton = 11, kSetupFailed = 12, kNoWindow = 77 };

constexpr float kDt = 1.0f / 60.0f;

void Say(const fs::path& file, const std::string& text) {
  if (std::FILE* f = std::fopen(file.c_str(), "a")) {
    std::fputs((text + "\n").c_str(), f);
    std::fclose(f);
  }
}

bool Has(const fs::path& file, const std::string& text) {
  return Files::ReadText(file).value_or("").find(text) != std::string::npos;
}

// The start button in a picture of the home screen: the rows that hold a wide
// run of its flat green (the progress dots share the colour but are small).
struct Found {
  bool ok = false;
  float x = 0, y = 0;  // centre in picture pixels, origin bottom-left
  int rows = 0;        // height in picture pixels
  long pixels = 0;
};

Found StartButton(const PixelImage& img) {
  Found f;
  double sx = 0, sy = 0;
  for (int y = 0; y < img.height; ++y) {
    int inRow = 0;
    double rowX = 0;
    for (int x = 0; x < img.width; ++x) {
      auto p = img.At(x, y);
      if (std::abs(p[0] - 41) <= 20 && std::abs(p[1] - 179) <= 20 && std::abs(p[2] - 71) <= 20) {
        ++inRow;
        rowX += x;
      }
    }
    if (inRow < img.width / 5) continue;
    ++f.rows;
    f.pixels += inRow;
    sx += rowX;
    sy += static_cast<double>(y) * inRow;
  }
  if (f.pixels == 0) return f;
  f.ok = true;
  f.x = static_cast<float>(sx / f.pixels);
  f.y = static_cast<float>(sy / f.pixels);
  return f;
}

void PushMouse(Uint32 type, SDL_Window* window, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

[[noreturn]] void Child(const ClickCase& c, const fs::path& data) {
  const fs::path report = data / "report.txt";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Files::SetDataFolder(data);
  ManualClock clock;
  Clock::Set(&clock);
  SqlitePreferences prefs(data / "preferences.db");
  PreferencesStore::SetCurrent(&prefs);
  std::FILE* narration = std::fopen((data / "narration.txt").c_str(), "w");
  App::RoadReporter reporter(narration);
  EngineConfig config;
  config.seed = 7;
  Engine engine(config);
  reporter.Attach(engine);
  TolvKitSettings sdk;
  App::InstallGame(engine, std::move(sdk), StoreSettings{});
  if (!engine.LoadScene("Loading")) _exit(kSetupFailed);

  WindowOptions options;
  options.width = c.width;
  options.height = c.height;
  options.hidden = true;
  options.vsync = false;
  std::string error;
  std::unique_ptr<Window> window = Window::Open(options, error);
  if (!window) {
    Say(report, error);
    _exit(kNoWindow);
  }
  Gl::GlRenderBackend* gl = nullptr;
  try {
    Window* w = window.get();
    auto backend = std::make_unique<Gl::GlRenderBackend>(
        Gl::GlBackendOptions{[w] { w->Present(); }, [w](int& width, int& height) { w->DrawableSize(width, height); }});
    gl = backend.get();
    engine.SetRenderBackend(std::move(backend));
  } catch (const Gl::GlError& e) {
    Say(report, e.what());
    _exit(kNoWindow);
  }
  auto frame = [&] {
    if (!window->PumpEvents(engine)) _exit(kSetupFailed);
    engine.Step(kDt);
  };

  // The home screen is up once level 1's scene has loaded (the loading bar
  // shares the button's green) and its picture stops changing.
  Found button;
  for (int f = 0, lastPixels = -1; f < 600; ++f) {
    frame();
    if (f % 10 != 0 || !Has(data / "narration.txt", "level 1 loaded")) continue;
    PixelImage img;
    if (!gl->ReadPixels(img)) _exit(kSetupFailed);
    button = StartButton(img);
    if (button.ok && button.pixels == lastPixels) {
      Say(report,
          "picture " + std::to_string(img.width) + "x" + std::to_string(img.height) + " at frame " + std::to_string(f));
      break;
    }
    lastPixels = button.ok ? static_cast<int>(button.pixels) : -1;
    button.ok = false;
  }
  if (!button.ok) _exit(kNoButton);

  // The picture fills the window: scale its pixels to the window's units and
  // turn the origin to the top-left, as the mouse counts.
  PixelImage img;
  gl->ReadPixels(img);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window->Native(), &ww, &wh);
  const float py = button.y + c.buttonHeightsUp * static_cast<float>(button.rows);
  const int x = static_cast<int>(button.x * static_cast<float>(ww) / static_cast<float>(img.width));
  const int y =
      static_cast<int>((static_cast<float>(img.height) - py) * static_cast<float>(wh) / static_cast<float>(img.height));
  Say(report, "button centre (" + std::to_string(button.x) + ", " + std::to_string(button.y) + "), " +
                  std::to_string(button.rows) + " rows; click at window (" + std::to_string(x) + ", " +
                  std::to_string(y) + ") of " + std::to_string(ww) + "x" + std::to_string(wh));
  PushMouse(SDL_MOUSEMOTION, window->Native(), x, y);
  frame();
  PushMouse(SDL_MOUSEBUTTONDOWN, window->Native(), x, y);
  frame();
  frame();
  PushMouse(SDL_MOUSEBUTTONUP, window->Native(), x, y);
  // The start animation plays before the round starts.
  for (int f = 0; f < 400 && !Has(data / "narration.txt", "level 1 started"); ++f) frame();
  const bool started = Has(data / "narration.txt", "level 1 started");
  // No teardown: the parent only reads the files.
  _exit(started ? kStarted : kNoStart);
}

int RunCase(const ClickCase& c, const fs::path& data) {
  fs::create_directories(data);
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) Child(c, data);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WindowMouse, AClickOnTheStartButtonStartsTheRoundAtAnyWindowSize) {
  const ClickCase cases[] = {
      {"the phone's own size", 540, 960, 0, true},
      {"a smaller window", 360, 640, 0, true},
      {"a larger, wider window", 900, 1200, 0, true},
      {"above the button", 540, 960, 1.5f, false},
  };
  TestSupport::TempFolder tmp;
  int n = 0;
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = tmp.Path() / std::to_string(n++);
    const int code = RunCase(c, data);
    const std::string report = Files::ReadText(data / "report.txt").value_or("");
    const std::string narration = Files::ReadText(data / "narration.txt").value_or("");
    if (code == kNoWindow) GTEST_SKIP() << "no OpenGL window could be made off screen: " << report;
    ASSERT_NE(code, kNoButton) << "the home screen's start button never showed\n" << report << narration;
    ASSERT_TRUE(code == kStarted || code == kNoStart) << "child ended with " << code << "\n" << report << narration;
    EXPECT_EQ(code == kStarted, c.starts) << report << narration;
  }
}

}  // namespace
