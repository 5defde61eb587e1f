#pragma once
// The configurable-skin catalogue: simple and boss skins by id, each a model
// with its own hit and kill effects, sounds and scale.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/links/ObjectLink.h"
#include "core/pool/PoolItemType.h"

namespace Game::Skins {

class SkinPrefabConfig final {
 public:
  struct SkinData {
    std::string Id;
    ChunkSaveSystem::GameObjectLink Prefab;
    PoolItemType DamageEffect = PoolItemType::EnemyDamaged;
    PoolItemType KillEffect = PoolItemType::EnemyBlood;
    std::string DamageSound = "EnemyDamage";
    std::string DeathSound = "EnemyDeath";
    bool ZombieAnimations = false;
    float Scale = 1;
  };

  [[nodiscard]] const std::vector<SkinData>& SimpleSkins() const noexcept { return _simpleSkins; }
  [[nodiscard]] const std::vector<SkinData>& BossSkins() const noexcept { return _bossSkins; }
  // The first entry of that id, else null (no log).
  [[nodiscard]] const SkinData* GetSimpleSkinById(const std::string& id) const;
  [[nodiscard]] const SkinData* GetBossSkinById(const std::string& id) const;

 private:
  friend void from_json(const nlohmann::json& j, SkinPrefabConfig& c);
  std::vector<SkinData> _simpleSkins, _bossSkins;
};

// Effects by kind name ("EnemyBlood") or number; an unknown kind or a scale
// that is not positive fails the load naming the entry and field.
void from_json(const nlohmann::json& j, SkinPrefabConfig& c);

}  // namespace Game::Skins
