#pragma once
// The skin catalogues the data root's configuration holder caches: loaded on
// first use by resource path and kept; a failed load answers null and is tried
// again next time. When the data root is de-initialised the holder forgets
// the configurable-skin and hostage catalogues (registered with it on first
// use); the other three stay for the process.
#include <memory>

#include "skins/catalogs/CharacterSkinConfig.h"
#include "skins/catalogs/SkinPrefabConfig.h"

namespace Game::Skins {

class SkinCatalogs final {
 public:
  SkinCatalogs() = delete;
  [[nodiscard]] static std::shared_ptr<const CharacterSkinConfig> EnemySkinConfig();
  [[nodiscard]] static std::shared_ptr<const CharacterSkinConfig> HostageSkinConfig();
  [[nodiscard]] static std::shared_ptr<const CharacterSkinConfig> ArmoredSkinConfig();
  [[nodiscard]] static std::shared_ptr<const CharacterSkinConfig> HeroicSkinConfig();
  [[nodiscard]] static std::shared_ptr<const Skins::SkinPrefabConfig> SkinPrefabConfig();
  // Forgets all five (tests).
  static void ForgetAll();
};

}  // namespace Game::Skins
