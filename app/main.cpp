// The game binary: a window with the OpenGL renderer, or with --headless a
// run with the null renderer and an optional touch script. --screenshot
// draws frame N (of --frames N) into a PNG, off screen when there is no display;
// --screenshot-on does so a set number of frames after a screen first shows.
// In the window ads and purchases end as the player picks in a dialog and
// sound goes to the audio device; headless they end as --ads and --store say,
// in silence.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameSetup.h"
#include "RoadReporter.h"
#include "flow/level/LevelSceneLoader.h"
#include "flow/loading/LoadingScene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Render.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/sdk/DialogAdChooser.h"
#include "platform/sdk/TolvKit.h"
#include "platform/store/DialogPurchaseChooser.h"
#include "platform/store/StoreService.h"
#include "platform/window/FramePacer.h"
#include "platform/window/Window.h"
#if VANTAGE_DEBUG_MENU
#include "services/debug/panel/WindowPanel.h"
#endif

using namespace Platform;

namespace {

// Flag values are read strictly, whole text only: CLI11's own conversion
// wraps "-1" into an unsigned seed, stops an over-long number at the type's
// end and lets a double below float's range become a frame time of 0.
template <typename T>
std::optional<T> ParseNumber(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Refuses a value outside [min, max] with the flag's range in the message.
template <typename T>
CLI::Validator InRange(std::string flag, T min, T max, std::string what) {
  return CLI::Validator(
      [=](const std::string& text) -> std::string {
        const std::optional<T> v = ParseNumber<T>(text);
        if (v && *v >= min && *v <= max) return {};
        return fmt::format("{} takes {} from {} to {}, not '{}'", flag, what, min, max, text);
      },
      fmt::format("{}..{}", min, max));
}

// Longest run a --frames count asks for: over six months at 60 frames a second.
constexpr int64_t kMaxFrames = 1'000'000'000;
// A frame time below this (10,000 frames a second) advances nothing that matters.
constexpr float kMinFrameSeconds = 0.0001f;
constexpr double kMaxSdkInitDelaySeconds = 3600;

// A picture a given number of frames after the journal first tells a screen
// shown: "BankScreen+60:bank.png".
struct ScreenShot {
  std::string screen;
  int64_t after = 0;
  std::string path;
  int64_t due = -1;  // the frame to write, once the screen showed
  bool written = false;
};
std::optional<ScreenShot> ParseScreenShot(const std::string& text) {
  const size_t plus = text.find('+'), colon = text.find(':');
  if (plus == 0 || plus == std::string::npos || colon == std::string::npos || colon < plus ||
      colon + 1 == text.size())
    return std::nullopt;
  const std::optional<int64_t> after = ParseNumber<int64_t>(text.substr(plus + 1, colon - plus - 1));
  if (!after || *after < 0 || *after > kMaxFrames) return std::nullopt;
  return ScreenShot{text.substr(0, plus), *after, text.substr(colon + 1)};
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Vantage: tap to shoot, keep the hostages alive."};
  bool headless = false;
  int64_t frames = 0;
  float dt = 1.0f / 60.0f;
  std::string script, dataDir, logLevel = "info", assets = DefaultAssetsRoot().string(), scene = "Loading";
  uint64_t seed = 1;
  std::string ads = "watch", store = "buy", remoteConfig;
  double sdkInitDelay = 0.5;
  std::string screenshot;
  bool noVsync = false;
  std::vector<std::string> screenShotsOn;
  float renderScale = 1.0f;
  // --help shows each option's default.
  cli.option_defaults()->always_capture_default();
  cli.add_flag("--headless", headless, "No window; the null renderer");
  cli.add_option("--screenshot", screenshot, "Write frame N (of --frames N, default 1) to this PNG and stop");
  cli.add_option("--screenshot-on", screenShotsOn,
                 "SCREEN+N:PNG: write the frame N frames after the journal first tells SCREEN shown (repeatable)")
      ->check(CLI::Validator(
          [](const std::string& text) -> std::string {
            return ParseScreenShot(text) ? "" : "--screenshot-on takes SCREEN+FRAMES:PNG, not '" + text + "'";
          },
          "SCREEN+N:PNG"));
  cli.add_option("--render-scale", renderScale,
                 "Draw the window's frames at this share of its pixels, stretched (screenshots come out at that size)")
      ->check(InRange<float>("--render-scale", 0.1f, 1.0f, "a share"));
  cli.add_flag("--no-vsync", noVsync, "Do not wait for the display's refresh (a replay then plays as fast as it draws)");
  cli.add_option("--frames", frames, "Stop after this many frames (0 = run until quit)")
      ->check(InRange<int64_t>("--frames", 0, kMaxFrames, "a whole number"));
  cli.add_option("--dt", dt, "Fixed frame time in seconds when headless, taking a screenshot or playing a script")
      ->check(InRange<float>("--dt", kMinFrameSeconds, 1.0f, "seconds"));
  cli.add_option("--script", script, "JSON list of timed touches")->check(CLI::ExistingFile);
  cli.add_option("--data-dir", dataDir, "Folder for saves (default $XDG_DATA_HOME/vantage)")
      ->check(CLI::Validator(
          [](const std::string& text) -> std::string {
            return text.empty() ? "--data-dir needs a folder; leave the flag out for the default" : "";
          },
          "DIR"));
  cli.add_option("--seed", seed, "Seed of the shared random generator")
      ->check(InRange<uint64_t>("--seed", 0, UINT64_MAX, "a whole number"));
  cli.add_option("--log-level", logLevel, "debug, info, warning, error or off")
      ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}));
  cli.add_option("--assets", assets, "Folder of the packed content")->check(CLI::ExistingDirectory);
  cli.add_option("--scene", scene,
                 fmt::format("First scene to load: {} (start-up, then the stored level) or {} (the level "
                             "scene alone, without the start-up's set-up: for debugging)",
                             Game::kLoadingScene, Game::LevelSceneLoader::kGameplayScene));
  cli.add_option("--ads", ads,
                 "How ads end headless or in a replay: watch, skip or unavailable (a player at the window is asked)")
      ->check(CLI::IsMember({"watch", "skip", "unavailable"}));
  cli.add_option("--store", store,
                 "How purchases end headless or in a replay: buy, cancel, decline, unknown or unavailable "
                 "(a player at the window is asked)")
      ->check(CLI::IsMember({"buy", "cancel", "decline", "unknown", "unavailable"}));
  cli.add_option("--remote-config", remoteConfig, "Remote configuration JSON (default remote-config.json in the data folder)")
      ->check(CLI::ExistingFile);
  cli.add_option("--sdk-init-delay", sdkInitDelay, "Seconds until the publisher SDK reports itself initialised")
      ->check(InRange<double>("--sdk-init-delay", 0, kMaxSdkInitDelaySeconds, "seconds"));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // Every refused flag stops the start the same way.
    (void)cli.exit(e);
    return 2;
  }
  if (const std::vector<std::string> missing = App::MissingStartupAssets(assets); !missing.empty()) {
    std::string list;
    for (const std::string& path : missing) list += " " + path;
    std::fprintf(stderr, "vantage: --assets %s does not hold the game's assets; missing%s\n", assets.c_str(),
                 list.c_str());
    return 2;
  }
  if ((!screenshot.empty() || !screenShotsOn.empty()) && headless) {
    std::fprintf(stderr,
                 "--screenshot and --screenshot-on need the OpenGL renderer: drop --headless (without a display "
                 "the offscreen video driver is used)\n");
    return 2;
  }
  if (!screenshot.empty() && frames == 0) frames = 1;
  const bool pictures = !screenshot.empty() || !screenShotsOn.empty();
  // A screenshot needs no visible window: draw off screen when there is no display.
  if (pictures && !std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") &&
      !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 1);

  // A touch script is recorded on a stopped clock (tools/playscript), and the
  // level generator seeds itself from the clock: a replay must read the same
  // one, or it meets other levels than the recording did.
  ManualClock replayClock;
  struct ClockGuard {
    ~ClockGuard() { Clock::Set(nullptr); }
  } clockGuard;
  if (!script.empty()) Clock::Set(&replayClock);

  Log::SetLevel(Log::ParseLevel(logLevel));
  const std::filesystem::path dataFolder =
      dataDir.empty() ? Files::DefaultDataFolder() : std::filesystem::path(dataDir);
  // A folder that cannot hold saves would let a whole session pass unsaved.
  if (auto why = Files::CheckDataFolder(dataFolder)) {
    std::fprintf(stderr, "vantage: the data folder %s cannot be used: %s\n", dataFolder.string().c_str(), why->c_str());
    return 2;
  }
  Files::SetDataFolder(dataFolder);
  SqlitePreferences prefs(Files::DataFolder() / "preferences.db");
  PreferencesStore::SetCurrent(&prefs);

  EngineConfig config;
  config.assetsRoot = assets;
  config.seed = seed;
  // Tells the road on stdout; made before the engine so it outlives its scene loads.
  App::RoadReporter reporter(stdout);
  Engine engine(config);
  reporter.Attach(engine);
  if (!script.empty()) {
    auto s = InputScript::Load(script);
    if (!s) return 2;
    engine.SetInputScript(std::move(s));
  }

  TolvKitSettings sdk;
  sdk.ads = ParseAdsMode(ads).value_or(AdsMode::Watch);
  sdk.initDelaySeconds = sdkInitDelay;
  sdk.remoteConfigFile = remoteConfig;
  // A touch script or a screenshot run has nobody to answer a dialog or watch
  // an ad card: ads and purchases end as headless, and it plays in silence,
  // since the sound device's own clock decides when a sound's copies end and
  // with them which random draws the game makes.
  const bool playerAtWindow = !headless && script.empty() && !pictures;
  sdk.interstitialCard = playerAtWindow;
  // A secret: taken from the environment, not the command line, where every
  // process listing would show it.
  if (const char* key = std::getenv("VANTAGE_TOLVKIT_APP_KEY")) sdk.applicationKey = key;
  StoreSettings storeSettings;
  storeSettings.mode = ParseStoreMode(store).value_or(StoreMode::Buy);
  App::GameOptions options;
  options.keepLogLevel = cli.count("--log-level") > 0;
  App::InstalledGame game = App::InstallGame(engine, std::move(sdk), std::move(storeSettings), options);
  if (playerAtWindow) {
    // A player is at the window: ad and purchase endings are asked in a dialog.
    game.tolvKit->SetAdChooser(std::make_shared<DialogAdChooser>(ParseAdsMode(ads).value_or(AdsMode::Watch)));
    game.store->SetChooser(std::make_shared<DialogPurchaseChooser>());
    if (!AudioSystem::Ensure(engine).OpenDevice()) Log::Info("vantage: the game runs silent");
  }
  if (!engine.LoadScene(scene)) return 2;

  std::unique_ptr<Window> window;
#if VANTAGE_DEBUG_MENU
  std::unique_ptr<Game::Debug::WindowPanel> debugPanel;  // before the window and its context go
#endif
  Gl::GlRenderBackend* gl = nullptr;
  if (!headless) {
    WindowOptions options;
    options.width = config.screenWidth;
    options.height = config.screenHeight;
    options.hidden = pictures;
    options.vsync = !noVsync && !pictures;
    std::string error;
    window = Window::Open(options, error);
    if (!window) {
      std::fprintf(stderr, "vantage: %s\n", error.c_str());
      PreferencesStore::SetCurrent(nullptr);
      return 3;
    }
    try {
      Window* w = window.get();
      std::function<void()> beforePresent;
#if VANTAGE_DEBUG_MENU
      std::string panelError;
      debugPanel = Game::Debug::WindowPanel::Create(w->Native(), panelError);
      if (Game::Debug::WindowPanel* panel = debugPanel.get()) {
        w->SetEventHook([panel](const SDL_Event& e) { return panel->HandleEvent(e); });
        beforePresent = [panel] { panel->Render(); };
      } else {
        Log::Warning("vantage: no debug panel: {}", panelError);
      }
#endif
      std::function<void()> present = [w, beforePresent] {
        if (beforePresent) beforePresent();
        w->Present();
      };
      // A hidden window shows nobody its frames: pictures are read from the
      // renderer's own, so none is copied to the window.
      if (options.hidden) present = nullptr;
      auto backend = std::make_unique<Gl::GlRenderBackend>(Gl::GlBackendOptions{
          std::move(present), [w](int& width, int& height) { w->DrawableSize(width, height); }, renderScale});
      gl = backend.get();
      engine.SetRenderBackend(std::move(backend));
    } catch (const Gl::GlError& e) {
      std::fprintf(stderr, "vantage: the renderer cannot start: %s\n", e.what());
      PreferencesStore::SetCurrent(nullptr);
      return 3;
    }
  }

  int status = 0;
  std::vector<ScreenShot> shots;
  for (const std::string& text : screenShotsOn) shots.push_back(*ParseScreenShot(text));
  if (headless) {
    Log::Info("vantage: headless run, dt {:.4f} s, {} frames", dt, frames);
    for (int64_t f = 0; (frames == 0 || f < frames) && !engine.QuitRequested(); ++f) engine.Step(dt);
  } else {
    FramePacer pacer;
    // Screenshots step a fixed time so the same frame looks the same on every
    // run, and a touch script replays on the frames it was recorded on, as it
    // does headless: with real frame times its taps would meet the level a
    // little earlier or later and could miss.
    const bool fixedSteps = pictures || !script.empty();
    // Whoever watches a replay sees it at the real pace; told not to wait for
    // the display, it plays as fast as it draws (the window tests' replays).
    const bool paced = !pictures && !(fixedSteps && noVsync);
    uint64_t journalSeen = 0;
    for (int64_t f = 0; (frames == 0 || f < frames) && !engine.QuitRequested(); ++f) {
      if (!window->PumpEvents(engine)) break;
      float step = paced ? pacer.Wait(Time::TargetFrameRate()) : dt;
      if (fixedSteps) step = dt;
      engine.Step(step);
      if (!screenshot.empty() && f + 1 == frames) {
        PixelImage image;
        if (!gl->ReadPixels(image) || !WritePng(screenshot, image)) status = 4;
        else Log::Info("vantage: frame {} written to {}", f + 1, screenshot);
      }
      if (shots.empty()) continue;
      const AnalyticsJournal& journal = game.tolvKit->Journal();
      const std::deque<AnalyticsRecord>& records = journal.Records();
      const uint64_t fresh = std::min<uint64_t>(journal.Appended() - journalSeen, records.size());
      journalSeen = journal.Appended();
      for (auto r = records.end() - static_cast<std::ptrdiff_t>(fresh); r != records.end(); ++r)
        if (r->call == "screen")
          for (ScreenShot& shot : shots)
            if (shot.due < 0 && r->args.value("name", "") == shot.screen) shot.due = f + shot.after;
      for (ScreenShot& shot : shots) {
        if (shot.due != f) continue;
        PixelImage image;
        shot.written = gl->ReadPixels(image) && WritePng(shot.path, image);
        if (shot.written)
          Log::Info("vantage: frame {} ({} + {}) written to {}", f + 1, shot.screen, shot.after, shot.path);
      }
    }
  }
  for (const ScreenShot& shot : shots)
    if (!shot.written) {
      Log::Error("vantage: no picture {}: {} was not shown {} frames before the end, or the picture failed",
                 shot.path, shot.screen, shot.after);
      if (status == 0) status = 4;
    }
  // Every run ends with the same summary, so a replay in the window tells
  // what the headless one told.
  reporter.Summary(engine.GetTime().frameCount, engine.GetTime().unscaledTime);
  Log::Info("vantage: stopped after {} frames, scene '{}', {} objects", engine.GetTime().frameCount,
            engine.ActiveSceneName(), engine.Roots().size());
  // The scene's objects go before the context they were drawn with.
  engine.SetRenderBackend(std::make_unique<NullRenderBackend>());
  App::UninstallGame();
  prefs.Save();
  PreferencesStore::SetCurrent(nullptr);
  if (const int failed = Files::FailedSaves(); failed > 0) {
    Log::Error("vantage: {} saves failed this run, the first: {}", failed, Files::FirstFailedSave());
    // A run nobody watches (a script, a screenshot, headless) must not pass
    // for a good one when its progress was not kept.
    if (!playerAtWindow && status == 0) status = 5;
  }
  return status;
}
