#pragma once
// Enemy animation poses as chunk files store them (int32) and the skin
// animator turns them into blend values.
#include <cstdint>

namespace Game {

// Idle and after-shot pose; there is no value 0.
enum class EnemyIdleState : int32_t {
  Stay = 1, Stay2 = 2, Sit = 3, SitOn = 4, StayAutomate = 5, StayMiniGun = 6,
  SitLow = 7, AimHostage = 8, Thinking = 9, DoubleHanded = 10, Sniper = 11, Shotgun = 12,
};
inline constexpr int kEnemyIdleStateCount = 12;

enum class EnemyAimShootState : int32_t {
  Stay = 0, StayHandUp = 1, SitHandUp = 2, StayAutomate = 3, StayMiniGun = 4,
  SittingAim = 5, DoubleHanded = 6, Sniper = 7, Shotgun = 8,
};
inline constexpr int kEnemyAimShootStateCount = 9;

}  // namespace Game
