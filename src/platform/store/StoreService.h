#pragma once
// The store purchasing service as an honest local service. The game configures
// its products and initialises with a listener; the store answers on later
// frames: initialised (or failed with a reason), then any transactions the
// game had not acknowledged before (a purchase interrupted by a crash, or one
// answered Pending), then purchases and restores as asked.
//
// A transaction the game answers Complete (or confirms) is completed in the
// ledger only after the frame's preferences commit that holds the game's
// grant: the store notes the transaction in the preferences in that same
// commit, and at the next start an open transaction with that note is
// completed without being delivered again. So a purchase is granted exactly
// once even when the process is killed at any point. A game that grants for a
// pending purchase should confirm it in the same frame, before any Save.
// An owned non-consumable is refused (DuplicateTransaction).
//
// Prices come from the catalogue asset; how a purchase ends is decided by the
// chooser (the setting by default). Transactions are kept in their own SQLite
// ledger, "store-ledger.db" in the data folder.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/sdk/DeferredCalls.h"
#include "platform/store/PurchaseChooser.h"
#include "platform/store/StoreLedger.h"
#include "platform/store/StoreListener.h"

namespace Platform {

class PreferencesStore;

struct StoreSettings {
  StoreMode mode = StoreMode::Buy;
  // Empty means Files::DataFolder().
  std::filesystem::path dataFolder;
  std::string catalogAsset = "Configs/StoreCatalog";
};

class StoreService final : public EngineSubsystem, public IStoreController, public IStoreExtensions {
 public:
  explicit StoreService(StoreSettings settings = {});
  ~StoreService() override;

  // The store of the current engine; one with default settings is added when
  // the app has not added one.
  static StoreService& Current();

  // Starts initialisation; only the first call counts. `listener` must stay
  // alive as long as this service (the game's purchase manager lives for the
  // whole process).
  void Initialize(IStoreListener& listener, std::vector<ProductDefinition> products);
  [[nodiscard]] bool IsInitialized() const noexcept { return _initialized; }

  // IStoreController
  [[nodiscard]] const std::vector<Product>& Products() const override { return _products; }
  [[nodiscard]] const Product* WithId(const std::string& productId) const override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const Product& product) override;

  // IStoreExtensions
  void RestoreTransactions(std::function<void(bool)> callback) override;

  // The setting's chooser unless replaced (null restores it).
  void SetChooser(std::shared_ptr<IPurchaseChooser> chooser);
  [[nodiscard]] const StoreLedger* Ledger() const noexcept { return _ledger.get(); }

  void OnUpdate() override;
  void OnEndOfFrame() override;

 private:
  void AwaitCommit(PreferencesStore& prefs, const std::string& transactionId);
  void FinishInitialization();
  void Fail(const Product* product, PurchaseFailureReason reason);
  void Deliver(const LedgerEntry& entry, bool fromLedger);
  Product* MutableWithId(const std::string& productId);
  [[nodiscard]] std::filesystem::path DataFolder() const;

  StoreSettings _settings;
  std::shared_ptr<SettingsPurchaseChooser> _settingsChooser;
  std::shared_ptr<IPurchaseChooser> _chooser;
  IStoreListener* _listener = nullptr;
  std::vector<Product> _products;
  std::unique_ptr<StoreLedger> _ledger;
  DeferredCalls _calls;
  bool _initializing = false;
  bool _initialized = false;
  // The product whose purchase is between the request and the listener's answer.
  std::string _inFlight;
  // Transactions the game took whose grant is not yet known to be durable.
  std::vector<std::string> _awaitingCommit;
};

}  // namespace Platform
