/*
 * Polls the flights of one shot's bullets, remembers each outcome and settles the shot once, after
 * which Update does nothing.
 */
#include "shooting/weapons/WeaponBurst.h"

#include "services/analytics/LogAnalytics.h"

namespace Game {

BulletController* WeaponBurst::GetBullet(int index) const {
  if (index < 0 || index >= BulletsCount()) return nullptr;
  return _bullets[static_cast<size_t>(index)].flight.Current();
}

void WeaponBurst::Update() {
  if (!_isAlive) return;
  bool allEnded = true;
  size_t misses = 0;
  for (Bullet& b : _bullets) {
    if (!b.ended && b.flight.Ended()) {
      b.ended = true;
      b.missed = b.flight.EndedMissed();
    }
    allEnded = allEnded && b.ended;
    if (b.missed) ++misses;
  }
  // After the first of three rounds every bullet so far may have ended, yet more are coming; only
  // Complete rules that out.
  if (!_isComplete || !allEnded) return;
  if (misses == _bullets.size()) Analytics::LogAnalytics::PlayerShotMissed();
  _isAlive = false;
}

}  // namespace Game
