#pragma once
// What the selling screens ask of the store's purchase manager, which sits
// above them: the purchases area binds it at start-up. The screens hear how
// a purchase ended through subscriptions, which disconnect when destroyed.
//
// Unbound, a purchase fails at once as ProductUnavailable without a product
// (as a store that is not ready would), and prices are "".
#include <cstdint>
#include <functional>
#include <string>

#include "platform/store/StoreTypes.h"

namespace UI {

struct StoreBindings {
  std::function<void(const std::string&)> startPurchase;
  std::function<std::string(const std::string&)> getLocalisedPrice;
  // A delivery of the product was taken but waits to be granted.
  std::function<bool(const std::string&)> isDeliveryWaiting;
};

class StoreLink final {
 public:
  StoreLink() = delete;
  using Completed = std::function<void(const std::string& productId)>;
  // `productId` is null when the store did not know the product.
  using Failed = std::function<void(const std::string* productId, Platform::PurchaseFailureReason reason)>;

  // Disconnects its callback when destroyed or reset; movable, not copyable.
  class Subscription final {
   public:
    Subscription() = default;
    explicit Subscription(uint64_t id) : _id(id) {}
    Subscription(Subscription&& other) noexcept : _id(other._id) { other._id = 0; }
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Reset();
    [[nodiscard]] bool Connected() const noexcept { return _id != 0; }

   private:
    uint64_t _id = 0;
  };

  static void Bind(StoreBindings bindings);
  static void Unbind();

  static void StartPurchase(const std::string& productId);
  [[nodiscard]] static std::string GetLocalisedPrice(const std::string& productId);
  [[nodiscard]] static bool IsDeliveryWaiting(const std::string& productId);

  [[nodiscard]] static Subscription OnPurchaseCompleted(Completed callback);
  [[nodiscard]] static Subscription OnPurchaseFailed(Failed callback);
  // Raised by the purchase manager. A callback may subscribe or disconnect
  // any subscription meanwhile; one disconnected before its turn is not called.
  static void RaisePurchaseCompleted(const std::string& productId);
  static void RaisePurchaseFailed(const std::string* productId, Platform::PurchaseFailureReason reason);
  [[nodiscard]] static size_t SubscriptionCount();
};

}  // namespace UI
