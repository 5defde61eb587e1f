#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/configs/BonusLevelsConfig.h"
#include "core/configs/OverriddenLevelsConfig.h"
#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/settings/SettingsFixture.h"
#include "flow/level/LevelConfigWrapper.h"
#include "platform/engine/Random.h"

namespace FlowTest {

// A fresh launch with the packed levels configuration (three tutorial
// levels: simple, hostage, simple), no overridden levels and a few worlds.
class FlowFixture : public SettingsTest::SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    Game::LevelConfigWrapper::ResetForTests();
    Game::Var::IsEventPlayActive = false;
    ClearRemote();
    auto worlds = std::make_shared<Game::Configs::WorldsConfig>();
    nlohmann::json{{"infos",
                    {{{"id", "default"}},
                     {{"id", "cuba"}},
                     {{"id", "cottages"}, {"gameMode", 2}},
                     {{"id", "cover_mode_default"}, {"gameMode", 3}},
                     {{"id", "cover_mode_light"}, {"gameMode", 3}}}}}
        .get_to(*worlds);
    Game::GlobalSettings::Worlds.SetWorldConfig(worlds);
    // No cottage levels unless a test asks for some.
    SetCottageIndices({});
  }
  void TearDown() override {
    Game::LevelConfigWrapper::ResetForTests();
    Game::Var::IsEventPlayActive = false;
    SettingsFixture::TearDown();
  }
  // Levels (n − 1) mod 500 of these indices are played in the cottages world (10 levels a stage).
  static void SetCottageIndices(std::vector<int32_t> indices) {
    indices.resize(100, -1);
    Game::Var::SetCottageOverrideLevels(std::make_shared<std::vector<int32_t>>(std::move(indices)));
  }
  static Game::LevelConfigWrapper& Levels() { return Game::LevelConfigWrapper::Instance(); }
  static std::string WorldId() {
    const auto& w = Game::DataStorage::Data::LevelState().World();
    return w ? w->Id : "";
  }
  // Remote values on top of those set before in this test.
  void Set(const nlohmann::json& values) {
    for (const auto& [key, value] : values.items()) _remote[key] = value;
    Remote(_remote);
  }
  // Back to the defaults, without overridden levels.
  void ClearRemote() {
    _remote = nlohmann::json::object();
    Overridden(nlohmann::json::array());
  }
  void Overridden(const nlohmann::json& records) {
    Game::Configs::OverriddenLevelsConfig::ResetForTests();
    Set({{"overridden_levels", Table(records)}});
  }

 private:
  nlohmann::json _remote;
};

}  // namespace FlowTest
