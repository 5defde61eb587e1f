/*
 * Gives analytics tests a running engine whose TolvKit subsystem keeps a journal of the calls that
 * reach it, so a test can act and then read what arrived. SetUp adds the SDK, clears process-wide
 * state and installs the weapons; TearDown clears that state again while the engine still exists.
 * A test takes Mark() before an action and hands it to Records() to look at the later entries
 * alone.
 */
#pragma once
// An engine with the publisher SDK stand-in in a scratch folder, a fresh
// launch's settings and a small weapon catalogue: facade reports land in the
// stand-in's journal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/data/Var.h"
#include "core/remote/RemoteConfigSource.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "platform/sdk/TolvKit.h"
#include "services/analytics/AnalyticsQueries.h"
#include "services/analytics/ILoggablePattern.h"
#include "services/analytics/LogAnalytics.h"
#include "support/EngineFixture.h"

namespace AnalyticsTest {

// Fields are public and mutable because tests flip `inactive` between facade calls, through the
// same object whose pointer the level was given.
struct TestChunk final : Analytics::ILoggablePattern {
  TestChunk(std::string n, int t, int e, bool i) : name(std::move(n)), tnt(t), enemies(e), inactive(i) {}
  std::string GetName() const override { return name; }
  int GetExplosivesCount() const override { return tnt; }
  int GetEnemiesCount() const override { return enemies; }
  bool IsInactive() const override { return inactive; }
  std::string name;
  int tnt, enemies;
  bool inactive;
};

// Skin 1 is both the default and the selected one; skin 20 has another gun type, so a booster
// weapon can be told apart from it.
inline std::shared_ptr<Game::Configs::WeaponCustomizationConfig> Weapons() {
  auto c = std::make_shared<Game::Configs::WeaponCustomizationConfig>();
  nlohmann::json j = {
      {"defaultSkinId", 1},
      {"skinInfos",
       {{{"id", 1}, {"gunType", 0}, {"name", "Pistol1"}}, {{"id", 20}, {"gunType", 5}, {"name", "Rocket1"}}}}};
  j.get_to(*c);
  return c;
}

class AnalyticsFixture : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("vantage-analytics-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    Platform::TolvKitSettings s;
    s.dataFolder = dir;
    s.initDelaySeconds = 0.05;
    sdk = engine->AddSubsystem(std::make_unique<Platform::TolvKit>(s));
    // Must come before the two setters below: it resets GlobalSettings and Var, which they write.
    Reset();
    Game::GlobalSettings::SetWeaponConfig(Weapons());
    Game::Var::SetWeaponSkinInfoId(1);
  }
  void TearDown() override {
    Reset();
    EngineTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  static void Reset() {
    Analytics::LogAnalytics::ResetForTests();
    // Tests install query objects that live on their own stack, so these pointers must not carry
    // over into the next test.
    Analytics::AnalyticsQueries::InstallLevelTypeQuery(nullptr);
    Analytics::AnalyticsQueries::InstallEventQuery(nullptr);
    Analytics::AnalyticsQueries::InstallPriceQuery(nullptr);
    Game::GlobalSettings::ResetForTests();
    Game::Configs::RemoteConfigSource::Reset();
    Game::Var::ResetProcessStateForTests();
    Game::Var::IsEventPlayActive = false;
  }
  // Journal records from `from` on.
  std::vector<Platform::AnalyticsRecord> Records(size_t from = 0) const {
    const auto& all = sdk->AnalyticsRecords();
    // Clamped so that a mark beyond the journal gives an empty list instead of an invalid range.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
  }
  size_t Mark() const { return sdk->AnalyticsRecords().size(); }
  // Keys of an object in order.
  static std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
  }

  std::filesystem::path dir;
  // Owned by the engine, so it is not to be used after EngineTest::TearDown.
  Platform::TolvKit* sdk = nullptr;
};

}  // namespace AnalyticsTest
