/*
 * Swaps explosion kinds through a small lookup table and one shared timestamp, so the three kinds
 * share a single cooldown.
 */
#include "cover/services/ExplosionLightService.h"

#include "platform/engine/Time.h"

namespace Game {

void ExplosionLightService::Init() {
  _lastLit = Platform::Time::TimeSinceStart();
  _noLight = {{PoolItemType::BarrelExplosion, PoolItemType::BarrelExplosionNoLight},
              {PoolItemType::BarrelSmallExplosion, PoolItemType::BarrelSmallExplosionNoLight},
              {PoolItemType::C4Explosion, PoolItemType::C4ExplosionNoLight}};
}

void ExplosionLightService::DeInit() { _noLight.clear(); }

PoolItemType ExplosionLightService::GetPrefab(PoolItemType targetType) {
  auto it = _noLight.find(targetType);
  if (it == _noLight.end()) return targetType;
  const double now = Platform::Time::TimeSinceStart();
  // Only a lit blast moves the timestamp. After one at 10.0, a blast at 11.5 goes unlit and one at
  // 12.0 is lit again.
  if (now - _lastLit < kLightCooldown) return it->second;
  _lastLit = now;
  return targetType;
}

}  // namespace Game
