#pragma once
// Every product id the game registers with the store, grouped by what it
// grants, in the order they are registered.
#include <vector>

#include "platform/store/StoreTypes.h"

namespace Purchases {

class PurchaseConstants final {
 public:
  PurchaseConstants() = delete;
  using Products = std::vector<Platform::ProductDefinition>;

  [[nodiscard]] static const Products& MoneySmallPack();
  [[nodiscard]] static const Products& MoneyBigPack();
  [[nodiscard]] static const Products& MoneyHugePack();
  [[nodiscard]] static const Products& EnergyPack();
  [[nodiscard]] static const Products& Starterpack();
  [[nodiscard]] static const Products& Shields();
  [[nodiscard]] static const Products& Gears();
  // "in.app.<family>.<level>.<variant>", 144 ids.
  [[nodiscard]] static const Products& Weapons();
  // The eight groups above, one after another.
  [[nodiscard]] static Products All();
};

}  // namespace Purchases
