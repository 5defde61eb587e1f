#pragma once
// The game's one store listener: registers the catalogue with the store,
// keeps the controller once the store is ready and answers prices (also to
// analytics, which installs it as its price query at Setup).
//
// What a purchase grants is not built yet: every delivered purchase is
// answered Pending, so the store keeps it and delivers it again at the next
// start, and nothing is granted or reported as bought.
#include <string>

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
  // 0 before the store is ready and for an unknown product.
  [[nodiscard]] float GetPrice(const std::string& productId) override;

  void OnInitializeFailed(Platform::InitializationFailureReason reason) override;
  Platform::PurchaseProcessingResult ProcessPurchase(const Platform::PurchaseEvent& e) override;
  void OnPurchaseFailed(const Platform::Product* product, Platform::PurchaseFailureReason reason) override;
  void OnInitialized(Platform::IStoreController& controller, Platform::IStoreExtensions& extensions) override;

  // Tests run one store per engine; forget the previous one.
  static void ResetForTests();

 private:
  PurchaseManager() = default;
  Platform::IStoreController* _controller = nullptr;
  Platform::IStoreExtensions* _extensionProvider = nullptr;
};

}  // namespace Purchases
