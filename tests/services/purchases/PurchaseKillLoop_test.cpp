// The game's own grants across kills: a child process buys every kind of
// product through the purchase wrapper (energy during a live event, the
// starter pack with its extras), lets the store deliver purchases it did not
// start, asks for restores, and is killed at a random moment or right after
// a point that matters: the game's answer to a delivery, the commit of a
// grant, the store's completion. A last quiet run takes what is left. Every
// paid transaction must then be granted exactly once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "PurchaseFixture.h"
#include "core/catalogs/PurchaseConstants.h"
#include "core/data/PlayerPreferences.h"
#include "core/scene/Data.h"
#include "platform/support/MemoryFolder.h"
#include "ui/framework/BaseScreen.h"
#include "ui/framework/PurchaseWrapper.h"

namespace PurchaseTests {
namespace {

using namespace Platform;
using Game::Var;

enum class Kill { AtRandom, AfterAnswer, AfterGrantCommit, AfterCompletion };

// The SQLite preferences behind a store that can die right after a commit
// that wrote a grant record.
class KillablePreferences final : public PreferencesStore {
 public:
  KillablePreferences(SqlitePreferences& inner, int killAtGrantCommit)
      : _inner(inner), _killAt(killAtGrantCommit) {
    _values = inner.Values();
  }

 protected:
  bool Commit(bool deleteAll, const std::set<std::string>& keys) override {
    if (deleteAll) _inner.DeleteAll();
    bool grant = false;
    for (const std::string& key : keys) {
      grant = grant || key.starts_with("iap.granted.");
      auto it = _values.find(key);
      if (it == _values.end()) {
        _inner.DeleteKey(key);
        continue;
      }
      std::visit(
          [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, int32_t>)
              _inner.SetInt(key, v);
            else if constexpr (std::is_same_v<V, float>)
              _inner.SetFloat(key, v);
            else
              _inner.SetString(key, v);
          },
          it->second);
    }
    _inner.Save();
    if (grant && --_killAt == 0) raise(SIGKILL);
    return true;
  }

 private:
  SqlitePreferences& _inner;
  int _killAt;
};

// Passes the store's calls on to the game's manager; can die right after
// the game answered a delivery.
class KillableListener final : public IStoreListener {
 public:
  explicit KillableListener(int killAtAnswer) : _killAt(killAtAnswer) {}
  void OnInitializeFailed(InitializationFailureReason r) override { Manager().OnInitializeFailed(r); }
  PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& e) override {
    const PurchaseProcessingResult answer = Manager().ProcessPurchase(e);
    if (--_killAt == 0) raise(SIGKILL);
    return answer;
  }
  void OnPurchaseFailed(const Product* p, PurchaseFailureReason r) override { Manager().OnPurchaseFailed(p, r); }
  void OnInitialized(IStoreController& c, IStoreExtensions& e) override {
    Manager().OnInitialized(c, e);
    ready = true;
  }
  bool ready = false;

 private:
  static Purchases::PurchaseManager& Manager() { return Purchases::PurchaseManager::Instance(); }
  int _killAt;
};

class ShopScreen final : public UI::BaseScreen {
 public:
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::PurchaseWaitScreen; }
};

// What the child buys, in turn; the starter pack comes with the extended
// offer's extras (always through the wrapper, as only a screen sells it), and
// a third of the others the store delivers unasked.
const std::vector<std::string> kShoppingList = {
    "in.app.money.opt1.usd3",  "in.app.money.opt2.usd20",        "in.app.money.opt2.usd50",
    "in.app.event.energy.usd3", "in.app.shields.opt1.usd3",       "in.app.gears.opt1.usd5",
    "in.app.starter.usd1",      "in.app.pistol.3.default",        "in.app.rocket.launcher.plus1",
    "in.app.pistol.3.minus1",   "in.app.money.opt1.usd1",         "in.app.gears.opt1.usd5"};
constexpr int kExtraShields = 20;
// Bought only through the wrapper as the extended gun offer, with its extras.
constexpr const char* kGunOfferProduct = "in.app.pistol.3.default";
constexpr int32_t kGunOfferHelicopter = 3;

// One session over `folder`; never returns.
[[noreturn]] void RunGame(const std::filesystem::path& folder, Kill kill, int killAt, int frames, bool buy,
                          uint32_t seed) {
  // Quiet: owned packs are refused over and over, as the list goes round.
  Log::SetLevel(LogLevel::Off);
  {
    SqlitePreferences sqlite(folder / "preferences.db");
    KillablePreferences prefs(sqlite, kill == Kill::AfterGrantCommit ? killAt : -1);
    PreferencesStore::SetCurrent(&prefs);
    ManualClock clock(1'893'499'200);  // inside the event's window
    Clock::Set(&clock);
    {
      Engine engine;
      Game::GlobalSettings::SetWeaponConfig(SmallWeaponCatalogue());
      Game::Configs::RemoteConfigSource::SetRemoteData(
          {{"event_data_config",
            R"({"config": [{"id": "a", "name": "night_city", "event_type": "night_city",
                "start_date_time": "2030-01-01 11:00:00", "duration_seconds": 7200}]})"}});
      Var::SetCurrentLevel(21);
      if (!Var::GetOwnedWeapons()) Var::SetOwnedWeapon(1);
      Var::SetStarterPackGunId(5);
      auto& events = Game::Meta::EventManager::Instance();
      events.UpdateEventsState();
      events.StartWaitingEvent();
      prefs.Save();
      Purchases::BindStoreLink();
      Purchases::PurchaseManager::Instance().SetPurchaseTracking([](const Product&) {});
      StoreSettings settings;
      settings.dataFolder = folder;
      StoreService* store = engine.AddSubsystem(std::make_unique<StoreService>(settings));
      KillableListener listener(kill == Kill::AfterAnswer ? killAt : -1);
      store->Initialize(listener, Purchases::PurchaseConstants::All());
      auto* shop = engine.CreateGameObject("Shop")->AddComponent<ShopScreen>();
      UI::PurchaseWrapper wrapper(*shop);
      std::mt19937 rng(seed);
      size_t next = 0;
      size_t completedSeen = 0;
      bool seenLedger = false;
      int completions = kill == Kill::AfterCompletion ? killAt : -1;
      for (int f = 0; frames == 0 || f < frames; ++f) {
        if (buy && listener.ready && !UI::PurchaseWrapper::IsPurchaseInProgress()) {
          const std::string& id = kShoppingList[next++ % kShoppingList.size()];
          const int roll = std::uniform_int_distribution<int>(0, 8)(rng);
          const bool starter =
              Purchases::PurchaseConstants::GroupOf(id) == Purchases::ProductGroup::Starterpack;
          const bool gunOffer = id == kGunOfferProduct;
          if (roll < 3 && !starter && !gunOffer) {
            store->InitiatePurchase(id);  // a purchase the game did not start
          } else if (roll == 3) {
            store->RestoreTransactions({});
          } else {
            UI::PurchaseExtras extras;
            if (starter) {
              extras.shields = kExtraShields;
              extras.shieldOfferShown = true;
              extras.screen = "starter_pack_extended";
            } else if (gunOffer) {
              extras.helicopter = kGunOfferHelicopter;
              extras.shields = kExtraShields;
              extras.shieldOfferShown = true;
              extras.screen = UI::PurchaseExtras::kGunOfferExtendedScreen;
            }
            wrapper.StartPurchase(id, {}, {}, extras);
          }
        }
        engine.Step(kFrame);
        if (completions > 0 && store->Ledger()) {
          // Right after a frame in which the store completed a transaction.
          const size_t completed =
              store->Ledger()->AllEntries().size() - store->Ledger()->OpenEntries().size();
          if (seenLedger && completed > completedSeen && --completions == 0) raise(SIGKILL);
          completedSeen = completed;
          seenLedger = true;
        }
      }
      Purchases::PurchaseManager::ResetForTests();
    }
    Clock::Set(nullptr);
    PreferencesStore::SetCurrent(nullptr);
  }
  _exit(0);
}

TEST(PurchaseKillLoop, EveryPaidPurchaseIsGrantedExactlyOnce) {
  TestSupport::MemoryFolder data;
  std::mt19937 rng(20261227);
  constexpr int kRuns = 160;
  int killed = 0;
  int longestKillMicros = 40000;
  {
    // One whole session first: its length sets how late random kills may come.
    const auto started = std::chrono::steady_clock::now();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunGame(data.Path(), Kill::AtRandom, 0, 120, true, 1);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    longestKillMicros = std::clamp(static_cast<int>(took.count()), 40000, 400000);
  }
  for (int run = 0; run < kRuns; ++run) {
    const auto how = static_cast<Kill>(run % 4);
    const int killAt = std::uniform_int_distribution<int>(1, 4)(rng);
    const uint32_t seed = rng();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunGame(data.Path(), how, killAt, how == Kill::AtRandom ? 0 : 400, true, seed);
    if (how == Kill::AtRandom) {
      std::this_thread::sleep_for(
          std::chrono::microseconds(std::uniform_int_distribution<int>(3000, longestKillMicros)(rng)));
      kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    killed += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 1 : 0;
  }
  // The recovery run: redelivers what is open and stops cleanly.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) RunGame(data.Path(), Kill::AtRandom, 0, 30, false, 2);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_GT(killed, kRuns * 3 / 4) << "most runs must die mid-way";

  StoreLedger ledger(data.Path() / "store-ledger.db");
  ASSERT_TRUE(ledger.IsOpen());
  EXPECT_TRUE(ledger.OpenEntries().empty()) << "everything paid was taken";
  SqlitePreferences prefs(data.Path() / "preferences.db");
  PreferencesStore::SetCurrent(&prefs);
  std::map<std::string, std::string> records;  // transaction -> product
  for (const auto& [key, value] : prefs.Values()) {
    if (!key.starts_with("iap.granted.")) continue;
    const std::string pair = key.substr(std::string("iap.granted.").size());
    records[pair.substr(pair.find('|') + 1)] = pair.substr(0, pair.find('|'));
  }
  int lost = 0, unpaid = 0;
  int64_t coins = 0, gears = 0, shields = 0, energy = 18;
  std::set<std::string> paid;
  for (const LedgerEntry& e : ledger.AllEntries()) {
    paid.insert(e.transactionId);
    auto it = records.find(e.transactionId);
    if (it == records.end() || it->second != e.productId) {
      ++lost;
      continue;
    }
    using Purchases::ProductGroup;
    switch (Purchases::PurchaseConstants::GroupOf(e.productId)) {
      case ProductGroup::SmallMoney:
      case ProductGroup::BigMoney:
      case ProductGroup::HugeMoney:
        coins += Purchases::PurchaseConstants::CoinsFor(e.productId);
        break;
      case ProductGroup::Gears: gears += 250; break;
      case ProductGroup::Shields: shields += 30; break;
      case ProductGroup::Energy: energy += 300; break;
      default: break;
    }
  }
  for (const auto& [tx, id] : records) unpaid += paid.contains(tx) ? 0 : 1;
  // The starter pack's extras come once, with its one grant.
  const bool starter = std::any_of(records.begin(), records.end(),
                                   [](const auto& r) { return r.second == "in.app.starter.usd1"; });
  shields += starter ? kExtraShields : 0;
  const bool gunOffer = std::any_of(records.begin(), records.end(),
                                    [](const auto& r) { return r.second == kGunOfferProduct; });
  shields += gunOffer ? kExtraShields : 0;
  // A surplus in a balance is a grant made twice.
  auto surplus = [](int64_t actual, int64_t expected, int64_t unit) {
    return actual > expected ? static_cast<int>((actual - expected + unit - 1) / unit) : 0;
  };
  const int doubled = surplus(Var::Gears(), gears, 250) + surplus(Var::ShieldBoosterCount(), shields, 30) +
                      surplus(Var::EnergyCount(), energy, 300) + surplus(Var::Coins(), coins, 400);
  std::printf("purchase kill loop: %zu paid, %d killed runs, %d lost, %d doubled, extended gun offer %s\n",
              paid.size(), killed, lost, doubled, gunOffer ? "granted" : "not granted");
  ASSERT_GT(paid.size(), 40u) << "the kills came too early to test anything";
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(doubled, 0);
  EXPECT_EQ(unpaid, 0);
  // Doubled grants would show in the balances.
  EXPECT_EQ(Var::Coins(), coins);
  EXPECT_EQ(Var::Gears(), gears);
  EXPECT_EQ(Var::ShieldBoosterCount(), shields);
  EXPECT_EQ(Var::EnergyCount(), energy);
  EXPECT_EQ(Var::ShieldBoosterOfferShown(), starter || gunOffer);
  const auto helicopters = Var::GetOwnedHelicopters().value_or(std::vector<int32_t>{});
  EXPECT_EQ(std::count(helicopters.begin(), helicopters.end(), kGunOfferHelicopter), gunOffer ? 1 : 0)
      << "the extended gun offer's helicopter, with its weapon";
  EXPECT_EQ(Game::DataStorage::Data::Preferences().GunOfferExtendedSlotNeedUpdate(), gunOffer);
  const auto owned = Var::GetOwnedWeapons().value_or(std::vector<int32_t>{});
  const std::set<int32_t> unique(owned.begin(), owned.end());
  EXPECT_EQ(unique.size(), owned.size()) << "each gun owned once";
  EXPECT_EQ(unique.contains(5), starter) << "the starter pack's gun, with the pack";
  PreferencesStore::SetCurrent(nullptr);
}

}  // namespace
}  // namespace PurchaseTests
