#pragma once
// The three faces of the store service the game sees: the listener it
// implements, the controller it buys through and the extensions it restores
// through. Every listener call comes on the main thread on a later frame than
// the request that caused it.
#include <functional>
#include <string>
#include <vector>

#include "platform/store/StoreTypes.h"

namespace Platform {

struct PurchaseEvent {
  const Product& purchasedProduct;
};

class IStoreController {
 public:
  virtual ~IStoreController() = default;
  [[nodiscard]] virtual const std::vector<Product>& Products() const = 0;
  // Null for an id that was not configured.
  [[nodiscard]] virtual const Product* WithId(const std::string& productId) const = 0;
  // Answered by ProcessPurchase or OnPurchaseFailed on a later frame.
  virtual void InitiatePurchase(const std::string& productId) = 0;
  // Completes a purchase the listener answered Pending for.
  virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

class IStoreExtensions {
 public:
  virtual ~IStoreExtensions() = default;
  // Delivers the owned non-consumables again through ProcessPurchase, then
  // calls back with whether the restore ran.
  virtual void RestoreTransactions(std::function<void(bool)> callback) = 0;
};

class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& e) = 0;
  // `product` is null when the id is not one of the configured products.
  virtual void OnPurchaseFailed(const Product* product, PurchaseFailureReason reason) = 0;
  virtual void OnInitialized(IStoreController& controller, IStoreExtensions& extensions) = 0;
};

}  // namespace Platform
