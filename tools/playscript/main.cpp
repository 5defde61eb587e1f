// playscript -o assets/Scripts/road.json   plays the road headless (fresh data
// folder, manual clock, fixed seed and frame time) and writes the taps it made
// as a touch script, with the frame count the replay needs. Re-record after
// content changes: the taps aim at where the enemies, the hostage and the
// buttons are now.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/engine/DefaultAssets.h"
#include "GameSetup.h"
#include "PlayBot.h"
#include "RoadReporter.h"
#include "TapRecorder.h"
#include "core/configs/TuningAssets.h"
#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"

using namespace Platform;

int main(int argc, char** argv) {
  CLI::App cli{"Plays the road headless and writes the touch script it tapped."};
  std::string output, scene = "Loading", assets = Platform::DefaultAssetsRoot().string();
  std::string remoteConfig;  // none: the default remote values a fresh install meets
  uint64_t seed = 7;
  float dt = 1.0f / 60.0f;
  int untilLevel = 7;  // the default stage plan's first cover level
  int64_t maxFrames = 60 * 60 * 5;
  PlayScript::PlayBot::Plan plan;
  cli.add_option("-o,--output", output, "touch script to write")->required();
  cli.add_option("--scene", scene, "first scene");
  cli.add_option("--seed", seed, "seed of the shared random generator");
  cli.add_option("--until-level", untilLevel, "stop once this level's round has started");
  cli.add_option("--lose-level", plan.loseOnLevel, "level whose first attempt taps the hostage (0: none)");
  cli.add_option("--max-frames", maxFrames, "give up after this many frames");
  cli.add_option("--remote-config", remoteConfig, "remote configuration JSON")->check(CLI::ExistingFile);
  CLI11_PARSE(cli, argc, argv);

  // A throwaway data folder, so the recording starts at level 1 like the demo.
  const auto data = std::filesystem::temp_directory_path() / ("vantage-playscript-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  Files::SetDataFolder(data);
  int status = 1;
  {
    ManualClock clock;
    Clock::Set(&clock);
    SqlitePreferences prefs(data / "preferences.db");
    PreferencesStore::SetCurrent(&prefs);
    App::RoadReporter reporter(stdout);
    EngineConfig config;
    config.assetsRoot = assets;
    config.seed = seed;
    Engine engine(config);
    reporter.Attach(engine);
    TolvKitSettings sdk;
    if (!remoteConfig.empty()) sdk.remoteConfigFile = remoteConfig;
    App::InstallGame(engine, std::move(sdk), StoreSettings{});
    // Arrived once the level's round runs (the reporter's "level N started"):
    // a replay of the script then ends right after that line.
    const auto arrived = [untilLevel] {
      return Game::DataStorage::Data::LevelState().GameStarted && Game::Var::CurrentLevel() >= untilLevel;
    };
    auto shoot = engine.GetResources().Load<Game::Configs::ShootModeConfig>("Configs/ShootModeConfig");
    PlayScript::PlayBot bot(plan, shoot ? shoot->ScreenShootRect : Game::Configs::ShootModeConfig::Rect4{});
    PlayScript::TapRecorder recorder;
    if (!shoot) std::fprintf(stderr, "playscript: Configs/ShootModeConfig does not load\n");
    else if (!engine.LoadScene(scene)) std::fprintf(stderr, "playscript: no scene '%s'\n", scene.c_str());
    else {
      int64_t frame = 0;
      for (; frame < maxFrames && !arrived(); ++frame) {
        const double next = engine.GetTime().unscaledTime + dt;
        if (!recorder.Busy())
          if (auto tap = bot.NextTap(engine.GetTime().unscaledTime)) recorder.Tap(*tap, next, dt / 2);
        recorder.Feed(engine.GetInput(), next);
        engine.Step(dt);
      }
      const Input& input = engine.GetInput();
      if (!arrived()) {
        std::fprintf(stderr, "playscript: level %d did not start in %lld frames (%zu taps); nothing written\n", untilLevel,
                     static_cast<long long>(frame), recorder.TapCount());
        std::fprintf(stderr, "playscript: scene %s, waiting on:\n%s", engine.ActiveSceneName().c_str(),
                     bot.DescribeStall().c_str());
      } else if (!recorder.Write(output, input.ScreenWidth(), input.ScreenHeight(), frame + 1)) {
        std::fprintf(stderr, "playscript: cannot write %s\n", output.c_str());
      } else {
        std::printf("playscript: %zu taps, %lld frames, written to %s\n", recorder.TapCount(),
                    static_cast<long long>(frame + 1), output.c_str());
        status = 0;
      }
    }
    App::UninstallGame();
    PreferencesStore::SetCurrent(nullptr);
    Clock::Set(nullptr);
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return status;
}
