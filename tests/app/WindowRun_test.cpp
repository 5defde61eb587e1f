// The game binary in its window, drawn off screen: level 1 a moment after the
// recorded start tap must show the round's enemies and the HUD above them,
// and the recorded whole road must play in the window as it does headless,
// showing its cover round, bank, map and city as they should look. The
// binary draws through SDL's offscreen driver when there is no display; where
// that gives no OpenGL context a virtual X server is tried, and only when
// neither works are the tests skipped.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>
#include <map>
#include <optional>
#include <regex>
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
const std::filesystem::path kWholeRoad = kSource / "assets/Scripts/whole-road.json";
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

// How the window draws the whole road: at half its pixels each way, a
// quarter of the software rasteriser's work. The window and with it the
// game's screen stay the recorded size: aim and taps are in its pixels.
constexpr const char* kRenderScale = "0.5";

// The journal's store transaction ids are new with every purchase.
std::string WithoutTransactionIds(const std::string& journal) {
  static const std::regex id(R"("transaction_id":"LOCAL\.[0-9a-f]+")");
  return std::regex_replace(journal, id, R"("transaction_id":"LOCAL.<id>")");
}

// The screens the journal tells shown, in order.
std::vector<std::string> ScreensShown(const std::string& journal) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t end; (end = journal.find('\n', start)) != std::string::npos; start = end + 1) {
    const nlohmann::json line = nlohmann::json::parse(journal.substr(start, end - start), nullptr, false);
    if (line.is_object() && line.value("call", "") == "screen") out.push_back(line["args"].value("name", ""));
  }
  return out;
}

bool RunnerRed(Rgb p) { return EnemyRed(p); }
bool HostageGreen(Rgb p) { return p.g >= 70 && p.r * 10 <= p.g * 6 && p.b * 10 <= p.g * 7; }
bool Ink(Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool PriceGreen(Rgb p) { return p.g > 150 && p.r < 90 && p.b < 120; }

struct Box {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty while x1 < x0
  void Add(int x, int y) {
    if (x1 < x0) *this = {x, y, x, y};
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  [[nodiscard]] int Width() const { return x1 - x0 + 1; }
  [[nodiscard]] int Height() const { return y1 - y0 + 1; }
};

int CountIn(const PixelImage& img, const Box& b, const std::function<bool(Rgb)>& keep) {
  int n = 0;
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x) n += keep(At(img, x, y)) ? 1 : 0;
  return n;
}

// Bands of rows in which at least `least` pixels pass `keep`, each with the
// box of those pixels: one band per button of a column of buttons.
std::vector<Box> RowBands(const PixelImage& img, const std::function<bool(Rgb)>& keep, int least) {
  std::vector<Box> bands;
  bool open = false;
  for (int y = 0; y < img.height; ++y) {
    int n = 0;
    Box row;
    for (int x = 0; x < img.width; ++x)
      if (keep(At(img, x, y))) ++n, row.Add(x, y);
    if (n < least) {
      open = false;
      continue;
    }
    if (!open) bands.emplace_back();
    open = true;
    bands.back().Add(row.x0, y);
    bands.back().Add(row.x1, y);
  }
  return bands;
}

// The first cover round six seconds in: the runners' red and the hostage's
// green in the yard between the HUD and the banner, the hostage one figure.
void CheckCoverRound(const PixelImage& img) {
  const Box yard{0, img.height * 20 / 100, img.width - 1, img.height * 87 / 100};
  Box green;
  int red = 0, greens = 0;
  for (int y = yard.y0; y <= yard.y1; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Rgb p = At(img, x, y);
      red += RunnerRed(p) ? 1 : 0;
      if (HostageGreen(p)) ++greens, green.Add(x, y);
    }
  const int area = img.width * img.height;
  EXPECT_GT(red * 600, area) << "runner red: " << red;
  EXPECT_GT(greens * 600, area) << "hostage green: " << greens;
  EXPECT_LT(green.Width() * 5, img.width) << "the hostage's green stands in one place";
  EXPECT_GT(green.Height(), green.Width()) << "a standing figure";
}

// The bank over the gun shop: a column of three green buy buttons, each with
// its price's glyphs in white, never a button of white.
void CheckBank(const PixelImage& img) {
  const std::vector<Box> buttons = RowBands(img, PriceGreen, img.width / 27);
  ASSERT_EQ(buttons.size(), 3u) << "three coin packs";
  for (const Box& b : buttons) {
    SCOPED_TRACE(fmt::format("button at ({}, {}) {}x{}", b.x0, b.y0, b.Width(), b.Height()));
    EXPECT_GT(b.Height() * 15, img.height) << "a button's height";
    const int area = b.Width() * b.Height(), ink = CountIn(img, b, Ink);
    EXPECT_GT(ink * 200, area) << "the price's glyphs: " << ink;
    EXPECT_LT(ink * 3, area);
    EXPECT_GT(CountIn(img, b, PriceGreen) * 2, area) << "the button's face";
  }
}

// The most common colour in `b` and how many pixels show it.
std::pair<Rgb, int> Commonest(const PixelImage& img, const Box& b) {
  std::map<std::array<int, 3>, int> seen;
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x) {
      const Rgb p = At(img, x, y);
      ++seen[{p.r, p.g, p.b}];
    }
  auto best = std::max_element(seen.begin(), seen.end(), [](auto& l, auto& r) { return l.second < r.second; });
  if (best == seen.end()) return {{0, 0, 0}, 0};
  return {{best->first[0], best->first[1], best->first[2]}, best->second};
}

// The stage's map at its end: a district's flat ground over most of the
// panel, the level points on it in greys, the current one ringed in gold.
void CheckMap(const PixelImage& img) {
  const Box panel{img.width * 5 / 100, img.height * 25 / 100, img.width * 95 / 100, img.height * 80 / 100};
  const int area = panel.Width() * panel.Height();
  const auto [ground, flat] = Commonest(img, panel);
  SCOPED_TRACE(fmt::format("ground ({}, {}, {})", ground.r, ground.g, ground.b));
  EXPECT_GT(CountIn(img, panel, [&](Rgb p) { return Near(p, ground, 6); }) * 5, area * 2) << "the district's ground";
  const int points = CountIn(img, panel, [](Rgb p) {
    return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 25 && p.r > 90 && p.r < 245;
  });
  EXPECT_GT(points * 25, area) << "the level points: " << points;
  const int gold = CountIn(img, panel, [](Rgb p) { return Near(p, {255, 204, 41}, 30); });
  EXPECT_GT(gold * 300, area) << "the current level's ring: " << gold;
}

// The event's city from the home screen: its menu's green play button low on
// the screen with its label, and above it the street between the houses,
// sky and road, not one cleared colour.
void CheckCity(const PixelImage& img) {
  std::vector<Box> buttons = RowBands(img, PriceGreen, img.width / 27);
  ASSERT_FALSE(buttons.empty()) << "the play button";
  const Box& play = buttons.front();  // rows run bottom to top: the lowest
  SCOPED_TRACE(fmt::format("play button at ({}, {}) {}x{}", play.x0, play.y0, play.Width(), play.Height()));
  EXPECT_LT(play.y1 * 2, img.height) << "in the lower half";
  const int area = play.Width() * play.Height(), ink = CountIn(img, play, Ink);
  EXPECT_GT(CountIn(img, play, PriceGreen) * 2, area) << "the button's face";
  EXPECT_GT(ink * 200, area) << "its label: " << ink;
  EXPECT_LT(ink * 3, area);
  const Box street{img.width * 35 / 100, play.y1 + 10, img.width * 65 / 100, std::min(img.height - 1, play.y1 + 150)};
  std::map<int, int> shades;
  for (int y = street.y0; y <= street.y1; ++y)
    for (int x = street.x0; x <= street.x1; ++x) {
      const Rgb c = At(img, x, y);
      ++shades[(c.r / 16) * 256 + (c.g / 16) * 16 + c.b / 16];
    }
  int broad = 0;
  for (const auto& [shade, n] : shades) broad += n * 10 >= street.Width() * street.Height() ? 1 : 0;
  EXPECT_GE(broad, 2) << "shades each over a tenth of the street, of " << shades.size();
}

struct RoadPicture {
  const char* screen;  // as the journal names it
  int after;           // frames after it first shows
  const char* name;
  void (*check)(const PixelImage&);
};

// The whole road replayed by the binary, headless and in the window at once:
// the window must play it as headless does (it steps the recorded frame time,
// lets ads close as they did when recorded and plays silent; with real frame
// times, the window's ad card or the sound device's clock its taps would meet
// a different level), and on the way show its screens as they are meant to
// look. The pictures are taken a set time after the journal tells each screen
// shown, so a re-recorded road finds them where it shows them.
TEST(WindowRun, TheWholeRoadPlaysInTheWindowAsHeadlessAndShowsItsScreens) {
  const int recorded = nlohmann::json::parse(Platform::Files::ReadText(kWholeRoad).value_or("{}")).value("frames", 0);
  ASSERT_GT(recorded, 0) << "the recording says how many frames it needs";
  const std::string frames = " --frames " + std::to_string(recorded);
  // Each a little after the screen settles and before the recorder's next tap
  // (its taps come at least a third of a second apart).
  const RoadPicture pictures[] = {
      {"CoverModeKillCounter", 360, "cover", CheckCoverRound},
      {"BankScreen", 16, "bank", CheckBank},
      {"MapGpsScreen", 60, "map", CheckMap},
      {"EventMain", 60, "city", CheckCity},
  };

  TestSupport::TempFolder tmp;
  const std::filesystem::path headlessData = tmp.Path() / "headless", windowData = tmp.Path() / "window";
  std::filesystem::create_directories(headlessData);
  std::filesystem::create_directories(windowData);
  std::future<RunResult> headlessRun = std::async(std::launch::async, [&] {
    return AppTests::RunShell("SDL_AUDIODRIVER=dummy " + Quote(VANTAGE_BINARY) + " --headless" +
                              CommonArgs(headlessData, kWholeRoad) + frames);
  });
  std::string shots;
  for (const RoadPicture& p : pictures)
    shots += fmt::format(" --screenshot-on {}", Quote(fmt::format("{}+{}:{}", p.screen, p.after,
                                                                    (tmp.Path() / (std::string(p.name) + ".png")).string())));
  std::string why;
  RunResult window = InWindow(
      windowData, CommonArgs(windowData, kWholeRoad) + frames + " --no-vsync --render-scale " + kRenderScale + shots, why);

  const RunResult headless = headlessRun.get();
  ASSERT_EQ(headless.status, 0) << headless.output;
  const std::string told = Narration(headless.output);
  EXPECT_NE(told.find("summary: "), std::string::npos) << told;
  const std::string journal = Platform::Files::ReadText(headlessData / "analytics.jsonl").value_or("");
  const std::vector<std::string> screens = ScreensShown(journal);
  for (const RoadPicture& p : pictures)
    EXPECT_NE(std::find(screens.begin(), screens.end(), p.screen), screens.end()) << "the road shows " << p.screen;

  if (window.status == kNoWindow) GTEST_SKIP() << "the binary could not open a window off screen here:\n" << why;
  ASSERT_EQ(window.status, 0) << window.output;
  EXPECT_EQ(Narration(window.output), told);
  EXPECT_EQ(WithoutTransactionIds(Platform::Files::ReadText(windowData / "analytics.jsonl").value_or("")),
            WithoutTransactionIds(journal));
  for (const RoadPicture& p : pictures) {
    const std::filesystem::path png = tmp.Path() / (std::string(p.name) + ".png");
    std::optional<PixelImage> img = Platform::ReadPng(png);
    ASSERT_TRUE(img) << p.name;
    // Kept for a look when the counts go wrong.
    const std::filesystem::path kept =
        std::filesystem::temp_directory_path() / (std::string("vantage-window-road-") + p.name + ".png");
    std::filesystem::copy_file(png, kept, std::filesystem::copy_options::overwrite_existing);
    SCOPED_TRACE(fmt::format("{} + {} frames, kept as {}", p.screen, p.after, kept.string()));
    EXPECT_EQ(img->width, 270);
    EXPECT_EQ(img->height, 480);
    p.check(*img);
  }
}

}  // namespace
