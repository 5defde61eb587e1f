// Screens of the game drawn in its window off screen, as a player meets them:
// each picture must show what its screen is for where the game placed it,
// not only a cleared frame. The game runs as the road tests run it, in a
// forked child, with the OpenGL renderer on SDL's offscreen driver; at the
// picture's frame the child also writes down where the things to look for
// are on screen. Where the driver gives no OpenGL context the tests are
// skipped (the binary's window tests fall back to a virtual X server).
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/scene/SceneLoader.h"
#include "cover/runners/EnemyRunnerController.h"
#include "flow/city/EventSceneController.h"
#include "integration/RoadRun.h"
#include "integration/StandInPlayer.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Render.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/support/ServiceTestSupport.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/Window.h"
#include "shooting/killables/Hostage.h"
#include "ui/customize/CustomizeGridElement.h"
#include "ui/economy/BankScreen.h"
#include "ui/events/EventMainMenu.h"
#include "ui/framework/ScreenManager.h"
#include "ui/map/MapScreens.h"
#include "ui/menus/MenuTargets.h"

namespace {

using namespace RoadTests;
using Platform::PixelImage;

// The child's exit codes besides 0.
constexpr int kNoWindow = 9;
constexpr int kNoPicture = 10;

// Where to look, in screen pixels (origin bottom-left, as the picture's rows).
struct Spot {
  std::string kind;
  float x = 0, y = 0, w = 0, h = 0;
  int r = 0, g = 0, b = 0;  // a colour the spot should show, where one is known
  std::string text;
};

// What the child writes down at the picture's frame.
class Notes {
 public:
  void Add(const std::string& kind, const Platform::Rect& r, Platform::Color c = {}, const std::string& text = "") {
    _out += fmt::format("{} {} {} {} {} {} {} {} {}\n", kind, r.x, r.y, r.width, r.height, Byte(c.r), Byte(c.g),
                        Byte(c.b), text);
  }
  [[nodiscard]] const std::string& Text() const noexcept { return _out; }

 private:
  static int Byte(float v) { return static_cast<int>(v * 255.0f + 0.5f); }
  std::string _out;
};

std::vector<Spot> ReadSpots(const std::string& text) {
  std::vector<Spot> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream l(line);
    Spot s;
    l >> s.kind >> s.x >> s.y >> s.w >> s.h >> s.r >> s.g >> s.b;
    std::getline(l >> std::ws, s.text);
    out.push_back(s);
  }
  return out;
}

struct Picture {
  RoadOutcome out;
  std::optional<PixelImage> image;
  std::vector<Spot> spots;
  std::string kept;  // where the picture was kept for a look
};

// Answers true once the screen is up and settled, and then writes down its spots.
using Due = std::function<bool(Platform::Engine&, Notes&)>;

// Plays `run` in a hidden window until `due`; that frame is the picture.
Picture Draw(RoadRun run, const std::string& name, Due due) {
  const std::filesystem::path png = run.dataDir / "picture.png", spots = run.dataDir / "spots.txt";
  // The child's own: it holds the window and its context for the whole run.
  std::unique_ptr<Platform::Window> window;
  Platform::Gl::GlRenderBackend* gl = nullptr;
  run.beforeFirstScene = [&](Platform::Engine& engine) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Platform::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    window = Platform::Window::Open(options, error);
    if (!window) {
      std::fprintf(stderr, "no window: %s\n", error.c_str());
      _exit(kNoWindow);
    }
    Platform::Window* w = window.get();
    try {
      auto backend = std::make_unique<Platform::Gl::GlRenderBackend>(Platform::Gl::GlBackendOptions{
          [w] { w->Present(); }, [w](int& width, int& height) { w->DrawableSize(width, height); }});
      gl = backend.get();
      engine.SetRenderBackend(std::move(backend));
    } catch (const Platform::Gl::GlError& e) {
      std::fprintf(stderr, "no renderer: %s\n", e.what());
      _exit(kNoWindow);
    }
  };
  run.betweenFrames = [&, due](Platform::Engine& engine) {
    Notes notes;
    if (!due(engine, notes)) return;
    PixelImage image;
    const bool written = gl->ReadPixels(image) && Platform::WritePng(png, image);
    std::ofstream(spots) << notes.Text();
    std::fflush(nullptr);
    _exit(written ? 0 : kNoPicture);
  };
  Picture p;
  p.out = Play(run);
  p.image = Platform::ReadPng(png);
  p.spots = ReadSpots(Platform::Files::ReadText(spots).value_or(""));
  if (p.image) {
    const std::filesystem::path kept = std::filesystem::temp_directory_path() / ("vantage-window-" + name + ".png");
    std::filesystem::copy_file(png, kept, std::filesystem::copy_options::overwrite_existing);
    p.kept = kept.string();
  }
  return p;
}

struct Rgb {
  int r, g, b;
};
Rgb At(const PixelImage& img, int x, int y) {
  auto p = img.At(x, y);
  return {p[0], p[1], p[2]};
}
bool Near(Rgb p, Rgb want, int tolerance) {
  return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
         std::abs(p.b - want.b) <= tolerance;
}
// The runners' red and the hostage's green, whatever the light.
bool RunnerRed(Rgb p) {
  return p.r >= 70 && p.g * 10 <= p.r * 4 && p.b * 10 <= p.r * 4;
}
bool HostageGreen(Rgb p) {
  return p.g >= 70 && p.r * 10 <= p.g * 6 && p.b * 10 <= p.g * 7;
}
bool Ink(Rgb p) {
  return p.r > 200 && p.g > 200 && p.b > 200;
}

// Pixels of the spot's rectangle that `keep` accepts.
int CountIn(const PixelImage& img, const Spot& s, const std::function<bool(Rgb)>& keep) {
  int n = 0;
  for (int y = static_cast<int>(s.y); y < static_cast<int>(s.y + s.h); ++y)
    for (int x = static_cast<int>(s.x); x < static_cast<int>(s.x + s.w); ++x)
      if (keep(At(img, x, y))) ++n;
  return n;
}
Spot Box(float x, float y, float w, float h) {
  Spot s;
  s.x = x, s.y = y, s.w = w, s.h = h;
  return s;
}
int Area(const Spot& s) {
  return static_cast<int>(s.w) * static_cast<int>(s.h);
}

// The picture taken from the run, or why there is none. Skips where no window can be had.
#define ASSERT_PICTURE(p)                                                                                 \
  do {                                                                                                    \
    if ((p).out.exitCode == kNoWindow) GTEST_SKIP() << "no OpenGL window on SDL's offscreen driver here"; \
    ASSERT_EQ((p).out.exitCode, 0) << "the screen never came up\n" << (p).out.narration;                  \
    ASSERT_TRUE((p).image) << "no picture";                                                               \
  } while (0)

std::vector<Spot> OfKind(const std::vector<Spot>& spots, const std::string& kind) {
  std::vector<Spot> out;
  for (const Spot& s : spots)
    if (s.kind == kind) out.push_back(s);
  return out;
}

bool MenuUp() {
  UI::ScreenManager* screens = UI::ScreenManager::Instance();
  return !Game::SceneLoader::IsActive() && screens && screens->IsScreenShown(Game::UIScreens::MainMenu);
}

template <typename T>
T* Shown(Game::UIScreens id) {
  UI::ScreenManager* screens = UI::ScreenManager::Instance();
  return screens ? dynamic_cast<T*>(screens->TryGetScreen(id)) : nullptr;
}

void AddRect(Notes& notes, const std::string& kind, const Platform::GameObject& go, Platform::Color c = {},
             const std::string& text = "") {
  if (const Platform::RectTransform* r = Platform::RectTransform::Of(go)) notes.Add(kind, r->ScreenRect(), c, text);
}

// Opens a screen with a home menu button's target once the menu is up; due
// `settle` frames after the screen shows, when `spots` writes it down.
template <typename Screen>
Due FromTheMenu(std::function<void()> open, Game::UIScreens id, std::function<void(Screen&, Notes&)> spots,
                int settle = 60) {
  auto shownFor = std::make_shared<int>(-1);
  return [=](Platform::Engine&, Notes& notes) {
    if (*shownFor < 0) {
      if (!MenuUp()) return false;
      open();
      *shownFor = 0;
      return false;
    }
    Screen* screen = Shown<Screen>(id);
    if (!screen || ++*shownFor < settle) return false;
    spots(*screen, notes);
    return true;
  };
}

RoadRun AtLevel(const TestSupport::TempFolder& tmp, int level) {
  RoadRun run;
  run.dataDir = tmp.Path() / "data";
  run.storedInts = {{"level", level}};
  run.frames = 60 * 30;
  return run;
}

std::string Trace(const Picture& p) {
  return "picture kept as " + p.kept;
}

// Level 12, the fixed cover level, six seconds into the round: the first
// runners chase the hostage across the yard.
TEST(WindowPictures, ACoverRoundShowsItsRunnersAndHostageWhereTheyStand) {
  TestSupport::TempFolder tmp;
  auto playing = std::make_shared<int>(0);
  const Picture p = Draw(AtLevel(tmp, 12), "cover", [=](Platform::Engine& engine, Notes& notes) {
    if (engine.ActiveSceneName() != "CoverMode" || !Game::DataStorage::Data::LevelState().GameStarted) {
      StartFromTheMenu();
      return false;
    }
    if (++*playing < 360) return false;
    const Platform::Camera* camera = Platform::Camera::Main();
    if (!camera) return true;
    // A small square about each body's middle, below the bar over its head.
    auto mark = [&](const std::string& kind, const Platform::GameObject& go) {
      const Platform::Vector3 at =
          camera->WorldToScreenPoint(go.GetTransform().Position() + Platform::Vector3{0, 0.9f, 0});
      if (at.z > 0) notes.Add(kind, {at.x - 4, at.y - 4, 9, 9});
    };
    std::vector<Game::EnemyRunnerController*> runners;
    engine.FindObjectsOfType(runners);
    for (const auto* r : runners)
      if (r->GetGameObject().ActiveInHierarchy()) mark("runner", r->GetGameObject());
    std::vector<Game::Hostage*> hostages;
    engine.FindObjectsOfType(hostages);
    for (const auto* h : hostages)
      if (h->IsAlive() && h->GetGameObject().ActiveInHierarchy()) mark("hostage", h->GetGameObject());
    return true;
  });
  ASSERT_PICTURE(p);
  SCOPED_TRACE(Trace(p));
  const std::vector<Spot> runners = OfKind(p.spots, "runner"), hostages = OfKind(p.spots, "hostage");
  ASSERT_FALSE(runners.empty()) << "runners are out six seconds in\n" << p.out.narration;
  ASSERT_EQ(hostages.size(), 1u);
  int redRunners = 0;
  for (const Spot& s : runners)
    if (CountIn(*p.image, s, RunnerRed) * 4 >= Area(s)) ++redRunners;
  // Some stand behind the house or each other.
  EXPECT_GE(redRunners, 1) << runners.size() << " runners on screen";
  EXPECT_GE(CountIn(*p.image, hostages[0], HostageGreen) * 4, Area(hostages[0])) << "the hostage's green";
}

// The home map popup at level 14 (stage 2, the first with a district): every
// district of the world's map is drawn in its own ground colour.
TEST(WindowPictures, TheWorldMapShowsEveryDistrictInItsColour) {
  TestSupport::TempFolder tmp;
  const Picture p =
      Draw(AtLevel(tmp, 14), "map",
           FromTheMenu<UI::MapHomeScreen>(
               UI::MenuTargets::OpenMap, Game::UIScreens::MapHomeScreen, [](UI::MapHomeScreen& screen, Notes& notes) {
                 UI::MapGpsScreen* map = screen._map.GetAlive();
                 if (!map) return;
                 for (const auto& d : map->Districts())
                   if (const UI::MapDistrict* district = d.GetAlive())
                     if (const auto* ground = district->GetGameObject().GetComponent<Platform::Image>())
                       AddRect(notes, "district", district->GetGameObject(), ground->color);
               }));
  ASSERT_PICTURE(p);
  SCOPED_TRACE(Trace(p));
  const std::vector<Spot> districts = OfKind(p.spots, "district");
  ASSERT_EQ(districts.size(), 12u) << "a map template holds twelve districts";
  for (const Spot& d : districts) {
    // A band across the middle, between the point rows. The flat colour comes
    // through as it is: close enough to tell the two grounds apart.
    const Spot band = Box(d.x + d.w * 0.05f, d.y + d.h * 0.40f, d.w * 0.9f, d.h * 0.08f);
    const int ground = CountIn(*p.image, band, [&](Rgb c) { return Near(c, {d.r, d.g, d.b}, 5); });
    EXPECT_GE(ground * 2, Area(band)) << fmt::format("district at ({}, {}) wants ({}, {}, {})", d.x, d.y, d.r, d.g,
                                                     d.b);
  }
}

// The bank from the home menu: each coin pack's button shows its price.
TEST(WindowPictures, TheBankShowsEachPacksPrice) {
  TestSupport::TempFolder tmp;
  const Picture p =
      Draw(AtLevel(tmp, 3), "bank",
           FromTheMenu<UI::BankScreen>(
               UI::MenuTargets::OpenBank, Game::UIScreens::BankScreen, [](UI::BankScreen& bank, Notes& notes) {
                 for (const auto* tier : {&bank._smallMoneyButtons, &bank._bigMoneyButtons, &bank._hugeMoneyButtons})
                   for (const auto& b : *tier)
                     if (const Platform::Button* button = b.GetAlive();
                         button && button->GetGameObject().ActiveInHierarchy()) {
                       const auto* label = button->GetGameObject().GetComponentInChildren<Platform::Text>();
                       AddRect(notes, "price", button->GetGameObject(), {}, label ? label->GetText() : "");
                     }
               }));
  ASSERT_PICTURE(p);
  SCOPED_TRACE(Trace(p));
  const std::vector<Spot> prices = OfKind(p.spots, "price");
  ASSERT_EQ(prices.size(), 3u) << "three coin packs";
  for (const Spot& s : prices) {
    EXPECT_EQ(s.text.rfind('$', 0), 0u) << "the store's price: " << s.text;
    const int ink = CountIn(*p.image, s, Ink);
    // The label's glyphs: a few hundred pixels, never the whole button.
    EXPECT_GT(ink, 150) << s.text << " at (" << s.x << ", " << s.y << ")";
    EXPECT_LT(ink * 3, Area(s)) << s.text;
  }
}

// The outfit screen from the home menu: a cell whose item is open shows the
// item's 3D preview over the cell's own flat colour.
TEST(WindowPictures, TheOutfitScreenShowsThePreviewOfAnOpenItem) {
  TestSupport::TempFolder tmp;
  const Picture p =
      Draw(AtLevel(tmp, 3), "outfits",
           FromTheMenu<UI::BaseScreen>(
               UI::MenuTargets::OpenLook, Game::UIScreens::CharactersScreen, [](UI::BaseScreen&, Notes& notes) {
                 std::vector<UI::Customize::CustomizeGridElement*> cells;
                 Platform::Engine::Current().FindObjectsOfType(cells);
                 for (const auto* cell : cells)
                   if (const Platform::GameObject* preview = cell->Preview(); preview && preview->ActiveInHierarchy())
                     AddRect(notes, "preview", cell->GetGameObject());
               }));
  ASSERT_PICTURE(p);
  SCOPED_TRACE(Trace(p));
  const std::vector<Spot> cells = OfKind(p.spots, "preview");
  ASSERT_FALSE(cells.empty()) << "the first head is open";
  for (const Spot& s : cells) {
    // The cell's flat colour is what its corner shows; the preview stands in the middle.
    const Rgb flat = At(*p.image, static_cast<int>(s.x + 3), static_cast<int>(s.y + 3));
    const Spot middle = Box(s.x + s.w * 0.25f, s.y + s.h * 0.2f, s.w * 0.5f, s.h * 0.6f);
    const int model = CountIn(*p.image, middle, [&](Rgb c) { return !Near(c, flat, 40) && !Ink(c); });
    EXPECT_GT(model * 10, Area(middle)) << fmt::format("cell at ({}, {}) over ({}, {}, {})", s.x, s.y, flat.r, flat.g,
                                                       flat.b);
  }
}

// The event city entered from the home screen while its event runs: the
// street is drawn around the event's menu, whose play button shows its label.
TEST(WindowPictures, TheEventCityDrawsItsStreetAndItsPlayButton) {
  TestSupport::TempFolder tmp;
  RoadRun run = AtLevel(tmp, 21);
  // The road's clock reads 2023-11-14 22:13:20; this window holds it.
  nlohmann::json settings = {{"cover_mode_generate_random_levels", 0},
                             {"event_data_config",
                              R"({"config": [{"id": "night_city_test", "name": "night_city", "event_type": "night_city",
           "start_date_time": "2023-11-14 12:00:00", "duration_seconds": 86400}]})"}};
  run.remoteConfig = tmp.Path() / "remote.json";
  std::ofstream(run.remoteConfig) << nlohmann::json{{"game_settings", settings}}.dump();
  auto inCity = std::make_shared<int>(-1);
  const Picture p = Draw(run, "city", [=](Platform::Engine& engine, Notes& notes) {
    using Game::EventSceneController;
    if (*inCity < 0) {
      if (!MenuUp() || !Game::Meta::EventUtils::IsRunningEvent()) return false;
      Game::SceneLoader::Load(EventSceneController::kSceneName, 0.4f, {});
      *inCity = 0;
      return false;
    }
    if (Game::SceneLoader::IsActive() || engine.ActiveSceneName() != EventSceneController::kSceneName) return false;
    UI::EventMainMenu* menu = Shown<UI::EventMainMenu>(Game::UIScreens::EventMain);
    if (!menu || ++*inCity < 240) return false;
    if (const Platform::Button* play = menu->_playButton.GetAlive()) AddRect(notes, "play", play->GetGameObject());
    return true;
  });
  ASSERT_PICTURE(p);
  SCOPED_TRACE(Trace(p));
  const std::vector<Spot> play = OfKind(p.spots, "play");
  ASSERT_EQ(play.size(), 1u) << p.out.narration;
  const Spot& button = play[0];
  const Rgb face = At(*p.image, static_cast<int>(button.x + 4), static_cast<int>(button.y + 4));
  EXPECT_GT(CountIn(*p.image, button, [&](Rgb c) { return Near(c, face, 10); }) * 2, Area(button))
      << "the button's face";
  EXPECT_GT(CountIn(*p.image, button, Ink), 150) << "its label";
  // The street between the houses above the button: sky and road, not one
  // cleared colour (the menu over it leaves this gap open).
  const Spot street = Box(p.image->width * 0.35f, button.y + button.h + 20, p.image->width * 0.3f, 280);
  std::map<int, int> shades;
  for (int y = static_cast<int>(street.y); y < static_cast<int>(street.y + street.h); ++y)
    for (int x = static_cast<int>(street.x); x < static_cast<int>(street.x + street.w); ++x) {
      const Rgb c = At(*p.image, x, y);
      ++shades[(c.r / 16) * 256 + (c.g / 16) * 16 + c.b / 16];
    }
  int broad = 0;
  for (const auto& [shade, n] : shades)
    if (n * 10 >= Area(street)) ++broad;
  EXPECT_GE(broad, 2) << "shades each over a tenth of the street, of " << shades.size();
}

}  // namespace
