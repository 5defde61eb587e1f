#pragma once
// The explosive of cover levels: chains go off with a little spread, and a
// lit blast effect is given up for its unlit variant while another lit one
// is still recent.
#include "shooting/explosions/Explosive.h"

namespace Game {

class ExplosionLightService;

class ExplosiveCover final : public Explosive {
 public:
  static inline constexpr float kDefaultDelayBias = 0.1f;  // seconds either side of the chain delay

  // The chain delay spread evenly over +-bias (shared random stream).
  [[nodiscard]] float GetExplosionDelay() const override;
  // The level's light service chooses (none outside cover levels: the effect itself).
  [[nodiscard]] PoolItemType GetExplosionPrefab() const override;
  // The same with the service given.
  [[nodiscard]] PoolItemType GetExplosionPrefab(ExplosionLightService* lights) const;

  void SetDelayBias(float seconds) noexcept { _nextExplosionDelayBias = seconds; }

 private:
  float _nextExplosionDelayBias = kDefaultDelayBias;
};

}  // namespace Game
