/*
 * Sits between the store and the rest of the game. Setup makes the manager the store's listener;
 * OnInitialized later supplies the controller, and until then purchases fail and prices come back
 * empty or 0. StartPurchase notes the product id in _awaitingPurchases, and that list alone tells
 * ProcessPurchase whether a delivery was asked for here or is a restore. The reward logic decides
 * the answer to the store, and both endings, completed or failed, leave through UI::StoreLink.
 */
#include "services/purchases/PurchaseManager.h"

#include <algorithm>
#include <exception>

#include "core/catalogs/PurchaseConstants.h"
#include "core/reports/CustomExceptionEvent.h"
#include "platform/engine/Log.h"
#include "platform/sdk/TolvKit.h"
#include "platform/store/StoreService.h"
#include "services/purchases/PurchaseRewardLogic.h"
#include "ui/framework/PurchaseContext.h"
#include "ui/framework/StoreLink.h"

namespace Purchases {

namespace {
// Removes one entry at most: the list may hold an id twice when it was started twice, and each
// delivery or failure settles a single attempt. An absent id changes nothing.
void RemoveOne(std::vector<std::string>& ids, const std::string& id) {
  if (auto it = std::find(ids.begin(), ids.end(), id); it != ids.end()) ids.erase(it);
}

// The search resumes after the inserted text, so a replacement that contained `from` would not be
// replaced again. `from` must not be empty, as an empty text is found at every position and the
// loop would not end. With "₽" to "RUB", "99 ₽" becomes "99 RUB".
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

void ReportPriceProblem(const char* label, const std::string& productId) {
  Platform::Log::Error("{}; {}", label, productId);
  Analytics::CustomExceptionEvent::Send(label, productId);
}
}  // namespace

PurchaseManager& PurchaseManager::Instance() {
  static PurchaseManager manager;
  return manager;
}

void PurchaseManager::Setup() {
  Analytics::AnalyticsQueries::InstallPriceQuery(this);
  Platform::StoreService::Current().Initialize(*this, PurchaseConstants::All());
}

void PurchaseManager::StartPurchase(const std::string& productId) {
  Platform::Log::Info("IAP StartPurchase: {}", productId);
  if (!_controller) {
    Platform::Log::Error("IAP _controller is null");
  } else if (_controller->WithId(productId)) {
    // Noted before the store is asked: should the store answer inside the call, ProcessPurchase
    // must already find the id, or it would grant the purchase as a restore.
    _awaitingPurchases.push_back(productId);
    _controller->InitiatePurchase(productId);
    return;
  }
  // Reached only when nothing was added to _awaitingPurchases, so the null product leaves no entry
  // behind.
  OnPurchaseFailed(nullptr, Platform::PurchaseFailureReason::ProductUnavailable);
}

std::string PurchaseManager::GetLocalisedPrice(const std::string& productId) {
  if (!_controller) return "";
  const Platform::Product* product = _controller->WithId(productId);
  if (!product) return "";
  if (!product->metadata) {
    ReportPriceProblem("GetLocalisedPrice;product.metadata is null", productId);
    return "";
  }
  std::string price = product->metadata->localizedPriceString;
  if (price.empty()) {
    ReportPriceProblem("GetLocalisedPrice;price is null", productId);
    return "";
  }
  ReplaceAll(price, "₽", "RUB");
  ReplaceAll(price, "₹", "INR");
  return price;
}

// Missing metadata gives 0 without a report, unlike GetLocalisedPrice, so callers cannot tell an
// unknown price from a free product.
float PurchaseManager::GetPrice(const std::string& productId) {
  if (!_controller) return 0;
  const Platform::Product* product = _controller->WithId(productId);
  if (!product || !product->metadata) return 0;
  return static_cast<float>(product->metadata->localizedPrice);
}

void PurchaseManager::RestorePurchases(std::function<void(bool)> callback) {
  if (!_extensionProvider) {
    Platform::Log::Info("IAP Not initialised yet");
    return;
  }
  _extensionProvider->RestoreTransactions([callback = std::move(callback)](bool ok) {
    Platform::Log::Info("IAP Restore purchases with result: {}", ok ? "True" : "False");
    if (callback) callback(ok);
  });
}

void PurchaseManager::OnInitializeFailed(Platform::InitializationFailureReason reason) {
  Platform::Log::Error("IAP OnInitializeFailed: {}", Platform::ToString(reason));
}

Platform::PurchaseProcessingResult PurchaseManager::ProcessPurchase(const Platform::PurchaseEvent& e) {
  const Platform::Product& p = e.purchasedProduct;
  // The transaction id identifies a payment: debug only. The receipt is never logged.
  Platform::Log::Debug("IAP ProcessPurchase {} transaction {} has receipt {}", p.definition.id, p.transactionId,
                       p.hasReceipt);
  Platform::Log::Info("IAP ProcessPurchase {} has receipt {}", p.definition.id, p.hasReceipt);
  const std::string id = p.definition.id;
  // Read before the grant and before RemoveOne takes the id away; it decides both how the purchase
  // is granted and whether it is tracked.
  const bool started = std::find(_awaitingPurchases.begin(), _awaitingPurchases.end(), id) != _awaitingPurchases.end();
  const Platform::PurchaseProcessingResult result = PurchaseRewardLogic::ProcessPurchase(e, !started);
  RemoveOne(_awaitingPurchases, id);
  if (started) {
    // Only purchases started here are tracked, so a restore is not counted as a new sale. By now
    // the grant may be done, so a tracking exception is logged and swallowed; otherwise the
    // screens would miss the event and the store its answer.
    try {
      if (_trackPurchase)
        _trackPurchase(p);
      else
        Platform::TolvKit::Current().TrackPurchase(p);
    } catch (const std::exception& ex) {
      Platform::Log::Error("IAP purchase tracking failed: {}", ex.what());
    }
  }
  Platform::Log::Info("IAP Send purchase complete event");
  // Raised for a Pending result as well as a Complete one.
  UI::StoreLink::RaisePurchaseCompleted(id);
  return result;
}

void PurchaseManager::OnPurchaseFailed(const Platform::Product* product, Platform::PurchaseFailureReason reason) {
  Platform::Log::Error("IAP OnPurchaseFailed: {}", Platform::ToString(reason));
  if (product) {
    RemoveOne(_awaitingPurchases, product->definition.id);
    // The screen's extras go with the failed attempt; a refusal because an
    // earlier delivery of the product waits leaves that one's extras alone.
    if (reason != Platform::PurchaseFailureReason::ExistingPurchasePending)
      UI::PurchaseContextStore::Delete(product->definition.id);
  }
  UI::StoreLink::RaisePurchaseFailed(product ? &product->definition.id : nullptr, reason);
}

void PurchaseManager::OnInitialized(Platform::IStoreController& controller, Platform::IStoreExtensions& extensions) {
  Platform::Log::Info("IAP OnInitialized");
  // Both pointers are borrowed, not owned. Setting _controller is what turns IsInitialized true,
  // and the reward logic needs the same controller to confirm purchases that had to wait.
  _controller = &controller;
  _extensionProvider = &extensions;
  PurchaseRewardLogic::SetController(&controller);
}

void PurchaseManager::SetPurchaseTracking(std::function<void(const Platform::Product&)> track) {
  _trackPurchase = std::move(track);
}

void PurchaseManager::ResetForTests() {
  PurchaseManager& m = Instance();
  m._controller = nullptr;
  m._extensionProvider = nullptr;
  m._awaitingPurchases.clear();
  m._trackPurchase = nullptr;
  PurchaseRewardLogic::ResetForTests();
  // Takes back what Setup installed, so analytics no longer asks this manager for prices.
  Analytics::AnalyticsQueries::InstallPriceQuery(nullptr);
}

}  // namespace Purchases
