#pragma once
// The one place that marks a weapon, an outfit part or a helicopter skin as
// owned. Install() hands these to the customization adapters of the skins.
#include <memory>
#include <string>

#include "core/types/ItemSourceType.h"
#include "core/catalogs/CharacterCustomizationConfig.h"

namespace Game {

class RewardResolver final {
 public:
  RewardResolver() = delete;
  // Nothing when the weapon is owned already.
  static void SetWeaponOwned(int32_t id, ItemSourceType source, const std::string& screen);
  // Owned (added once) and no longer skipped.
  static void SetCharacterOwned(const std::shared_ptr<Configs::CharacterCustomizationConfig::SkinInfo>& skin,
                                ItemSourceType source, const std::string& screen);
  static void SetHelicopterOwned(int32_t id, ItemSourceType source, const std::string& screen);
  // Fills the ownership hooks of the customization adapters (start-up).
  static void Install();
};

}  // namespace Game
