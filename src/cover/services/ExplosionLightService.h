#pragma once
// Keeps cover levels from stacking lit explosions: a lit barrel, small
// barrel or C4 blast chosen less than kLightCooldown seconds (engine time)
// after the previous lit one becomes its light-less variant.
#include <unordered_map>

#include "core/pool/PoolItemType.h"

namespace Game {

class ExplosionLightService final {
 public:
  static inline constexpr double kLightCooldown = 2.0;  // seconds

  void Init();
  void DeInit();
  // The kind to spawn for `targetType`.
  [[nodiscard]] PoolItemType GetPrefab(PoolItemType targetType);

 private:
  std::unordered_map<PoolItemType, PoolItemType> _noLight;
  double _lastLit = 0;
};

}  // namespace Game
