// Purchases across kills: a child process buys coins over and over and is
// killed at a random moment; every purchase the ledger holds must be granted
// exactly once in the end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "StoreFixture.h"
#include "platform/engine/Preferences.h"
#include "platform/support/MemoryFolder.h"

namespace StoreTests {
namespace {

using namespace Platform;

enum class GameStyle {
  GrantAtFrameEnd,     // the grant waits for the frame's commit
  SaveInsideProcess,   // the grant is saved at once inside ProcessPurchase
  PendingThenConfirm,  // granted and confirmed a frame later
};

// The game's side: coins and the transactions it granted, in its preferences.
class GrantingGame final : public IStoreListener {
 public:
  explicit GrantingGame(GameStyle style) : _style(style) {}
  void OnInitialized(IStoreController& c, IStoreExtensions&) override { controller = &c; }
  void OnInitializeFailed(InitializationFailureReason) override {}
  void OnPurchaseFailed(const Product*, PurchaseFailureReason) override { busy = false; }
  PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& e) override {
    busy = false;
    if (_style == GameStyle::PendingThenConfirm) {
      _pending = e.purchasedProduct.transactionId;
      return PurchaseProcessingResult::Pending;
    }
    Grant(e.purchasedProduct.transactionId);
    if (_style == GameStyle::SaveInsideProcess) PreferencesStore::Current().Save();
    return PurchaseProcessingResult::Complete;
  }
  // Once a frame, before the engine steps.
  void Tick(StoreService& store) {
    if (!_pending.empty()) {
      Grant(_pending);
      _pending.clear();
      store.ConfirmPendingPurchase(*store.WithId(kCoins));
      PreferencesStore::Current().Save();
    }
    if (controller && !busy) {
      busy = true;
      store.InitiatePurchase(kCoins);
    }
  }
  static void Grant(const std::string& transactionId) {
    PreferencesStore& prefs = PreferencesStore::Current();
    prefs.SetInt("coins", prefs.GetInt("coins") + 100);
    prefs.SetString("granted", prefs.GetString("granted") + transactionId + "\n");
  }

  IStoreController* controller = nullptr;
  bool busy = false;

 private:
  GameStyle _style;
  std::string _pending;
};

// One session over `folder`; never returns.
[[noreturn]] void RunGame(const std::filesystem::path& folder, GameStyle style, int frames, bool buy) {
  Log::SetLevel(LogLevel::Error);
  {
    SqlitePreferences prefs(folder / "preferences.db");
    PreferencesStore::SetCurrent(&prefs);
    {
      GrantingGame game(style);
      Engine engine;
      StoreSettings settings;
      settings.dataFolder = folder;
      StoreService* store = engine.AddSubsystem(std::make_unique<StoreService>(settings));
      store->Initialize(game, {{kCoins, ProductType::Consumable}});
      for (int f = 0; frames == 0 || f < frames; ++f) {
        if (buy) game.Tick(*store);
        engine.Step(kFrame);
      }
    }
    PreferencesStore::SetCurrent(nullptr);
  }
  _exit(0);
}

TEST(StoreKillLoop, EveryPurchaseIsGrantedExactlyOnce) {
  // In memory: each purchase syncs the ledger, and the runs must stay short.
  TestSupport::MemoryFolder data;
  std::mt19937 rng(20261226);
  constexpr int kRuns = 300;
  int killedWhileRunning = 0;
  size_t firstSession = 0;
  int longestKillMicros = 25000;
  {
    // One whole session first: purchases do happen when nobody kills. Its
    // length sets how late the kills may come (a disk is slower than memory).
    const auto started = std::chrono::steady_clock::now();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunGame(data.Path(), GameStyle::GrantAtFrameEnd, 60, true);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    SqlitePreferences prefs(data.Path() / "preferences.db");
    ASSERT_GT(prefs.GetInt("coins"), 0);
    firstSession = static_cast<size_t>(prefs.GetInt("coins") / 100);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    longestKillMicros = std::clamp(static_cast<int>(took.count()), 25000, 150000);
  }
  for (int run = 0; run < kRuns; ++run) {
    const auto style = static_cast<GameStyle>(run % 3);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunGame(data.Path(), style, 0, true);
    const int wait = std::uniform_int_distribution<int>(2000, longestKillMicros)(rng);
    std::this_thread::sleep_for(std::chrono::microseconds(wait));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    killedWhileRunning += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 1 : 0;
  }
  // A last, quiet session delivers what is still open and stops cleanly.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) RunGame(data.Path(), GameStyle::GrantAtFrameEnd, 30, false);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(killedWhileRunning, kRuns);

  StoreLedger ledger(data.Path() / "store-ledger.db");
  ASSERT_TRUE(ledger.IsOpen());
  EXPECT_TRUE(ledger.OpenEntries().empty());
  SqlitePreferences prefs(data.Path() / "preferences.db");
  std::multiset<std::string> granted;
  std::istringstream lines(prefs.GetString("granted"));
  for (std::string id; std::getline(lines, id);) granted.insert(id);
  std::set<std::string> paid;
  // Every purchase of this test is a complete consumable now; count them all.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((data.Path() / "store-ledger.db").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT transaction_id FROM transactions;", -1, &st, nullptr), SQLITE_OK);
  while (sqlite3_step(st) == SQLITE_ROW) paid.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  sqlite3_close(db);

  ASSERT_GT(paid.size(), firstSession + 30) << "the kills came too early to test anything";
  int lost = 0, doubled = 0;
  for (const std::string& id : paid) {
    const size_t n = granted.count(id);
    lost += n == 0 ? 1 : 0;
    doubled += n > 1 ? static_cast<int>(n - 1) : 0;
  }
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(doubled, 0);
  EXPECT_EQ(granted.size(), paid.size()) << "nothing granted that was not paid";
  EXPECT_EQ(prefs.GetInt("coins"), static_cast<int>(paid.size()) * 100);
}

}  // namespace
}  // namespace StoreTests
