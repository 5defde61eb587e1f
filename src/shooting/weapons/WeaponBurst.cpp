#include "shooting/weapons/WeaponBurst.h"

#include "services/analytics/LogAnalytics.h"

namespace Game {

BulletController* WeaponBurst::GetBullet(int index) const {
  if (index < 0 || index >= BulletsCount()) return nullptr;
  return _bullets[static_cast<size_t>(index)].Current();
}

void WeaponBurst::Update() {
  if (!_isAlive || !_isComplete) return;
  size_t misses = 0;
  for (const FlightRef& f : _bullets) {
    if (!f.Ended()) return;
    if (f.EndedMissed()) ++misses;
  }
  if (misses == _bullets.size()) Analytics::LogAnalytics::PlayerShotMissed();
  _isAlive = false;
}

}  // namespace Game
