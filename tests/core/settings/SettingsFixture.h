/*
 * Gives the settings tests a base class that clears the static state of settings, config tables,
 * remote record, Var and sent reports both before and after a test, so nothing carries over to the
 * next one. A test puts remote values in through Remote, wraps table records with Table, calls the
 * code under test and reads the labels of reported errors back through Labels.
 */
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/configs/BonusLevelsConfig.h"
#include "core/configs/DifficultyConfig.h"
#include "core/configs/EventTables.h"
#include "core/configs/OverriddenLevelsConfig.h"
#include "core/configs/WeaponCostConfigs.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigSource.h"
#include "core/settings/GlobalSettings.h"
#include "core/reports/CustomExceptionEvent.h"
#include "support/EngineFixture.h"

namespace SettingsTest {

// A fresh launch: engine, empty preferences, default remote record, no tables parsed.
class SettingsFixture : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up runs first and the base tear-down last, so both resets happen between them.
    EngineTest::SetUp();
    ResetAll();
  }
  void TearDown() override {
    ResetAll();
    EngineTest::TearDown();
  }
  static void ResetAll() {
    Game::Configs::RemoteConfigSource::Reset();
    Game::GlobalSettings::ResetForTests();
    Game::Configs::OverriddenLevelsConfig::ResetForTests();
    Game::Configs::BonusLevelsConfig::ResetForTests();
    Game::Configs::WeaponCostConfigs::ResetForTests();
    Game::Configs::EventLevelsConfig::ResetForTests();
    Game::Configs::EventWaveRewardConfigs::ResetForTests();
    Game::Configs::DifficultyConfig::ResetForTests();
    Game::Var::ResetProcessStateForTests();
    Analytics::CustomExceptionEvent::ForgetSent();
  }
  static void Remote(const nlohmann::json& values) { Game::Configs::RemoteConfigSource::SetRemoteData(values); }
  // A remote table is JSON text inside the remote record, so the wrapped records are dumped to a
  // string.
  static std::string Table(const nlohmann::json& records) { return nlohmann::json{{"config", records}}.dump(); }
  static std::vector<std::string> Labels() {
    std::vector<std::string> out;
    for (auto& r : Analytics::CustomExceptionEvent::Sent()) out.push_back(r.label);
    return out;
  }
};

}  // namespace SettingsTest
