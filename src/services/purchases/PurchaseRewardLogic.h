#pragma once
// Grants what purchases buy, each pair of product and transaction exactly
// once, across restarts: before a grant the pair is written as
// "iap.granted.<id>|<tx>", in the same commit as the grant (the store holds
// commits while the game handles a delivery, and a grant from the restore
// pass holds them itself).
//
// A purchase that cannot be granted now (energy outside a live event, a
// starter pack or weapon before the weapon catalogue or the first owned
// weapon, an id the catalogue lacks) waits in the restore queue and is
// answered Pending; the restore pass grants it later and confirms the store's
// transaction in the grant's frame.
#include <optional>
#include <string>
#include <vector>

#include "platform/store/StoreListener.h"

namespace Purchases {

class PurchaseRewardLogic final {
 public:
  PurchaseRewardLogic() = delete;

  struct AwaitingPurchase {
    std::string PurchaseId;
    std::string PurchaseTransactionNumber;
    // The game started it: granted as a purchase (equipped, counted), not a restore.
    bool Bought = false;
    // The delivered product, to confirm once granted. A copy: the store's own
    // product carries the transaction id of whatever it delivered last.
    std::optional<Platform::Product> Delivered;
  };

  // Complete when granted now or granted before; Pending when the purchase
  // waits or its transaction id is unusable (nothing granted).
  static Platform::PurchaseProcessingResult ProcessPurchase(const Platform::PurchaseEvent& e, bool restore);
  static Platform::PurchaseProcessingResult ProcessPurchase(const std::string& id, const std::string& transactionId,
                                                            bool restore);
  // Grants every waiting purchase that can be granted now. A call made while
  // a pass runs (from a grant's listeners) returns at once; the running pass
  // repeats until a round grants nothing.
  static void TryRestore();

  [[nodiscard]] static bool IsSmallMoneyPack(const std::string& id);
  [[nodiscard]] static bool IsBigMoneyPack(const std::string& id);
  [[nodiscard]] static bool IsHugeMoneyPack(const std::string& id);
  [[nodiscard]] static bool IsEnergyPack(const std::string& id);
  [[nodiscard]] static bool IsStarterpack(const std::string& id);
  [[nodiscard]] static bool IsShields(const std::string& id);
  [[nodiscard]] static bool IsGears(const std::string& id);
  [[nodiscard]] static bool IsWeapon(const std::string& id);

  // "iap.granted.<id>|<tx>"
  [[nodiscard]] static std::string GrantedKey(const std::string& id, const std::string& transactionId);
  [[nodiscard]] static bool WasGranted(const std::string& id, const std::string& transactionId);
  // Empty, over 128 bytes or with control bytes: not a transaction id.
  [[nodiscard]] static bool IsUsableTransactionId(const std::string& transactionId);

  // Where waiting purchases are confirmed once granted; the manager sets it
  // when the store is ready.
  static void SetController(Platform::IStoreController* controller);
  [[nodiscard]] static const std::vector<AwaitingPurchase>& AwaitingRestore();
  static void ResetForTests();
};

}  // namespace Purchases
