// playscript -o assets/Scripts/road.json   plays the road headless (fresh data
// folder, manual clock, fixed seed and frame time) and writes the taps it made
// as a touch script, with the frame count the replay needs. Re-record after
// content changes: the taps aim at where the enemies, the hostage and the
// buttons are now.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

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
#include "platform/store/PurchaseChooser.h"
#include "platform/store/StoreService.h"
#include "ui/framework/ScreenManager.h"

using namespace Platform;

// Sets up clock, save, engine and game in that order, then steps frame by frame until the goal is
// reached or the frames run out. Once the options are parsed, the exit code is 0 only if the
// script was written, otherwise 1.
int main(int argc, char** argv) {
  CLI::App cli{"Plays the road headless and writes the touch script it tapped."};
  std::string output, scene = "Loading", assets = Platform::DefaultAssetsRoot().string();
  std::string remoteConfig;  // none: the default remote values a fresh install meets
  uint64_t seed = 7;
  float dt = 1.0f / 60.0f;
  int untilLevel = 8;  // the level after the default stage plan's first cover level
  // 18000 frames, which is 300 seconds of game time at the fixed 1/60 s step.
  int64_t maxFrames = 60 * 60 * 5;
  PlayScript::PlayBot::Plan plan;
  cli.add_option("-o,--output", output, "touch script to write")->required();
  cli.add_option("--scene", scene, "first scene");
  cli.add_option("--seed", seed, "seed of the shared random generator");
  cli.add_option("--until-level", untilLevel, "stop once this level's round has started");
  cli.add_option("--lose-level", plan.loseOnLevel, "level whose first attempt taps the hostage (0: none)");
  cli.add_option("--max-frames", maxFrames, "give up after this many frames");
  cli.add_option("--remote-config", remoteConfig, "remote configuration JSON")->check(CLI::ExistingFile);
  // A segment of the road starts from a save an earlier part would have left.
  int fromLevel = 0;
  std::vector<std::string> stored, storedTexts;
  int untilEventWins = 0, untilHome = 0;
  cli.add_option("--until-home", untilHome, "stop once this level's home screen (or its event popup) shows");
  double tailSeconds = 0;
  std::string store = "buy", keepData;
  bool tellTaps = false;
  cli.add_flag("--tell-taps", tellTaps, "print every tap with its frame");
  cli.add_flag("--errands", plan.errands, "take the offers, buy the starter pack and a coin pack");
  cli.add_option("--store", store, "how the store stand-in answers purchases: buy, cancel, decline, unknown, unavailable");
  cli.add_option("--until-event-wins", untilEventWins, "stop once this many event levels were won (0: by level)");
  cli.add_option("--tail-seconds", tailSeconds, "frames to play on once arrived, in seconds (the taps go on)");
  cli.add_option("--data-dir", keepData, "data folder to play in and keep (default: a throwaway one)");
  cli.add_option("--level", fromLevel, "start from a save at this level (0: a fresh install)");
  cli.add_option("--set", stored, "KEY=INT stored in the save before the start (repeatable)");
  cli.add_option("--set-text", storedTexts, "KEY=TEXT stored in the save before the start (repeatable)");
  CLI11_PARSE(cli, argc, argv);

  // A throwaway data folder, so the recording starts at level 1 like the demo.
  const auto data = !keepData.empty() ? std::filesystem::path(keepData)
                                      : std::filesystem::temp_directory_path() /
                                            ("vantage-playscript-" + std::to_string(::getpid()));
  // The folder must exist before the preferences database is opened in it. The process id in the
  // default name keeps runs going on at the same time apart.
  std::filesystem::create_directories(data);
  Files::SetDataFolder(data);
  // Stays at failure on every path except the one that has written the script.
  int status = 1;
  {
    // This inner block ends before the folder is removed, so the engine and the open database are
    // gone by then.
    ManualClock clock;
    Clock::Set(&clock);
    SqlitePreferences prefs(data / "preferences.db");
    PreferencesStore::SetCurrent(&prefs);
    // The save is filled before the engine and the game exist, so they start from it. A --set for
    // the same key is applied after this one.
    if (fromLevel > 0) prefs.SetInt("level", fromLevel);
    for (const std::string& kv : stored) {
      // Splits at the first '=', and an entry without one is skipped. For --set-text below,
      // "A=B=C" therefore stores "B=C" under "A".
      const size_t eq = kv.find('=');
      if (eq == std::string::npos) continue;
      prefs.SetInt(kv.substr(0, eq), std::stoi(kv.substr(eq + 1)));
    }
    for (const std::string& kv : storedTexts)
      if (const size_t eq = kv.find('='); eq != std::string::npos) prefs.SetString(kv.substr(0, eq), kv.substr(eq + 1));
    prefs.Save();
    // Declared before the engine it is attached to, so it is destroyed after it.
    App::RoadReporter reporter(stdout);
    EngineConfig config;
    config.assetsRoot = assets;
    config.seed = seed;
    Engine engine(config);
    reporter.Attach(engine);
    TolvKitSettings sdk;
    if (!remoteConfig.empty()) sdk.remoteConfigFile = remoteConfig;
    StoreSettings storeSettings;
    // An unknown word leaves the default mode of StoreSettings in place and the run goes on.
    if (auto mode = ParseStoreMode(store)) storeSettings.mode = *mode;
    else std::fprintf(stderr, "playscript: store answer '%s' unknown; purchases are bought\n", store.c_str());
    App::InstallGame(engine, std::move(sdk), storeSettings);
    // Arrived once the level's round runs (the reporter's "level N started"):
    // a replay of the script then ends right after that line.
    const auto reached = [untilLevel, untilEventWins, untilHome] {
      // Only one goal counts: event wins come first, then the home screen, then the level. Given
      // both --until-event-wins 2 and --until-home 5, the run stops on the wins alone.
      if (untilEventWins > 0) return Game::Var::TotalEventLevelsWon() >= untilEventWins;
      if (untilHome > 0) {
        const UI::ScreenManager* screens = UI::ScreenManager::Instance();
        return Game::Var::CurrentLevel() >= untilHome && screens &&
               (screens->IsScreenShown(Game::UIScreens::MainMenu) || screens->IsScreenShown(Game::UIScreens::EventPopup));
      }
      // The level number is not enough here; its round must be running too.
      return Game::DataStorage::Data::LevelState().GameStarted && Game::Var::CurrentLevel() >= untilLevel;
    };
    // Once reached, the road plays on for the tail (an event win's way back
    // to the city and its explosion).
    std::optional<double> reachedAt;
    // The time of arrival is taken once and never cleared, so the tail runs out even if the goal's
    // condition stops holding, for example when the round ends. Reached at 40 s with a tail of 3,
    // this turns true at 43 s. The call after the loop also catches a goal met by the last allowed
    // frame.
    const auto arrived = [&] {
      if (!reachedAt && reached()) reachedAt = engine.GetTime().unscaledTime;
      return reachedAt && engine.GetTime().unscaledTime >= *reachedAt + tailSeconds;
    };
    auto shoot = engine.GetResources().Load<Game::Configs::ShootModeConfig>("Configs/ShootModeConfig");
    // The bot is built even without the config, on an empty rectangle, but the check below then
    // ends the run before a frame is played.
    PlayScript::PlayBot bot(plan, shoot ? shoot->ScreenShootRect : Game::Configs::ShootModeConfig::Rect4{});
    PlayScript::TapRecorder recorder;
    if (!shoot) std::fprintf(stderr, "playscript: Configs/ShootModeConfig does not load\n");
    else if (!engine.LoadScene(scene)) std::fprintf(stderr, "playscript: no scene '%s'\n", scene.c_str());
    else {
      int64_t frame = 0;
      for (; frame < maxFrames && !arrived(); ++frame) {
        // The clock value the coming Step should reach. Taps are timed against it, not against the
        // current time.
        const double next = engine.GetTime().unscaledTime + dt;
        // The bot is asked only when the last tap's up has been fed, which keeps taps from
        // overlapping and the recorder's events in time order. With the clock at 1.0, a tap gets
        // the time 1.0083 and goes down in the frame at 1.0167. Its up is due at 1.0416, so it
        // waits for the frame at 1.05, and the bot is next asked for the frame after that.
        if (!recorder.Busy())
          if (auto tap = bot.NextTap(engine.GetTime().unscaledTime)) {
            recorder.Tap(*tap, next, dt / 2);
            if (tellTaps) std::printf("tap %.1f %.1f in frame %lld: %s (%s)\n", tap->x, tap->y, static_cast<long long>(frame),
                                      bot.LastAim().c_str(), PlayScript::PlayBot::ShownScreens().c_str());
          }
        // Must come before Step, so that the frame about to run already sees the events due by its
        // clock. Fed afterwards, they would act one frame later than their times say.
        recorder.Feed(engine.GetInput(), next);
        engine.Step(dt);
        // Sampled every 30 frames, half a second of game time, and printed only on a change. A
        // screen that comes and goes between two samples is not listed.
        if (tellTaps && frame % 30 == 0) {
          static std::string shown;
          if (std::string now = PlayScript::PlayBot::ShownScreens(); now != shown)
            std::printf("frame %lld: %s\n", static_cast<long long>(frame), (shown = now).c_str());
          static std::string coverLevel;
          // The assignment inside the condition also remembers an empty name, without printing it,
          // so the same cover level is printed again if it comes back later.
          if (std::string now = PlayScript::PlayBot::CoverLevel(); now != coverLevel && !(coverLevel = now).empty())
            std::printf("frame %lld: cover level %s\n", static_cast<long long>(frame), now.c_str());
        }
      }
      const Input& input = engine.GetInput();
      // Without arrival the output file is not opened, so a script from an earlier run stays as it
      // was.
      if (!arrived()) {
        if (untilEventWins > 0)
          std::fprintf(stderr, "playscript: %d event wins not reached in %lld frames (%zu taps, at level %d); nothing written\n",
                       untilEventWins, static_cast<long long>(frame), recorder.TapCount(), Game::Var::CurrentLevel());
        else if (untilHome > 0)
          std::fprintf(stderr, "playscript: level %d's home not reached in %lld frames (%zu taps, at level %d); nothing written\n",
                       untilHome, static_cast<long long>(frame), recorder.TapCount(), Game::Var::CurrentLevel());
        else
          std::fprintf(stderr, "playscript: level %d did not start in %lld frames (%zu taps); nothing written\n",
                       untilLevel, static_cast<long long>(frame), recorder.TapCount());
        std::fprintf(stderr, "playscript: scene %s, waiting on:\n%s", engine.ActiveSceneName().c_str(),
                     bot.DescribeStall().c_str());
      } else if (!recorder.Write(output, input.ScreenWidth(), input.ScreenHeight(), frame + 1)) {
        std::fprintf(stderr, "playscript: cannot write %s\n", output.c_str());
      } else {
        // The count given here and in the script is one more than the steps made: 2400 steps are
        // written as 2401 frames.
        std::printf("playscript: %zu taps, %lld frames, written to %s\n", recorder.TapCount(),
                    static_cast<long long>(frame + 1), output.c_str());
        status = 0;
      }
    }
    // The game is taken down while the engine still lives. The two global pointers are then
    // cleared because they point at locals of this block.
    App::UninstallGame();
    PreferencesStore::SetCurrent(nullptr);
    Clock::Set(nullptr);
  }
  std::error_code ec;
  // The error code overload does not throw on a file system error, so a failed cleanup leaves the
  // exit status alone. A folder named with --data-dir is kept.
  if (keepData.empty()) std::filesystem::remove_all(data, ec);
  return status;
}
