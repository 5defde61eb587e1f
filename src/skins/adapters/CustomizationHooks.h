#pragma once
// What the customization adapters ask of areas above the skins: the meta-game
// records ownership, the shooting code re-arms the player and re-dresses the
// player's outfit. Each area installs its hooks at start-up; a hook that is
// not installed logs an error and does nothing.
#include <functional>
#include <memory>
#include <string>

#include "core/types/ItemSourceType.h"
#include "core/catalogs/CharacterCustomizationConfig.h"

namespace Game::Skins {

struct CustomizationHooks {
  using OutfitPart = std::shared_ptr<Configs::CharacterCustomizationConfig::SkinInfo>;
  std::function<void(int32_t id, ItemSourceType source, const std::string& screen)> SetWeaponOwned;
  std::function<void(const OutfitPart& part, ItemSourceType source, const std::string& screen)> SetCharacterOwned;
  std::function<void(int32_t id, ItemSourceType source, const std::string& screen)> SetHelicopterOwned;
  // The scene's weapon holder replaces the held weapon by the current one.
  std::function<void()> UpdateWeapon;
  // The scene's player wears the part.
  std::function<void(const OutfitPart& part)> SetPlayerSkin;

  // The process-wide hooks; areas fill their own slots.
  static CustomizationHooks& Installed();
};

}  // namespace Game::Skins
