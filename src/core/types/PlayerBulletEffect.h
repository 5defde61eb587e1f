#pragma once
// What a player bullet does to the body it hits: which blood a wounding and a
// killing hit spawn, and whether the death dissolves the body (with which
// material, over how many seconds of real time, into which colour).
#include <memory>

#include "core/pool/PoolItemType.h"
#include "platform/engine/Math.h"
#include "platform/render/Render.h"

namespace Game {

struct PlayerBulletEffect {
  bool IsCustomBlood = false;
  PoolItemType DamageBloodEffect = PoolItemType::EnemyDamaged;
  PoolItemType KillBloodEffect = PoolItemType::EnemyBlood;
  Platform::Color StunColor{0, 0, 0, 1};
  bool IsCustomDeath = false;
  float DeathTime = 0;  // seconds of unscaled time
  std::shared_ptr<const Platform::Material> DeathMaterial;
  Platform::Color TargetColor{0, 0, 0, 1};

  [[nodiscard]] const std::shared_ptr<const Platform::Material>& GetDeathMaterial() const noexcept {
    return DeathMaterial;
  }
  [[nodiscard]] static PlayerBulletEffect GetDefault() { return {}; }
};

}  // namespace Game
