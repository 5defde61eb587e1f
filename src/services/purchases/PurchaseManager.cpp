#include "services/purchases/PurchaseManager.h"

#include "platform/engine/Log.h"
#include "platform/store/StoreService.h"
#include "core/catalogs/PurchaseConstants.h"

namespace Purchases {

PurchaseManager& PurchaseManager::Instance() {
  static PurchaseManager manager;
  return manager;
}

void PurchaseManager::Setup() {
  Analytics::AnalyticsQueries::InstallPriceQuery(this);
  Platform::StoreService::Current().Initialize(*this, PurchaseConstants::All());
}

float PurchaseManager::GetPrice(const std::string& productId) {
  if (!_controller) return 0;
  const Platform::Product* product = _controller->WithId(productId);
  if (!product || !product->metadata) return 0;
  return static_cast<float>(product->metadata->localizedPrice);
}

void PurchaseManager::OnInitializeFailed(Platform::InitializationFailureReason reason) {
  Platform::Log::Error("IAP OnInitializeFailed: {}", Platform::ToString(reason));
}

Platform::PurchaseProcessingResult PurchaseManager::ProcessPurchase(const Platform::PurchaseEvent& e) {
  const Platform::Product& p = e.purchasedProduct;
  Platform::Log::Info("IAP ProcessPurchase {} transaction {} has receipt {}", p.definition.id, p.transactionId,
                      p.hasReceipt);
  Platform::Log::Warning("IAP {} kept pending: what purchases grant is not built yet", p.definition.id);
  return Platform::PurchaseProcessingResult::Pending;
}

void PurchaseManager::OnPurchaseFailed(const Platform::Product* /*product*/, Platform::PurchaseFailureReason reason) {
  Platform::Log::Error("IAP OnPurchaseFailed: {}", Platform::ToString(reason));
}

void PurchaseManager::OnInitialized(Platform::IStoreController& controller, Platform::IStoreExtensions& extensions) {
  Platform::Log::Info("IAP OnInitialized");
  _controller = &controller;
  _extensionProvider = &extensions;
}

void PurchaseManager::ResetForTests() {
  PurchaseManager& m = Instance();
  m._controller = nullptr;
  m._extensionProvider = nullptr;
  Analytics::AnalyticsQueries::InstallPriceQuery(nullptr);
}

}  // namespace Purchases
