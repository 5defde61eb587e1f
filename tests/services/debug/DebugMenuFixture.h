#pragma once
// The installed game without a scene, the debug menu's level loads counted
// instead of run, and the menu and switches back to their launch state.
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <string>
#include <vector>

#include "core/remote/RemoteConfigSource.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Resources.h"
#include "services/debug/DebugLoads.h"
#include "services/debug/DebugMenu.h"
#include "support/InstalledGame.h"
#include "support/LogLines.h"

namespace DebugMenuTest {

class DebugMenuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The menu's refusals are warnings; a level run earlier may have raised the level.
    _logLevel = spdlog::get_level();
    spdlog::set_level(spdlog::level::info);
    Game::GlobalSettings::Switches = {};
    // The catalogues the loading scene would hand in.
    auto& resources = game.engine->GetResources();
    Game::GlobalSettings::SetWeaponConfig(
        resources.Load<Game::Configs::WeaponCustomizationConfig>("Configs/WeaponCustomizationConfig"));
    Game::GlobalSettings::SetCharactersConfig(
        resources.Load<Game::Configs::CharacterCustomizationConfig>("Configs/CharacterCustomizationConfig"));
    Game::Debug::SetLoads({[this](int32_t level, float) { reloads.push_back(level); },
                           [this](const std::string& scene, float) { scenes.push_back(scene); },
                           [] {}});
  }
  void TearDown() override {
    if (auto* menu = Game::DebugMenu::Current()) menu->Close();
    Game::Debug::SetLoads({});
    Game::Configs::RemoteConfigSource::Reset();
    Game::GlobalSettings::Switches = {};
    spdlog::set_level(_logLevel);
  }
  static Game::DebugMenu& Open() { return Game::DebugMenu::Show(); }

  TestSupport::InstalledGame game{"vantage-debugmenu"};
  TestSupport::LogLines log;
  std::vector<int32_t> reloads;
  std::vector<std::string> scenes;

 private:
  spdlog::level::level_enum _logLevel = spdlog::level::info;
};

}  // namespace DebugMenuTest
