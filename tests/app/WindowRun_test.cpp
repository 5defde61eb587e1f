// The game binary in its window, drawn off screen: level 1 a moment after the
// recorded start tap must show the round's enemies and the HUD above them,
// and the recorded road must play in the window as it does headless. The
// binary draws through SDL's offscreen driver when there is no display; where
// that gives no OpenGL context a virtual X server is tried, and only when
// neither works are the tests skipped.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ShellRun.h"
#include "platform/engine/Files.h"
#include "platform/engine/Input.h"
#include "platform/render/ImageFile.h"
#include "platform/support/ServiceTestSupport.h"
#include "platform/engine/DefaultAssets.h"

namespace {

using AppTests::Quote;
using AppTests::RunResult;
using Platform::PixelImage;

const std::filesystem::path kSource = std::filesystem::path(Platform::DefaultAssetsRoot()) / "..";
const std::filesystem::path kRoad = kSource / "assets/Scripts/road.json";
// Only the recorded road's first tap, the start button's, is played, so that
// at 5.5 s the round runs and nobody has been shot yet whatever the rest of
// the recording does.
constexpr int kFrame = 330;
// The binary's exit code when no window or renderer could be made.
constexpr int kNoWindow = 3;

struct Rgb {
  int r, g, b;
};
Rgb At(const PixelImage& img, int x, int y) {
  auto p = img.At(x, y);
  return {p[0], p[1], p[2]};
}

// Enemy red, whatever the light: red well above green and blue. The orange of
// barrels and buttons and the browns of roofs keep far more green.
bool EnemyRed(Rgb p) {
  return p.r >= 70 && p.g * 10 <= p.r * 4 && p.b * 10 <= p.r * 4;
}
// The HUD is flat: its colours come through the blend with little change.
bool Near(Rgb p, Rgb want, int tolerance) {
  return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
         std::abs(p.b - want.b) <= tolerance;
}

struct Count {
  int enemy = 0;      // below the HUD's strip
  int stripDark = 0;  // the top strip's dark blue
  int ink = 0;        // near-white text and icons in the top strip
  int gold = 0;       // the coin icon
  int orange = 0;     // the shop button
};

Count CountColours(const PixelImage& img) {
  // Rows are stored bottom to top; the HUD strip is the top 13% of the screen.
  const int stripFrom = img.height - img.height * 13 / 100;
  Count c;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Rgb p = At(img, x, y);
      const bool inStrip = y >= stripFrom;
      if (!inStrip && EnemyRed(p)) ++c.enemy;
      if (inStrip && p.b > p.r && p.r < 60 && p.g < 70 && p.b < 110) ++c.stripDark;
      if (inStrip && p.r > 215 && p.g > 215 && p.b > 215) ++c.ink;
      if (Near(p, {255, 204, 41}, 30)) ++c.gold;
      if (Near(p, {242, 140, 26}, 30)) ++c.orange;
    }
  return c;
}

// The recorded road's start tap as a script of its own.
std::filesystem::path StartTapScript(const TestSupport::TempFolder& tmp) {
  std::optional<Platform::InputScript> road = Platform::InputScript::Load(kRoad);
  if (!road || road->Events().empty()) return {};
  const Platform::InputScript::Event& down = road->Events().front();
  const Platform::Vector2 screen = road->ScreenSize().value_or(Platform::Vector2{540, 960});
  tmp.Write("start-tap.json",
            fmt::format(R"({{"screen": [{}, {}], "events": [{{"t": {}, "type": "tap", "x": {}, "y": {}}}]}})", screen.x,
                        screen.y, down.time, down.position.x, down.position.y));
  return tmp.Path() / "start-tap.json";
}

std::string CommonArgs(const std::filesystem::path& data, const std::filesystem::path& script) {
  return " --data-dir " + Quote(data.string()) + " --seed 7 --script " + Quote(script.string());
}

// Runs the binary in its window with `args` (which hold a fresh --data-dir
// `data`), first on SDL's offscreen driver, then under xvfb-run. `why` says
// what failed when neither could open a window.
RunResult InWindow(const std::filesystem::path& data, const std::string& args, std::string& why) {
  // The OpenGL driver keeps a few allocations past the context's end: the
  // leak check would count them against the game.
  const std::string binary = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy " + Quote(VANTAGE_BINARY);
  RunResult run = AppTests::RunShell("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen " + binary + args);
  if (run.status != kNoWindow) return run;
  why = "offscreen driver: " + run.output;
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  RunResult x = AppTests::RunShell(
      "command -v xvfb-run >/dev/null || exit 3; xvfb-run -a -s '-screen 0 1024x1024x24' "
      "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY " +
      binary + args);
  if (x.status == kNoWindow) why += "\nxvfb-run: " + (x.output.empty() ? std::string("not installed") : x.output);
  return x;
}

// The reporter's lines: everything but the log's "[time] [level]" lines.
std::string Narration(const std::string& output) {
  std::string out;
  size_t start = 0;
  for (size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
    if (output[start] != '[') out += output.substr(start, end - start + 1);
  return out;
}

TEST(WindowRun, LevelOneAfterTheStartTapShowsEnemiesAndTheHud) {
  TestSupport::TempFolder tmp;
  const std::filesystem::path data = tmp.Path() / "data";
  std::filesystem::create_directories(data);
  const std::filesystem::path png = tmp.Path() / "level1.png";
  const std::filesystem::path script = StartTapScript(tmp);
  ASSERT_FALSE(script.empty()) << "the recorded road starts with the start tap";
  std::string why;
  RunResult run = InWindow(
      data, CommonArgs(data, script) + " --frames " + std::to_string(kFrame) + " --screenshot " + Quote(png.string()),
      why);
  if (run.status == kNoWindow) GTEST_SKIP() << "the binary could not draw off screen here:\n" << why;
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_NE(run.output.find("level 1 started"), std::string::npos) << "the round runs at the picture\n" << run.output;
  EXPECT_EQ(run.output.find("enemy down"), std::string::npos) << "nobody is shot yet\n" << run.output;

  std::optional<PixelImage> img = Platform::ReadPng(png);
  ASSERT_TRUE(img);
  ASSERT_EQ(img->width, 540);
  ASSERT_EQ(img->height, 960);
  // Kept for a look when the counts go wrong.
  const std::filesystem::path kept = std::filesystem::temp_directory_path() / "vantage-window-level1.png";
  std::filesystem::copy_file(png, kept, std::filesystem::copy_options::overwrite_existing);
  const Count c = CountColours(*img);
  SCOPED_TRACE(fmt::format("picture kept as {}; enemy {}, strip {}, ink {}, gold {}, orange {}", kept.string(), c.enemy,
                           c.stripDark, c.ink, c.gold, c.orange));
  // Two enemies of level 1's first floor, a hundred-odd pixels tall each.
  EXPECT_GT(c.enemy, 1000) << "enemy red";
  const int stripPixels = img->width * (img->height * 13 / 100);
  EXPECT_GT(c.stripDark, stripPixels / 2) << "the HUD's top strip";
  EXPECT_GT(c.ink, 200) << "the level label";
  EXPECT_GT(c.gold, 300) << "the coin icon";
  EXPECT_GT(c.orange, 2000) << "the shop button";
}

// The recorded road replayed by the binary. Headless it writes the journal the
// golden replay pins: the replay reads the recorder's stopped clock, which
// seeds the levels. In the window it must play the same: it steps the recorded
// frame time, lets ads close as they did when recorded and plays silent (with
// real frame times, the window's ad card or the sound device's clock its taps
// would meet a different level).
TEST(WindowRun, TheRecordedRoadPlaysInTheWindowAsHeadless) {
  const int recorded = nlohmann::json::parse(Platform::Files::ReadText(kRoad).value_or("{}")).value("frames", 0);
  ASSERT_GT(recorded, 0) << "the recording says how many frames it needs";
  const std::string frames = " --frames " + std::to_string(recorded);
  const std::string golden =
      Platform::Files::ReadText(kSource / "tests/integration/golden/road.txt").value_or("journal\nstate\n");
  const size_t from = golden.find("journal\n") + 8, to = golden.find("\nstate\n");
  ASSERT_LT(from, to);
  const std::string goldenJournal = golden.substr(from, to - from + 1);

  TestSupport::TempFolder tmp;
  const std::filesystem::path headlessData = tmp.Path() / "headless", windowData = tmp.Path() / "window";
  std::filesystem::create_directories(headlessData);
  std::filesystem::create_directories(windowData);
  RunResult headless = AppTests::RunShell("SDL_AUDIODRIVER=dummy " + Quote(VANTAGE_BINARY) + " --headless" +
                                          CommonArgs(headlessData, kRoad) + frames);
  ASSERT_EQ(headless.status, 0) << headless.output;
  const std::string told = Narration(headless.output);
  EXPECT_NE(told.find("level 2 won"), std::string::npos) << told;
  const std::string journal = Platform::Files::ReadText(headlessData / "analytics.jsonl").value_or("");
  EXPECT_EQ(journal, goldenJournal) << "the binary replays the road the golden file pins";

  std::string why;
  RunResult window = InWindow(windowData, CommonArgs(windowData, kRoad) + frames + " --no-vsync", why);
  if (window.status == kNoWindow) GTEST_SKIP() << "the binary could not open a window off screen here:\n" << why;
  ASSERT_EQ(window.status, 0) << window.output;
  EXPECT_EQ(Narration(window.output), told);
  EXPECT_EQ(Platform::Files::ReadText(windowData / "analytics.jsonl").value_or(""), journal);
}

}  // namespace
