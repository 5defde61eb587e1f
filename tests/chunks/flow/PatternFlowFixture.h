#pragma once
// A classic level scene for the chunk flow: camera rig, holder, camera and
// scene links, the level and round services, and small chunks made in code
// (a root with its controller, bounds and a floor collider).
#include <memory>
#include <vector>

#include "../FixtureEnemy.h"
#include "chunks/flow/CurveProgress.h"
#include "chunks/flow/PatternController.h"
#include "chunks/flow/RoundPatternBounds.h"
#include "chunks/flow/StraightPatternBounds.h"
#include "core/configs/TuningAssets.h"
#include "core/data/Var.h"
#include "shooting/camera/CameraTransformManager.h"
#include "platform/animation/Animator.h"
#include "core/contracts/IActivatedElement.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "core/scene/SceneLinksAdapter.h"
#include "core/services/GameServices.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/SettingsFixture.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Render.h"

namespace ChunkTests {

// An element that counts what its chunk asks of it, and on which frame.
class FixtureElement final : public Platform::Component, public Game::IActivatedElement {
 public:
  FixtureElement() { SetFrameHooks(0); }
  int inits = 0, enables = 0, disables = 0, disableUpdates = 0;
  int64_t enabledFrame = -1;
  bool wantsUpdateDisable = false;
  bool throwOnPrepare = false;
  void Init() override { ++inits; }
  void Enable() override {
    ++enables;
    enabledFrame = Platform::Time::FrameCount();
  }
  void Disable() override { ++disables; }
  bool PrepareForUpdateDisable() override {
    if (throwOnPrepare) throw std::runtime_error("element broke");
    return wantsUpdateDisable;
  }
  void UpdateDisable(float) override { ++disableUpdates; }
};

class PatternFlowFixture : public SettingsTest::SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    auto& res = engine->GetResources();
    Game::GlobalSettings::Worlds.SetWorldConfig(res.Load<Game::Configs::WorldsConfig>("Configs/WorldsConfig"));
    rig = Make("CameraRig");
    holder = Make("CameraHolder", rig);
    cameraAnimator = holder->AddComponent<Platform::Animator>();
    auto* cameraParent = Make("CameraParent", holder);
    camera = Make("MainCamera", cameraParent);
    auto* adapter = Make("SceneLinks")->AddComponent<Game::DataStorage::SceneLinksAdapter>();
    adapter->_mainCamera = camera->AddComponent<Platform::Camera>();
    adapter->_isGameplayScene = true;
    gameRoot = Make("GameRoot");
  }
  void TearDown() override {
    EndLevel();
    SettingsFixture::TearDown();
  }
  // stillRig: the camera mover stands still (speed 0), so only the chunk flow moves the rig.
  void StartLevel(Game::GameMode mode, bool stillRig = true) {
    if (stillRig) Game::Var::SetGameDifficultyValue(0);
    Game::DataStorage::Data::LevelState().Mode = mode;
    Game::DataStorage::Data::Init();
    Game::LevelServices::Init(true);
    if (auto* mover = Game::LevelServices::CameraTransformManager(); mover && stillRig) mover->MoveSpeed = 0;
    _level = true;
  }
  // Starts a round whose progress is the mode's own kind.
  template <class Progress>
  Progress& StartRound() {
    auto progress = std::make_unique<Progress>();
    Progress& p = *progress;
    Game::GameServices::Init(std::move(progress));
    _round = true;
    return p;
  }
  void EndLevel() {
    if (_round) Game::GameServices::DeInit();
    _round = false;
    if (!_level) return;
    Game::LevelServices::DeInit();
    Game::DataStorage::Data::DeInit();
    _level = false;
  }
  // Frames with the level and round services ticked, as the scene driver does.
  void Tick(int n = 1, float dt = TestSupport::kFrame) {
    for (int i = 0; i < n; ++i) {
      engine->Step(dt);
      Game::LevelServices::Update();
      if (_round) Game::GameServices::Update();
    }
  }
  void TickSeconds(float seconds, float dt = TestSupport::kFrame) { Tick(static_cast<int>(seconds / dt + 0.5f), dt); }

  // A chunk root at height y with a floor 1 high below a 3 high wall.
  ChunkSaveSystem::PatternController* MakeChunk(const char* name, float y) {
    auto* root = Make(name, gameRoot);
    root->GetTransform().SetPosition({0, y, 0});
    auto* wall = Make("Wall", root);
    wall->GetTransform().SetLocalPosition({0, 1.5f, 3});
    wall->AddComponent<Platform::BoxCollider>()->SetSize({4, 3, 0.5f});
    return root->AddComponent<ChunkSaveSystem::PatternController>();
  }
  static FixtureEnemy* AddEnemy(ChunkSaveSystem::PatternController& chunk) {
    auto* go = Platform::Engine::Current().CreateGameObject("Enemy", &chunk.GetTransform());
    return go->AddComponent<FixtureEnemy>();
  }
  static ChunkSaveSystem::RoundPatternBounds* AddRound(ChunkSaveSystem::PatternController& chunk, float start,
                                                      float extra) {
    auto* b = chunk.GetGameObject().AddComponent<ChunkSaveSystem::RoundPatternBounds>();
    b->patternStartDirection = start;
    b->secondChunkAdditionalDegree = extra;
    return b;
  }
  // Yaw in (-180, 180] of a direction (0 along +z, 90 along +x).
  static float YawOf(const Platform::Vector3& d) { return glm::degrees(std::atan2(d.x, d.z)); }

  Platform::GameObject* rig = nullptr;
  Platform::GameObject* holder = nullptr;
  Platform::Animator* cameraAnimator = nullptr;
  Platform::GameObject* camera = nullptr;
  Platform::GameObject* gameRoot = nullptr;

 private:
  bool _level = false;
  bool _round = false;
};

}  // namespace ChunkTests
