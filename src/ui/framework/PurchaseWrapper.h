#pragma once
// The one object a selling screen buys through. One purchase runs at a time
// in the whole game: while it runs, every wrapper refuses to start another.
// It shows the purchase wait screen and calls the screen back when its
// product is bought or fails.
//
// The purchase ends (lock freed, wait screen closed or switched to its
// no-connection state) on the product's completion, on any failure, after
// 60 s without an answer (as Unknown), or when the wrapper is destroyed with
// its screen. A completion that comes after that is still granted by the
// store's grants, without a callback.
#include <functional>
#include <optional>
#include <string>

#include "core/events/Handler.h"
#include "platform/engine/Object.h"
#include "platform/store/StoreTypes.h"
#include "ui/framework/PurchaseContext.h"
#include "ui/framework/StoreLink.h"

namespace UI {

class BaseScreen;
class PurchaseWaitScreen;

class PurchaseWrapper final : public Game::HandlerOwner {
 public:
  using Callback = std::function<void()>;

  // Unscaled seconds without an answer before the purchase is given up.
  static inline constexpr float kTimeoutSeconds = 60;
  // A frame counts at most this long: the frame after the app was in the
  // background (the store's own payment sheet) does not eat the timeout.
  static inline constexpr float kLongestCountedFrameSeconds = 0.25f;

  explicit PurchaseWrapper(BaseScreen& context);
  ~PurchaseWrapper() override;
  PurchaseWrapper(const PurchaseWrapper&) = delete;
  PurchaseWrapper& operator=(const PurchaseWrapper&) = delete;

  // `extras` are granted with the product (see PurchaseContext.h). Energy is
  // refused outside a live event: the event's start would overwrite it.
  void StartPurchase(const std::string& purchaseId, Callback purchaseComplete, Callback purchaseFailedCallback,
                     const PurchaseExtras& extras = {});

  [[nodiscard]] static bool IsPurchaseInProgress() noexcept;
  [[nodiscard]] static const std::optional<std::string>& CurrentPurchase() noexcept;
  [[nodiscard]] bool OwnsCurrentPurchase() const noexcept;

 private:
  void OnPurchaseCompleted(const std::string& productId);
  void OnPurchaseFailed(const std::string* productId, Platform::PurchaseFailureReason reason);
  void OnUpdate();
  void Cleanup(bool showNoConnectionState);

  Platform::Handle<Platform::Object> _context;
  Platform::Handle<Platform::Object> _waitScreen;
  StoreLink::Subscription _completed;
  StoreLink::Subscription _failed;
  float _waited = 0;
  bool _ticking = false;
};

}  // namespace UI
