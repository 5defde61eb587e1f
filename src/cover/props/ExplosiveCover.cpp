/*
 * Varies the chain delay at random and picks the blast effect through the cover level's light
 * service, falling back to the base explosive's choice.
 */
#include "cover/props/ExplosiveCover.h"

#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "cover/services/CoverModeLevelServices.h"
#include "cover/services/ExplosionLightService.h"
#include "platform/engine/Random.h"

namespace Game {

float ExplosiveCover::GetExplosionDelay() const {
  const float u = Platform::Random::Range(0.0f, 1.0f);
  // Maps u from 0..1 to -1..1: u = 0.75 with a bias of 0.1 adds 0.05 s.
  return GetSettings().nextExplosionDelay + _nextExplosionDelayBias * (2 * u - 1);
}

PoolItemType ExplosiveCover::GetExplosionPrefab() const {
  CoverModeLevelServices* services = LevelServices::Cover<CoverModeLevelServices>();
  return GetExplosionPrefab(services ? services->ExplosionLight() : nullptr);
}

PoolItemType ExplosiveCover::GetExplosionPrefab(ExplosionLightService* lights) const {
  if (GlobalSettings::Switches.NonLetalExplosions || !lights) return Explosive::GetExplosionPrefab();
  return lights->GetPrefab(GetSettings().explosionPrefab);
}

}  // namespace Game
