#pragma once
// The catalogue of outfit parts (head, body, legs) by integer id. Looking a
// part up with its type falls back to the remote default part of that type,
// which becomes worn and owned; without a type an unknown id gives none.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/links/ObjectLink.h"
#include "platform/engine/Math.h"

namespace Game::Configs {

class CharacterCustomizationConfig {
 public:
  enum class SkinType : int32_t { Head = 0, Body = 1, Legs = 2 };

  struct SkinInfo {
    int32_t Id = 0;
    std::string Name;
    SkinType Type = SkinType::Head;
    ChunkSaveSystem::GameObjectLink PrefabLink;
    ChunkSaveSystem::MaterialLink MaterialLinkRef;
    ChunkSaveSystem::MaterialLink UiMaskedMaterialLink;
    Platform::Vector3 Ui3dPosition{0, 0, 0}, Ui3dRotationEuler{0, 0, 0}, Ui3dScale{1, 1, 1};

    [[nodiscard]] Platform::Quaternion Ui3dRotation() const { return Platform::QuatFromEuler(Ui3dRotationEuler); }
    [[nodiscard]] Platform::Template Prefab() const;
    [[nodiscard]] std::shared_ptr<const Platform::Material> Material() const;
    [[nodiscard]] std::shared_ptr<const Platform::Material> UIMaskedMaterial() const;
    // The outfit set this part belongs to: its material's file name.
    [[nodiscard]] std::string GetMaterialName() const { return MaterialLinkRef.GetName(); }
    // Writes this part's id as the worn part of its type.
    void Select() const;
    [[nodiscard]] bool IsSelected() const;
    void Clear() const;

   private:
    mutable std::optional<Platform::Template> _prefabCache;
    mutable std::shared_ptr<const Platform::Material> _materialCache, _uiMaskedMaterialCache;
  };

  [[nodiscard]] const std::vector<std::shared_ptr<SkinInfo>>& SkinInfos() const noexcept { return _skinInfos; }
  [[nodiscard]] const ChunkSaveSystem::GameObjectLink& UIPrefab() const noexcept { return _uiPrefab; }

  // The remote default part id of a type.
  [[nodiscard]] static int32_t GetDefaultSkinId(SkinType type);
  [[nodiscard]] std::shared_ptr<SkinInfo> GetSkinInfo(int32_t skinId, SkinType type) const;
  [[nodiscard]] std::shared_ptr<SkinInfo> GetSkinInfo(int32_t skinId, int32_t defaultSkinId) const;
  [[nodiscard]] std::shared_ptr<SkinInfo> GetSkinInfo(int32_t skinId) const;
  [[nodiscard]] std::shared_ptr<SkinInfo> GetSkinInfo(SkinType type, const std::string& materialName) const;
  [[nodiscard]] std::shared_ptr<SkinInfo> GetRandomSkinInfo(SkinType type) const;
  [[nodiscard]] std::vector<std::string> GetSkinSetsNames() const;

 private:
  friend void from_json(const nlohmann::json& j, CharacterCustomizationConfig& c);
  std::vector<std::shared_ptr<SkinInfo>> _skinInfos;
  ChunkSaveSystem::GameObjectLink _uiPrefab;
};

void from_json(const nlohmann::json& j, CharacterCustomizationConfig& c);

}  // namespace Game::Configs
