#include "integration/RoadRun.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <variant>

#include "GameSetup.h"
#include "RoadReporter.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/DefaultAssets.h"

namespace RoadTests {

namespace {

std::string Text(const std::filesystem::path& file) { return Platform::Files::ReadText(file).value_or(""); }

void DumpTree(const Platform::Transform& t, int depth, std::string& out) {
  const Platform::GameObject& go = t.GetGameObject();
  const Platform::Vector3 p = t.Position();
  out += fmt::format("{:{}}{} {} ({:.3f}, {:.3f}, {:.3f})\n", "", depth * 2, go.Name(), go.ActiveSelf() ? "on" : "off",
                     p.x, p.y, p.z);
  for (const Platform::Transform* child : t.Children())
    if (child) DumpTree(*child, depth + 1, out);
}

std::string State(const Platform::Engine& engine) {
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

// The child's whole life; never returns.
[[noreturn]] void Child(const RoadRun& run) {
  Platform::Files::SetDataFolder(run.dataDir);
  Platform::ManualClock clock;
  Platform::Clock::Set(&clock);
  Platform::SqlitePreferences prefs(run.dataDir / "preferences.db");
  Platform::PreferencesStore::SetCurrent(&prefs);
  std::FILE* narration = std::fopen((run.dataDir / "narration.txt").c_str(), "w");
  App::RoadReporter reporter(narration);
  Platform::EngineConfig config;
  config.seed = run.seed;
  Platform::Engine engine(config);
  reporter.Attach(engine);
  Platform::TolvKitSettings sdk;
  sdk.remoteConfigFile = run.remoteConfig.empty() ? ClassicRemoteConfig() : run.remoteConfig;
  App::InstallGame(engine, std::move(sdk), Platform::StoreSettings{});
  if (!run.script.empty()) {
    auto script = Platform::InputScript::Load(run.script);
    if (!script) _exit(3);
    engine.SetInputScript(std::move(script));
  }
  if (!engine.LoadScene(run.scene)) _exit(4);
  std::optional<int> killIn;
  for (int64_t f = 0; f < run.frames; ++f) {
    engine.Step(run.dt);
    if (killIn && --*killIn <= 0) std::raise(SIGKILL);
    if (!killIn && !run.killAfterLine.empty()) {
      std::fflush(narration);
      if (Text(run.dataDir / "narration.txt").find(run.killAfterLine + "\n") != std::string::npos)
        killIn = run.framesAfterLine;
    }
  }
  std::fclose(narration);
  std::FILE* state = std::fopen((run.dataDir / "state.txt").c_str(), "w");
  const std::string s = State(engine);
  std::fwrite(s.data(), 1, s.size(), state);
  std::fclose(state);
  // No teardown: the parent only reads the files.
  _exit(0);
}

}  // namespace

std::filesystem::path ClassicRemoteConfig() {
  return std::filesystem::path(Platform::DefaultAssetsRoot()) / "../scripts/classic-only-remote-config.json";
}

RoadOutcome Play(const RoadRun& run) {
  std::filesystem::create_directories(run.dataDir);
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) Child(run);
  RoadOutcome out;
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return out;
  out.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  out.narration = Text(run.dataDir / "narration.txt");
  out.journal = Text(run.dataDir / "analytics.jsonl");
  out.state = Text(run.dataDir / "state.txt");
  return out;
}

}  // namespace RoadTests
