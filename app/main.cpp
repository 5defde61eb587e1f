// The game binary: a window when asked (or when a display exists), else a
// headless run with the null renderer and an optional touch script.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "BootScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/render/Render.h"
#include "platform/sdk/TolvKit.h"
#include "platform/store/StoreService.h"

using namespace Platform;

int main(int argc, char** argv) {
  CLI::App cli{"Vantage: tap to shoot, keep the hostages alive."};
  bool headless = false;
  int64_t frames = 0;
  float dt = 1.0f / 60.0f;
  std::string script, dataDir, logLevel = "info", assets = VANTAGE_DEFAULT_ASSETS, scene = "Boot";
  uint64_t seed = 1;
  std::string ads = "watch", store = "buy", remoteConfig;
  double sdkInitDelay = 0.5;
  cli.add_flag("--headless", headless, "No window; the null renderer");
  cli.add_option("--frames", frames, "Stop after this many frames (0 = run until quit)");
  cli.add_option("--dt", dt, "Fixed frame time in seconds when headless")->check(CLI::PositiveNumber);
  cli.add_option("--script", script, "JSON list of timed touches")->check(CLI::ExistingFile);
  cli.add_option("--data-dir", dataDir, "Folder for saves (default $XDG_DATA_HOME/vantage)");
  cli.add_option("--seed", seed, "Seed of the shared random generator");
  cli.add_option("--log-level", logLevel, "debug, info, warning, error or off");
  cli.add_option("--assets", assets, "Folder of the packed content")->check(CLI::ExistingDirectory);
  cli.add_option("--scene", scene, "First scene to load");
  cli.add_option("--ads", ads, "How ads end: watch, skip or unavailable")
      ->check(CLI::IsMember({"watch", "skip", "unavailable"}));
  cli.add_option("--store", store, "How purchases end: buy, cancel, decline, unknown or unavailable")
      ->check(CLI::IsMember({"buy", "cancel", "decline", "unknown", "unavailable"}));
  cli.add_option("--remote-config", remoteConfig, "Remote configuration JSON (default remote-config.json in the data folder)")
      ->check(CLI::ExistingFile);
  cli.add_option("--sdk-init-delay", sdkInitDelay, "Seconds until the publisher SDK reports itself initialised")
      ->check(CLI::NonNegativeNumber);
  CLI11_PARSE(cli, argc, argv);

  Log::SetLevel(Log::ParseLevel(logLevel));
  if (!dataDir.empty()) Files::SetDataFolder(dataDir);
  SqlitePreferences prefs(Files::DataFolder() / "preferences.db");
  PreferencesStore::SetCurrent(&prefs);

  EngineConfig config;
  config.assetsRoot = assets;
  config.seed = seed;
  Engine engine(config);
  if (!script.empty()) {
    auto s = InputScript::Load(script);
    if (!s) return 2;
    engine.SetInputScript(std::move(s));
  }

  TolvKitSettings sdk;
  sdk.ads = ParseAdsMode(ads).value_or(AdsMode::Watch);
  sdk.initDelaySeconds = sdkInitDelay;
  sdk.remoteConfigFile = remoteConfig;
  // A secret: taken from the environment, not the command line, where every
  // process listing would show it.
  if (const char* key = std::getenv("VANTAGE_TOLVKIT_APP_KEY")) sdk.applicationKey = key;
  engine.AddSubsystem(std::make_unique<TolvKit>(std::move(sdk)));
  StoreSettings storeSettings;
  storeSettings.mode = ParseStoreMode(store).value_or(StoreMode::Buy);
  engine.AddSubsystem(std::make_unique<StoreService>(std::move(storeSettings)));

  App::RegisterBootScene();
  if (!engine.LoadScene(scene)) return 2;

  if (!headless) Log::Info("no window backend in this build yet; running headless");
  Log::Info("vantage: headless run, dt {:.4f} s, {} frames", dt, frames);
  for (int64_t f = 0; (frames == 0 || f < frames) && !engine.QuitRequested(); ++f) engine.Step(dt);
  Log::Info("vantage: stopped after {} frames, scene '{}', {} objects", engine.GetTime().frameCount,
            engine.ActiveSceneName(), engine.Roots().size());
  PreferencesStore::SetCurrent(nullptr);
  return 0;
}
