#pragma once
// A named catalogue of character skin templates: the enemy, hostage, armored
// and heroic catalogues are four assets of this one type. Each entry names a
// classic and a cover-mode template and the extra-info string the skin
// generator hands to the template's parts.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/links/ObjectLink.h"

namespace Game::Skins {

class CharacterSkinConfig final {
 public:
  struct CharacterSkinInfo {
    std::string Name;
    std::string AdditionalInfo;
    ChunkSaveSystem::GameObjectLink DefaultPrefabLink;
    ChunkSaveSystem::GameObjectLink CoverPrefabLink;
    [[nodiscard]] Platform::Template DefaultPrefab() const { return DefaultPrefabLink.Load(); }
    [[nodiscard]] Platform::Template CoverPrefab() const { return CoverPrefabLink.Load(); }
  };

  [[nodiscard]] const std::vector<CharacterSkinInfo>& Skins() const noexcept { return _skins; }
  // The first entry of exactly that name, else null; logs nothing.
  [[nodiscard]] const CharacterSkinInfo* TryGetSkinByName(const std::string& name) const;

 private:
  friend void from_json(const nlohmann::json& j, CharacterSkinConfig& c);
  std::vector<CharacterSkinInfo> _skins;
};

// "skins": [{"name", "additionalInfo", "defaultPrefab", "coverPrefab"}]; a
// missing or empty name fails the load with the entry's index.
void from_json(const nlohmann::json& j, CharacterSkinConfig& c);

}  // namespace Game::Skins
