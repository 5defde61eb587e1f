/*
 * Plays one described run of the game in a child process and turns what it leaves on disk into a
 * result the tests can query. Play forks; the child clears cached process state, points the global
 * stores at the run's data folder, installs the game, steps its frames and dumps the final state
 * as text. Parent and child exchange results through that folder and the exit status alone, so a
 * later run on the same folder picks up what a killed one had stored. The dump is a format too:
 * StoredInt and some tests parse it by its indentation.
 */
#include "integration/RoadRun.h"

#include <fmt/format.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <variant>

#include "GameSetup.h"
#include "RoadReporter.h"
#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "meta/events/EventManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/DefaultAssets.h"

namespace RoadTests {

namespace {

std::string Text(const std::filesystem::path& file) { return Platform::Files::ReadText(file).value_or(""); }

// Indents two spaces a level: a root starts at column 0, its child reads "  Name on (x, y, z)", a
// grandchild gets four spaces. BuiltChunks tells chunks from deeper objects by this indent and
// takes y as the fourth field, so the two must change together.
void DumpTree(const Platform::Transform& t, int depth, std::string& out) {
  const Platform::GameObject& go = t.GetGameObject();
  const Platform::Vector3 p = t.Position();
  out += fmt::format("{:{}}{} {} ({:.3f}, {:.3f}, {:.3f})\n", "", depth * 2, go.Name(), go.ActiveSelf() ? "on" : "off",
                     p.x, p.y, p.z);
  for (const Platform::Transform* child : t.Children())
    if (child) DumpTree(*child, depth + 1, out);
}

std::string State(const Platform::Engine& engine) {
  // This heading gives even the first key a newline before it, which StoredInt's search needs.
  std::string out = "keys\n";
  for (const auto& [key, value] : Platform::PreferencesStore::Current().Values())
    std::visit([&](const auto& v) { out += fmt::format("  {} = {}\n", key, v); }, value);
  const auto& level = Game::DataStorage::Data::LevelState();
  out += fmt::format("level {} mode {} started {} game {} animation {}\n", level.LevelNumber,
                     static_cast<int>(level.Mode), level.LevelStarted, level.GameStarted, level.LevelStartAnimation);
  out += fmt::format("scene {}\n", engine.ActiveSceneName());
  for (const Platform::GameObject* root : engine.Roots())
    if (root) DumpTree(root->GetTransform(), 0, out);
  return out;
}

// The last subsystem: its late update comes after every update of the frame
// and before the frame's commit.
class KillSwitch final : public Platform::EngineSubsystem {
 public:
  KillSwitch(const RoadRun& run, std::FILE* narration) : _run(run), _narration(narration) {}
  void OnFrameBegin() override { ++_frame; }
  void OnLateUpdate() override {
    if (_frame == _run.killInFrame || (_run.killWhen && _run.killWhen())) std::raise(SIGKILL);
    if (!_lineFrame && !_run.killAfterLine.empty()) {
      // The newest lines may still sit in the stdio buffer, so they are flushed before the file is
      // read back. A line found in frame 100 with framesAfterLine 30 kills in frame 130; with 0 it
      // kills in this same call.
      std::fflush(_narration);
      if (Text(_run.dataDir / "narration.txt").find(_run.killAfterLine + "\n") != std::string::npos) _lineFrame = _frame;
    }
    if (_lineFrame && _frame >= *_lineFrame + _run.framesAfterLine) std::raise(SIGKILL);
  }

 private:
  const RoadRun& _run;
  std::FILE* _narration;
  int64_t _frame = 0;
  std::optional<int64_t> _lineFrame;
};

// The child's whole life; never returns.
[[noreturn]] void Child(const RoadRun& run) {
  // A fresh launch: nothing an earlier test left cached in this process (a
  // health list read before, an event schedule read before the run's remote
  // values) may stand in for the data folder's own.
  Game::Var::ResetProcessStateForTests();
  Game::Meta::EventManager::ResetForTests();
  Platform::Files::SetDataFolder(run.dataDir);
  Platform::ManualClock clock;
  Platform::Clock::Set(&clock);
  Platform::SqlitePreferences prefs(run.dataDir / "preferences.db");
  Platform::PreferencesStore::SetCurrent(&prefs);
  for (const auto& [key, value] : run.storedInts) prefs.SetInt(key, value);
  for (const auto& [key, value] : run.storedTexts) prefs.SetString(key, value);
  prefs.Save();
  std::FILE* narration = std::fopen((run.dataDir / "narration.txt").c_str(), "w");
  App::RoadReporter reporter(narration);
  Platform::EngineConfig config;
  config.seed = run.seed;
  Platform::Engine engine(config);
  reporter.Attach(engine);
  Platform::TolvKitSettings sdk;
  if (!run.remoteConfig.empty()) sdk.remoteConfigFile = run.remoteConfig;
  App::GameOptions options;
  if (run.keepWarnings) {
    options.keepLogLevel = true;
    Platform::Log::SetLevel(Platform::LogLevel::Warning);
    // The sinks already there are raised to errors, so the lowered log level sends warnings to the
    // new file alone.
    for (const auto& sink : spdlog::default_logger()->sinks()) sink->set_level(spdlog::level::err);
    auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>((run.dataDir / "warnings.txt").string(), true);
    file->set_pattern("%l|%v");
    file->set_level(spdlog::level::warn);
    spdlog::default_logger()->sinks().push_back(file);
  }
  App::InstallGame(engine, std::move(sdk), Platform::StoreSettings{}, options);
  // Has to come after InstallGame, so that the switch stands behind the subsystems the game
  // installs.
  engine.AddSubsystem(std::make_unique<KillSwitch>(run, narration));
  if (!run.script.empty()) {
    auto script = Platform::InputScript::Load(run.script);
    // _exit skips the exit handlers and static destructors inherited from the test process; 3
    // means the script did not load, 4 the scene.
    if (!script) _exit(3);
    engine.SetInputScript(std::move(script));
  }
  if (run.beforeFirstScene) run.beforeFirstScene(engine);
  if (!engine.LoadScene(run.scene)) _exit(4);
  for (int64_t f = 0; f < run.frames; ++f) {
    engine.Step(run.dt);
    if (run.betweenFrames) run.betweenFrames(engine);
  }
  // _exit flushes no stdio buffers, so the narration and the state file are closed by hand.
  std::fclose(narration);
  std::FILE* state = std::fopen((run.dataDir / "state.txt").c_str(), "w");
  const std::string s = State(engine);
  std::fwrite(s.data(), 1, s.size(), state);
  std::fclose(state);
  spdlog::default_logger()->flush();
  // No teardown: the parent only reads the files.
  _exit(0);
}

}  // namespace

std::optional<int32_t> RoadOutcome::StoredInt(const std::string& key) const {
  // The newline and indent make the key match whole: "coins" is not found inside a longer key, and
  // the unindented "level 2 mode" line is not taken for the key "level".
  const std::string line = "\n  " + key + " = ";
  const size_t at = state.find(line);
  if (at == std::string::npos) return std::nullopt;
  return static_cast<int32_t>(std::stol(state.substr(at + line.size())));
}

std::filesystem::path ClassicRemoteConfig() {
  return std::filesystem::path(Platform::DefaultAssetsRoot()) / "../scripts/classic-only-remote-config.json";
}

RoadOutcome Play(const RoadRun& run) {
  std::filesystem::create_directories(run.dataDir);
  // Pending output would be copied into the child by the fork and could then be printed twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) Child(run);
  RoadOutcome out;
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return out;
  // Only SIGKILL counts as a kill: a child that crashes or aborts on another signal gives killed
  // false and exitCode -1, the same as a failed fork.
  out.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  out.narration = Text(run.dataDir / "narration.txt");
  out.journal = Text(run.dataDir / "analytics.jsonl");
  out.state = Text(run.dataDir / "state.txt");
  out.warnings = Text(run.dataDir / "warnings.txt");
  return out;
}

}  // namespace RoadTests
