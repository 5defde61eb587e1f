#include "services/purchases/PurchaseRewardLogic.h"

#include "platform/engine/Log.h"

namespace Purchases {

namespace {
std::vector<PurchaseRewardLogic::AwaitingPurchase>& Awaiting() {
  static std::vector<PurchaseRewardLogic::AwaitingPurchase> awaiting;
  return awaiting;
}
}  // namespace

void PurchaseRewardLogic::TryRestore() {
  Platform::Log::Info("Trying to restore {} purchases", Awaiting().size());
}

const std::vector<PurchaseRewardLogic::AwaitingPurchase>& PurchaseRewardLogic::AwaitingRestore() {
  return Awaiting();
}

}  // namespace Purchases
