#pragma once
// The game's one store listener: registers the catalogue with the store,
// starts purchases, hands every delivery to the grants, tells the screens
// (through the UI's store link) how purchases end, and answers prices (also
// to analytics, which installs it as its price query at Setup).
//
// A delivery is answered as the grant decides: Complete once granted (or
// granted before), Pending while it waits; a waiting purchase is confirmed by
// the grant that takes it.
#include <functional>
#include <string>
#include <vector>

#include "platform/store/StoreListener.h"
#include "services/analytics/AnalyticsQueries.h"

namespace Purchases {

class PurchaseManager final : public Platform::IStoreListener, public Analytics::IPriceQuery {
 public:
  // Created on first use; lives for the process.
  static PurchaseManager& Instance();

  // Registers every product (money small, big, huge, energy, starter pack,
  // shields, gears, weapons) and starts the store's initialisation with this
  // manager as the listener.
  void Setup();
  [[nodiscard]] bool IsInitialized() const noexcept { return _controller != nullptr; }
  // Asks the store to sell the product. Before the store is ready, or for an
  // id it does not sell, fails at once with ProductUnavailable and no product.
  void StartPurchase(const std::string& productId);
  // The store's price text ("₽" written "RUB", "₹" "INR"); "" before the
  // store is ready and for an unknown id. Missing store data is reported.
  [[nodiscard]] std::string GetLocalisedPrice(const std::string& productId);
  // 0 before the store is ready and for an unknown product.
  [[nodiscard]] float GetPrice(const std::string& productId) override;
  // Asks the store to deliver the owned non-consumables again; `callback`
  // hears whether it ran. Nothing is called back before the store is ready.
  void RestorePurchases(std::function<void(bool)> callback);

  void OnInitializeFailed(Platform::InitializationFailureReason reason) override;
  Platform::PurchaseProcessingResult ProcessPurchase(const Platform::PurchaseEvent& e) override;
  void OnPurchaseFailed(const Platform::Product* product, Platform::PurchaseFailureReason reason) override;
  void OnInitialized(Platform::IStoreController& controller, Platform::IStoreExtensions& extensions) override;

  // The publisher SDK's purchase tracking by default; tests watch or break it.
  void SetPurchaseTracking(std::function<void(const Platform::Product&)> track);
  // Tests run one store per engine; forget the previous one.
  static void ResetForTests();

 private:
  PurchaseManager() = default;
  Platform::IStoreController* _controller = nullptr;
  Platform::IStoreExtensions* _extensionProvider = nullptr;
  // Products the game asked the store for, not yet delivered or failed.
  std::vector<std::string> _awaitingPurchases;
  std::function<void(const Platform::Product&)> _trackPurchase;
};

}  // namespace Purchases
