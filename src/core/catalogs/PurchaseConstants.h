#pragma once
// Every product id the game registers with the store, grouped by what it
// grants, in the order they are registered. Core keeps it because the grants
// and the screens that sell coins both need to know what an id is worth.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/store/StoreTypes.h"

namespace Purchases {

// What a product grants; ids are matched exactly (ordinal, case-sensitive).
enum class ProductGroup { None, SmallMoney, BigMoney, HugeMoney, Energy, Starterpack, Shields, Gears, Weapon };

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

  // The first group holding the id, in registration order; None otherwise.
  [[nodiscard]] static ProductGroup GroupOf(std::string_view productId);
  // Coins a money product grants: its group's remote amount, or that key's
  // default (logged) when the remote amount is below 1, so a paid pack never
  // grants nothing. 0 for an id that is not a money pack.
  [[nodiscard]] static int32_t CoinsFor(std::string_view productId);
};

}  // namespace Purchases
