#pragma once
// What the player owns and what to give next. The one place that marks a
// weapon, an outfit part or a helicopter skin as owned (each gain reported to
// analytics); Install() hands these to the customization adapters of the skins.
#include <memory>
#include <string>
#include <vector>

#include "core/catalogs/CharacterCustomizationConfig.h"
#include "core/catalogs/HelicopterCustomizationConfig.h"
#include "core/types/ItemSourceType.h"

namespace Game {

class RewardResolver final {
 public:
  using OutfitPart = std::shared_ptr<Configs::CharacterCustomizationConfig::SkinInfo>;
  using HelicopterSkin = std::shared_ptr<Configs::HelicopterCustomizationConfig::SkinInfo>;

  RewardResolver() = delete;
  // The remote outfit order; a malformed one is logged and gives no ids.
  [[nodiscard]] static std::vector<int32_t> GetOrderCharacters();
  // The first part of the order neither owned nor skipped that the catalogue knows.
  [[nodiscard]] static OutfitPart NextCharacterSkinId();
  // The first helicopter of the order neither owned nor skipped decides: its
  // record, or none when the catalogue lacks it.
  [[nodiscard]] static HelicopterSkin NextHelicopterSkinId();

  // Nothing (and no report) when the weapon is owned already.
  static void SetWeaponOwned(int32_t id, ItemSourceType source, const std::string& screen);
  // Reported every time; owned (added once) and no longer skipped.
  static void SetCharacterOwned(const OutfitPart& skin, ItemSourceType source, const std::string& screen);
  static void SetHelicopterOwned(int32_t id, ItemSourceType source, const std::string& screen);
  // Fills the ownership hooks of the customization adapters (start-up).
  static void Install();
};

}  // namespace Game
