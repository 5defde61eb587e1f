#pragma once
// The boss catalogue: per boss name its body skin, weapon, poses, scale and
// marker heights. Scale and health-bar height answer the cover values in a
// cover-mode scene.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/links/ObjectLink.h"
#include "core/types/EnemyPoses.h"

namespace Game::Skins {

class HeroicSkinConfig final {
 public:
  inline static const char* const kPath = "Configs/HeroicSkinConfig";

  struct SkinInfo {
    std::string Name;
    ChunkSaveSystem::GameObjectLink WeaponPrefabLink;
    ChunkSaveSystem::GameObjectLink SkinPrefabLink;
    EnemyIdleState IdleState = EnemyIdleState::Stay;
    EnemyAimShootState AimShootState = EnemyAimShootState::Stay;
    EnemyIdleState AfterShootState = EnemyIdleState::Stay;
    bool IsDoubleHanded = false;
    float ScaleClassic = 1;
    float ScaleCover = 1;
    float ExclamationPositionY = 2.2f;
    float HealthBarPositionYClassic = 2.4f;
    float HealthBarPositionYCover = 2.4f;

    [[nodiscard]] Platform::Template WeaponPrefab() const { return WeaponPrefabLink.Load(); }
    [[nodiscard]] Platform::Template SkinPrefab() const { return SkinPrefabLink.Load(); }
    [[nodiscard]] float Scale() const;
    [[nodiscard]] float HealthBarPositionY() const;
  };

  [[nodiscard]] const std::vector<SkinInfo>& Skins() const noexcept { return _skins; }
  // The first entry of that name; else logs "Not found boss skin: <name>" and
  // answers null.
  [[nodiscard]] const SkinInfo* TryGetSkinInfo(const std::string& name) const;

 private:
  friend void from_json(const nlohmann::json& j, HeroicSkinConfig& c);
  std::vector<SkinInfo> _skins;
};

void from_json(const nlohmann::json& j, HeroicSkinConfig& c);

}  // namespace Game::Skins
