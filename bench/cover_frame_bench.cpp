// The busy cover frame: the cover level 12 started by the game's own flow
// (menu, start flight, shooting allowed), sixty enemy runners chasing its
// hostage, three of them within warning reach, the camera riding its path
// with the brain, and twenty player bullets in flight from the pool, with
// the null renderer. Goals: the frame at most 1 ms (share_of_16_7ms at most
// 6 %), the round's own work (the cover round's frame and late frame, the
// camera path with its brain, the zoom) at most 0.15 ms, and no heap
// allocation in the frames after warm-up (allocations_per_frame 0).
// The shield wave is not in this frame yet: the cover shields are not built.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GameSetup.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/pool/IPoolItem.h"
#include "core/pool/PoolManager.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/settings/GlobalSettings.h"
#include "cover/camera/CamrigPathAnimator.h"
#include "cover/camera/CoverModeCameraZoom.h"
#include "cover/level/CoverPatternController.h"
#include "cover/reach/EnemyReachController.h"
#include "cover/runners/AgentRunnerController.h"
#include "cover/runners/EnemyRunnerController.h"
#include "cover/spawners/EnemySpawnedEvent.h"
#include "flow/cover/CoverModeController.h"
#include "flow/cover/CoverModeGameController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "shooting/enemies/SimpleEnemy.h"
#include "platform/render/Render.h"
#include "shooting/projectiles/BulletController.h"
#include "ui/framework/ScreenManager.h"
#include "ui/boosters/BuyBoosterScreen.h"
#include "ui/framework/ButtonNoThanks.h"
#include "ui/menus/MainMenu.h"

// The program's allocations are counted while counting is on.
#include "../tests/support/CountingAllocator.h"

namespace {

using Platform::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetSeconds = 1.0 / 60.0;
constexpr int kLevel = 12;  // the first cover level
constexpr int kRunners = 60;
constexpr int kWarnings = 3;
constexpr int kBullets = 20;
constexpr int kStartFramesLimit = 1800;
constexpr int kWarmUpFrames = 300;
constexpr float kBulletSpeed = 40;
constexpr int kDamage = 0;  // the runners stay up frame after frame
constexpr float kRunnerSpeed = 3;
// The three that warn keep up with the running hostage, within the warning
// reach behind it (3 m by default).
constexpr float kWarningRunnerSpeed = 6;
constexpr float kWarningRing = 2;

struct PoolFill {
  Game::PoolItemType type;
  int count;
};
constexpr PoolFill kPoolFills[] = {
    {Game::PoolItemType::PlayerPistolBullet, 60}, {Game::PoolItemType::BulletHit, 60},
    {Game::PoolItemType::EnemyDamaged, 160},      {Game::PoolItemType::EnemyHitValue, 160},
};

class BusyCoverLevel {
 public:
  BusyCoverLevel()
      : _dataDir(std::filesystem::temp_directory_path() / ("vantage-cover-frame-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(_dataDir);
    Platform::Files::SetDataFolder(_dataDir);
    Platform::Clock::Set(&_clock);
    Platform::PreferencesStore::SetCurrent(&_prefs);
    Platform::EngineConfig config;
    config.assetsRoot = Platform::DefaultAssetsRoot();
    config.seed = 7;
    _engine = std::make_unique<Platform::Engine>(config);
    App::InstallGame(*_engine, Platform::TolvKitSettings{}, Platform::StoreSettings{});
    if (StartRound() && Crowd()) FillPools();
  }
  ~BusyCoverLevel() {
    _engine.reset();
    App::UninstallGame();
    Game::GlobalSettings::ResetForTests();
    Platform::PreferencesStore::SetCurrent(nullptr);
    Platform::Clock::Set(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
  }
  BusyCoverLevel(const BusyCoverLevel&) = delete;
  BusyCoverLevel& operator=(const BusyCoverLevel&) = delete;

  [[nodiscard]] const std::string& Error() const { return _error; }

  void Frame() {
    if (!_error.empty()) return;
    TopUpBullets();
    _engine->Step(kFrame);
  }

  // The cover round's own share of a frame, called as the frame calls it.
  void RoundOwnWork() {
    Game::CoverModeGameController* round = Round();
    if (round) {
      round->Update();
      round->LateUpdate();
    }
    if (Game::CamrigPathAnimator* path = _path.GetAlive()) path->LateUpdate();
    if (Game::CoverModeCameraZoom* zoom = _zoom.GetAlive()) zoom->Update();
  }

  [[nodiscard]] bool RoundRunning() const {
    const Game::CoverModeGameController* round = Round();
    return round && round->IsStarted() && !round->IsGameOver() && !round->WinSequenceStarted();
  }
  [[nodiscard]] int LivingRunners() const {
    int n = 0;
    for (const auto& r : _runners)
      if (r.GetAlive()) ++n;
    return n;
  }
  [[nodiscard]] int Warnings() const {
    const Game::CoverPatternController* level = _level.GetAlive();
    const Game::EnemyReachController* reach = level ? level->ReachLogic() : nullptr;
    const Game::AgentRunnerController* hostage = level ? level->Agent() : nullptr;
    int n = 0;
    if (reach && hostage)
      for (const auto& r : _runners)
        if (const Game::EnemyRunnerController* e = r.GetAlive(); e && reach->InWarning(hostage, e)) ++n;
    return n;
  }
  [[nodiscard]] int BulletsInFlight() const {
    int n = 0;
    for (const auto& slot : _bullets)
      if (Game::BulletController* b = slot.GetAlive(); b && b->GetGameObject()->ActiveSelf() && !b->IsDead()) ++n;
    return n;
  }

 private:
  [[nodiscard]] Game::CoverModeGameController* Round() const {
    const Game::CoverModeController* driver = _driver.GetAlive();
    return driver ? driver->Controller() : nullptr;
  }

  bool Fail(std::string why) {
    _error = std::move(why);
    return false;
  }

  static void StartFromTheMenu() {
    UI::ScreenManager* screens = UI::ScreenManager::Instance();
    if (!screens) return;
    auto* offer = dynamic_cast<UI::BuyBoosterScreen*>(screens->TryGetScreen(Game::UIScreens::BuyBoosterScreen));
    UI::ButtonNoThanks* no = offer ? offer->continueButton.GetAlive() : nullptr;
    if (no && no->GetGameObject().ActiveInHierarchy())
      if (Platform::Button* b = no->GetButton()) b->onClick.Invoke();
    if (auto* menu = dynamic_cast<UI::MainMenu*>(screens->TryGetScreen(Game::UIScreens::MainMenu))) menu->OnStartClick();
  }

  // Level 12 from the menu, until the start flight lets the round shoot.
  bool StartRound() {
    Game::Var::SetCurrentLevel(kLevel);
    // The sixty never catch the hostage: a catch would end the round.
    Game::GlobalSettings::Switches.ImmortalHostage = true;
    if (!_engine->LoadScene("Loading")) return Fail("no loading scene");
    for (int i = 0; i < kStartFramesLimit && !(RoundRunning() && Round()->CanShoot()); ++i) {
      StartFromTheMenu();
      _engine->Step(kFrame);
      if (!_driver.GetAlive()) _driver = _engine->FindObjectOfType<Game::CoverModeController>();
    }
    if (!RoundRunning() || !Round()->CanShoot()) return Fail("the cover round did not start");
    auto* cover = Game::DataStorage::Data::SceneLinks().Cover();
    _level = cover ? cover->PatternController() : nullptr;
    Game::CoverPatternController* level = _level.GetAlive();
    if (!level || !level->Agent()) return Fail("the cover level has no hostage");
    _path = level->PathAnimator();
    _zoom = _engine->FindObjectOfType<Game::CoverModeCameraZoom>();
    if (!_path.GetAlive()) return Fail("the cover level has no camera path");
    return true;
  }

  // Sixty of the level's runner templates around the hostage, chasing it;
  // three of them start close enough to warn.
  bool Crowd() {
    Game::CoverPatternController* level = _level.GetAlive();
    Game::AgentRunnerController* hostage = level->Agent();
    const Vector3 at = hostage->GetTransform().Position();
    const char* const templates[] = {"Prefabs/Cover/SimpleRunner", "Prefabs/Cover/ArmoredRunner"};
    for (int i = 0; i < kRunners; ++i) {
      const bool warns = i < kWarnings;
      const float ring = warns ? kWarningRing : 12.0f + 2.0f * static_cast<float>(i / 20);
      const float angle = 6.2831853f * static_cast<float>(i % 20) / 20.0f;
      const Vector3 spot = at + Vector3{ring * std::cos(angle), 0, ring * std::sin(angle)};
      Game::EnemyRunnerController* runner = MakeRunner(templates[i % 2], level->GetTransform(), spot);
      if (!runner) return Fail("an enemy runner did not build");
      runner->Init(hostage, level, warns ? kWarningRunnerSpeed : kRunnerSpeed);
      Game::GlobalEventDispatcher::Instance().Dispatch(Game::EnemySpawnedEvent{*runner});
      _runners.emplace_back(runner);
    }
    _bullets.resize(kBullets);
    return true;
  }

  // The level's runner template, or while there is none a runner put
  // together as the template would: agent, kinematic body, simple enemy.
  Game::EnemyRunnerController* MakeRunner(const char* name, Platform::Transform& parent, const Vector3& at) {
    if (Platform::Registry::Instance().HasTemplate(name)) {
      Platform::GameObject* go = _engine->Instantiate(Platform::Template{name}, &parent);
      if (go) go->GetTransform().SetPosition(at);
      return go ? go->GetComponent<Game::EnemyRunnerController>() : nullptr;
    }
    _madeRunners = true;
    Platform::GameObject* go = _engine->CreateGameObject("Runner", &parent);
    go->SetActive(false);
    go->GetTransform().SetPosition(at);
    auto* agent = go->AddComponent<Platform::NavMeshAgent>();
    agent->SetRadius(0.35f);
    agent->SetStoppingDistance(0.2f);
    agent->SetAcceleration(20);
    agent->SetAngularSpeed(720);
    auto* body = go->AddComponent<Platform::Rigidbody>();
    body->SetKinematic(true);
    auto* runner = go->AddComponent<Game::EnemySimpleRunnerController>();
    runner->Setup(agent, body);
    runner->SetEnemyComponent(go->AddComponent<Game::SimpleEnemy>());
    go->SetActive(true);
    return runner;
  }

 public:
  // The runner templates were missing and the runners were made in code.
  [[nodiscard]] bool MadeRunners() const noexcept { return _madeRunners; }

 private:
  void FillPools() {
    std::vector<Game::IPoolItem*> taken;
    for (const PoolFill& fill : kPoolFills) {
      taken.clear();
      for (int i = 0; i < fill.count; ++i) {
        Platform::GameObject* go = Game::PoolManager::SpawnObject(fill.type, {0, -60, 0}, Platform::QuatIdentity);
        if (auto* item = go ? go->GetComponent<Game::IPoolItem>() : nullptr) taken.push_back(item);
      }
      for (Game::IPoolItem* item : taken) item->ReturnToPool();
    }
  }

  void TopUpBullets() {
    Platform::Camera* camera = Platform::Camera::Main();
    if (!camera || _runners.empty()) return;
    const Vector3 from = camera->GetTransform().Position();
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    for (auto& slot : _bullets) {
      Game::BulletController* b = slot.GetAlive();
      if (b && b->GetGameObject()->ActiveSelf() && !b->IsDead()) continue;
      Game::EnemyRunnerController* target = _runners[_nextTarget++ % _runners.size()].GetAlive();
      if (!target) continue;
      Vector3 d = target->GetTransform().Position() + Vector3{jitter(_rng), 1 + jitter(_rng), jitter(_rng)} - from;
      const float length = glm::length(d);
      if (!(length > 0)) continue;
      d /= length;
      Platform::GameObject* go =
          Game::PoolManager::SpawnObject(Game::PoolItemType::PlayerPistolBullet, from, Platform::LookRotation(d));
      auto* bullet = go ? go->GetComponent<Game::BulletController>() : nullptr;
      if (bullet) bullet->Init(kBulletSpeed * d, 1, kDamage, false, 0, 0, 1, false);
      slot = bullet;
    }
  }

  std::filesystem::path _dataDir;
  Platform::ManualClock _clock;
  Platform::MemoryPreferences _prefs;
  std::unique_ptr<Platform::Engine> _engine;
  std::string _error;
  Platform::Handle<Game::CoverModeController> _driver;
  Platform::Handle<Game::CoverPatternController> _level;
  Platform::Handle<Game::CamrigPathAnimator> _path;
  Platform::Handle<Game::CoverModeCameraZoom> _zoom;
  std::vector<Platform::Handle<Game::EnemyRunnerController>> _runners;
  std::vector<Platform::Handle<Game::BulletController>> _bullets;
  size_t _nextTarget = 0;
  bool _madeRunners = false;
  std::mt19937 _rng{7};
};

// One level for every run of the benchmarks: the game's settings and services
// are process-wide and start once per process.
std::unique_ptr<BusyCoverLevel> g_level;

BusyCoverLevel& Level() {
  if (!g_level) {
    Platform::Log::SetLevel(Platform::LogLevel::Error);
    g_level = std::make_unique<BusyCoverLevel>();
    for (int i = 0; i < kWarmUpFrames && g_level->Error().empty(); ++i) g_level->Frame();
  }
  return *g_level;
}

void BM_BusyCoverFrame(benchmark::State& state) {
  BusyCoverLevel& level = Level();
  if (!level.Error().empty()) {
    state.SkipWithError(level.Error().c_str());
    return;
  }
  long frames = 0, allocations = 0;
  for (auto _ : state) {
    TestSupport::g_allocations = 0;
    TestSupport::g_countAllocations = true;
    level.Frame();
    TestSupport::g_countAllocations = false;
    allocations += TestSupport::g_allocations;
    ++frames;
  }
  if (!level.RoundRunning()) state.SkipWithError("the round ended during the measurement");
  state.counters["share_of_16_7ms"] = benchmark::Counter(
      kBudgetSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["runners"] = level.LivingRunners();
  state.counters["warnings"] = level.Warnings();
  state.counters["bullets"] = level.BulletsInFlight();
  state.counters["runners_made_in_code"] = level.MadeRunners() ? 1 : 0;
}
BENCHMARK(BM_BusyCoverFrame)->Unit(benchmark::kMicrosecond);

// The round's own work in the same busy frame, timed by hand around it.
void BM_CoverRoundOwnWork(benchmark::State& state) {
  BusyCoverLevel& level = Level();
  if (!level.Error().empty()) {
    state.SkipWithError(level.Error().c_str());
    return;
  }
  long calls = 0, allocations = 0;
  for (auto _ : state) {
    level.Frame();
    TestSupport::g_allocations = 0;
    TestSupport::g_countAllocations = true;
    const auto start = std::chrono::steady_clock::now();
    level.RoundOwnWork();
    const auto end = std::chrono::steady_clock::now();
    TestSupport::g_countAllocations = false;
    allocations += TestSupport::g_allocations;
    ++calls;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(calls);
}
BENCHMARK(BM_CoverRoundOwnWork)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_level.reset();
  return 0;
}
