/*
 * Gives the UI three callbacks, to start a purchase, read a price and ask whether a product waits
 * for its grant, so that screens need not know the purchase classes.
 */
#include "services/purchases/StoreLinkBinding.h"

#include <algorithm>

#include "services/purchases/PurchaseManager.h"
#include "services/purchases/PurchaseRewardLogic.h"
#include "ui/framework/StoreLink.h"

namespace Purchases {

void BindStoreLink() {
  UI::StoreLink::Bind({
      [](const std::string& id) { PurchaseManager::Instance().StartPurchase(id); },
      [](const std::string& id) { return PurchaseManager::Instance().GetLocalisedPrice(id); },
      [](const std::string& id) {
        // Matches by product alone; any waiting transaction of it counts.
        const auto& waiting = PurchaseRewardLogic::AwaitingRestore();
        return std::any_of(waiting.begin(), waiting.end(),
                           [&](const PurchaseRewardLogic::AwaitingPurchase& p) { return p.PurchaseId == id; });
      },
  });
}

}  // namespace Purchases
