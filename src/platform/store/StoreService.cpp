/*
 * Sells configured products through a chooser and a ledger, and answers the listener from posted
 * calls that OnUpdate runs. A purchase goes from request to chooser, to an open ledger row, to
 * ProcessPurchase; when the game takes it, a note is set in the preferences, and OnEndOfFrame
 * completes the row once that note is committed. Initialize must come first, since the ledger
 * exists only after initialisation succeeds. At start, open rows without a note are delivered
 * again, and those with one are only completed.
 */
#include "platform/store/StoreService.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/store/StoreCatalog.h"

namespace Platform {

namespace {
// An id is "LOCAL." and 20 hex digits, 26 characters in all, each digit taken from the low four
// bits of a fresh draw. Two random_device values are combined to fill the upper and lower halves
// of the seed.
std::string MakeTransactionId() {
  // Ids must differ across runs and installations, so not the game's seeded generator.
  static std::mt19937_64 rng{(static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id = "LOCAL.";
  for (int i = 0; i < 20; ++i) id += kHex[rng() & 0xF];
  return id;
}

// The store's note in the game's preferences that the game took a transaction:
// written in the same commit as whatever the game granted for it.
constexpr std::string_view kGrantedPrefix = "LocalStore.Granted.";
std::string GrantedKey(const std::string& transactionId) { return std::string(kGrantedPrefix) + transactionId; }

// Holds the preferences' commits while the game handles a purchase.
class CommitHold {
 public:
  explicit CommitHold(PreferencesStore& prefs) : _prefs(prefs) { _prefs.HoldCommits(); }
  ~CommitHold() { _prefs.ReleaseCommits(); }
  CommitHold(const CommitHold&) = delete;
  CommitHold& operator=(const CommitHold&) = delete;

 private:
  PreferencesStore& _prefs;
};

std::string MakeReceipt(const std::string& transactionId, const std::string& productId) {
  nlohmann::ordered_json receipt = {
      {"Store", "LocalStore"}, {"TransactionID", transactionId}, {"ProductID", productId}, {"Payload", ""}};
  return receipt.dump();
}
}  // namespace

StoreService::StoreService(StoreSettings settings)
    : _settings(std::move(settings)),
      _settingsChooser(std::make_shared<SettingsPurchaseChooser>(_settings.mode)),
      _chooser(_settingsChooser) {}

StoreService::~StoreService() = default;

StoreService& StoreService::Current() {
  Engine& engine = Engine::Current();
  if (StoreService* store = engine.GetSubsystem<StoreService>()) return *store;
  Log::Info("store: none added by the app; starting one with default settings");
  return *engine.AddSubsystem(std::make_unique<StoreService>());
}

std::filesystem::path StoreService::DataFolder() const {
  return _settings.dataFolder.empty() ? Files::DataFolder() : _settings.dataFolder;
}

void StoreService::SetChooser(std::shared_ptr<IPurchaseChooser> chooser) {
  _chooser = chooser ? std::move(chooser) : _settingsChooser;
}

// A call is ignored while initialisation runs or after it has succeeded. After a failure both
// flags are false, so another call is accepted, and products configured earlier stay in the list.
void StoreService::Initialize(IStoreListener& listener, std::vector<ProductDefinition> products) {
  if (_initializing || _initialized) {
    Log::Warning("store: Initialize called again; ignored");
    return;
  }
  _initializing = true;
  _listener = &listener;
  for (ProductDefinition& def : products) {
    if (WithId(def.id)) {
      Log::Warning("store: product {} configured twice; the first definition stays", def.id);
      continue;
    }
    Product p;
    p.definition = std::move(def);
    _products.push_back(std::move(p));
  }
  _calls.Post([this] { FinishInitialization(); });
}

void StoreService::FinishInitialization() {
  _initializing = false;
  if (_settings.mode == StoreMode::Unavailable) {
    Log::Info("store: purchasing is switched off by the setting");
    _listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    return;
  }
  StoreCatalog catalog = StoreCatalog::Load(_settings.catalogAsset);
  size_t priced = 0;
  for (Product& p : _products) {
    if (const ProductMetadata* meta = catalog.Find(p.definition.id)) {
      p.metadata = *meta;
      p.availableToPurchase = true;
      ++priced;
    } else {
      Log::Warning("store: {} is not in the catalogue; it cannot be bought", p.definition.id);
    }
  }
  // One priced product is enough to go on, and the others stay unbuyable. An empty product list
  // also ends here.
  if (priced == 0) {
    _listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
    return;
  }
  _ledger = std::make_unique<StoreLedger>(DataFolder() / "store-ledger.db");
  if (!_ledger->IsOpen()) {
    // Without a ledger a payment could be lost; refuse to sell rather than risk it.
    _ledger.reset();
    _listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    return;
  }
  _initialized = true;
  Log::Info("store: initialised, {} of {} products priced", priced, _products.size());
  // Taken before the game can buy: a purchase made from now on is delivered
  // by its own call, and must not come a second time with these.
  std::vector<LedgerEntry> earlier = _ledger->OpenEntries();
  _listener->OnInitialized(*this, *this);
  // What the game did not acknowledge last time comes again, now, unless its
  // grant was saved before the stop.
  _calls.Post([this, earlier = std::move(earlier)] {
    PreferencesStore& prefs = PreferencesStore::Current();
    for (const LedgerEntry& e : earlier) {
      // Looked up again because the copy dates from before OnInitialized: a row completed since
      // then, or already waiting for its commit, must not be delivered.
      auto still = _ledger->Find(e.transactionId);
      if (!still || still->complete ||
          std::find(_awaitingCommit.begin(), _awaitingCommit.end(), e.transactionId) != _awaitingCommit.end())
        continue;
      if (prefs.HasKey(GrantedKey(e.transactionId))) {
        Log::Debug("store: {} ({}) was granted before the last stop; completing it", e.productId, e.transactionId);
        _awaitingCommit.push_back(e.transactionId);
        continue;
      }
      Deliver(e, true);
    }
    // Notes of transactions the ledger has completed are no longer needed.
    std::vector<std::string> stale;
    // Such a note remains when the process stops after the row was completed but before the note's
    // removal was saved. Keys are collected first because deleting inside the loop could change
    // what is being iterated. Notes of open rows stay, as OnEndOfFrame still needs them.
    for (const auto& [key, value] : prefs.Values()) {
      if (!key.starts_with(kGrantedPrefix)) continue;
      auto entry = _ledger->Find(key.substr(kGrantedPrefix.size()));
      if (!entry || entry->complete) stale.push_back(key);
    }
    for (const std::string& key : stale) prefs.DeleteKey(key);
  });
}

const Product* StoreService::WithId(const std::string& productId) const {
  for (const Product& p : _products)
    if (p.definition.id == productId) return &p;
  return nullptr;
}

Product* StoreService::MutableWithId(const std::string& productId) {
  return const_cast<Product*>(WithId(productId));
}

// The pointer may be null and is held until the posted call runs, so _products must not grow in
// between.
void StoreService::Fail(const Product* product, PurchaseFailureReason reason) {
  _calls.Post([this, product, reason] {
    Log::Info("store: purchase of {} failed: {}", product ? product->definition.id : "(unknown product)",
              ToString(reason));
    if (_listener) _listener->OnPurchaseFailed(product, reason);
  });
}

void StoreService::InitiatePurchase(const std::string& productId) {
  Product* product = MutableWithId(productId);
  if (!_initialized) {
    Fail(product, PurchaseFailureReason::PurchasingUnavailable);
    return;
  }
  if (!product || !product->availableToPurchase) {
    Fail(product, PurchaseFailureReason::ProductUnavailable);
    return;
  }
  bool open = false;
  // An open row blocks a new purchase of its product, even one the game has taken but whose commit
  // is still awaited. _inFlight blocks purchases of every product: while "a" is being chosen, a
  // request for "b" fails too.
  for (const LedgerEntry& e : _ledger->OpenEntries()) open = open || e.productId == productId;
  if (!_inFlight.empty() || open) {
    Fail(product, PurchaseFailureReason::ExistingPurchasePending);
    return;
  }
  if (product->definition.type == ProductType::NonConsumable) {
    // As the real stores do: an owned item is not sold twice.
    for (const LedgerEntry& e : _ledger->OwnedNonConsumables())
      if (e.productId == productId) {
        Fail(product, PurchaseFailureReason::DuplicateTransaction);
        return;
      }
  }
  _inFlight = productId;
  auto answered = std::make_shared<bool>(false);
  // This works whether the chooser answers at once or later: the shared flag outlives this
  // function and lets only the first answer count. An empty choice means the purchase goes
  // through; a value is the reason it failed.
  _chooser->Choose(*product, [this, product, answered](PurchaseChoice choice) {
    if (*answered) return;
    *answered = true;
    if (choice) {
      _inFlight.clear();
      Fail(product, *choice);
      return;
    }
    LedgerEntry entry;
    entry.transactionId = MakeTransactionId();
    entry.productId = product->definition.id;
    entry.consumable = product->definition.type == ProductType::Consumable;
    entry.receipt = MakeReceipt(entry.transactionId, entry.productId);
    entry.createdUtc = Clock::Current().UtcNowSeconds();
    // Recorded before the game hears of it, so a crash in between loses nothing.
    if (!_ledger->Add(entry)) {
      _inFlight.clear();
      Fail(product, PurchaseFailureReason::Unknown);
      return;
    }
    _calls.Post([this, entry] {
      // Cleared before delivery so that the listener can start another product's purchase from
      // ProcessPurchase; the same product is still held back by its open row.
      _inFlight.clear();
      Deliver(entry, false);
    });
  });
}

// Hands one transaction to the listener, for new purchases, open rows found at start and restores
// alike. fromLedger only changes the log text; entry.complete decides whether there is anything
// left to finish.
void StoreService::Deliver(const LedgerEntry& entry, bool fromLedger) {
  Product* product = MutableWithId(entry.productId);
  if (!product) {
    Log::Warning("store: transaction {} is for {}, which is not configured; kept for later", entry.transactionId,
                 entry.productId);
    return;
  }
  // These stay set after the call, because ConfirmPendingPurchase reads transactionId from the
  // product, possibly on a later frame.
  product->transactionId = entry.transactionId;
  product->hasReceipt = true;
  product->receipt = entry.receipt;
  // Transaction ids identify payments: debug only.
  Log::Debug("store: delivering {} ({}{})", entry.productId, entry.transactionId,
            fromLedger ? ", from an earlier session or restore" : "");
  PreferencesStore& prefs = PreferencesStore::Current();
  PurchaseProcessingResult result;
  {
    // A Save inside ProcessPurchase waits for the note below: both or neither.
    CommitHold hold(prefs);
    result = _listener->ProcessPurchase(PurchaseEvent{*product});
    // A restored item's row is already complete, so the answer is not used and no note is written.
    if (entry.complete) return;
    if (result == PurchaseProcessingResult::Complete) AwaitCommit(prefs, entry.transactionId);
  }
  if (result != PurchaseProcessingResult::Complete)
    Log::Debug("store: {} ({}) pending until confirmed", entry.productId, entry.transactionId);
}

void StoreService::AwaitCommit(PreferencesStore& prefs, const std::string& transactionId) {
  // The game may confirm inside ProcessPurchase and then answer Complete; the second request finds
  // the id and does nothing.
  if (std::find(_awaitingCommit.begin(), _awaitingCommit.end(), transactionId) != _awaitingCommit.end()) return;
  prefs.SetInt(GrantedKey(transactionId), 1);
  _awaitingCommit.push_back(transactionId);
}

void StoreService::OnEndOfFrame() {
  if (_awaitingCommit.empty() || !_ledger) return;
  // After the frame's preferences commit: a transaction is completed only once
  // the grant that goes with it is durable.
  PreferencesStore& prefs = PreferencesStore::Current();
  // Returning false keeps the id for the next frame. The row is completed before the note is
  // deleted, so a stop in between leaves at worst a leftover note, which a later start removes.
  // The other way round, a stop could leave an open row without a note, and that purchase would be
  // delivered again.
  std::erase_if(_awaitingCommit, [&](const std::string& id) {
    const std::string key = GrantedKey(id);
    if (!prefs.IsCommitted(key)) return false;
    if (!_ledger->MarkComplete(id)) return false;
    prefs.DeleteKey(key);
    return true;
  });
}

// Does not complete the row itself: it only sets the note, and OnEndOfFrame marks the row once the
// note is committed.
void StoreService::ConfirmPendingPurchase(const Product& product) {
  if (!_ledger || product.transactionId.empty()) {
    Log::Warning("store: nothing to confirm for {}", product.definition.id);
    return;
  }
  auto entry = _ledger->Find(product.transactionId);
  if (!entry || entry->complete) {
    Log::Warning("store: transaction {} of {} is not pending", product.transactionId, product.definition.id);
    return;
  }
  AwaitCommit(PreferencesStore::Current(), product.transactionId);
}

void StoreService::RestoreTransactions(std::function<void(bool)> callback) {
  _calls.Post([this, callback = std::move(callback)] {
    // Read when the posted call runs, so a restore requested during initialisation can still
    // succeed. The callback gets true even when nothing is owned.
    bool ok = _initialized;
    if (ok) {
      for (const LedgerEntry& e : _ledger->OwnedNonConsumables()) Deliver(e, true);
    } else {
      Log::Warning("store: restore asked before the store was initialised");
    }
    if (callback) callback(ok);
  });
}

void StoreService::OnUpdate() { _calls.RunDue(); }

}  // namespace Platform
