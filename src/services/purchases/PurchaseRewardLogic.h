#pragma once
// Grants what purchases buy. Only the restore queue is built so far: nothing
// is queued until purchases are granted, so a restore pass finds it empty.
#include <string>
#include <vector>

namespace Purchases {

class PurchaseRewardLogic final {
 public:
  PurchaseRewardLogic() = delete;

  struct AwaitingPurchase {
    std::string PurchaseId;
    std::string PurchaseTransactionNumber;
  };

  // Logs "Trying to restore N purchases" with the waiting count.
  static void TryRestore();
  [[nodiscard]] static const std::vector<AwaitingPurchase>& AwaitingRestore();
};

}  // namespace Purchases
