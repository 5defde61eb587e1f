#pragma once
// The authored cover levels loaded through the chunk loader with the game's
// own templates, the level services ticking and the cover data set up as the
// cover scene has them.
#include <gtest/gtest.h>

#include <memory>

#include "../support/EngineFixture.h"
#include "chunks/templates/ChunkTemplates.h"
#include "core/configs/ChunkPrefabConfig.h"
#include "core/configs/HealthConfig.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/scene/SceneLinksAdapter.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "cover/chunks/CoverModeExtension.h"
#include "cover/reach/BookingManager.h"
#include "cover/tutorials/TutorialExtension.h"
#include "shooting/templates/ShootingTemplates.h"
#include "skins/content/SkinTemplates.h"

namespace CoverTests {

class AuthoredLevelTest : public TestSupport::EngineTest {
 protected:
  // Without terrorists a run is the hostages' alone.
  explicit AuthoredLevelTest(bool terrorists = true) : _terrorists(terrorists) {}

  void SetUp() override {
    EngineTest::SetUp();
    Game::GlobalSettings::Switches = {};
    Game::GlobalSettings::Switches.DisableTerrorists = !_terrorists;
    ChunkSaveSystem::RegisterChunkTemplates();
    Game::RegisterShootingTemplates();
    CoverMode::RegisterChunkExtensions();
    Game::Skins::SkinTemplates::EnsureRegistered();
    Game::GlobalSettings::SetHealthConfig(engine->GetResources().Load<Game::HealthConfig>("Configs/HealthConfig"));
    config = engine->GetResources().Load<ChunkSaveSystem::ChunkPrefabConfig>("Configs/ChunkPrefabConfig");
    ASSERT_TRUE(config);
    Game::GlobalSettings::SetChunkPrefabConfig(config);
    CoverMode::CoverModeExtension::SetSharedLinks(nullptr);
    Game::Var::ResetCoverCheckpoint();
    Make("SceneLinks")->AddComponent<Game::DataStorage::SceneLinksAdapter>()->_isGameplayScene = true;
    Game::DataStorage::Data::LevelState().Mode = Game::GameMode::Cover;
    Game::DataStorage::Data::Init();
    Game::LevelServices::Init(true);
    Game::BookingManager::Instance().Init();
  }
  void TearDown() override {
    ForgetWatchers();
    Game::BookingManager::DeInit();
    Game::LevelServices::DeInit();
    Game::DataStorage::Data::DeInit();
    Game::GlobalEventDispatcher::Instance().Clear();
    CoverMode::CoverModeExtension::SetSharedLinks(nullptr);
    Game::GlobalSettings::SetChunkPrefabConfig(nullptr);
    Game::GlobalSettings::SetHealthConfig(nullptr);
    Game::GlobalSettings::ResetForTests();
    EngineTest::TearDown();
  }
  // Listeners of a test go before the level's services.
  virtual void ForgetWatchers() {}

  // Frames of play, the level's services stepped as the game steps them.
  void Tick(int n) {
    for (int i = 0; i < n; ++i) {
      Game::LevelServices::Update();
      engine->Step(TestSupport::kFrame);
    }
  }
  // Frames until `done` holds, at most `seconds` of play; whether it held.
  template <class F>
  bool RunUntil(float seconds, F done) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Tick(1);
    }
    return done();
  }

  std::shared_ptr<const ChunkSaveSystem::ChunkPrefabConfig> config;

 private:
  bool _terrorists;
};

}  // namespace CoverTests
