// Every component class under src/ must be made by the game itself: a
// template, a scene or a start-up step of the default configuration. Tests
// that build a class directly prove nothing about whether a player meets it.
//
// A forked child installs the game as the binary does, plays the road's
// touch script from the loading scene, plays on through cover rounds as a
// stand-in player (ReachCoverPlay.h), opens the debug menu there, uses its
// aids, switches and lists and plays the round it rebuilds (ReachDebugMenu.h),
// answers the dialogs a player at the window is asked (ReachWindowDialogs.h),
// then builds every template the
// start-up registered (tried by every quoted path-like name in the sources
// and configs, and by the resource path of each quoted project path, as
// catalogues name their guns and pooled bullets) and every chunk named so,
// and writes down the class of each component attached on the way. A class counts as reached when it,
// or a class deriving from it, was attached.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "GameSetup.h"
#include "chunks/blocks/ChunkEditor.h"
#include "content/ReachCoverPlay.h"
#include "content/ReachDebugMenu.h"
#include "content/ReachWindowDialogs.h"
#include "integration/RoadJournal.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ComponentTally.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Input.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scenes.h"

namespace {

namespace fs = std::filesystem;

using Reasons = std::map<std::string, std::string>;

Reasons Grouped(std::initializer_list<std::pair<const char*, std::initializer_list<const char*>>> groups) {
  Reasons out;
  for (const auto& [reason, names] : groups)
    for (const char* name : names) out[name] = reason;
  return out;
}

// Areas not built yet; each entry leaves when its area is built.
const Reasons kNotBuiltYet = Grouped({});

// Built but not yet placed where the game makes them; each leaves when wired.
const Reasons kNotWiredYet = Grouped({});

// Components that are never placed: their class only holds static calls.
const Reasons kStaticOnly = Grouped({
    {"chunk loading builds floors through the editor's static calls; no scene carries the component",
     {"ChunkEditor"}},
});

// Unqualified class name of a live component: "Game::Skins::Foo<int>" -> "Foo".
std::string ClassName(const Platform::Component& c) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 ? demangled.get() : typeid(c).name();
  if (const auto lt = name.find('<'); lt != std::string::npos) name.resize(lt);
  if (const auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
  return name;
}

// The build's list: "Name Base..." a line.
std::map<std::string, std::vector<std::string>> ComponentClasses() {
  std::map<std::string, std::vector<std::string>> out;
  std::ifstream in(VANTAGE_COMPONENT_TYPES);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name, base;
    if (!(words >> name)) continue;
    auto& bases = out[name];
    while (words >> base) bases.push_back(base);
  }
  return out;
}

// Classes on `classes` that neither `made` nor any class deriving from them holds.
std::vector<std::string> Unreached(const std::map<std::string, std::vector<std::string>>& classes,
                                   const std::set<std::string>& made) {
  std::set<std::string> reached;
  std::vector<std::string> stack(made.begin(), made.end());
  while (!stack.empty()) {
    const std::string name = stack.back();
    stack.pop_back();
    if (!reached.insert(name).second) continue;
    if (auto it = classes.find(name); it != classes.end())
      for (const auto& base : it->second) stack.push_back(base);
  }
  std::vector<std::string> out;
  for (const auto& [name, bases] : classes)
    if (!reached.contains(name)) out.push_back(name);
  return out;
}

const fs::path kAssets = Platform::DefaultAssetsRoot();

[[noreturn]] void MakeEverything(const fs::path& dataDir, const fs::path& outFile) {
  Platform::Files::SetDataFolder(dataDir);
  Platform::ManualClock clock;
  Platform::Clock::Set(&clock);
  Platform::SqlitePreferences prefs(dataDir / "preferences.db");
  Platform::PreferencesStore::SetCurrent(&prefs);
  Platform::EngineConfig config;
  config.seed = 7;
  std::set<std::string> made;
  Platform::SetComponentTally([&made](const Platform::Component& c) { made.insert(ClassName(c)); });
  Platform::Engine engine(config);
  Platform::TolvKitSettings sdk;
  const App::InstalledGame game = App::InstallGame(engine, std::move(sdk), Platform::StoreSettings{});
  // What the default start-up registered; anything a later step adds is not.
  std::vector<std::string> templates;
  std::ifstream names(VANTAGE_TEMPLATE_CANDIDATES);
  std::vector<std::string> chunks;
  for (std::string line; std::getline(names, line);) {
    if (Platform::Registry::Instance().HasTemplate(line)) templates.push_back(line);
    if (line.starts_with("ChunksData/")) chunks.push_back(line);
  }

  const fs::path script = kAssets / "Scripts/road.json";
  engine.SetInputScript(Platform::InputScript::Load(script));
  if (!engine.LoadScene("Loading")) _exit(4);
  const int64_t frames = RoadTests::ScriptFrames(Platform::Files::ReadText(script).value_or(""));
  for (int64_t f = 0; f < frames; ++f) engine.Step(1.0f / 60.0f);
  engine.SetInputScript(std::nullopt);
  std::string coverPlay;
  ReachTests::PlayCoverLevels(engine, coverPlay);
  ReachTests::UseTheDebugMenu(engine, coverPlay);
  ReachTests::AnswerTheWindowDialogs(engine, game, coverPlay);
  std::fputs(coverPlay.c_str(), stderr);

  for (const auto& path : templates) {
    if (Platform::GameObject* go = engine.Instantiate(Platform::Template{path})) engine.Destroy(go);
    engine.Step(1.0f / 60.0f);
  }
  // Every chunk the level lists and sources name, built as a level builds
  // them: the road plays only the tutorial's.
  for (const auto& chunk : chunks) {
    const auto asset = engine.GetResources().Load<Platform::BytesAsset>(chunk);
    if (!asset) continue;
    if (auto built = ChunkSaveSystem::ChunkEditor::InstantiateChunk(*asset, nullptr); built.Ok()) {
      engine.Step(1.0f / 60.0f);
      engine.Destroy(built.root);
    }
    engine.Step(1.0f / 60.0f);
  }
  std::ofstream out(outFile);
  for (const auto& name : made) out << name << '\n';
  out.close();
  _exit(0);
}

// Classes the default configuration makes, from a fresh child process.
std::set<std::string> MadeByTheGame() {
  const fs::path dir = fs::temp_directory_path() / ("vantage-reach-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) MakeEverything(dir, dir / "made.txt");
  int status = 0;
  std::set<std::string> made;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    std::ifstream in(dir / "made.txt");
    for (std::string line; std::getline(in, line);) made.insert(line);
  }
  fs::remove_all(dir);
  return made;
}

const std::set<std::string>& Made() {
  static const std::set<std::string> made = MadeByTheGame();
  return made;
}

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += "\n  " + n;
  return out;
}

TEST(Reachability, EveryComponentClassIsMadeByTheGame) {
  const auto classes = ComponentClasses();
  ASSERT_GT(classes.size(), 100u) << "the build's list of component classes is missing: " << VANTAGE_COMPONENT_TYPES;
  ASSERT_FALSE(Made().empty()) << "the game's run did not finish";
  std::vector<std::string> unlisted;
  for (const auto& name : Unreached(classes, Made()))
    if (!kNotBuiltYet.contains(name) && !kNotWiredYet.contains(name) && !kStaticOnly.contains(name))
      unlisted.push_back(name);
  EXPECT_TRUE(unlisted.empty()) << "no template, scene or start-up step makes" << Join(unlisted);
}

// The lists only shrink: an entry the game now reaches, or that names no
// class any more, must leave.
TEST(Reachability, ListedClassesExistAndAreStillUnreached) {
  const auto classes = ComponentClasses();
  ASSERT_FALSE(Made().empty()) << "the game's run did not finish";
  const auto unreached = Unreached(classes, Made());
  const std::set<std::string> stillUnreached(unreached.begin(), unreached.end());
  for (const auto* list : {&kNotBuiltYet, &kNotWiredYet, &kStaticOnly})
    for (const auto& [name, reason] : *list) {
      EXPECT_TRUE(classes.contains(name)) << name << " is listed but is no component class under src/";
      EXPECT_TRUE(stillUnreached.contains(name)) << name << " is reached now; take it off the list";
    }
}

// A class made only by a test does not count: the check looks at what the
// game makes, not at what this program makes.
class MadeOnlyHere final : public Platform::Component {};

TEST(Reachability, AClassOnlyATestMakesIsReported) {
  Platform::Engine engine;
  Platform::GameObject* go = engine.CreateGameObject("Fixture");
  ASSERT_NE(go->AddComponent<MadeOnlyHere>(), nullptr);
  auto classes = ComponentClasses();
  classes["MadeOnlyHere"] = {"Component"};
  const auto unreached = Unreached(classes, Made());
  EXPECT_NE(std::find(unreached.begin(), unreached.end(), "MadeOnlyHere"), unreached.end());
}

TEST(Reachability, ABaseIsReachedThroughADerivedClass) {
  const std::map<std::string, std::vector<std::string>> classes = {
      {"Collider", {"Component"}}, {"BoxCollider", {"Collider"}}, {"Unused", {"Component"}}};
  EXPECT_EQ(Unreached(classes, {"BoxCollider"}), std::vector<std::string>{"Unused"});
}

}  // namespace
