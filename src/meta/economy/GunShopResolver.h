#pragma once
// The zero to two weapons the win screen's gun shop offers, from the remote
// order of weapons sold for coins and that of weapons sold for gears.
#include <memory>
#include <vector>

#include "core/catalogs/WeaponCustomizationConfig.h"

namespace Game::Meta {

class GunShopResolver final {
 public:
  using WeaponSkin = std::shared_ptr<Configs::WeaponCustomizationConfig::SkinInfo>;
  GunShopResolver() = delete;

  [[nodiscard]] static std::vector<WeaponSkin> GetShopSlots();
  // Enough weapons of the coin order are owned for gears weapons to be sold.
  [[nodiscard]] static bool CanShowGearsGuns();
  [[nodiscard]] static bool AnyShopSlotContainsGears();

 private:
  [[nodiscard]] static bool CanShowGearsGuns(const std::vector<WeaponSkin>& softOrder);
};

}  // namespace Game::Meta
