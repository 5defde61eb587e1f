#pragma once
// The game's purchases on the store stand-in: a small weapon catalogue,
// preferences that remember what each commit wrote, and a live event to
// switch on.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/catalogs/WeaponCustomizationConfig.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/remote/RemoteConfigSource.h"
#include "core/settings/GlobalSettings.h"
#include "meta/currency/EnergyAgent.h"
#include "meta/currency/GearsAgent.h"
#include "meta/events/EventManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/store/StoreService.h"
#include "platform/support/ServiceTestSupport.h"
#include "services/purchases/PurchaseManager.h"
#include "services/purchases/PurchaseRewardLogic.h"
#include "services/purchases/StoreLinkBinding.h"

namespace PurchaseTests {

inline constexpr float kFrame = 1.0f / 60.0f;

// Keeps the keys of every commit, so a test can see what went out together.
class CommitLogPreferences final : public Platform::PreferencesStore {
 public:
  std::vector<std::set<std::string>> commits;

 protected:
  bool Commit(bool, const std::set<std::string>& keys) override {
    commits.push_back(keys);
    return true;
  }
};

// Weapons 1 (the default), 5 and 11 (starter guns), 20 sold as
// "in.app.pistol.3", 104 as "in.app.rocket.launcher".
inline std::shared_ptr<Game::Configs::WeaponCustomizationConfig> SmallWeaponCatalogue() {
  nlohmann::json infos = nlohmann::json::array(
      {{{"id", 1}, {"gunType", 0}, {"name", "P1"}, {"gunLevel", 1}},
       {{"id", 5}, {"gunType", 0}, {"name", "P5"}, {"gunLevel", 2}},
       {{"id", 11}, {"gunType", 2}, {"name", "S11"}, {"gunLevel", 2}},
       {{"id", 20}, {"gunType", 0}, {"name", "P20"}, {"gunLevel", 3}, {"purchasePrefix", "in.app.pistol.3"}},
       {{"id", 104}, {"gunType", 5}, {"name", "RocketLauncher"}, {"gunLevel", 1}, {"purchasePrefix", "in.app.rocket.launcher"}}});
  auto c = std::make_shared<Game::Configs::WeaponCustomizationConfig>();
  nlohmann::json{{"defaultSkinId", 1}, {"skinInfos", infos}}.get_to(*c);
  return c;
}

class PurchaseTest : public ::testing::Test {
 public:  // the case tables' lambdas reach in
  void SetUp() override {
    Platform::PreferencesStore::SetCurrent(&prefs);
    Platform::Clock::Set(&clock);
    clock.SetUtc(1'893'499'200);  // 2030-01-01 12:00:00
    Game::Configs::RemoteConfigSource::Reset();
    Game::GlobalSettings::ResetForTests();
    Game::Meta::EventManager::ResetForTests();
    Game::Meta::EnergyAgent::ResetForTests();
    Game::Meta::GearsAgent::ResetForTests();
    Purchases::PurchaseManager::ResetForTests();
    Game::GlobalSettings::SetWeaponConfig(SmallWeaponCatalogue());
    Platform::EngineConfig cfg;
    cfg.assetsRoot = assetsRoot.empty() ? Platform::DefaultAssetsRoot() : assetsRoot;
    engine = std::make_unique<Platform::Engine>(cfg);
    Purchases::BindStoreLink();
    Purchases::PurchaseManager::Instance().SetPurchaseTracking([this](const Platform::Product& p) {
      tracked.push_back(p.definition.id);
      if (trackingThrows) throw std::runtime_error("tracking is down");
    });
  }
  void TearDown() override {
    Purchases::PurchaseManager::ResetForTests();
    engine.reset();
    Game::GlobalEventDispatcher::Instance().Clear();
    Game::Meta::EventManager::ResetForTests();
    Game::GlobalSettings::ResetForTests();
    Game::Configs::RemoteConfigSource::Reset();
    Platform::Clock::Set(nullptr);
    Platform::PreferencesStore::SetCurrent(nullptr);
  }

  // The stand-in with the packed catalogue, and the manager listening to it.
  Platform::StoreService& OpenStore(Platform::StoreMode mode = Platform::StoreMode::Buy) {
    Platform::StoreSettings s;
    s.dataFolder = data.Path();
    s.mode = mode;
    store = engine->AddSubsystem(std::make_unique<Platform::StoreService>(s));
    Purchases::PurchaseManager::Instance().Setup();
    Frames(3);
    return *store;
  }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine->Step(dt);
  }
  // Bought through the manager, as a screen buys.
  void Buy(const std::string& id) {
    Purchases::PurchaseManager::Instance().StartPurchase(id);
    Frames(4);
  }
  // A purchase the game did not start (made elsewhere, or before a restart).
  void StoreDelivers(const std::string& id) {
    store->InitiatePurchase(id);
    Frames(4);
  }
  static void Remote(const nlohmann::json& values) { Game::Configs::RemoteConfigSource::SetRemoteData(values); }
  // A live event that has started.
  void StartEvent() {
    Remote({{"event_data_config",
             R"({"config": [{"id": "a", "name": "night_city", "event_type": "night_city",
                 "start_date_time": "2030-01-01 11:00:00", "duration_seconds": 7200}]})"}});
    Game::Var::SetCurrentLevel(21);
    Game::Meta::EventManager::ResetForTests();  // reads the schedule anew
    auto& m = Game::Meta::EventManager::Instance();
    m.UpdateEventsState();
    m.StartWaitingEvent();
  }
  // The store's open transactions of a product.
  std::vector<Platform::LedgerEntry> Open(const std::string& productId) const {
    std::vector<Platform::LedgerEntry> out;
    for (const Platform::LedgerEntry& e : store->Ledger()->OpenEntries())
      if (e.productId == productId) out.push_back(e);
    return out;
  }
  // The commit that wrote `key`, or none.
  const std::set<std::string>* CommitOf(const std::string& key) const {
    for (const auto& c : prefs.commits)
      if (c.contains(key)) return &c;
    return nullptr;
  }
  // Keys of grant records for a product.
  std::vector<std::string> Records(const std::string& productId) const {
    std::vector<std::string> out;
    for (const auto& [key, value] : prefs.Values())
      if (key.starts_with("iap.granted." + productId + "|")) out.push_back(key);
    return out;
  }

  CommitLogPreferences prefs;
  std::filesystem::path assetsRoot;  // the packed assets unless set before SetUp
  Platform::ManualClock clock;
  TestSupport::TempFolder data;
  std::unique_ptr<Platform::Engine> engine;
  Platform::StoreService* store = nullptr;
  std::vector<std::string> tracked;
  bool trackingThrows = false;
};

}  // namespace PurchaseTests
