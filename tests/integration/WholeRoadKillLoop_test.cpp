// The whole road played by a live player on one data folder, killed over and
// over as a phone kills a game and started again on what it left. The kills
// keep pace with the road (about its kills' share of them at each level):
// while the chain is behind, a leg plays on to a moment past the next
// progress (a win screen, a payment, a level stored, a purchase, an event
// reward) and is killed a few frames after it; else it is killed early in
// its start or at a random frame of its round; any leg may be killed in the
// frames just after a purchase tap. At each restart the folder is checked
// against the history it committed (the journal reaches its file only after
// the frame's preferences commit, so it tells exactly what was stored): no
// file damaged; the stored level never below a level stored before, nor
// below a win the journal tells but for a cover win killed while its
// helicopter flies off; coins, gears and energy where the last committed
// change left them, and the coins the sum of every committed change; each
// level's plate paid once; each purchase the store sold granted once (or
// still open in its ledger), no grant of a purchase the store did not sell,
// each coin pack paid once and the starter pack's gun granted once.
// The player differs from the recorded road after a restart (a new player
// tries the gun shop and the bank again), so the checks hold the run against
// its own commits, not against the recorded road's figures.
//   VANTAGE_ROAD_KILLS=1000 integration_tests --gtest_filter='WholeRoadKillLoop*'   the long run, by hand
// (VANTAGE_ROAD_KILL_SEED picks other kills).
#include <gtest/gtest.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "PlayBot.h"
#include "TapRecorder.h"
#include "core/configs/TuningAssets.h"
#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "integration/RoadJournal.h"
#include "integration/RoadRun.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Preferences.h"
#include "platform/store/StoreLedger.h"
#include "platform/support/ServiceTestSupport.h"
#include "ui/framework/ScreenManager.h"

namespace {

using namespace RoadTests;

// Where a leg is killed.
enum class Moment { Early, WinScreen, CoinsChanged, PurchaseTapped, EventReward, LevelStored, InRound };
constexpr const char* kMomentNames[] = {"early in a start", "after a win screen",    "after a payment",
                                        "after a purchase tap", "after an event reward", "after a level stored",
                                        "in a round"};
// A leg waiting for a moment that does not come is killed here.
constexpr int64_t kLongestLeg = 6000;
// Left in the data folder by a leg killed for a purchase tap.
constexpr const char* kPurchaseKillMark = "killed-after-a-purchase-tap";

struct LegPlan {
  Moment moment = Moment::Early;
  int64_t frame = 0;  // Early: the frame of the leg; InRound: the frame after the round started
  int after = 0;      // the others: frames after the moment (0: in its frame, before its commit)
  // Any leg: killed this many frames after the store took a purchase tap's
  // payment (0: in that frame; the grant comes in the next).
  std::optional<int> afterPurchase;
};

// What the child shares between its frame's end (the player) and the kill
// switch (asked after the frame's updates).
struct LegState {
  std::unique_ptr<PlayScript::PlayBot> bot;
  PlayScript::TapRecorder taps;
  int64_t frame = 0;
  std::optional<int64_t> momentAt, progressAt, roundAt, purchaseAt, paidAt;
  int salesBefore = 0;
  int coins = -1, progress = -1;
  bool rewardShown = false;
};

bool Shown(Game::UIScreens id) {
  const UI::ScreenManager* screens = UI::ScreenManager::Instance();
  return screens && screens->IsScreenShown(id);
}

// The road's progress as stored: the level, then the event levels won at the
// road's last level.
int Progress() { return Game::Var::CurrentLevel() + Game::Var::TotalEventLevelsWon(); }

// The payments the store's ledger holds, read beside the store's own handle.
int Sales() {
  sqlite3* db = nullptr;
  int n = 0;
  const std::filesystem::path file = Platform::Files::DataFolder() / "store-ledger.db";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM transactions", -1, &st, nullptr) == SQLITE_OK) {
      if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int(st, 0);
      sqlite3_finalize(st);
    }
  }
  sqlite3_close(db);
  return n;
}

RoadRun Leg(const std::filesystem::path& data, const LegPlan& plan) {
  RoadRun run;
  run.dataDir = data;
  run.frames = kLongestLeg + 100;
  auto state = std::make_shared<LegState>();
  const float dt = run.dt;
  // The player taps between frames, as the recorder does before each step.
  run.betweenFrames = [state, dt](Platform::Engine& engine) {
    if (!state->bot) {
      auto shoot = engine.GetResources().Load<Game::Configs::ShootModeConfig>("Configs/ShootModeConfig");
      PlayScript::PlayBot::Plan play;
      play.errands = true;
      state->bot = std::make_unique<PlayScript::PlayBot>(play, shoot ? shoot->ScreenShootRect
                                                                     : Game::Configs::ShootModeConfig::Rect4{});
    }
    const double now = engine.GetTime().unscaledTime;
    if (!state->taps.Busy())
      if (auto tap = state->bot->NextTap(now)) {
        state->taps.Tap(*tap, now + dt, dt / 2);
        const std::string& aim = state->bot->LastAim();
        if (aim == "BankScreen/Buy" || aim == "StarterPackScreen/BuyButton") {
          state->purchaseAt = state->frame + 1;  // the tap lands in the next frame
          state->paidAt.reset();
          state->salesBefore = Sales();
        }
      }
    state->taps.Feed(engine.GetInput(), now + dt);
  };
  run.killWhen = [state, plan, data] {
    const int64_t frame = ++state->frame;
    if (state->purchaseAt && plan.afterPurchase && frame >= *state->purchaseAt && frame < *state->purchaseAt + 60) {
      if (!state->paidAt && Sales() > state->salesBefore) state->paidAt = frame;
      if (state->paidAt && frame >= *state->paidAt + *plan.afterPurchase) {
        std::fclose(std::fopen((data / kPurchaseKillMark).c_str(), "w"));
        return true;
      }
    }
    if (plan.moment == Moment::PurchaseTapped && state->purchaseAt && !state->momentAt) state->momentAt = state->purchaseAt;
    if (plan.moment == Moment::Early) return frame == plan.frame;
    if (frame >= kLongestLeg) return true;
    if (plan.moment == Moment::InRound) {
      if (!state->roundAt && Game::DataStorage::Data::LevelState().GameStarted) state->roundAt = frame;
      return state->roundAt && frame >= *state->roundAt + plan.frame;
    }
    const int coins = Game::Var::Coins(), progress = Progress();
    const bool reward = Shown(Game::UIScreens::EventReward);
    if (frame > 1 && !state->progressAt && progress != state->progress) state->progressAt = frame;
    if (!state->momentAt && frame > 1) {
      bool now = false;
      switch (plan.moment) {
        case Moment::WinScreen: now = Shown(Game::UIScreens::LevelCompleteScreen); break;
        case Moment::CoinsChanged: now = coins != state->coins; break;
        case Moment::EventReward: now = reward && !state->rewardShown; break;
        case Moment::LevelStored: now = state->progressAt.has_value(); break;
        default: break;
      }
      // A purchase or a reward that does not come in this level: killed a
      // while after its progress was stored.
      if ((plan.moment == Moment::PurchaseTapped || plan.moment == Moment::EventReward) && state->progressAt &&
          frame >= *state->progressAt + 300)
        now = true;
      if (now) state->momentAt = frame;
    }
    state->coins = coins;
    state->progress = progress;
    state->rewardShown = reward;
    return state->momentAt && frame >= *state->momentAt + plan.after;
  };
  return run;
}

// The stored values a restart finds, read as the game reads them.
struct Stored {
  std::map<std::string, Platform::PreferencesStore::Value> values;
  bool recovered = false;
  [[nodiscard]] int Int(const std::string& key, int fallback = 0) const {
    const auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (const auto* i = std::get_if<int32_t>(&it->second)) return *i;
    return fallback;
  }
};

// Whether the comma separated list stored at `key` holds `id`.
bool Owns(const Stored& stored, const std::string& key, int id) {
  const auto it = stored.values.find(key);
  const auto* list = it == stored.values.end() ? nullptr : std::get_if<std::string>(&it->second);
  if (!list) return false;
  const std::string text = "," + *list + ",";
  return text.find("," + std::to_string(id) + ",") != std::string::npos;
}

Stored ReadStored(const std::filesystem::path& file) {
  Platform::SqlitePreferences prefs(file);
  Stored out;
  out.recovered = prefs.RecoveredFromDamage();
  for (const auto& [key, value] : prefs.Values()) out.values.emplace(key, value);
  return out;
}

// "ok", or what SQLite's own check says is wrong with the file.
std::string IntegrityOf(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return "ok";
  sqlite3* db = nullptr;
  std::string answer;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) answer = "cannot open";
  sqlite3_stmt* st = nullptr;
  if (answer.empty() && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW)
      answer += (answer.empty() ? "" : "; ") + std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return answer.empty() ? "no answer" : answer;
}

// The balances the committed journal tells, and what it tells was granted;
// read on from where the last restart's reading ended.
struct Told {
  size_t readTo = 0;  // of the journal file, at a line's start
  int won = 0;        // the level of the last completion read
  std::optional<int> coins, gears, energy;
  int coinDelta = 0;  // the sum of every change told
  std::map<int, int> levelPlates;  // level: its plate's "level" payments
  int highestWin = 0;
  bool lastWinIsCover = false;
  int lastWin = 0;
  int bankPayments = 0, starterGrants = 0;
  std::multiset<std::string> purchases;  // product|transaction
};

void ReadOn(Told& t, const std::filesystem::path& journal) {
  const std::string text = Platform::Files::ReadText(journal).value_or("");
  const size_t end = text.rfind('\n');
  if (end == std::string::npos || end + 1 <= t.readTo) return;
  const std::vector<JournalCall> calls = ReadJournal(text.substr(t.readTo, end + 1 - t.readTo));
  t.readTo = end + 1;
  int& won = t.won;
  for (const JournalCall& c : calls) {
    if (c.call == "level_completed") {
      won = c.Level();
      t.lastWin = won;
      t.lastWinIsCover = c.args.value("extra", std::string{}).find("\"type\":\"cover\"") != std::string::npos;
      t.highestWin = std::max(t.highestWin, won);
    }
    if (c.call == "purchase")
      t.purchases.insert(c.args.value("product_id", std::string{}) + "|" + c.args.value("transaction_id", std::string{}));
    if (c.call == "item_obtained" && c.args.value("source", std::string{}) == "IAP" &&
        c.args.dump().find("starterpack_screen") != std::string::npos)
      ++t.starterGrants;
    if (c.call != "event") continue;
    const std::string name = c.Name(), source = c.args.value("text1", std::string{});
    const int amount = c.args.value("int1", 0), second = c.args.value("int2", 0);
    if (name == "soft_income" || name == "soft_outcome") {
      const int change = name == "soft_income" ? amount : -amount;
      t.coins = second + change;  // the balance before the change
      t.coinDelta += change;
      if (name == "soft_income" && source == "level") ++t.levelPlates[won];
      if (name == "soft_income" && source == "bank") ++t.bankPayments;
    }
    if (name == "gears_income") t.gears = second + amount;  // the balance before the change
    if (name == "gears_outcome") t.gears = second - amount;
    if (name == "energy_income") t.energy = second + amount;
    if (name == "energy_outcome") t.energy = second - amount;
  }
}

TEST(WholeRoadKillLoop, EveryRestartFindsWhatItsKilledRunCommittedNothingLostNothingDoubled) {
  const int64_t kills = FromEnvironment("VANTAGE_ROAD_KILLS", 300);
  const auto seed = static_cast<uint32_t>(FromEnvironment("VANTAGE_ROAD_KILL_SEED", 47));
  TestSupport::TempFolder tmp;
  const std::filesystem::path data = tmp.Path() / "data";
  std::mt19937 random(seed);
  // While the chain is behind its share of the road, a leg plays on to a
  // moment past the next progress (a win screen, a payment, a level stored,
  // a purchase, an event reward) and is killed a few frames after it; else
  // it is killed early in its start or at a random frame of its round.
  std::discrete_distribution<int> onwardOf({30, 25, 20, 15, 10});
  constexpr Moment kOnward[] = {Moment::WinScreen, Moment::CoinsChanged, Moment::LevelStored, Moment::PurchaseTapped,
                                Moment::EventReward};
  std::discrete_distribution<int> hereOf({70, 30});
  std::bernoulli_distribution onwardAnyway(0.2), atPurchase(0.5);
  std::uniform_int_distribution<int> afterPurchaseOf(0, 2);
  constexpr Moment kHere[] = {Moment::Early, Moment::InRound};
  std::uniform_int_distribution<int> afterOf(0, 30);
  std::uniform_int_distribution<int64_t> earlyOf(1, 300), inRoundOf(1, 600);
  // Progress at the road's end: level 21 with an event level won.
  constexpr int kRoadEnd = 22;

  std::map<Moment, int> killsAt;
  std::map<int, int> restartsAtLevel;
  int purchaseKills = 0, notKilled = 0, faults = 0, owedPaidAtRestart = 0, coverFlights = 0;
  int highestStored = 1, eventWins = 0, openAtRestart = 0;
  Told told;
  std::set<std::string> deliveredAtRestart;
  size_t purchasesGranted = 0;
  int64_t k = 0;
  const auto started = std::chrono::steady_clock::now();
  const auto fault = [&](const std::string& what) {
    ++faults;
    ADD_FAILURE() << "after kill " << k << ": " << what;
  };
  for (; k < kills && eventWins == 0; ++k) {
    LegPlan plan;
    // The kills keep pace with the road: ahead of its share, or at the
    // event level, the chain is killed early in its starts until the share
    // catches up.
    const int progress = highestStored + eventWins, share = 1 + (kRoadEnd - 1) * (k + 1) / kills;
    const bool onward = progress < share || (progress == share && progress < kRoadEnd - 1 && onwardAnyway(random));
    if (onward) plan.moment = kOnward[onwardOf(random)];
    else plan.moment = progress > share || progress >= kRoadEnd - 1 ? Moment::Early : kHere[hereOf(random)];
    if (atPurchase(random)) plan.afterPurchase = afterPurchaseOf(random);
    plan.frame = plan.moment == Moment::Early ? earlyOf(random) : inRoundOf(random);
    plan.after = afterOf(random);
    const int owedBefore = std::filesystem::exists(data / "preferences.db")
                               ? ReadStored(data / "preferences.db").Int("OwedLevelCoins") : 0;
    const RoadOutcome leg = Play(Leg(data, plan));
    if (std::filesystem::remove(data / kPurchaseKillMark)) ++purchaseKills;
    if (!leg.killed) {
      ++notKilled;
      ADD_FAILURE() << "leg " << k << " (" << kMomentNames[static_cast<int>(plan.moment)] << ") ended with "
                    << leg.exitCode << " unkilled";
    }
    ++killsAt[plan.moment];

    // The folder as the restart finds it.
    for (const auto& entry : std::filesystem::directory_iterator(data))
      if (entry.path().filename().string().find(".damaged-") != std::string::npos)
        fault("a damaged file was moved aside: " + entry.path().filename().string());
    for (const char* file : {"preferences.db", "store-ledger.db"})
      if (const std::string check = IntegrityOf(data / file); check != "ok") fault(std::string(file) + ": " + check);
    const Stored stored = ReadStored(data / "preferences.db");
    if (stored.recovered) fault("the preferences open as damaged");
    ReadOn(told, data / "analytics.jsonl");

    const int level = stored.Int("level", 1);
    ++restartsAtLevel[level];
    if (level < highestStored) fault(fmt::format("level {} stored, level {} was stored before", level, highestStored));
    highestStored = std::max(highestStored, level);
    if (told.highestWin >= level) {
      // A cover win is told as the hostage reaches the finish and stored
      // once the helicopter has flown off.
      if (told.lastWin == level && told.highestWin == level && told.lastWinIsCover) ++coverFlights;
      else if (stored.Int("TotalEventLevelsWon") == 0)
        fault(fmt::format("the journal tells level {} won, level {} is stored", told.highestWin, level));
    }
    if (stored.Int("TotalEventLevelsWon") < eventWins) fault("fewer event wins stored than before");
    eventWins = std::max(eventWins, stored.Int("TotalEventLevelsWon"));

    const int coins = stored.Int("coins");
    if (told.coins && coins != *told.coins)
      fault(fmt::format("{} coins stored, the last change committed left {}", coins, *told.coins));
    if (coins != told.coinDelta) fault(fmt::format("{} coins stored, the changes committed sum to {}", coins, told.coinDelta));
    if (told.gears && stored.Int("Gears") != *told.gears)
      fault(fmt::format("{} gears stored, the last change committed left {}", stored.Int("Gears"), *told.gears));
    if (told.energy && stored.Int("EnergyCount") != *told.energy)
      fault(fmt::format("{} energy stored, the last change committed left {}", stored.Int("EnergyCount"), *told.energy));
    for (const auto& [won, plates] : told.levelPlates)
      if (plates > 1) fault(fmt::format("level {}'s plate paid {} times", won, plates));
    owedPaidAtRestart += owedBefore > 0 && stored.Int("OwedLevelCoins") == 0 ? 1 : 0;

    // Purchases: each one the store sold is granted once (or still open in
    // its ledger, to be delivered at this restart), and nothing is granted
    // that it did not sell. A purchase delivered at a restart, after the
    // session that started it was killed, is granted without a purchase
    // record: the journal tells only the purchases its session started.
    std::set<std::string> granted;
    int coinPacks = 0, starterPacks = 0;
    for (const auto& [key, value] : stored.values) {
      if (!key.starts_with("iap.granted.")) continue;
      granted.insert(key.substr(12));
      coinPacks += key.find("in.app.money") != std::string::npos ? 1 : 0;
      starterPacks += key.find("starter") != std::string::npos ? 1 : 0;
    }
    std::set<std::string> sold;
    {
      Platform::StoreLedger ledger(data / "store-ledger.db");
      for (const Platform::LedgerEntry& e : ledger.AllEntries()) {
        const std::string id = e.productId + "|" + e.transactionId;
        sold.insert(id);
        if (e.complete && !granted.contains(id)) fault("the store completed " + id + ", the game never granted it");
        if (!e.complete) ++openAtRestart;
      }
    }
    for (const std::string& id : granted) {
      if (!sold.contains(id)) fault(id + " granted, the store never sold it");
      if (told.purchases.count(id) > 1) fault(fmt::format("{} told as bought {} times", id, told.purchases.count(id)));
      if (!told.purchases.contains(id)) deliveredAtRestart.insert(id);
    }
    purchasesGranted = granted.size();
    for (const std::string& id : told.purchases)
      if (!granted.contains(id)) fault(id + " bought, never granted");
    if (told.bankPayments != coinPacks)
      fault(fmt::format("{} coin packs granted, the bank paid {} times", coinPacks, told.bankPayments));
    if (starterPacks > 1 || told.starterGrants > 1)
      fault(fmt::format("{} starter packs granted, its gun told as granted {} times", starterPacks, told.starterGrants));
    if (starterPacks == 1 && (stored.Int("StarterPackPurchased") != 1 || !Owns(stored, "ownedWeapons", stored.Int("StarterPackGunId", -1))))
      fault("the starter pack granted without its gun");
    if (faults > 20) break;
  }
  const auto took = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
  std::cout << "whole road kill loop: " << k << " kills (seed " << seed << ", " << took.count() << " s):";
  for (const auto& [moment, n] : killsAt) std::cout << " " << n << " " << kMomentNames[static_cast<int>(moment)] << ",";
  std::cout << " " << purchaseKills << " of them just after a purchase tap; restarts by stored level";
  for (const auto& [level, n] : restartsAtLevel) std::cout << " " << level << ":" << n;
  std::cout << "; " << owedPaidAtRestart << " started owing a win's coins and paid them, " << coverFlights
            << " killed in a cover win's flight; " << purchasesGranted << " purchases granted, "
            << deliveredAtRestart.size() << " of them delivered at a restart, " << openAtRestart
            << " restarts found a purchase to deliver; " << faults << " faults; ended at level " << highestStored
            << " with " << eventWins << " event wins\n";
  EXPECT_EQ(notKilled, 0);
  EXPECT_EQ(faults, 0);
}

}  // namespace
