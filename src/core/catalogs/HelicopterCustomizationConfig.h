#pragma once
// The catalogue of helicopter skins by integer id. An unknown id falls back to
// the default skin, which becomes the used helicopter and is appended to the
// owned list.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/links/ObjectLink.h"

namespace Game::Configs {

class HelicopterCustomizationConfig {
 public:
  struct SkinInfo {
    int32_t Id = 0;
    std::string Name;
    ChunkSaveSystem::GameObjectLink HelicopterPrefabLink;
    ChunkSaveSystem::MaterialLink MaskedMaterialLink;
    ChunkSaveSystem::MaterialLink MaskedVintMaterialLink;
    std::string Icon;  // sprite path

    [[nodiscard]] Platform::Template HelicopterPrefab() const;
    [[nodiscard]] std::shared_ptr<const Platform::Material> MaskedMaterial() const;
    [[nodiscard]] std::shared_ptr<const Platform::Material> MaskedVintMaterial() const;
    void Clear() const;

   private:
    mutable std::optional<Platform::Template> _prefabCache;
    mutable std::shared_ptr<const Platform::Material> _maskedCache, _maskedVintCache;
  };

  [[nodiscard]] const std::vector<std::shared_ptr<SkinInfo>>& SkinInfos() const noexcept { return _skinInfos; }
  [[nodiscard]] int32_t DefaultSkinId() const noexcept { return _defaultSkinId; }
  [[nodiscard]] std::shared_ptr<SkinInfo> GetSkinInfo(int32_t skinId) const;

 private:
  friend void from_json(const nlohmann::json& j, HelicopterCustomizationConfig& c);
  std::vector<std::shared_ptr<SkinInfo>> _skinInfos;
  int32_t _defaultSkinId = 0;
};

void from_json(const nlohmann::json& j, HelicopterCustomizationConfig& c);

}  // namespace Game::Configs
